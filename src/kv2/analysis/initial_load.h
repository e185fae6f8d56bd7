#pragma once

#include "kv2/analysis/equilibrium.h"

namespace kovra::kv2 {

/// Applies the static load in one solution. `RunError` is thrown when it cannot be solved.
void ApplyInitialLoad(const RunContext& run, Equilibrium& equilibrium);

/// Iterates a nonlinear structure into equilibrium after that. One that does not get there is taken as it is, and its
/// unbalanced force is left for the first step.
void BalanceInitialLoad(const RunContext& run, Equilibrium& equilibrium);

}  // namespace kovra::kv2
