#pragma once

#include "formats/hd/shear_spring_record.h"
#include "platform/messages.h"
#include "shared/hysteresis/model_table.h"

// One spring of any model: what uniaxial components, the springs of a section and those of an isolator share.

namespace kovra {

/// k0 of a new uniaxial state: K0 over the divisor (unless that is 0), times the model's own factor if it has one.
float InitialStiffnessOf(const UniaxialHd& hd, float divisor);

/// Makes the state a virgin one of the model. It must have room for the model's words.
HdInitBits InitSpring(HdModel model, HdParameters hd, HdStateRecord& state, std::int32_t hdOffset,
                      float initialStiffness);

/// Makes a used state a virgin one again, with the k0 it has. Its energy and committed point stay.
void ResetSpring(HdModel model, HdParameters hd, HdStateRecord& state);

struct SpringEvents {
    bool stiffnessChanged{};  ///< or a corner was passed, so that the force is not what the old tangent predicted
    bool unbalanced{};        ///< the force follows a line whose slope is not the stiffness handed out

    void operator|=(SpringEvents other) {
        stiffnessChanged |= other.stiffnessChanged;
        unbalanced |= other.unbalanced;
    }
};

/// Advances a state by its model's rule, keeps its extremes and sends the trace line if the state asks for it.
/// An increment that reverses the travel since the `committed` state restarts from that state towards the same
/// target, so that the overshoot of an iteration leaves no loop behind. Either pointer may be null.
SpringEvents AdvanceSpring(HdModel model, HdParameters hd, HdStateRecord& state, const RuleInput& input,
                           const HdStateRecord* committed, const MessageSink* trace);

/// Copies the `committed` state over `state` and returns the input that takes it from there to the same target.
RuleInput RestartFromCommitted(HdModel model, HdStateRecord& state, const HdStateRecord& committed, RuleInput input);
void SendTraceLine(const MessageSink& trace, HdModel model, const HdStateRecord& state, float increment);

/// A new largest value, or else a new smallest one. Both extremes are written back whichever it is, which leaves
/// the compiler one branch to predict where there were two: whether a spring's force or deformation goes beyond its
/// extremes changes from spring to spring.
inline void KeepExtremes(float value, float& largest, float& smallest) {
    const bool above = value > largest;
    const float newSmallest = !above && value < smallest ? value : smallest;
    largest = above ? value : largest;
    smallest = newSmallest;
}

/// What `AdvanceSpring` does, with the rule given as `rule(state, input)`: the loops over a section's springs call
/// the rule of a whole group without looking it up. `committed` is null where the model never rolls back.
template <typename Rule>
SpringEvents AdvanceSpringBy(HdModel model, Rule& rule, HdStateRecord& state, const RuleInput& input,
                             const HdStateRecord* committed, const MessageSink* trace) {
    const float stiffnessBefore = state.stiffness;
    const bool rollsBack = committed && ((input.increment < 0 && committed->deformation < state.deformation) ||
                                         (input.increment > 0 && committed->deformation > state.deformation));
    RuleInput restarted;
    if (rollsBack) [[unlikely]]
        restarted = RestartFromCommitted(model, state, *committed, input);
    const RuleInput& applied = rollsBack ? restarted : input;

    state.flags.Clear(HdFlag::Events);
    rule(state, applied);
    KeepExtremes(state.force, state.maxForce, state.minForce);
    KeepExtremes(state.deformation, state.maxDeformation, state.minDeformation);
    if (state.flags.Has(HdFlag::Trace) && trace && *trace) [[unlikely]]
        SendTraceLine(*trace, model, state, applied.increment);

    // After a rollback the rule's flag compares with the committed stiffness, which the caller no longer holds.
    const bool flagged = !rollsBack && state.flags.Has(HdFlag::StiffnessChanged);
    return {flagged || state.stiffness != stiffnessBefore, state.flags.Has(HdFlag::Unbalanced)};
}

/// One state outside any store, for trying a model out.
class SingleSpring {
public:
    /// A virgin state of a whole U-type record, or of one spring of a strain-dependent S-type record.
    explicit SingleSpring(const HdRecord& hd);

    SpringEvents Advance(const RuleInput& input);
    const HdStateRecord& State() const { return state_; }

private:
    HdRecordBuffer hd_;
    HdModel model_;
    HdStateBuffer state_;
};

}  // namespace kovra
