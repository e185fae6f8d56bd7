#pragma once

#include "kv1/source/stage_context.h"

namespace kovra::kv1 {

/// Dynamic and pseudo-dynamic analysis of a single event: reads the heads of the input files that the analysis uses,
/// derives the Newmark constants, and reports the time integration and the damping. Files of different time intervals
/// leave the run without steps and constants, and set `RunFlags::intervalsDiffer`.
void ReadDynamicControl(const StageContext& context);

}  // namespace kovra::kv1
