#pragma once

#include "shared/hysteresis/rule.h"

// EL1: one straight line through the origin with the slope K0.

namespace kovra {

inline HdInitBits Init_EL1(const UniaxialHd& /*hd*/, HdStateRecord& /*state*/) {
    return {};
}

inline void Rule_EL1(const UniaxialHd& /*hd*/, HdStateRecord& state, const RuleInput& input) {
    AdvanceLinearly(state, input.increment);
}

}  // namespace kovra
