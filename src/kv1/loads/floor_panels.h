#pragma once

#include <array>
#include <vector>

#include "formats/model.h"
#include "kv1/source/structure_index.h"
#include "shared/geometry/floor_panels.h"

namespace kovra::kv1 {

/// The panels into which the frames of a floor load divide its area on one floor.
std::vector<PanelCorners> PanelsOnFloor(const StructureIndex& index, const FloorLoadEntry& load, int floor);

/// The panels of a floor item, on all its floors.
std::vector<PanelCorners> PanelsOfItem(const StructureIndex& index, const LoadItem& item);

}  // namespace kovra::kv1
