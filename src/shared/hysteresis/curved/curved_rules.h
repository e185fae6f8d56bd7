#pragma once

#include "formats/hd/curved_models.h"
#include "shared/hysteresis/rule.h"

// The uniaxial models whose loops are curves.

namespace kovra {

HdInitBits Init_SHD(const ShdHd& hd, ShdState& state);
void Rule_SHD(const ShdHd& hd, ShdState& state, const RuleInput& input);
HdInitBits Init_SRO(const SroHd& hd, SroState& state);
void Rule_SRO(const SroHd& hd, SroState& state, const RuleInput& input);

}  // namespace kovra
