#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "shared/geometry/structure_index.h"

namespace kovra {

/// The corner nodes of a plane member: N1 and N2 along the base, N3 and N4 along the top.
using PlaneCorners = std::array<std::int32_t, 4>;

/// The corners of the one wall or shear element that a member line of the source data file stands for in a model
/// with frames, when its location names the grid points of `first` and `last` (N1 and N4) joined by "-", as the
/// file is written. A level shear element (`level`: one without "/4w") lies between both pairs of frames; otherwise
/// the member stands between the two floors, above the line from the first grid point to the second, and a pair of
/// frames of one family is taken in grid order. Nothing when either node is not a grid node or the location names
/// no such member.
///
/// A member whose corners differ from these cannot be written in such a model: its line would name another one.
std::optional<PlaneCorners> CornersAtFrameLocation(const StructureIndex& index, std::int32_t first, std::int32_t last,
                                                   bool level);

/// Whether a member line of the model's source data file can give a wall or shear element these corners: in a model
/// with frames when its location, named by the first and last corners, stands for exactly these; always in a model
/// without frames, whose lines name all four nodes.
bool SourceLineCanPlace(const Model& model, const PlaneCorners& corners, bool level);

}  // namespace kovra
