/*
 * Runs a spring of any model through the model's table row, which supplies an optional stiffness
 * factor, an optional initialiser and the rule that advances the state. InitSpring has to come
 * before the first advance, since it clears the state and stores k0 and the record offset.
 * AdvanceSpring only binds the rule to its record; the template in the header does the rollback,
 * extremes and trace line around it.
 */
#include "shared/hysteresis/spring.h"

#include <fmt/printf.h>

#include "formats/hd/damper_models.h"
#include "formats/hd/hd_state_memory.h"

namespace kovra {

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
    // Runs last, so that the initialiser finds k0 already in the state.
    return initialise ? initialise(hd, state) : HdInitBits{};
}

void ResetSpring(HdModel model, HdParameters hd, HdStateRecord& state) {
    // InitSpring clears the state, so what must survive is read from this copy.
    const HdStateRecord used = state;
    InitSpring(model, hd, state, used.hdOffset, used.initialStiffness);
    state.energy = used.energy;
    state.committedForce = used.committedForce;
    state.committedDeformation = used.committedDeformation;
}

RuleInput RestartFromCommitted(HdModel model, HdStateRecord& state, const HdStateRecord& committed, RuleInput input) {
    // With the state at 5, an increment of -1 and the committed point at 3, the target stays 4 and
    // the new increment is +1.
    input.increment = (state.deformation + input.increment) - committed.deformation;
    if (model == HdModel::VH3) {
        // Its companion is an increment too, of which the step has already added some.
        input.companion += StateAs<Vh3State>(state).shearDeformation - StateAs<Vh3State>(committed).shearDeformation;
    }
    // Must follow the differences above, which still read the state it overwrites.
    CopyState(committed, state, model);
    return input;
}

void SendTraceLine(const MessageSink& trace, HdModel model, const HdStateRecord& state, float increment) {
    trace(fmt::sprintf("%s(0x%x, f=%f, d=%.5e, %+.5e)", CatalogueEntry(model).code, state.flags.ToWord(), state.force,
                       state.deformation, increment));
}

// The input comes by reference and is read where the caller wrote it: a copy, or one passed in registers, was
// rebuilt on the stack at a stall per spring.
SpringEvents AdvanceSpring(HdModel model, HdParameters hd, HdStateRecord& state, const RuleInput& input,
                           const HdStateRecord* committed, const MessageSink* trace) {
    const ModelRow& row = RowOf(model);
    const auto rule = [&](HdStateRecord& advanced, const RuleInput& applied) {
        row.functions.advance(hd, advanced, applied);
    };
    // A null committed state turns the rollback off for models whose row does not ask for it.
    return AdvanceSpringBy(model, rule, state, input, row.rollback == Rollback::Yes ? committed : nullptr, trace);
}

SingleSpring::SingleSpring(const HdRecord& hd)
    : hd_(HdRecordBuffer::CopyOf(hd)), model_(hd.Kind() == HdKind::Uniaxial ? hd.Model() : hd.SpringModel()) {
    // A bearing record gives its spring stiffness directly; for a uniaxial one the divisor 0
    // leaves K0 undivided.
    const float stiffness =
        IsBearingModel(model_) ? HdAs<BearingHd>(hd_).springStiffness : InitialStiffnessOf(HdAs<UniaxialHd>(hd_), 0);
    InitSpring(model_, HdParameters(hd_), state_, kFirstHdOffset, stiffness);
}

SpringEvents SingleSpring::Advance(const RuleInput& input) {
    // With no committed state, a reversal continues from the current point.
    return AdvanceSpring(model_, HdParameters(hd_), state_, input, nullptr, nullptr);
}

}  // namespace kovra
