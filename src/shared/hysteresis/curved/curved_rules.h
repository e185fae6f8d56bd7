/*
 * Init for RO4, SHD and SRO derives deformations from the state's initial stiffness, so that must
 * be set first; Rule then advances the state by one increment.
 */
#pragma once

#include "formats/hd/curved_models.h"
#include "shared/hysteresis/rule.h"

// The uniaxial models whose loops are curves.

namespace kovra {

HdInitBits Init_RO2(const RambergOsgoodHd& hd, Ro2State& state);
void Rule_RO2(const RambergOsgoodHd& hd, Ro2State& state, const RuleInput& input);
HdInitBits Init_RO3(const RambergOsgoodHd& hd, Ro3State& state);
void Rule_RO3(const RambergOsgoodHd& hd, Ro3State& state, const RuleInput& input);
// A side with zero hardening end gets no coefficient; its yield segment leads straight to the
// plateau.
HdInitBits Init_RO4(const Ro4Hd& hd, Ro4State& state);
void Rule_RO4(const Ro4Hd& hd, Ro4State& state, const RuleInput& input);

HdInitBits Init_SHD(const ShdHd& hd, ShdState& state);
void Rule_SHD(const ShdHd& hd, ShdState& state, const RuleInput& input);
// With Fr = 10 and K0 = 5, Init stores a reference deformation of 2.
HdInitBits Init_SRO(const SroHd& hd, SroState& state);
void Rule_SRO(const SroHd& hd, SroState& state, const RuleInput& input);

}  // namespace kovra
