#pragma once

#include <cstdint>
#include <span>

#include "formats/model_header.h"
#include "formats/structure_records.h"

// Values of the header that follow from the user's control data. Deriving them again changes nothing.

namespace kovra {

/// The step interval of the damage report when the header's `damageInterval` is 0.
inline constexpr std::uint16_t kDefaultDamageInterval = 10;

/// The relative displacement limit that a pushover without any limit stops at.
inline constexpr float kDefaultPushoverLimit = 0.02F;

/// Derives the tolerances of unbalanced forces, their report thresholds and the displacement limit.
void SetStaticControlDefaults(ModelHeader& header);

/// Raises `workWords` to what the analysis needs.
void EstimateWorkSize(ModelHeader& header);

/// Derives the steps and the integration constants of a dynamic analysis.
void SetNewmarkConstants(ModelHeader& header);

/// Derives the four constants of the effective matrix from c0 ... c5, `aK` and `aM`.
void CombineDampingConstants(IntegrationConstants& constants);

/// Derives the steps and the constants of a pseudo-dynamic analysis, in which the floors above ground move in
/// the one mode Df. False when that mode has no weight.
[[nodiscard]] bool SetPseudoDynamicConstants(ModelHeader& header, std::span<const FloorRecord> floors);

/// Derives the central-difference coefficients c0 ... c4 of that analysis for the damping aK [K] + aM [M].
void SetPseudoDynamicStepCoefficients(ModelHeader& header, double aK, double aM);

}  // namespace kovra
