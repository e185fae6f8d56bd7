#pragma once

#include <vector>

#include "formats/hd/hd_table.h"
#include "formats/hd/multi_spring_record.h"
#include "formats/hd/shear_spring_record.h"
#include "shared/hysteresis/ring_calibration.h"

// M-type and S-type records made by hand.
namespace kovra {

/// A table with one section whose groups are given in stress form, over a hinge length of 1. The force form is left
/// the same, which is right for springs of area 1.
inline HdTable SectionTable(const std::vector<SpringGroup>& groups, const std::vector<SpringPosition>& positions,
                            MultiSpringHead head = {}) {
    head.name.Assign("M1");
    const Bytes record = EncodeMultiSpring({head, groups, groups, positions});
    HdTable table;
    table.Append(RecordAt<HdRecord>(record, 0));
    return table;
}

/// Bilinear SR3 steel with E = 100 that yields at 10.
inline SpringGroup BilinearSteel(float postYieldRatio, float shiftFactor = 1, float exponent = 1) {
    SpringGroup group{.flags = SpringGroupFlag::Steel, .model = HdModel::SR3, .springCount = 1, .area = 1};
    group.trilinear.compression.yield = {10, 0.1f};
    group.trilinear.tension.yield = {-10, -0.1f};
    group.trilinear.postYieldRatio = {postYieldRatio, postYieldRatio};
    group.trilinear.breakStiffness = {100, 100};
    group.trilinear.phi = shiftFactor;
    group.trilinear.gamma = exponent;
    group.trilinear.tolerance = 2e-5f;
    return group;
}

/// A calibrated ring of BL2 springs; `x` and `y` hold its stiffness and its strength in those directions.
struct RingAxis {
    float stiffness{};
    float strength{};
};
inline HdRecordBuffer BilinearRing(int springCount, RingAxis x, RingAxis y, float postYieldRatio,
                                   HdModel springModel = HdModel::BL2) {
    HdRecordBuffer record;
    record.name.Assign("Ss-ring");
    record.SetSpringModel(springModel);
    record.SetSpringCount(springCount);
    record.length = ShearSpringRecordLength(record);
    auto& hd = HdAs<ShearSpringHd>(record);
    hd.baseStiffness = x.stiffness;
    hd.sineStiffness = y.stiffness;
    hd.xYieldForce = Sided::Mirrored(x.strength);
    hd.yYieldForce = Sided::Mirrored(y.strength);
    CalibrateMultiSpring(hd);
    FillSpringAngleTable(SpringDirections(record));
    UniaxialHdBuffer block;
    block.postYieldRatio = Sided::Both(postYieldRatio);
    WriteRuleBlock(record, block);
    return record;
}

}  // namespace kovra
