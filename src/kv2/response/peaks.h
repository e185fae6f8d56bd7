#pragma once

#include "kv2/run_context.h"

// `WorkMemory::peaks` and the extremes of the limited supports.

namespace kovra::kv2 {

/// Sets every peak to its current value.
void InitializePeaks(const RunContext& run);
/// After each step's reactions and responses.
void UpdatePeaks(const RunContext& run);

}  // namespace kovra::kv2
