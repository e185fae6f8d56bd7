#pragma once

#include <array>
#include <span>

#include "formats/members/sub_records.h"
#include "formats/model_header.h"

// The member part of a load vector. KV1 writes each member's forces under the static load with its ends held fixed
// ("initial"); KV2 keeps its end force results beside them. Arrays of two are indexed by `kEnd1` and `kEnd2`.
namespace kovra {

struct MomentAndShear {
    float moment{};
    float shear{};
};

/// The initial forces along one bending plane of a beam or column.
struct InitialBending {
    MomentAndShear node1{};    ///< at the node of end 1
    MomentAndShear spring1{};  ///< at its flexural spring
    MomentAndShear middle{};
    MomentAndShear spring2{};
    MomentAndShear node2{};

    const MomentAndShear& AtNode(int end) const { return end == kEnd1 ? node1 : node2; }
    const MomentAndShear& AtSpring(int end) const { return end == kEnd1 ? spring1 : spring2; }
};

/// The results of one bending plane that no spring holds.
struct BendingResults {
    std::array<TrackedValue, 2> endShear{};  ///< Q1, Q2
    TrackedValue middleShear{};              ///< Q0
    TrackedValue middleMoment{};             ///< M0
};

struct BeamForceRecord {
    std::array<float, 2> initialTorsion{};
    std::array<float, 2> initialAxial{};
    InitialBending initialBending{};
    std::array<Float3, 2> initialNodeForce{};  ///< in global components: what acts outside the bending plane
    BendingResults results{};
};

struct ColumnForceRecord {
    std::array<float, 2> initialTorsion{};
    std::array<float, 2> initialAxial{};
    std::array<InitialBending, 2> initialBending{};  ///< by plane
    std::array<BendingResults, 2> results{};         ///< by plane
};

struct WallForceRecord {
    std::array<float, 2> initialMoment{};
    std::array<float, 2> initialShear{};
    std::array<float, 2> initialAxial{};
    std::array<TrackedValue, 2> shear{};  ///< Qb, Qt
};

struct LinkInitialForce {
    std::array<float, 2> axial{};
    std::array<Float3, 2> nodeForce{};  ///< in global components
};

struct IsolatorInitialForce {
    float axial{};
    float shearX{};
    float shearY{};
};

static_assert(sizeof(BeamForceRecord) == 32 * sizeof(float) && offsetof(BeamForceRecord, results) == 80);
static_assert(sizeof(ColumnForceRecord) == 48 * sizeof(float) && offsetof(ColumnForceRecord, results) == 96);
static_assert(sizeof(WallForceRecord) == 12 * sizeof(float) && sizeof(LinkInitialForce) == 8 * sizeof(float));

/// The axial force or the torque at both ends of a member. Its spring carries their mean; the member's own load, whose
/// fixed-end forces are `initial`, makes the difference.
inline std::array<float, 2> AtEnds(float springForce, const std::array<float, 2>& initial) {
    const float halfDifference = (initial[kEnd1] - initial[kEnd2]) / 2;
    return {springForce + halfDifference, springForce - halfDifference};
}

/// One entry for each member record, in the order in which the areas are stored.
struct MemberForceAreas {
    std::span<BeamForceRecord> beams;
    std::span<ColumnForceRecord> columns;
    std::span<WallForceRecord> walls;
    std::span<LinkInitialForce> links;
    std::span<float> shearElements;
    std::span<float> cables;
    std::span<float> springs;
    std::span<IsolatorInitialForce> isolators;
};

/// Divides a block of `counts.LoadVectorPart()` floats into its areas. Throws when it is shorter.
MemberForceAreas MemberForcesIn(std::span<float> block, const MemberCounts& counts);

}  // namespace kovra
