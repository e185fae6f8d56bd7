/*
 * Carries out the steps of an analysis for the walls as a group: it assembles their stiffness,
 * adds their pending corrections to the loads and feeds the story sums, drifts and P-Delta terms.
 * The loops over Elements() work through Wall, while PDeltaMembers and CheckFailure go through
 * Records(). A record may have no element, which is why the result of ElementOf is tested before
 * use. Story forces are taken from the action of the top bar, so the rigid zone at the top is
 * already accounted for.
 */
#include "kv2/elements/wall/wall_group.h"

#include <algorithm>

namespace kovra::kv2 {
namespace {

// The moment acts about the wall's normal, so its z part is zero unless the plane of the wall
// leans from the vertical.
void AddToTotals(StoryShearSums& sums, const WallRecord& wall, const EndAction& atTop) {
    sums.Add(wall.story, atTop.force, OnPlan(wall.topCentre));
    sums.AddTorsion(wall.story, atTop.moment.z);
}

}  // namespace

void WallGroup::AssembleStiffness(LateMembers late, StiffnessMode mode) {
    // Forming the tangent also stores it in the record, while the secant is added without being
    // stored. The reset is therefore tied to the tangent, and must come before the base class
    // forms the walls.
    if (mode == StiffnessMode::Tangent) {
        // A record comes with KV1's working values in the place of its stiffness.
        for (const Wall& wall : Elements()) wall.record.assembled = {};
    }
    MemberGroup::AssembleStiffness(late, mode);
}

void WallGroup::AddInitialForceStiffness(double factor) {
    for (const Wall& wall : Elements()) {
        if (TakesInitialForceStiffness(Context().Header(), wall.record)) wall.AddInitialForceStiffness(factor);
    }
}

void WallGroup::AddElementLoads(NodalForces& forces) const {
    for (const Wall& wall : Elements()) wall.AddCorrections(forces);
}

void WallGroup::CollectResponses(StoryShearSums& sums) const {
    for (const Wall& wall : Elements()) {
        const EndAction atTop = wall.Line().ActionAtTop(wall.StoryForces());
        // The same force enters the story's total and the sum for walls, so the share of the walls
        // can be set against the total.
        AddToTotals(sums, wall.record, atTop);
        sums.AddComponent(StoryComponent::Wall, wall.record.story, atTop.force);
    }
}

void WallGroup::AddStoryShear(StoryShearSums& sums) const {
    for (const Wall& wall : Elements()) {
        // These are forces that the run's increment would cause, not forces that the wall carries.
        // They use the kind of stiffness that was last formed.
        AddToTotals(sums, wall.record, wall.Line().ActionAtTop(wall.PatternForces(LastFormation())));
    }
}

void WallGroup::AddStoryWeight(StoryWeightSums& sums) const {
    for (const Wall& wall : Elements()) {
        // Axial force is positive in compression and points down at the top. An upright wall under
        // 500 has force.z = -500 and so adds a weight of 500; one in tension reduces the sum.
        sums.Add(wall.record.story, -wall.Line().ActionAtTop(wall.StoryForces()).force.z,
                 OnPlan(wall.record.topCentre));
    }
}

void WallGroup::UpdateDriftExtremes(StoryDriftExtremes& drifts) const {
    for (const Wall& wall : Elements()) {
        const auto corner = [&](int which) -> const NodeRecord& { return Context().Node(wall.record.nodes[which]); };
        // The two edges are measured apart, because the drift of one may exceed that of the other
        // when the story twists.
        drifts.Measure(wall.record.story, corner(kUpperLeft), corner(kLowerLeft));
        drifts.Measure(wall.record.story, corner(kUpperRight), corner(kLowerRight));
    }
}

std::vector<PDeltaMember> WallGroup::PDeltaMembers() const {
    std::vector<PDeltaMember> members;
    for (std::size_t index = 0; index < Records().size(); ++index) {
        const WallRecord& wall = Records()[index];
        if (!IsPDeltaContributor(wall)) continue;
        // The top corner weights split the wall's axial load between its two vertical node pairs.
        // The index counts skipped records too, so it remains a position in Records().
        const auto& [ofLeft, ofRight] = wall.cornerWeights[kEnd2];
        members.push_back({.index = index,
                           .pairs = {{wall.nodes[kUpperLeft], wall.nodes[kLowerLeft], ofLeft},
                                     {wall.nodes[kUpperRight], wall.nodes[kLowerRight], ofRight}}});
    }
    return members;
}

double WallGroup::PDeltaCoefficient(const PDeltaMember& member) const {
    const Wall* wall = ElementOf(member);
    if (!wall) return 0.0;
    // A load on the wall makes the axial force differ between its ends, so the mean is used: 600
    // and 640 give 620. The axis's z component then leaves the vertical part.
    return SwayStiffness(wall->StoryForces().axial.Mean() * wall->Line().Axis().z, wall->record.height);
}

void WallGroup::UpdateMemberForces(MemberForceStage stage) {
    if (!Context().Header().HasStaticLoads()) return;
    for (const Wall& wall : Elements()) wall.TrackResults(stage);
}

bool WallGroup::CheckFailure() const {
    return std::ranges::any_of(Records(), [&](const WallRecord& wall) {
        // The flag comes first, so that a failed wall counts even when the next test would pass
        // over it.
        if (wall.flags.Has(WallFlag::Failed)) return true;
        // Such a wall may have no states.
        if (IsFaulty(wall) || wall.shear.hd == 0) return false;
        return SpringHasYielded(Context().hysteresis.Uniaxial(wall.shear.state));
    });
}

double WallGroup::MemberEnergy(std::size_t index) const {
    const Wall* wall = ElementOf(index);
    return wall ? wall->Energy() : 0.0;
}

}  // namespace kovra::kv2
