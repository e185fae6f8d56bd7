/*
 * Checks and repairs single parameter values without keeping any state. The checks answer yes or
 * no and leave the consequence to the caller; the repairs return the value to use, which is the
 * given one where it already fits.
 */
#include "shared/hysteresis/parameter_limits.h"

#include <algorithm>
#include <cmath>

namespace kovra {

bool CrackInsideYield(HdModel model, float crackForce, float yieldForce) {
    // Magnitudes make the test the same for a negative side. With both forces zero AF1 fails, as
    // its test is strict, and the other models pass.
    const double crack = std::fabs(crackForce), yield = std::fabs(yieldForce);
    if (model == HdModel::AF1) return crack < yield;
    return crack <= 0.9 * yield;
}

bool BalanceInsideAxialRange(float balanceForce, float least, float most) {
    const double span = static_cast<double>(most) - least;
    const double place = static_cast<double>(balanceForce) - least;
    // In a range from -100 to 900 the balance force may lie from 100 to 700; an empty or reversed
    // range fails.
    return span > 0 && place >= 0.2 * span && place <= 0.8 * span;
}

bool UltimateBeforeZeroForce(float ductility, float crackRatio, float yieldRatio, float yield, float crack) {
    if (!(yieldRatio < 0)) return true;
    const double a = crackRatio, y = yield;
    // With A = 0.5, B = -0.1, Y = 100 and C = 50 this is 1 + 5·100/75, about 7.7: a ductility of 7
    // passes, one of 8 fails.
    const double atZeroForce = 1 - a / yieldRatio * y / (y - (1 - a) * crack);
    return atZeroForce > ductility;
}

float LimitedSlipRatio(float ratio, float postYield, float postYieldNegative) {
    if (ratio >= 1) return 0;
    if (ratio != 0 && (ratio >= postYield || ratio >= postYieldNegative)) return 0;
    return ratio;
}

bool RingYieldRatioIsSigned(HdModel model) {
    using enum HdModel;
    return IsOneOf(model, CL2, DTN, EL2, EL3, RO3, CP4, OO4, PO4, KV4);
}

std::optional<float> RingLeastYieldRatio(HdModel model) {
    if (!RingYieldRatioIsSigned(model) || IsOneOf(model, HdModel::EL2, HdModel::EL3)) return std::nullopt;
    return -1.0f;
}

bool RingKeepsZeroYieldRatio(HdModel model) {
    using enum HdModel;
    return IsOneOf(model, BL2, CL2, CP2, SB2, SL2, EL2, EL3);
}

float SegmentEndForceRatio(float segmentEnd, float segmentRatio) {
    const float span = segmentEnd - 1;
    return span * segmentRatio + 1;
}

bool HardeningCurveStands(float hardeningEnd, float ultimateRatio, float segmentEnd, float segmentRatio) {
    return hardeningEnd > segmentEnd && ultimateRatio > SegmentEndForceRatio(segmentEnd, segmentRatio);
}

float LimitedWp5PostUltimateRatio(float ratio, float postYieldRatio) {
    // Both ratios are negative, so `<=` means as steep or steeper: with -0.1 after yield, -0.2
    // becomes -0.05 and -0.04 stays.
    if (ratio == 0 || ratio <= postYieldRatio) return postYieldRatio / 2;
    return ratio;
}

float LimitedSgaUnloadingRatio(float ratio, bool cyclic, float stiffnessLimit) {
    // Zero has to be caught before the bounds: in the cyclic form with a limit below 1 it would
    // otherwise stay 0.
    if (ratio == 0) return 1;
    if (ratio > 10) ratio = 10;
    if (cyclic && stiffnessLimit > 1) return std::max(ratio, 1.0f);
    if (cyclic && stiffnessLimit < 1) return std::min(ratio, 1.0f);
    return ratio;
}

float LimitedConcreteTensionEnd(float t0) {
    if (t0 == 0 || t0 == 1 || t0 >= 3) return t0;
    return t0 < 1 ? 1.0f : 3.0f;
}

PeakStrainRange ConcretePeakStrainRange(float strength, float youngModulus) {
    const double elastic = static_cast<double>(strength) / youngModulus;
    return {static_cast<float>(1.25 * elastic), static_cast<float>(5 * elastic)};
}

float LimitedCurveExponent(float exponent) {
    if (exponent < 2) return 2;
    return exponent > 20 ? 20.0f : exponent;
}

bool UsualFrictionFactor(float factor) {
    return factor >= 0.005f && factor <= 0.2f;
}

}  // namespace kovra
