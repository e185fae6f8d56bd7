#pragma once

#include "formats/model_header.h"
#include "shared/control/analysis_rules.h"

// Directions in plan are given in degrees from X.

namespace kovra::kv1 {

/// Sets `directionCos` and `directionSin` for a direction from 0 to just below 360. Along an axis they are exact; any
/// other direction also becomes, with its normal, the pair of specific output directions.
void SetDirection(ModelHeader& header, float degrees);

}  // namespace kovra::kv1
