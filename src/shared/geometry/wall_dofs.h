#pragma once

#include <vector>

#include "formats/model.h"

namespace kovra {

/// The translations by which a wall holds each node of its base and top, as far as the analysis deforms the
/// structure: along its plan direction (both horizontal ones for an oblique wall) and vertically. A node of a wall
/// that lacks one of them leaves the wall nothing to act on, and the data preparation stops there.
DofSet WallHeldTranslations(const ModelHeader& header, const WallRecord& wall, const WallData& data);

/// The corners and mid-nodes of the wall, the base first.
std::vector<std::int32_t> WallNodes(const WallRecord& wall, const WallData& data);

}  // namespace kovra
