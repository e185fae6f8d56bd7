#pragma once

#include <optional>
#include <vector>

#include "kv1/source/stage_context.h"

namespace kovra::kv1 {

/// The nodes that the node location section defines, in their final order: by number; or those of the grid by floor,
/// X frame and Y frame, and then the named ones as they were given. The position of a grid node is still its offset
/// from the crossing. Nothing when the node numbers leave a gap.
std::optional<std::vector<NodeRecord>> ReadNodeLocations(const StageContext& context);

}  // namespace kovra::kv1
