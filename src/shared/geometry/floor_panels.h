#pragma once

#include <array>
#include <vector>

#include "formats/model.h"
#include "shared/geometry/structure_index.h"

// Which panels a floor load covers, and whether it loads them: shared by the data preparation and the floor load
// dialog, so that the dialog accepts, and its sketch shows, the panels that the preparation loads.
namespace kovra {

/// The nodes at the corners of a floor panel: first and second X frame on the first Y frame, then on the second.
using PanelCorners = std::array<int, 4>;

/// Whether a floor item loads this floor of its range: its first and last floor always; with "&" no other, with ":"
/// every one between; otherwise those whose names are alike to the names of both.
bool LoadsFloor(const Model& model, const LoadItem& item, int floor);

/// The panels into which the frames of a floor load divide its area on one floor, from the first X frame on. A frame
/// is paired with the first one behind it that gives any panel; between the two, each Y frame that has a node on
/// both gives a panel with the next such Y frame. The frames are those between the named two: by name for "~", in
/// table order within one coordinate system for ":", just the two for "-". A load by corner nodes has its corners.
std::vector<PanelCorners> PanelsOnFloor(const StructureIndex& index, const FloorLoadEntry& load, int floor);

/// The panels of a floor item, on all the floors that it loads.
std::vector<PanelCorners> PanelsOfItem(const StructureIndex& index, const LoadItem& item);

/// The spans of a panel along X and Y, in model units: the means of its opposite sides.
std::array<double, 2> PanelSpans(const Model& model, const PanelCorners& corners);

/// Whether the floor space or load offset of `load`, in the block's units, leaves some of each shorter side free.
/// `toBlock` takes model lengths into the block's length unit.
bool MarginsFit(const Model& model, const FloorLoadEntry& load, const PanelCorners& corners, double toBlock);

/// Whether a load on the panel loads anything: both spans are positive, and its margins, if any, fit.
bool IsPanelLoadable(const Model& model, const FloorLoadEntry& load, const PanelCorners& corners, double toBlock);

}  // namespace kovra
