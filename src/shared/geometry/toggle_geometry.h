#pragma once

#include "formats/model.h"

namespace kovra {

enum class ToggleProblem : std::uint8_t {
    NotInVerticalPlane = 0x2,
    ImproperLocation = 0x4,  ///< the points and the arm length make no mechanism
};
using ToggleProblems = Flags<ToggleProblem>;

/// Derives the plane flags and the mechanism at rest from the nodes, offsets, arm length and inner link. Point 2 lies
/// above (or below) point 1 and point 3 to the side; the pivot lies off the line from point 1 to point 3, away from
/// point 2 unless the toggle is `Arched`. The toggle is `Faulty` afterwards when it has a problem or lacks an HD.
ToggleProblems ToggleGeometry(const Model& model, ToggleRecord& toggle);

}  // namespace kovra
