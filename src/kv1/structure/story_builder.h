#pragma once

#include "kv1/source/stage_context.h"

namespace kovra::kv1 {

/// Makes a story of every two floors that members join, gives each member its story and each story the weight above
/// it, and takes the lateral load off the base floors. Needs the members and the floor weights. See `StoryFinder` for
/// the story between two nodes.
void BuildStories(const StageContext& context);

}  // namespace kovra::kv1
