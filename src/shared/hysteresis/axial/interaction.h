#pragma once

#include "formats/hd/axial_models.h"
#include "shared/hysteresis/rule.h"

// Springs that follow a bilinear or trilinear skeleton in both directions, while its crack and yield forces move
// with the axial force N, the companion value. The skeleton is evaluated anew when N has moved by more than the
// tolerance; a yielding spring takes only changes that weaken it. With a tolerance of 0 it is evaluated at every
// elastic loading and never beyond. A force that jumps to a new skeleton is reported as `Unbalanced`.
namespace kovra {

/// AF1: the strengths are shifted in proportion to N.
HdInitBits Init_AF1(const Af1Hd& hd, InteractionState& state);
void Rule_AF1(const Af1Hd& hd, InteractionState& state, const RuleInput& input);

/// AM1: the yield force follows an N-M curve, the crack force grows linearly with N. When N reaches an end of the
/// curve the spring fails for good, and keeps only its stiffness after yield.
HdInitBits Init_AM1(const Am1Hd& hd, InteractionState& state);
void Rule_AM1(const Am1Hd& hd, InteractionState& state, const RuleInput& input);

/// AM2: as AM1, with an N-M curve for the crack force too.
HdInitBits Init_AM2(const Am2Hd& hd, InteractionState& state);
void Rule_AM2(const Am2Hd& hd, InteractionState& state, const RuleInput& input);

}  // namespace kovra
