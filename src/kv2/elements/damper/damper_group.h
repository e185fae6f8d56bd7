#pragma once

#include <map>

#include "kv2/elements/damper/damper.h"

namespace kovra::kv2 {

class DamperGroup final : public ElementGroup {
public:
    /// Throws `RunError` for an active damper that lacks a part of its type.
    explicit DamperGroup(const ElementContext& context);
    DamperGroup(const DamperGroup&) = delete;
    DamperGroup& operator=(const DamperGroup&) = delete;

    MemberKind Kind() const override { return MemberKind::Damper; }

    void AssembleInitialStiffness() override;
    void UpdateStates(int iteration) override;
    void AddStepDamperForces(NodalForces& loads) override;
    void AddDamperForces(NodalForces& forces, DamperForces which) override;
    void AddDampingTerms(const TermSink& sink, const DamperTermFactors& factors) const override;
    void CollectResponses(StoryShearSums& sums) const override;
    std::vector<PDeltaMember> PDeltaMembers() const override;
    double PDeltaCoefficient(const PDeltaMember& member) const override;
    void UpdateExtremes() override;
    void AccumulateEnergy(DeviceEnergies& energies) override;

private:
    ElementContext context_;
    std::map<std::size_t, std::unique_ptr<Damper>> dampers_;  ///< the active ones, by the index of their heads
};

}  // namespace kovra::kv2
