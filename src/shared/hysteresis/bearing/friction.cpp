/*
 * Gives the friction factor of a sliding bearing, the range in which its law holds, and the law's
 * parameters in other units. The law decides what each of the seven numbers means, so a change to
 * the order of a law's parameters must be made in all three functions. The last return of each
 * function takes the laws that were not tested before it.
 */
#include "shared/hysteresis/bearing/friction.h"

#include <cmath>
#include <limits>

#include "shared/hysteresis/bearing/polynomial.h"

namespace kovra {
namespace {

using enum HdRecordFlag;

constexpr float kUnbounded = std::numeric_limits<float>::infinity();

/// φ, of the pressure in N/mm².
float PressureDependence(float pressure) {
    constexpr Polynomial kLow{{2.12f, -0.1361f, 0.005925f, -0.00009599f}};
    constexpr Polynomial kHigh{{1.415f, -0.02598f, 0.0002626f}};
    // A pressure of exactly 20 still takes the lower fit, and one of exactly 50 the upper.
    return pressure > 50 ? 0.772f : static_cast<float>((pressure > 20 ? kHigh : kLow)(pressure));
}

/// ψ, of the velocity in mm/s.
float VelocityDependence(float velocity) {
    constexpr Polynomial kModerate{{0.7034f, 0.0291f, -0.0003909f, 2.254e-6f, -6.123e-9f, 6.373e-12f}};
    if (velocity <= 8) return 0.909f;
    if (velocity <= 200) return static_cast<float>(kModerate(velocity));
    return velocity <= 500 ? std::exp(2.02f - 0.3542f * std::log(velocity)) : 0.834f;
}

}  // namespace

FrictionRange FrictionRangeOf(const SlidingBearingHd& hd) {
    const auto& [d1, d2, d3, d4, d5, d6, d7] = hd.friction;
    if (hd.Has(FrictionOi)) return {d5, kUnbounded, 0, kUnbounded};
    if (hd.Has(FrictionSd)) return {d3, d4, 0, kUnbounded};
    if (hd.Has(FrictionTg)) return {d5, d6, d7, kUnbounded};
    if (hd.Has(FrictionDd)) return {0, kUnbounded, 0, kUnbounded};
    // Serves both /bs and /e; a D7 of 0 means that the velocity has no upper bound.
    return {d4, d5, d6, d7 != 0 ? d7 : kUnbounded};
}

float FrictionFactor(const SlidingBearingHd& hd, float pressure, float velocity) {
    const auto& [d1, d2, d3, d4, d5, d6, d7] = hd.friction;
    if (hd.Has(FrictionOi)) return (d1 - d2 * std::exp(-d4 * velocity)) / std::pow(pressure, d3);
    if (hd.Has(FrictionSd)) return d1 - d2 * std::log(pressure);
    if (hd.Has(FrictionTg)) return (d1 - d2 * std::log(pressure)) * (d3 + d4 * std::log(velocity));
    if (hd.Has(FrictionBs)) return (d1 - d2 * pressure) * std::pow(velocity, d3);
    if (hd.Has(FrictionE)) return d1 * std::pow(velocity, d3) / std::pow(pressure, d2);
    return d1 * d2 * PressureDependence(d3 * pressure) * VelocityDependence(d4 * velocity);
}

std::array<float, 7> ConvertFrictionLaw(HdRecordFlag law, const std::array<float, 7>& given, float stress,
                                        float length) {
    const auto [d1, d2, d3, d4, d5, d6, d7] = given;
    if (law == FrictionOi) {
        // The factor stress^D3 cancels the growth of p^D3, and D4 / length keeps D4·v as it was.
        return {d1 * std::pow(stress, d3), d2 * std::pow(stress, d3), d3, d4 / length, d5 * stress, d6};
    }
    // The logarithm of a scaled pressure grows by ln(stress), so D1 takes up D2 times that.
    const float shifted = d1 + std::log(stress) * d2;
    if (law == FrictionSd) return {shifted, d2, d3 * stress, d4 * stress};
    if (law == FrictionTg) return {shifted, d2, d3 - std::log(length) * d4, d4, d5 * stress, d6 * stress, d7 * length};
    if (law == FrictionDd) return {d1, d2, d3 / stress, d4 / length};
    // With a `length` of 100 and D3 = 0.5 this is 10: v^D3 grows tenfold, so D1 shrinks tenfold.
    const float speed = std::pow(length, d3);
    if (law == FrictionBs) {
        return {d1 / speed, d2 / stress / speed, d3, d4 * stress, d5 * stress, d6 * length, d7 * length};
    }
    return {d1 * std::pow(stress, d2) / speed, d2, d3, d4 * stress, d5 * stress, d6 * length, d7 * length};
}

}  // namespace kovra
