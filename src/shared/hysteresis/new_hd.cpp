/*
 * Supplies the record with which a new HD starts. InitNewHd prefers a copy of the given pattern,
 * then of the first HD in the table that is of the same sort, and only then builds a default from
 * fixed values. The result is a separate buffer, so the table stays as it was.
 */
#include "shared/hysteresis/new_hd.h"

#include "formats/hd/bearing_record.h"
#include "formats/hd/turning_point_models.h"
#include "shared/hysteresis/ring_calibration.h"

namespace kovra {
namespace {

constexpr int kDefaultSpringCount = 4;

bool IsOfSameSort(const HdRecord& wanted, const HdRecord& hd) {
    if (hd.Kind() != wanted.Kind()) return false;
    // Rings match if both or neither depend on strain. Uniaxial HDs need just one component in
    // common, and HDs of other kinds match nothing.
    if (hd.Kind() == HdKind::ShearSprings) return hd.IsStrainDependent() == wanted.IsStrainDependent();
    return hd.Kind() == HdKind::Uniaxial && hd.Components().HasAny(wanted.Components());
}

HdRecordBuffer UnnamedCopy(const HdRecord& hd) {
    auto copy = HdRecordBuffer::CopyOf(hd);
    copy.name.Assign(hd.name.View(), 1);
    if (hd.Kind() == HdKind::Uniaxial) copy.hdFlags.Clear(HdRecordFlag::Referred);
    return copy;
}

HdRecordBuffer EmptyRing(HdModel springModel) {
    HdRecordBuffer ring;
    ring.name.Assign("S");
    ring.hdFlags.Set(HdRecordFlag::StrainDependent, IsBearingModel(springModel));
    ring.SetSpringModel(springModel);
    // Spring model and count go in first, because the record length and the angle table are worked
    // out from the ring.
    ring.SetSpringCount(kDefaultSpringCount);
    ring.length = ShearSpringRecordLength(ring);
    FillSpringAngleTable(SpringDirections(ring));
    return ring;
}

/// 0.5 m² of rubber, 0.5 m thick, with Kp = 400,000 kN/m and Qd = 850 kN.
HdRecordBuffer DefaultBearing(UnitPair units) {
    HdRecordBuffer record = EmptyRing(HdModel::LRB);
    auto& hd = HdAs<LeadRubberHd>(record);
    hd.limit = 3;
    // The limits are converted to the user's units: in millimetres the thickness is 0.5 / 0.001 =
    // 500 and the area 500 / 0.001 = 500,000.
    hd.thickness = 0.5f / units.Metres();
    hd.area = hd.thickness / units.Metres();
    hd.elasticLimit = 0.05f;
    hd.postYieldStiffness = 400000 / units.Kilonewtons() * (hd.thickness / 2);
    // The total is divided by the sum of the spring sines, as the springs of the ring carry it
    // together.
    hd.strength = static_cast<float>(850 / units.Kilonewtons() / SumOfSpringSines(kDefaultSpringCount));
    hd.unloadingFactor = 6.5f;
    hd.stiffnessFactor = hd.strengthFactor = 1;
    return record;
}

UniaxialHdBuffer Cp3Skeleton(float postCrackRatio, float postYieldRatio) {
    auto buffer = UniaxialHdBuffer::Of(HdModel::CP3);
    buffer.postCrackRatio = Sided::Both(postCrackRatio);
    buffer.postYieldRatio = Sided::Both(postYieldRatio);
    HdAs<CpHd>(buffer).unloading.innerRatio = 1;
    return buffer;
}

HdRecordBuffer DefaultRing() {
    HdRecordBuffer record = EmptyRing(HdModel::CP3);
    auto& hd = HdAs<ShearSpringHd>(record);
    hd.baseStiffness = 10000;
    hd.xCrackForce = Sided::Mirrored(100);
    hd.xYieldForce = Sided::Mirrored(300);
    hd.yCrackForce = Sided::Mirrored(120);
    hd.yYieldForce = Sided::Mirrored(400);
    WriteRuleBlock(record, Cp3Skeleton(0.1f, 0.001f));
    return record;
}

HdRecordBuffer DefaultUniaxial(Flags<HdComponent> components) {
    UniaxialHdBuffer hd = Cp3Skeleton(0.2f, 0.01f);
    hd.hdFlags = {HdRecordFlag::RatiosGiven, HdRecordFlag::HasCrackPoint};
    hd.SetComponents(components);
    hd.initialStiffness = 1;
    hd.crackForce = Sided::Mirrored(100);
    hd.yieldForce = Sided::Mirrored(200);
    return HdRecordBuffer::CopyOf(hd);
}

}  // namespace

HdRecordBuffer InitNewHd(const HdRecord& wanted, const HdRecord* pattern, const HdTable& table, UnitPair units) {
    // The pattern may be null, and one of another sort is passed over in favour of the table.
    if (pattern && IsOfSameSort(wanted, *pattern)) return UnnamedCopy(*pattern);
    for (std::int32_t offset : table.Offsets()) {
        if (IsOfSameSort(wanted, table.At(offset))) return UnnamedCopy(table.At(offset));
    }
    if (wanted.Kind() != HdKind::ShearSprings) return DefaultUniaxial(wanted.Components());
    return wanted.IsStrainDependent() ? DefaultBearing(units) : DefaultRing();
}

}  // namespace kovra
