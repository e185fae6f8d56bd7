/*
 * Runs the toggles of a dynamic analysis as one element group, passing each call on to the
 * `Toggle` objects in the order of their record index. The constructor fills the map once, and in
 * a static run it stays empty, so that every later loop does nothing.
 */
#include "kv2/elements/toggle/toggle_group.h"

namespace kovra::kv2 {

ToggleGroup::ToggleGroup(const ElementContext& context) : context_(context) {
    if (!context.Header().IsDynamic()) return;
    std::vector<ToggleRecord>& records = context.model.toggles;
    for (std::size_t index = 0; index < records.size(); ++index) {
        if (!IsActive(records[index])) continue;
        if (LacksAnyHd(records[index])) throw RunError(Kv2Message::IncorrectDataFile);
        // Each toggle keeps a reference to the context it is given, so it gets the group's own
        // copy, which lives as long as the map. The argument may be gone after construction.
        toggles_.try_emplace(index, context_, records[index]);
    }
}

void ToggleGroup::UpdateStates(int iteration) {
    const StepClock clock{context_.Header().timeStep, iteration == 0};
    for (auto& [index, toggle] : toggles_) toggle.UpdateStates(clock);
}

void ToggleGroup::AddStepDamperForces(NodalForces& loads) {
    for (auto& [index, toggle] : toggles_) toggle.AddStepDamperForces(loads);
}

void ToggleGroup::CollectResponses(StoryShearSums& sums) const {
    for (const auto& [index, toggle] : toggles_) {
        sums.AddComponent(StoryComponent::Toggle, toggle.Record().story, toggle.UpperForce());
    }
}

std::vector<PDeltaMember> ToggleGroup::PDeltaMembers() const {
    std::vector<PDeltaMember> members = TwoNodePDeltaMembers(context_.model.toggles);
    // Records without a `Toggle`, such as inactive ones, are taken out here, because
    // `PDeltaCoefficient` looks members up with `at`, which throws for a missing index.
    std::erase_if(members, [&](const PDeltaMember& member) { return !toggles_.contains(member.index); });
    return members;
}

double ToggleGroup::PDeltaCoefficient(const PDeltaMember& member) const {
    return toggles_.at(member.index).PDeltaCoefficient();
}

void ToggleGroup::UpdateExtremes() {
    for (auto& [index, toggle] : toggles_) toggle.UpdateExtremes();
}

void ToggleGroup::AccumulateEnergy(DeviceEnergies& energies) {
    for (auto& [index, toggle] : toggles_) energies.toggle += toggle.AccumulateEnergy();
}

}  // namespace kovra::kv2
