/*
 * Turns the peaks and limits of the N-M curves into coefficients, then evaluates the curves from
 * them. DeriveInteractionCurves rewrites the record in place and must run first, since the force
 * functions read the coefficients that it stores. On each side a yield curve has its peak at the
 * balance force and falls to 0 at the compression limit above and the tension limit below, by a
 * parabola or a straight line.
 */
#include "shared/hysteresis/axial/interaction_curve.h"

#include <cmath>

#include "shared/hysteresis/rule.h"

namespace kovra {
namespace {

bool IsLinearAbove(const HdRecord& hd) {
    return hd.hdFlags.HasAny({HdRecordFlag::LinearAboveBalance, HdRecordFlag::LinearCurves});
}

bool IsLinearBelow(const HdRecord& hd) {
    return hd.Has(HdRecordFlag::LinearCurves);
}

/// The coefficient of a line or a parabola that falls from `peak` to 0 over `span`.
float Coefficient(float peak, float span, bool linear) {
    // With a peak of 100 and a span of 50, a line gets 2 and a parabola 0.04, as 0.04·50² is 100.
    const float slope = DivideOr(peak, span);
    return linear ? slope : DivideOr(slope, span);
}

void DeriveCoefficients(const InteractionHd& hd, Sided peak, Sided& above, Sided& below) {
    for (Side side : kSides) {
        above[side] = Coefficient(peak[side], hd.compressionLimit - hd.balanceForce[side], IsLinearAbove(hd));
        below[side] = Coefficient(peak[side], hd.balanceForce[side] - hd.tensionLimit, IsLinearBelow(hd));
    }
}

/// The N at which the line M = c·N meets the upper part of the yield curve.
float CrackLimit(const Am1Hd& hd, Side side) {
    const float c = hd.crackForce[side];
    const float a = hd.yieldAboveBalance[side];
    const float balance = hd.balanceForce[side];
    if (IsLinearAbove(hd)) return DivideOr(a * hd.compressionLimit, c + a, hd.compressionLimit);
    // With x = N - balance, c·N = peak - a·x² becomes a·x² + c·x = peak - balance·c. A peak of
    // 100, a balance of 10, c = 2 and a = 1 give a root of 9, x = 8 and N = 18, where both sides
    // are 36.
    const float root = std::sqrt((hd.yieldForce[side] - balance * c) * a + c * c / 4);
    return balance + DivideOr(Sign(side) * root - c / 2, a);
}

void DeriveCrackLine(Am1Hd& hd) {
    for (Side side : kSides) {
        // Comes first, because CrackLimit reads `crackForce` as the slope.
        hd.crackForce[side] = DivideOr(hd.crackForce[side], hd.balanceForce[side] - hd.crackOrigin);
        hd.crackLimit[side] = CrackLimit(hd, side);
    }
}

float CurveAt(const InteractionHd& hd, Side side, float axialForce, Sided peak, Sided above, Sided below) {
    const float offset = axialForce - hd.balanceForce[side];
    if (offset >= 0) {
        // A linear coefficient is a slope measured from the limit, a parabolic one is measured
        // from the peak.
        if (IsLinearAbove(hd)) return above[side] * (hd.compressionLimit - axialForce);
        return peak[side] - above[side] * offset * offset;
    }
    if (IsLinearBelow(hd)) return below[side] * (axialForce - hd.tensionLimit);
    return peak[side] - below[side] * offset * offset;
}

}  // namespace

void DeriveInteractionCurves(InteractionHd& hd) {
    hd.tolerance *= hd.compressionLimit - hd.tensionLimit;
    DeriveCoefficients(hd, hd.yieldForce, hd.yieldAboveBalance, hd.yieldBelowBalance);
    if (!hd.Has(HdRecordFlag::HasCrackPoint)) return;
    if (hd.Model() == HdModel::AM1) {
        DeriveCrackLine(HdAs<Am1Hd>(hd));
    } else {
        Am2Hd& am2 = HdAs<Am2Hd>(hd);
        DeriveCoefficients(hd, hd.crackForce, am2.crackAboveBalance, am2.crackBelowBalance);
    }
}

float InteractionYieldForce(const InteractionHd& hd, Side side, float axialForce) {
    return CurveAt(hd, side, axialForce, hd.yieldForce, hd.yieldAboveBalance, hd.yieldBelowBalance);
}

float InteractionCrackForce(const Am1Hd& hd, Side side, float axialForce) {
    return axialForce <= hd.crackOrigin ? 0.0f : hd.crackForce[side] * (axialForce - hd.crackOrigin);
}

float InteractionCrackForce(const Am2Hd& hd, Side side, float axialForce) {
    return CurveAt(hd, side, axialForce, hd.crackForce, hd.crackAboveBalance, hd.crackBelowBalance);
}

}  // namespace kovra
