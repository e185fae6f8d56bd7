/*
 * Turns the damper records of a model into damper objects and hands on to them each call made on
 * the group. The map is keyed by the index of a damper's head record, which lets story shears and
 * P-delta members find their way between records and objects. In a run that is not dynamic the map
 * stays empty, and the passes do nothing.
 */
#include "kv2/elements/damper/damper_group.h"

#include <utility>

namespace kovra::kv2 {
namespace {

// Guards the span of records that the constructor cuts for a damper: with a head at index 8 of 10
// records, 2 are left, so a count of 3 is refused.
bool IsComplete(const DamperRecord& head, std::size_t recordsLeft) {
    switch (head.Type()) {
        case DamperType::Composite:
        case DamperType::MultiDirection:
            return head.SubCount() > 0 && std::cmp_less_equal(head.RecordCount(), recordsLeft);
        case DamperType::Maxwell: return head.spring.hd != kNoHd && head.dashpot.hd != kNoHd;
        default: return true;
    }
}

}  // namespace

DamperGroup::DamperGroup(const ElementContext& context) : context_(context) {
    if (!context.Header().IsDynamic()) return;
    const std::span<DamperRecord> records = context.model.dampers;
    for (std::size_t index = 0; index < records.size(); ++index) {
        const DamperRecord& head = records[index];
        // Sub-elements are reached through their head, so those of an inactive head are left out
        // with it.
        if (head.IsSubElement() || !IsActive(head)) continue;
        if (!IsComplete(head, records.size() - index)) throw RunError(Kv2Message::IncorrectDataFile);
        const auto make = head.Type() == DamperType::MultiDirection ? MakeMultiDirectionDamper : MakeLineDamper;
        // The dampers get the member `context_`, not the parameter, because their context must
        // outlive them.
        dampers_[index] = make(context_, records.subspan(index, head.RecordCount()));
    }
}

void DamperGroup::AssembleInitialStiffness() {
    for (const auto& [index, damper] : dampers_) damper->AssembleInitialStiffness();
}

void DamperGroup::UpdateStates(int iteration) {
    const StepClock clock{context_.Header().timeStep, iteration == 0};
    for (const auto& [index, damper] : dampers_) damper->UpdateStates(clock);
}

void DamperGroup::AddStepDamperForces(NodalForces& loads) {
    for (const auto& [index, damper] : dampers_) damper->AddStepDamperForces(loads);
}

void DamperGroup::AddDamperForces(NodalForces& forces, DamperForces which) {
    for (const auto& [index, damper] : dampers_) damper->AddDamperForces(forces, which);
}

void DamperGroup::AddDampingTerms(const TermSink& sink, const DamperTermFactors& factors) const {
    for (const auto& [index, damper] : dampers_) damper->AddDampingTerms(sink, factors);
}

/// Each damper adds the force with which it holds back its upper end, so that dampers entered from either node, or
/// along an axis that points either way, add up in their story.
void DamperGroup::CollectResponses(StoryShearSums& sums) const {
    for (const auto& [index, damper] : dampers_) {
        const DamperRecord& head = context_.model.dampers[index];
        if (head.flags.Has(DamperFlag::OneNode)) continue;
        // A composite counts as a series damper even when none of its parts is a Maxwell unit.
        const bool series = head.Type() == DamperType::Maxwell || head.Type() == DamperType::Composite;
        sums.AddComponent(series ? StoryComponent::SeriesDamper : StoryComponent::ViscousDamper, head.story,
                          damper->UpperForce());
    }
}

std::vector<PDeltaMember> DamperGroup::PDeltaMembers() const {
    std::vector<PDeltaMember> members = TwoNodePDeltaMembers(context_.model.dampers);
    // An inactive damper has a record but no object; dropping it here keeps `at` in
    // `PDeltaCoefficient` from throwing.
    std::erase_if(members, [&](const PDeltaMember& member) { return !dampers_.contains(member.index); });
    return members;
}

double DamperGroup::PDeltaCoefficient(const PDeltaMember& member) const {
    return dampers_.at(member.index)->PDeltaCoefficient();
}

void DamperGroup::UpdateExtremes() {
    for (const auto& [index, damper] : dampers_) damper->UpdateExtremes();
}

void DamperGroup::AccumulateEnergy(DeviceEnergies& energies) {
    for (const auto& [index, damper] : dampers_) damper->AccumulateEnergy(energies);
}

}  // namespace kovra::kv2
