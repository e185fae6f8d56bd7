#pragma once

#include <map>

#include "kv2/elements/toggle/toggle.h"

namespace kovra::kv2 {

class ToggleGroup final : public ElementGroup {
public:
    /// Throws `RunError` for an active toggle that lacks an HD.
    explicit ToggleGroup(const ElementContext& context);
    ToggleGroup(const ToggleGroup&) = delete;
    ToggleGroup& operator=(const ToggleGroup&) = delete;

    MemberKind Kind() const override { return MemberKind::Toggle; }

    void UpdateStates(int iteration) override;
    void AddStepDamperForces(NodalForces& loads) override;
    void CollectResponses(StoryShearSums& sums) const override;
    std::vector<PDeltaMember> PDeltaMembers() const override;
    double PDeltaCoefficient(const PDeltaMember& member) const override;
    void UpdateExtremes() override;
    void AccumulateEnergy(DeviceEnergies& energies) override;

private:
    ElementContext context_;
    std::map<std::size_t, Toggle> toggles_;  ///< the active ones, by record index
};

}  // namespace kovra::kv2
