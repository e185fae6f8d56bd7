#pragma once

#include <array>
#include <vector>

#include "formats/model.h"
#include "kv1/source/structure_index.h"

namespace kovra::kv1 {

/// The nodes at the corners of a floor panel: first and second X frame on the first Y frame, then on the second.
using PanelCorners = std::array<int, 4>;

/// The panels into which the frames of a floor load divide its area on one floor.
std::vector<PanelCorners> PanelsOnFloor(const StructureIndex& index, const FloorLoadEntry& load, int floor);

/// The panels of a floor item, on all its floors.
std::vector<PanelCorners> PanelsOfItem(const StructureIndex& index, const LoadItem& item);

/// The spans of a panel along X and Y: the means of its opposite sides.
std::array<double, 2> PanelSpans(const Model& model, const PanelCorners& corners);

}  // namespace kovra::kv1
