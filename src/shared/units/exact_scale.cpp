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

/// Of `nearest` and the floats next to it, those that `keeps` accepts, the one of fewest digits; the nearest of those
/// that have as few. `nearest` where none is accepted.
template <typename Keeps>
float FewestDigitsNear(float nearest, Keeps keeps) {
    if (!std::isfinite(nearest)) return nearest;
    float best = nearest;
    int bestDigits = std::numeric_limits<int>::max();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    for (const float candidate : {nearest, std::nextafter(nearest, -kInfinity), std::nextafter(nearest, kInfinity)}) {
        if (!keeps(candidate)) continue;
        const int digits = DigitsOf(candidate);
        if (digits < bestDigits) {
            best = candidate;
            bestDigits = digits;
        }
    }
    return best;
}

}  // namespace

float ShownValue(float stored, double toShown, double back) {
    return FewestDigitsNear(Scaled(stored, toShown),
                            [&](float candidate) { return Scaled(candidate, back) == stored; });
}

float ConvertedValue(float value, double factor, double back) {
    const float nearest = Scaled(value, factor);
    return FewestDigitsNear(nearest,
                            [&](float candidate) { return candidate == nearest || Scaled(candidate, back) == value; });
}

float RereadValue(float held, Rereading factors) {
    const auto [read, reread] = factors;
    const float given = ShownValue(held, 1 / read, read);
    if (Scaled(given, read) != held) return ConvertedValue(held, reread / read);
    return Scaled(given, reread);
}

}  // namespace kovra
