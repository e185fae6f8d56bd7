#pragma once

#include "kv2/run_context.h"

// A limited support switches its DOF between fixed and free. One of the support kind is fixed until its reaction passes
// a limit, then moves against that force, and is fixed again when it comes back. A gap is free, perhaps on a spring,
// until it closes, and opens again when its contact force passes a limit. A support's `force` acts on the structure.

namespace kovra::kv2 {

/// Adds the springs of the open gaps to [K] or to the factor matrix, and marks their equations as changed.
void AddLimitedSupportStiffness(const RunContext& run, const SkylineMatrix& matrix);

}  // namespace kovra::kv2
