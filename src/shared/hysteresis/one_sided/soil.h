#pragma once

#include "formats/hd/soil_models.h"
#include "shared/hysteresis/rule.h"

// Soil against a wall or a pile; pressure is positive. The spring starts at its initial force and is pressed along a
// trilinear skeleton. Going back, its force falls to a lower limit, at which a gap opens.
namespace kovra {

/// SG3 unloads with k0. It reloads along a straight line to the largest point so far: from the reversal, or from
/// the pivot in the gap.
HdInitBits Init_SG3(const SoilHd& hd, Sg3State& state);
void Rule_SG3(const SoilHd& hd, Sg3State& state, const RuleInput& input);

/// SGA has a fourth, flat stretch, and degrades. Every reversal adds to an equivalent number of cycles, from which
/// a factor on the stiffness and one on the strength follow. It unloads along two lines, and reloads on a copy of
/// the skeleton that these factors have scaled: from the reversal, or by way of a pivot in the gap to a target on
/// that copy. When the degraded strength has fallen to the lower limit the soil has failed for good.
HdInitBits Init_SGA(const SgaHd& hd, SgaState& state);
void Rule_SGA(const SgaHd& hd, SgaState& state, const RuleInput& input);

/// Sets the corners of the skeleton and puts the state on it at the initial force. `gapForce` is the force at which
/// the gap opens.
HdInitBits InitSoil(const SoilHd& hd, SoilState& state, float gapForce);

/// Where monotonic unloading leaves the line after cracking: at the crack point, or at a gap force above it.
inline float CrackedLineStart(const SoilHd& hd, const SoilState& state, float gapForce) {
    const Line cracked{{hd.crackForce, state.crackDeformation}, hd.postCrackRatio * state.initialStiffness};
    return gapForce > hd.crackForce ? cracked.DeformationAt(gapForce) : state.crackDeformation;
}

}  // namespace kovra
