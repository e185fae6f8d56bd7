#pragma once

#include "kv1/source/stage_context.h"

namespace kovra::kv1 {

/// Reads the local coordinate systems and writes their chapter. Where any is read, "Global" stands before them.
void ReadCoordSystems(const StageContext& context);

}  // namespace kovra::kv1
