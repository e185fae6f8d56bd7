#pragma once

#include "kv1/source/stage_context.h"

namespace kovra::kv1 {

/// Writes the chapter STRUCTURE OUTLINE: counts, size, weights, floors, stories, frames, nodes and supernodes.
void EchoStructureOutline(const StageContext& context);

}  // namespace kovra::kv1
