#pragma once

#include "kv2/elements/isolator/isolator.h"

namespace kovra::kv2 {

class IsolatorGroup final : public AxialGroup<Isolator, IsolatorRecord> {
public:
    explicit IsolatorGroup(const ElementContext& context)
        : AxialGroup(context, context.model.isolators, context.memberForces.isolators) {}

    void AssembleStiffness(LateMembers late, StiffnessMode mode) override;
    /// A secant pass leaves the states alone; it only makes `AddStoryShear` take the secants until this is called.
    void UpdateElasticCoefficients() override { lastFormation_ = StiffnessMode::Tangent; }
    void AddReactions(NodalForces& forces) const override;
    void CollectResponses(StoryShearSums& sums) const override;
    void AddStoryShear(StoryShearSums& sums) const override;
    void AddStoryWeight(StoryWeightSums& sums) const override;
    std::vector<PDeltaMember> PDeltaMembers() const override;
    double PDeltaCoefficient(const PDeltaMember& member) const override;
    void AccumulateEnergy(DeviceEnergies& energies) override;

private:
    StiffnessMode lastFormation_ = StiffnessMode::Tangent;
};

}  // namespace kovra::kv2
