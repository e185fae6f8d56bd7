/*
 * Holds the model's bearings as a group, taking construction and assembly from `MemberGroup` and
 * adding the passes for reactions, story sums, P-delta and energy.
 */
#pragma once

#include "kv2/elements/isolator/isolator.h"
#include "kv2/elements/member_group.h"

namespace kovra::kv2 {

class IsolatorGroup final : public MemberGroup<Isolator, IsolatorRecord> {
public:
    // Records and initial forces are paired by index, so both must keep the same order.
    explicit IsolatorGroup(const ElementContext& context)
        : MemberGroup(context, context.model.isolators, context.memberForces.isolators) {}

    void AddReactions(NodalForces& forces) const override;
    void CollectResponses(StoryShearSums& sums) const override;
    void AddStoryShear(StoryShearSums& sums) const override;
    void AddStoryWeight(StoryWeightSums& sums) const override;
    std::vector<PDeltaMember> PDeltaMembers() const override;
    double PDeltaCoefficient(const PDeltaMember& member) const override;
    void AccumulateEnergy(DeviceEnergies& energies) override;
};

}  // namespace kovra::kv2
