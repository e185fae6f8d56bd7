#pragma once

#include "formats/hd/elastic_models.h"
#include "shared/hysteresis/rule.h"

// Elastic springs that lose or gain contact. They load and unload along the same lines, and a state that lands
// exactly on a corner stays on the line it came along.
namespace kovra {

/// ET1: k0 for negative deformation, no resistance to positive.
HdInitBits Init_ET1(const UniaxialHd& hd, HdStateRecord& state);
void Rule_ET1(const UniaxialHd& hd, HdStateRecord& state, const RuleInput& input);

/// EC1: k0 for positive deformation, a fraction of it or nothing for negative.
HdInitBits Init_EC1(const Ec1Hd& hd, HdStateRecord& state);
void Rule_EC1(const Ec1Hd& hd, HdStateRecord& state, const RuleInput& input);

/// EL0: a gap, which may have a stiffness of its own, between two lines of contact.
HdInitBits Init_EL0(const El0Hd& hd, El0State& state);
void Rule_EL0(const El0Hd& hd, El0State& state, const RuleInput& input);

/// EM0: a gap without force, and on each side of it up to five straight segments.
HdInitBits Init_EM0(const Em0Hd& hd, Em0State& state);
void Rule_EM0(const Em0Hd& hd, Em0State& state, const RuleInput& input);

}  // namespace kovra
