/*
 * Derives a brace's Euler ratio, buckled curves and first buckling force from its stiffness,
 * slenderness and yield force, and stores them in its record.
 */
#include "shared/hysteresis/one_sided/brace_curves.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kovra {
namespace {

constexpr float kPiSquared = static_cast<float>(std::numbers::pi * std::numbers::pi);
// Just inside the range, where no constant vanishes.
constexpr float kLeastInnerRatio = 0.335f;
constexpr float kGreatestInnerRatio = 9.95f;

}  // namespace

float EulerRatio(float initialStiffness, float slenderness, float yieldForce) {
    return initialStiffness * kPiSquared / (slenderness * slenderness * yieldForce);
}

bool SetBraceCurves(StbHd& hd, float yieldForce) {
    if (hd.initialStiffness == 0 || hd.slenderness == 0 || yieldForce == 0) {
        hd.eulerRatio = 1;
        // This is EulerRatio solved for the slenderness at a ratio of 1; without a yield force the
        // slenderness stays as it was.
        if (yieldForce != 0) hd.slenderness = std::sqrt(hd.initialStiffness * kPiSquared / yieldForce);
        hd.curves = BraceCurvesFor(1);
        return true;
    }
    const float ratio = EulerRatio(hd.initialStiffness, hd.slenderness, yieldForce);
    const bool inRange = ratio >= kSlenderEulerRatio && ratio <= kStockyEulerRatio;
    // A ratio in range but close to its edge is moved inwards, 9.97 to 9.95, and the result is
    // then false as well. A ratio of 12 is kept as 12, though its curves are those of the edge.
    hd.eulerRatio = inRange ? std::clamp(ratio, kLeastInnerRatio, kGreatestInnerRatio) : ratio;
    hd.curves = BraceCurvesFor(std::clamp(hd.eulerRatio, kSlenderEulerRatio, kStockyEulerRatio));
    if (ratio > kStockyEulerRatio) hd.bucklingRatio = 1;
    return inRange && hd.eulerRatio == ratio;
}

std::optional<float> SolveBucklingRatio(const BraceCurves& curves) {
    constexpr int kMaxNewtonSteps = 100;
    constexpr float kTolerance = 0.0001f;
    const float a = curves.bucklingSlope;
    const float b = curves.bucklingConstant;
    if (a == 0) return 1 / std::sqrt(b);
    // Newton's method starts here and divides by the derivative 3ay² + 2by; 100 steps without
    // reaching the tolerance give an empty result.
    float y = 0.5f;
    for (int step = 0; step < kMaxNewtonSteps; ++step) {
        const float residual = (a * y + b) * y * y - 1;
        if (std::abs(residual) <= kTolerance) return y;
        y -= residual / ((3 * a * y + 2 * b) * y);
    }
    return std::nullopt;
}

bool SetFirstBuckling(StbHd& hd, float yieldForce) {
    const bool aboveYield = hd.bucklingRatio * hd.firstBucklingFactor > 1;
    // A ratio of 0.8 with a factor of 1.5 would give 1.2, so the factor becomes 1.25 and buckling
    // coincides with yield.
    if (aboveYield) hd.firstBucklingFactor = 1 / hd.bucklingRatio;
    hd.firstBucklingRatio = aboveYield ? 1.0f : hd.bucklingRatio * hd.firstBucklingFactor;
    hd.bucklingForce = hd.firstBucklingRatio * yieldForce;
    return aboveYield;
}

}  // namespace kovra
