#pragma once

#include <array>

#include "formats/model.h"

// What decides whether a floor load covers a panel: shared by the data preparation and the floor load dialog, so
// that the dialog accepts no area that the preparation then refuses.
namespace kovra {

/// The nodes at the corners of a floor panel: first and second X frame on the first Y frame, then on the second.
using PanelCorners = std::array<int, 4>;

/// The spans of a panel along X and Y, in model units: the means of its opposite sides.
std::array<double, 2> PanelSpans(const Model& model, const PanelCorners& corners);

/// Whether the floor space or load offset of `load`, in the block's units, leaves some of each shorter side free.
/// `toBlock` takes model lengths into the block's length unit.
bool MarginsFit(const Model& model, const FloorLoadEntry& load, const PanelCorners& corners, double toBlock);

/// Whether a load on the panel loads anything: both spans are positive, and its margins, if any, fit.
bool IsPanelLoadable(const Model& model, const FloorLoadEntry& load, const PanelCorners& corners, double toBlock);

}  // namespace kovra
