#pragma once

#include "formats/hd/one_sided_models.h"
#include "shared/hysteresis/rule.h"

// The axial stiffness of a reinforced concrete member; compression is positive. In tension the cracked member has a
// reduced slope up to the yield of its bars, then a second slope that may descend until it ruptures at zero force.
namespace kovra {

/// The factor on K0 of AE1, AS1 and AS2.
float StiffnessFactor_AE1(const AxialStiffnessHd& hd);

/// AE1 follows that skeleton in both directions, and is elastic-plastic in compression.
HdInitBits Init_AE1(const AxialStiffnessHd& hd, Ae1State& state);
void Rule_AE1(const AxialStiffnessHd& hd, Ae1State& state, const RuleInput& input);

/// AS1 is elastic in compression until it has been in tension. From tension it unloads steeply to a closing line,
/// which has the cracked slope and ends at the closing point (Fc/k0, Fc). Beyond that it is elastic again or, with a
/// `closedRatio`, rises less steeply to a plateau at the compressive yield force. From compression it unloads
/// steeply to the line of the cracked slope through the peak in tension. Every slope of the loop is a multiple of one
/// reference stiffness, which falls with each reversal beyond tension yield.
HdInitBits Init_AS1(const As1Hd& hd, As1State& state);
void Rule_AS1(const As1Hd& hd, As1State& state, const RuleInput& input);

/// AS2 has the same skeleton. It unloads from tension towards a target point on the elastic line, and the line to
/// compression yield starts where that unloading, or the closing line, enters compressive deformation. From
/// compression it unloads to the closing line, follows it to the closing point, and drops from there.
HdInitBits Init_AS2(const As2Hd& hd, As2State& state);
void Rule_AS2(const As2Hd& hd, As2State& state, const RuleInput& input);

}  // namespace kovra
