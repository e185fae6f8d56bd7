#pragma once

#include "formats/hd/damper_models.h"
#include "shared/hysteresis/rule.h"

// VH1, VH2 and VH3: the hysteretic, the elastic and the viscous part of a layer of high-damping rubber. Each is a
// power law of the shear strain or its rate, and is reduced in loops that stay inside the largest one so far.
// Their records hold an area in place of K0, so their initialisers derive k0 themselves.
namespace kovra {

/// The reduction for a reversal at `amplitude` inside a loop whose peak is `peak`. The factors are those of small
/// amplitudes while `largest`, the amplitude that chooses them, is below the threshold.
inline float InnerLoopReduction(const InnerLoopLaw& law, float amplitude, float peak, float largest) {
    const AmplitudeReduction& r = largest < law.threshold ? law.small : law.large;
    return FiniteOr(r.coefficient * std::pow(std::abs(amplitude / peak), r.exponent) + r.constant, 1);
}
/// The same, where the peak of the loop chooses the factors.
inline float InnerLoopReduction(const InnerLoopLaw& law, float amplitude, float peak) {
    return InnerLoopReduction(law, amplitude, peak, peak);
}

/// A stored factor, where 0 stands for none.
constexpr float OptionalFactor(float factor) {
    return factor == 0 ? 1.0f : factor;
}

/// VH1. The skeleton is a power law, scaled by a factor until the first unloading is over. Loops are symmetric about
/// the origin: from a peak straight to an inner point, and from there straight to the mirror image of the peak. A
/// reversal on that crossing line runs with the unloading slope to the opposite one or, where loops are narrowed,
/// stops short of it and heads for the peak from there.
HdInitBits Init_VH1(const Vh1Hd& hd, Vh1State& state);
void Rule_VH1(const Vh1Hd& hd, Vh1State& state, const RuleInput& input);

/// VH2: a line through the origin, whose slope is the secant at the largest deformation so far.
HdInitBits Init_VH2(const Vh2Hd& hd, Vh2State& state);
void Rule_VH2(const Vh2Hd& hd, Vh2State& state, const RuleInput& input);

/// VH3: a power law of the velocity. The amplitude is that of the deformation, whose increment is the companion.
HdInitBits Init_VH3(const Vh3Hd& hd, Vh3State& state);
void Rule_VH3(const Vh3Hd& hd, Vh3State& state, const RuleInput& input);

}  // namespace kovra
