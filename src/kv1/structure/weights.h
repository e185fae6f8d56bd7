#pragma once

#include "kv1/source/stage_context.h"

namespace kovra::kv1 {

/// Completes the weights, inertias, centre and floor of each supernode from its nodes, and gives those their offsets
/// from it. Also sets the model's size and total weights, so it runs for every model.
void ComputeSupernodeWeights(const StageContext& context);

/// Gives each floor its master, weight and centre and, where the analysis needs them, scales the load and
/// displacement factors to a largest magnitude of 1. When those are all zero it says so and returns that message.
Kv1Message ComputeFloorWeights(const StageContext& context);

}  // namespace kovra::kv1
