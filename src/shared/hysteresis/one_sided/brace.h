#pragma once

#include "formats/hd/brace_models.h"
#include "shared/hysteresis/rule.h"

// Steel braces that buckle; compression is positive.
namespace kovra {

/// The factor on K0 of STB and SSB.
float StiffnessFactor_STB(const StbHd& hd);

/// STB is elastic between tension yield and buckling. Once buckled, its force decays along the buckled curve. It
/// unloads along a straight line to the tension curve, on which it straightens until it yields, and reloads along a
/// straight line to the buckled curve. Buckling moves the tension curve outwards, and stretching moves the buckled
/// curve after it.
HdInitBits Init_STB(const StbHd& hd, StbState& state);
void Rule_STB(const StbHd& hd, StbState& state, const RuleInput& input);

/// SSB is that brace in series with a connection that slides at the slip force for as long as it has play left in
/// that direction. The brace keeps its state meanwhile.
HdInitBits Init_SSB(const SsbHd& hd, SsbState& state);
void Rule_SSB(const SsbHd& hd, SsbState& state, const RuleInput& input);

}  // namespace kovra
