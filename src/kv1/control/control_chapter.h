#pragma once

#include "kv1/source/stage_context.h"

namespace kovra::kv1 {

/// Writes the opening lines of the report and its first chapter, "ANALYSIS CONTROL DATA". The header's `floorCount`
/// and `frameCount` must be known, and the analysis be named.
void WriteControlChapter(const StageContext& context);

}  // namespace kovra::kv1
