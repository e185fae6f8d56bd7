#include "shared/hysteresis/one_sided/brace_curves.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kovra {
namespace {

constexpr float kPiSquared = static_cast<float>(std::numbers::pi * std::numbers::pi);
constexpr float kSlenderEulerRatio = 1.0f / 3;

// Just inside the range, where no constant vanishes.
constexpr float kLeastInnerRatio = 0.335f;
constexpr float kGreatestInnerRatio = 9.95f;

}  // namespace

BraceCurves BraceCurvesFor(float eulerRatio) {
    const float n = eulerRatio;
    return {.bucklingSlope = (10 / n - 1) / 3,
            .bucklingConstant = 4 / n + 0.6f,
            .straighteningSlope = 1 / (3.1f * n + 1.4f),
            .growthLogarithmic = std::max(0.3f - 0.1f / n, 0.0f),
            .growthLinear = 0.115f / n + 0.36f,
            .lineRatio = 0.3f * std::sqrt(n) + 0.24f};
}

bool SetBraceCurves(StbHd& hd, float yieldForce) {
    if (hd.initialStiffness == 0 || hd.slenderness == 0 || yieldForce == 0) {
        hd.eulerRatio = 1;
        if (yieldForce != 0) hd.slenderness = std::sqrt(hd.initialStiffness * kPiSquared / yieldForce);
        hd.curves = BraceCurvesFor(1);
        return true;
    }
    const float ratio = hd.initialStiffness * kPiSquared / (hd.slenderness * hd.slenderness * yieldForce);
    const bool inRange = ratio >= kSlenderEulerRatio && ratio <= kStockyEulerRatio;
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
    if (aboveYield) hd.firstBucklingFactor = 1 / hd.bucklingRatio;
    hd.firstBucklingRatio = aboveYield ? 1.0f : hd.bucklingRatio * hd.firstBucklingFactor;
    hd.bucklingForce = hd.firstBucklingRatio * yieldForce;
    return aboveYield;
}

}  // namespace kovra
