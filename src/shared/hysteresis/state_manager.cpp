/*
 * Binds the state store to its table and memory, lists the components by kind, and advances
 * uniaxial ones by deformation or by force. `Attach` comes first, then `Prepare` for work on the
 * whole memory. The dispatchers change the states in place, and both force variants end in
 * `AdvanceByForce`.
 */
#include "shared/hysteresis/state_manager.h"

namespace kovra {

// The lists are not rebuilt here: they hold offsets into the earlier memory until `Prepare` runs
// again.
void HdStateManager::Attach(const HdTable& table, std::span<std::byte> stateMemory) {
    table_ = &table;
    memory_ = stateMemory;
    ForgetStepReadouts();
}

bool HdStateManager::Prepare(MessageSink trace, std::span<const std::byte> committedStates, int iterationLimit) {
    trace_ = std::move(trace);
    committed_ = committedStates;
    iterateAxialForce_ = iterationLimit != 0;
    // A limit of 5 turns the iteration on for every section with 5 passes; 0 leaves that switch
    // off and sets the limit to 20.
    iterationLimit_ = iterateAxialForce_ ? iterationLimit : kDefaultIterationLimit;

    ForgetStepReadouts();
    uniaxials_.clear();
    sections_.clear();
    isolators_.clear();
    const auto states = ListStates(*table_, memory_);
    listed_ = states.has_value();
    // The lists were cleared above, so after a failure they are empty and `CountDamage` gives
    // zeros.
    if (!listed_) return false;
    for (const auto [offset, kind] : *states) {
        switch (kind) {
            case HdKind::Uniaxial: uniaxials_.push_back(offset); break;
            case HdKind::ShearSprings: isolators_.push_back(offset); break;
            case HdKind::MultiSpring:
                sections_.push_back(offset);
                // Without a committed copy the buffer is needed. Reserving for each section in
                // turn leaves room for the largest, as a smaller request does not shrink it.
                if (committed_.empty()) sectionWorkBuffer_.reserve(Section(offset).hd.stateBytes);
                break;
        }
    }
    // One readout per section, at the same index as its offset in `sections_`.
    readouts_.resize(sections_.size());
    return true;
}

const HdStateRecord* HdStateManager::CommittedState(std::int32_t offset) const {
    if (noRollback_ || iteration_ == 0 || committed_.empty()) return nullptr;
    // The committed copy has the layout of the live memory, so one offset serves both.
    return &RecordAt<HdStateRecord>(committed_, offset);
}

UniaxialResult HdStateManager::UniaxialRuleDispatch(std::int32_t offset, double increment, double companion) {
    const auto [hd, state] = Uniaxial(offset);
    // Read before the rule runs, because `state` refers to the live record: a tangent going from
    // 100 to 40 is returned as -60.
    const double stiffnessBefore = state.stiffness;
    const RuleInput input{static_cast<float>(increment), noRollback_, static_cast<float>(companion)};
    const SpringEvents events =
        AdvanceSpring(hd.Model(), HdParameters(hd), state, input, CommittedState(offset), &trace_);
    // A steel brace has compression on its positive side, and yields there by buckling.
    const bool buckled = IsOneOf(hd.Model(), HdModel::STB, HdModel::SSB) && state.IsOn(Stage::Yield, Side::Positive);
    return {events.stiffnessChanged, buckled, state.stiffness - stiffnessBefore};
}

bool HdStateManager::UniaxialRuleDispatchByForce(std::int32_t offset, double forceIncrement, double companion) {
    // Added in double and rounded once.
    const auto exactForce = static_cast<float>(State(offset).force + forceIncrement);
    return AdvanceByForce(offset, static_cast<float>(forceIncrement), exactForce, companion);
}

bool HdStateManager::UniaxialRuleDispatchToForce(std::int32_t offset, double targetForce, double companion) {
    const auto forceIncrement = static_cast<float>(targetForce - State(offset).force);
    // The target itself is passed on, so an EL1 component lands on it exactly instead of on force
    // plus a rounded increment.
    return AdvanceByForce(offset, forceIncrement, static_cast<float>(targetForce), companion);
}

bool HdStateManager::AdvanceByForce(std::int32_t offset, float forceIncrement, float exactForce, double companion) {
    const auto [hd, state] = Uniaxial(offset);
    // Without a tangent the division below has no result.
    if (state.stiffness == 0) return false;
    // A force of 10 at a stiffness of 200 becomes a deformation increment of 0.05.
    RuleInput input{forceIncrement / state.stiffness, noRollback_, static_cast<float>(companion)};
    if (hd.Model() == HdModel::EL1) {
        // An elastic component takes the force as it is, without the rounding of the way through its stiffness.
        MoveTo(state, state.deformation + input.increment, exactForce);
        // The move is already made; a remaining increment would make the rule apply it a second
        // time.
        input.increment = 0;
    }
    const SpringEvents events =
        AdvanceSpring(hd.Model(), HdParameters(hd), state, input, CommittedState(offset), &trace_);
    // If the tangent changed on the way, the increment computed from the old one no longer matches
    // the force.
    return events.stiffnessChanged || events.unbalanced;
}

}  // namespace kovra
