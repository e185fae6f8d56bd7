#pragma once

#include <array>

#include "formats/hd/bearing_record.h"

// The laws of friction of a sliding bearing, in the normal pressure p and the velocity v. D1 to D7 are the
// record's `friction`; those that a formula does not use bound p and v.
//
//     /oi   μ = (D1 - D2·exp(-D4·v)) / p^D3         p ≥ D5
//     /sd   μ = D1 - D2·ln p                        D3 ≤ p ≤ D4
//     /tg   μ = (D1 - D2·ln p)·(D3 + D4·ln v)       D5 ≤ p ≤ D6, v ≥ D7
//     /bs   μ = (D1 - D2·p)·v^D3                    D4 ≤ p ≤ D5, D6 ≤ v ≤ D7
//     /e    μ = D1·v^D3 / p^D2                      D4 ≤ p ≤ D5, D6 ≤ v ≤ D7
//     /dd   μ = D1·D2·φ(D3·p)·ψ(D4·v)               φ and ψ are fits in N/mm² and mm/s

namespace kovra {

/// A bound that the law does not have is 0 or infinity.
struct FrictionRange {
    float leastPressure;
    float greatestPressure;
    float leastVelocity;
    float greatestVelocity;
};

// The record must have a law.

FrictionRange FrictionRangeOf(const SlidingBearingHd& hd);

/// μ, whether or not the pressure and the velocity lie in the range.
float FrictionFactor(const SlidingBearingHd& hd, float pressure, float velocity);

/// The parameters of a law that give the same μ once every pressure is multiplied by `stress` and every length by
/// `length`: those of other units.
std::array<float, 7> ConvertFrictionLaw(HdRecordFlag law, const std::array<float, 7>& given, float stress,
                                        float length);

}  // namespace kovra
