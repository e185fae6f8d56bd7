/*
 * Computes the force of velocity-dependent dampers, with the new velocity taken as stored
 * deformation plus increment. Each rule picks a case by exponent and speed: constant force,
 * straight line, power law, or a power law with a straight line near rest. The straight line uses
 * `state.stiffness`, so a rule that returns to it from another line must restore that value first.
 */
#include "shared/hysteresis/elastic/power_law.h"

namespace kovra {
namespace {

/// The exponent 0: friction, which has no tangent to hand out.
void MoveWithConstantForce(HdStateRecord& state, float velocity, float magnitude) {
    const float force = Sign(SideOf(velocity)) * magnitude;
    // A reversal makes the force jump, for example from 50 to -50, with no stiffness that could
    // describe it, so the step is marked as unbalanced.
    if (force != state.force) state.flags.Set(HdFlag::Unbalanced);
    MoveTo(state, velocity, force);
}

void MoveLinearly(HdStateRecord& state, float velocity) {
    MoveTo(state, velocity, velocity * state.stiffness);
}

template <typename Hd>
void MoveOnPowerLaw(const Hd& hd, HdStateRecord& state, float velocity) {
    const float ratio = std::abs(velocity / hd.referenceVelocity);
    // At rest the ratio is 0, and an exponent below 1 would make the power infinite. For a
    // reference velocity of 10, a reference secant of 5 and an exponent of 0.5, a velocity of 40
    // gives the secant 2.5, the force 100 and the tangent 1.25.
    const float secant = velocity == 0 ? 0.0f : hd.referenceSecant * std::pow(ratio, hd.exponent - 1);
    SetStiffness(state, hd.exponent * secant);
    MoveTo(state, velocity, FiniteOr(velocity * secant, state.force));
}

/// The power law outside the linear range, the straight line inside it.
template <typename Hd>
void MoveWithLinearRange(const Hd& hd, HdStateRecord& state, float velocity) {
    if (std::abs(velocity) > hd.linearLimit) {
        state.SetBranch(Stage::Crack, SideOf(velocity));
        return MoveOnPowerLaw(hd, state, velocity);
    }
    // The crack bit tells that the last step was on the power law, so it has to be read before the
    // branch is cleared.
    if (state.flags.HasAny(HdFlag::Crack)) SetStiffness(state, hd.initialStiffness);
    state.flags.Clear(HdFlag::Branch);
    MoveLinearly(state, velocity);
}

}  // namespace

HdInitBits InitDamper(const UniaxialHd& /*hd*/, HdStateRecord& /*state*/) {
    return HdInitBit::Damping;
}

void Rule_EF1(const Ef1Hd& hd, HdStateRecord& state, const RuleInput& input) {
    if (input.increment == 0) return;
    const float velocity = state.deformation + input.increment;
    if (hd.exponent == 1) return MoveLinearly(state, velocity);
    if (hd.exponent == 0) return MoveWithConstantForce(state, velocity, hd.referenceForce);
    // Above an exponent of 1 the slope at rest is 0 and not infinite, so no straight line is
    // needed.
    if (hd.exponent > 1 && hd.initialStiffness == 0) return MoveOnPowerLaw(hd, state, velocity);

    MoveWithLinearRange(hd, state, velocity);
    if (state.flags.HasAny(HdFlag::Crack) && std::abs(velocity) > hd.referenceVelocity) {
        const Side side = SideOf(velocity);
        // The yield bit is added to the crack bit, which must remain for `MoveWithLinearRange` to
        // see on the next step.
        state.flags.Set(BranchBit(Stage::Yield, side) | HistoryBit(Stage::Yield, side));
    }
}

void Rule_EF2(const Ef2Hd& hd, HdStateRecord& state, const RuleInput& input) {
    if (input.increment == 0) return;
    const float velocity = state.deformation + input.increment;
    if (std::abs(velocity) >= hd.referenceVelocity) {
        const Side side = SideOf(velocity);
        if (!state.IsOn(Stage::Yield, side)) SetStiffness(state, hd.reliefCoefficient);
        state.SetBranch(Stage::Yield, side);
        // The relief line starts at the reference point of the side in motion. With 100 at 10 and
        // a coefficient of 2, a velocity of -15 gives -110.
        const HdPoint relief{Sign(side) * hd.referenceForce, Sign(side) * hd.referenceVelocity};
        return MoveTo(state, velocity, Line{relief, state.stiffness}.ForceAt(velocity));
    }
    if (state.flags.HasAny(HdFlag::Yield)) {
        state.flags.Clear(HdFlag::Branch);
        // The branch has just been cleared, so `MoveWithLinearRange` would not restore the
        // stiffness, and the relief slope would stay in use near rest.
        SetStiffness(state, hd.initialStiffness);
    }
    if (hd.exponent == 1) return MoveLinearly(state, velocity);
    if (hd.exponent == 0) return MoveWithConstantForce(state, velocity, hd.referenceForce);
    if (hd.exponent > 1) return MoveOnPowerLaw(hd, state, velocity);
    MoveWithLinearRange(hd, state, velocity);
}

void Rule_EFL(const EflHd& hd, HdStateRecord& state, const RuleInput& input) {
    if (EffectiveIncrement(state, input.increment) == 0) return;
    const float velocity = state.deformation + input.increment;
    if (hd.exponentDecay == 0 && hd.exponent == 1) {
        return MoveTo(state, velocity, hd.centimetresPerLength * hd.coefficient * velocity);
    }
    if (hd.exponentDecay == 0 && hd.exponent == 0) return MoveWithConstantForce(state, velocity, hd.coefficient);
    if (std::abs(velocity) <= hd.linearLimit) {
        if (state.stiffness != hd.initialStiffness) SetStiffness(state, hd.initialStiffness);
        return MoveLinearly(state, velocity);
    }
    const float speed = hd.centimetresPerLength * std::abs(velocity);
    // With a coefficient of 10, an exponent of 0.5, a decay of 0.05 and a speed whose logarithm is
    // 2, the exponent falls to 0.4 and the force is about 22.3.
    const float magnitude = hd.coefficient * std::pow(speed, hd.exponent - hd.exponentDecay * std::log(speed));
    const float force = FiniteOr(Sign(SideOf(velocity)) * magnitude, state.force);
    // The secant needs the old force, so it is taken before `MoveTo` replaces it.
    SetStiffness(state, (force - state.force) / input.increment);
    MoveTo(state, velocity, force);
}

}  // namespace kovra
