#pragma once

#include "formats/hd/damper_models.h"
#include "shared/hysteresis/rule.h"

// Fluid dampers: the force is a power of the velocity, which the state holds as its deformation. Near rest, where
// the slope of such a law is infinite, a straight line stands in for it.
namespace kovra {

/// The initialiser of the dampers that need no model words.
HdInitBits InitDamper(const UniaxialHd& hd, HdStateRecord& state);

/// EF1: F = F1·(v/v1)^n. It counts as cracked outside the linear range and as yielded beyond v1.
void Rule_EF1(const Ef1Hd& hd, HdStateRecord& state, const RuleInput& input);

/// EF2: the same up to v1, then the straight line of a relief valve.
void Rule_EF2(const Ef2Hd& hd, HdStateRecord& state, const RuleInput& input);

/// EFL: the exponent falls with the logarithm of the speed. It hands out the secant over the last increment.
void Rule_EFL(const EflHd& hd, HdStateRecord& state, const RuleInput& input);

}  // namespace kovra
