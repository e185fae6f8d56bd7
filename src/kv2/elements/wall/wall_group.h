/*
 * Binds the model's wall records and their force records to the common member group, which the
 * analysis drives through these overrides, and leaves the mechanics of a single wall to Wall.
 */
#pragma once

#include "kv2/elements/member_group.h"
#include "kv2/elements/wall/wall.h"

namespace kovra::kv2 {

class WallGroup final : public MemberGroup<Wall, WallRecord> {
public:
    explicit WallGroup(const ElementContext& context)
        : MemberGroup(context, context.model.walls, context.memberForces.walls) {}

    // In tangent mode the stored stiffness of the walls is cleared before they are formed anew.
    void AssembleStiffness(LateMembers late, StiffnessMode mode) override;
    void AddInitialForceStiffness(double factor) override;

    void AddElementLoads(NodalForces& forces) const override;

    void CollectResponses(StoryShearSums& sums) const override;
    void AddStoryShear(StoryShearSums& sums) const override;
    void AddStoryWeight(StoryWeightSums& sums) const override;
    void UpdateDriftExtremes(StoryDriftExtremes& drifts) const override;

    std::vector<PDeltaMember> PDeltaMembers() const override;
    // Zero for a member whose record has no element.
    double PDeltaCoefficient(const PDeltaMember& member) const override;

    // Does nothing in a run without static loads.
    void UpdateMemberForces(MemberForceStage stage) override;
    /// A wall has failed when its sections have, or when its shear force has reached the yield force.
    bool CheckFailure() const override;
    double MemberEnergy(std::size_t index) const override;
};

}  // namespace kovra::kv2
