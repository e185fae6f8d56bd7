#pragma once

#include "formats/hd/turning_point_models.h"
#include "shared/hysteresis/rule.h"

// The peak-oriented models that remember the turning points of their inner loops. Each is described at the head of
// its own source file, and their memory in nested_loop_rule.h.

namespace kovra {

void Rule_CP2(const CpHd& hd, Cp2State& state, const RuleInput& input);
void Rule_CP3(const CpHd& hd, Cp3State& state, const RuleInput& input);

HdInitBits Init_CP4(const Cp4Hd& hd, Cp4State& state);
void Rule_CP4(const Cp4Hd& hd, Cp4State& state, const RuleInput& input);

void Rule_CP7(const Cp7Hd& hd, Cp7State& state, const RuleInput& input);

}  // namespace kovra
