#pragma once

#include "kv1/source/stage_context.h"

namespace kovra::kv1 {

/// Reads the destinations of automatic loading and whether the lateral load is spread over the floors: from the event
/// of a single-event project, else from the control data. It is called for every kind of analysis.
void ReadLoadingSteps(const StageContext& context);

/// Reports the loading direction, the destinations and the number of steps that they will take.
void EchoLoadingSteps(const StageContext& context);

}  // namespace kovra::kv1
