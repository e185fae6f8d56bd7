#include "shared/units/exact_scale.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace kovra {
namespace {

/// The fewest significant digits that give the float back.
int DigitsOf(float value) {
    constexpr int kMostDigits = std::numeric_limits<float>::max_digits10;
    for (int digits = 1; digits < kMostDigits; ++digits) {
        char text[32];
        const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::general, digits);
        float read = 0;
        std::from_chars(text, written.ptr, read);
        if (read == value) return digits;
    }
    return kMostDigits;
}

}  // namespace

float ShownValue(float stored, double toShown, double back) {
    const float nearest = Scaled(stored, toShown);
    if (!std::isfinite(nearest)) return nearest;
    float best = nearest;
    int bestDigits = std::numeric_limits<int>::max();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    for (const float candidate : {nearest, std::nextafter(nearest, -kInfinity), std::nextafter(nearest, kInfinity)}) {
        if (Scaled(candidate, back) != stored) continue;
        const int digits = DigitsOf(candidate);
        if (digits < bestDigits) {
            best = candidate;
            bestDigits = digits;
        }
    }
    return best;
}

}  // namespace kovra
