#pragma once

#include <cstdint>

#include "shared/hysteresis/components.h"

// How far a uniaxial component has gone, for the results.

namespace kovra {

struct DamageCounts;

enum class DuctilityOf { Current, Maximum, Minimum, Larger };

/// The deformation over the model's yield deformation, negative on the negative side; 0 for a model without one.
float Ductility(const UniaxialComponent& component, DuctilityOf which);

// The letters are 'C' cracked, 'Y' yielded, 'U' ultimate, 'H' hardening, 'S' slipping, 'R' a model that has no
// elastic range, '-' deformed to a side that the HD gives no strength, and '\0' for nothing to report.

/// Of the current branch.
char StateLetter(const UniaxialComponent& component);
/// Of the worst state reached on either side.
char PeakStateLetter(const UniaxialComponent& component);
char PositivePeakStateLetter(const UniaxialComponent& component);
char NegativePeakStateLetter(const UniaxialComponent& component);

/// For the binary results file: 1 and 2 cracked, 4 and 8 yielded or ultimate; the lower of each is the positive side.
std::uint8_t StateCode(const UniaxialComponent& component);
/// The same with the sides exchanged.
std::uint8_t ReverseStateCode(const UniaxialComponent& component);
/// The sides exchanged as well, but by the branch bits alone, whatever strengths the HD has.
std::uint8_t StateCodeBits(const UniaxialComponent& component);

DamageClasses DamageOf(const UniaxialComponent& component);
/// `counts.Add(DamageOf(component))`, the way to count many.
void AddDamage(DamageCounts& counts, const UniaxialComponent& component);

}  // namespace kovra
