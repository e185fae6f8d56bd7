#include "shared/hysteresis/spring.h"

#include <fmt/printf.h>

#include "formats/hd/damper_models.h"
#include "formats/hd/hd_state_memory.h"

namespace kovra {
namespace {

bool ReversesTravel(const HdStateRecord& state, const HdStateRecord& committed, float increment) {
    return (increment < 0 && committed.deformation < state.deformation) ||
           (increment > 0 && committed.deformation > state.deformation);
}

void Widen(float value, float& max, float& min) {
    if (value > max) {
        max = value;
    } else if (value < min) {
        min = value;
    }
}

std::string TraceLine(HdModel model, const HdStateRecord& state, float increment) {
    return fmt::sprintf("%s(0x%x, f=%f, d=%.5e, %+.5e)", CatalogueEntry(model).code, state.flags.ToWord(), state.force,
                        state.deformation, increment);
}

/// The input that restarts the state from `committed` towards the same target.
RuleInput RolledBack(HdModel model, HdStateRecord& state, const HdStateRecord& committed, RuleInput input) {
    input.increment = (state.deformation + input.increment) - committed.deformation;
    if (model == HdModel::VH3) {
        // Its companion is an increment too, of which the step has already added some.
        input.companion += StateAs<Vh3State>(state).shearDeformation - StateAs<Vh3State>(committed).shearDeformation;
    }
    CopyState(committed, state, model);
    return input;
}

}  // namespace

float InitialStiffnessOf(const UniaxialHd& hd, float divisor) {
    const float stiffness = divisor != 0 ? hd.initialStiffness / divisor : hd.initialStiffness;
    const auto factor = RowOf(hd.Model()).functions.stiffnessFactor;
    return factor ? stiffness * factor(HdParameters(hd)) : stiffness;
}

HdInitBits InitSpring(HdModel model, HdParameters hd, HdStateRecord& state, std::int32_t hdOffset,
                      float initialStiffness) {
    ClearState(state, model);
    state.hdOffset = hdOffset;
    state.stiffness = state.initialStiffness = initialStiffness;
    const auto initialise = RowOf(model).functions.initialise;
    return initialise ? initialise(hd, state) : HdInitBits{};
}

void ResetSpring(HdModel model, HdParameters hd, HdStateRecord& state) {
    const HdStateRecord used = state;
    InitSpring(model, hd, state, used.hdOffset, used.initialStiffness);
    state.energy = used.energy;
    state.committedForce = used.committedForce;
    state.committedDeformation = used.committedDeformation;
}

// The input comes by reference and is read where the caller wrote it: a copy, or one passed in registers, was
// rebuilt on the stack at a stall per spring.
SpringEvents AdvanceSpring(HdModel model, HdParameters hd, HdStateRecord& state, const RuleInput& input,
                           const HdStateRecord* committed, const MessageSink* trace) {
    const ModelRow& row = RowOf(model);
    const float stiffnessBefore = state.stiffness;
    const bool rollsBack =
        committed && row.rollback == Rollback::Yes && ReversesTravel(state, *committed, input.increment);
    RuleInput restarted;
    if (rollsBack) restarted = RolledBack(model, state, *committed, input);
    const RuleInput& applied = rollsBack ? restarted : input;

    row.functions.advance(hd, state, applied);
    Widen(state.force, state.maxForce, state.minForce);
    Widen(state.deformation, state.maxDeformation, state.minDeformation);
    if (state.flags.Has(HdFlag::Trace) && trace && *trace) (*trace)(TraceLine(model, state, applied.increment));

    // After a rollback the rule's flag compares with the committed stiffness, which the caller no longer holds.
    const bool flagged = !rollsBack && state.flags.Has(HdFlag::StiffnessChanged);
    return {flagged || state.stiffness != stiffnessBefore, state.flags.Has(HdFlag::Unbalanced)};
}

SingleSpring::SingleSpring(const HdRecord& hd)
    : hd_(HdRecordBuffer::CopyOf(hd)), model_(hd.Kind() == HdKind::Uniaxial ? hd.Model() : hd.SpringModel()) {
    const float stiffness =
        IsBearingModel(model_) ? HdAs<BearingHd>(hd_).springStiffness : InitialStiffnessOf(HdAs<UniaxialHd>(hd_), 0);
    InitSpring(model_, HdParameters(hd_), state_, kFirstHdOffset, stiffness);
}

SpringEvents SingleSpring::Advance(const RuleInput& input) {
    return AdvanceSpring(model_, HdParameters(hd_), state_, input, nullptr, nullptr);
}

}  // namespace kovra
