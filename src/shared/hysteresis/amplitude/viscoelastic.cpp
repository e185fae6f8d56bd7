/*
 * Gives a viscoelastic layer a secant stiffness that depends on the largest shear amplitude
 * reached. `Rule_VED` picks the increment that drives the shear, lets `FollowAmplitude` update the
 * stiffness, and only then computes the force from it.
 */
#include "shared/hysteresis/amplitude/viscoelastic.h"

namespace kovra {
namespace {

void FollowAmplitude(const VedHd& hd, VedState& state, float shearIncrement) {
    state.shearDeformation += shearIncrement;
    // Within the amplitude already reached the stiffness stays as it is, so unloading and
    // reloading share one line.
    if (std::abs(state.shearDeformation) <= state.amplitude) return state.flags.Clear(kVedSoftening);

    state.amplitude = std::abs(state.shearDeformation);
    const float strain = state.amplitude / hd.thickness;
    if (strain <= hd.lowerStrain) return;
    const bool exhausted = strain > hd.upperStrain;
    // A new slope takes the force off the previous line, hence `Unbalanced`.
    state.flags.Set({HdFlag::ReachedCrack, HdFlag::Unbalanced});
    state.flags.Set(HdFlag::ReachedUltimate, exhausted);
    state.flags.Set(kVedSoftening, !exhausted);
    SetStiffness(state, exhausted ? hd.finalStiffness : hd.stiffnessPerModulus * VedModulus(hd, strain));
}

}  // namespace

float VedModulus(const VedHd& hd, float strain) {
    // With g0 = 10, g1 = 2 and g2 = 1, a strain of 2 gives 10 - 2 * (2 + 2) = 2. With g0 = 0, g1 =
    // 8 and g2 = 0.5, a strain of 4 gives 8 / 2 = 4.
    return hd.g0 != 0 ? hd.g0 - strain * (hd.g1 + hd.g2 * strain) : hd.g1 * std::pow(strain, -hd.g2);
}

void Rule_VED(const VedHd& hd, VedState& state, const RuleInput& input) {
    if (input.increment == 0) return;
    // Once the upper limit is passed, the shear and its amplitude are no longer tracked either.
    if (!state.flags.HasAny(HdFlag::ReachedUltimate)) {
        // The increment of a dashpot is a velocity, which says nothing of the layer's strain.
        const bool ofCompanion =
            hd.Has(HdRecordFlag::CompanionAmplitude) || hd.Components().HasAny(HdComponent::Damping);
        FollowAmplitude(hd, state, ofCompanion ? input.companion : input.increment);
    }
    const float target = state.deformation + input.increment;
    MoveTo(state, target, target * state.stiffness);
}

}  // namespace kovra
