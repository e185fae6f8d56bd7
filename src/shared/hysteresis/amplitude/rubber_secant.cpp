/*
 * Moves two springs whose stiffness depends on the amplitude of a cyclic motion, one increment per
 * rule call. `FollowEnvelope` places the amplitude on an envelope or inside it, measured against
 * the last peak, and reports reversals and returns; the rules turn these into a changed stiffness
 * for inner loops. VH2 takes its own deformation as the amplitude and runs on a secant through the
 * origin. VH3 takes the companion shear as the amplitude and applies the outcome to a power law of
 * velocity. Each initializer must run before its rule, which starts from the stiffness left in the
 * state.
 */
#include "shared/hysteresis/amplitude/rubber_layer.h"

namespace kovra {
namespace {

EnvelopeBranch OnEnvelope(Side side) {
    return BySide(side, EnvelopeBranch::EnvelopePositive, EnvelopeBranch::EnvelopeNegative);
}

EnvelopeBranch InsideTowards(Side side) {
    return BySide(side, EnvelopeBranch::InsideToPositive, EnvelopeBranch::InsideToNegative);
}

/// What one increment of the amplitude has done. A reversal inside may run on to the envelope in the same increment.
struct Excursion {
    // The side the amplitude is heading for after the increment, which need not be the side it is
    // on.
    Side direction{};
    bool reversedInside{};
    bool rejoinedEnvelope{};
};

/// Moves the branch of a state that has left `Virgin` as the amplitude goes from `amplitude` by `increment`.
std::optional<Excursion> FollowEnvelope(HdStateRecord& state, float& peak, float amplitude, float increment) {
    const auto branch = state.Branch<EnvelopeBranch>();
    for (Side side : kSides) {
        const bool inside = branch == InsideTowards(side);
        if (!inside && branch != OnEnvelope(side)) continue;
        const bool reverses = Towards(Opposite(side), increment);
        if (!inside && !reverses) return Excursion{side};
        // Leaving the envelope fixes the peak at the amplitude before the increment. It is kept as
        // a magnitude, so that it can bound the way out on either side. A state that is already
        // inside keeps its peak.
        if (!inside) peak = Sign(side) * amplitude;

        const Side direction = reverses ? Opposite(side) : side;
        // After a reversal at a peak of 5, an increment of -3 ends at 2, inside and heading for
        // the negative side. An increment of -11 ends at -6, which is beyond -5, and lands on the
        // negative envelope at once.
        const bool rejoins = AtOrBeyond(direction, amplitude + increment, Sign(direction) * peak);
        state.SetBranch(rejoins ? OnEnvelope(direction) : InsideTowards(direction));
        if (inside && reverses) state.flags.Set(HdFlag::StiffnessChanged);
        return Excursion{direction, inside && reverses, rejoins};
    }
    // The branch is none of the four handled above. Nothing has been changed, and the caller
    // decides how to move on.
    return std::nullopt;
}

// `speed` must not be negative, since `std::pow` has no real result for a negative base with a
// fractional exponent. Callers pass a magnitude and put the sign back themselves.
float Vh3Force(const Vh3Hd& hd, float speed) {
    return hd.stressCoefficient * hd.Area() * std::pow(speed / hd.thickness, hd.exponent);
}

void MoveOnVh3Law(const Vh3Hd& hd, Vh3State& state, float velocity) {
    const float reduction = OptionalFactor(state.reduction);
    if (std::abs(velocity) > hd.linearLimit) {
        const float force = reduction * Sign(SideOf(velocity)) * Vh3Force(hd, std::abs(velocity));
        state.flags.Clear(kVh3InLinearRange);
        SetStiffness(state, force * hd.exponent / velocity);
        return MoveTo(state, velocity, OptionalFactor(hd.multiplier) * force);
    }
    // The stiffness is set only on entry to the linear range. The flag therefore has to agree with
    // the stiffness from the start, which is why `Init_VH3` sets both.
    if (!state.flags.Has(kVh3InLinearRange)) SetStiffness(state, reduction * state.initialStiffness);
    state.flags.Set(kVh3InLinearRange);
    MoveTo(state, velocity, velocity * state.stiffness);
}

}  // namespace

HdInitBits Init_VH2(const Vh2Hd& hd, Vh2State& state) {
    state.initialStiffness = OptionalFactor(hd.multiplier) * DivideOr(hd.initialModulus * hd.Area(), hd.thickness);
    state.stiffness = state.envelopeStiffness = state.initialStiffness;
    return HdInitBit::Damping;
}

void Rule_VH2(const Vh2Hd& hd, Vh2State& state, const RuleInput& input) {
    if (input.increment == 0) return;
    const float target = state.deformation + input.increment;
    // The first move runs on the initial stiffness whatever its size. The decay law can apply from
    // the second one on.
    if (state.Branch<EnvelopeBranch>() == EnvelopeBranch::Virgin) {
        state.envelopeStiffness = state.initialStiffness;
        state.SetBranch(OnEnvelope(SideOf(input.increment)));
        return MoveTo(state, target, state.stiffness * target);
    }
    const auto excursion = FollowEnvelope(state, state.peakAmplitude, state.deformation, input.increment);
    if (!excursion) return AdvanceOnUnknownBranch(state, input.increment);

    if (hd.innerLoops.threshold != 0 && !input.noRollback) {
        // One increment can both reverse inside and reach the envelope. The return is handled
        // last, so that the envelope's stiffness replaces the one for the inner loop.
        if (excursion->reversedInside) {
            SetStiffness(state, state.envelopeStiffness *
                                    InnerLoopReduction(hd.innerLoops, state.deformation, state.peakAmplitude));
        }
        if (excursion->rejoinedEnvelope) SetStiffness(state, state.envelopeStiffness);
    }
    const Side side = excursion->direction;
    const bool followsLaw = input.noRollback || state.Branch<EnvelopeBranch>() == OnEnvelope(side);
    // After a reversal the target may still lie on the old side of zero, where the signed value is
    // negative. With a positive limit the law is then skipped and the spring unloads along its
    // present secant.
    if (followsLaw && Sign(side) * target >= hd.linearLimit) {
        // With a decay exponent of 0.5, a strain of 0.25 gives 0.25^-0.5 = 2, so twice the
        // coefficient; a strain of 1 gives the coefficient itself.
        const float modulus = hd.modulusCoefficient * std::pow(std::abs(target) / hd.thickness, -hd.decayExponent);
        SetStiffness(state, OptionalFactor(hd.multiplier) * modulus * (hd.Area() / hd.thickness));
        // Kept apart from the current stiffness, as inner loops scale this value and a return to
        // the envelope restores it.
        state.envelopeStiffness = state.stiffness;
    }
    MoveTo(state, target, state.stiffness * target);
}

HdInitBits Init_VH3(const Vh3Hd& hd, Vh3State& state) {
    // The secant to the end of the linear range, so that the force is continuous there.
    state.initialStiffness = OptionalFactor(hd.multiplier) * DivideOr(Vh3Force(hd, hd.linearLimit), hd.linearLimit);
    state.stiffness = state.initialStiffness;
    state.flags.Set(kVh3InLinearRange);
    return HdInitBit::Damping;
}

void Rule_VH3(const Vh3Hd& hd, Vh3State& state, const RuleInput& input) {
    // `FollowEnvelope` adds the increment itself, so it needs the shear from before the move.
    const float shear = state.shearDeformation;
    state.shearDeformation += input.companion;
    if (state.Branch<EnvelopeBranch>() == EnvelopeBranch::Virgin) {
        state.SetBranch(OnEnvelope(SideOf(input.companion)));
    } else if (const auto excursion = FollowEnvelope(state, state.peakAmplitude, shear, input.companion); !excursion) {
        return AdvanceOnUnknownBranch(state, input.increment);
    } else if (hd.innerLoops.threshold != 0 && !input.noRollback) {
        if (excursion->reversedInside) state.reduction = InnerLoopReduction(hd.innerLoops, shear, state.peakAmplitude);
        if (excursion->rejoinedEnvelope) {
            state.reduction = 0;
            state.flags.Set(HdFlag::StiffnessChanged);
        }
    }
    MoveOnVh3Law(hd, state, state.deformation + input.increment);
}

}  // namespace kovra
