#pragma once

#include "formats/hd/curved_models.h"
#include "formats/hd/one_sided_bar_state.h"
#include "shared/hysteresis/materials/material.h"

namespace kovra {

/// A bar that carries compression only: elastic, a plateau, a hardening line, then its ultimate force for good. It
/// unloads elastically to zero force and is slack from there on. Once the slack is taken up, it reloads along a
/// straight line to the point at which it left the skeleton.
void Rule_SSC(const SpringGroup& group, OneSidedBarState& state, const RuleInput& input);
/// The same for tension only.
void Rule_SST(const SpringGroup& group, OneSidedBarState& state, const RuleInput& input);

/// Steel on a trilinear skeleton, whose last line may be flat or descend to zero force. A reversal starts a loop of
/// Ramberg-Osgood curves towards the point at which the other side was last left, moved towards the origin by a
/// share of the plastic range. With a share or an exponent of 1 the loop is one straight line.
void Rule_SR3(const SpringGroup& group, Sr3State& state, const RuleInput& input);
/// A reinforcing bar with the same loops: elastic, a plateau, a hardening curve, then its ultimate force for good.
/// The hardening curve of a side moves along with that side's target.
void Rule_SR4(const SpringGroup& group, Sr4State& state, const RuleInput& input);

}  // namespace kovra
