#pragma once

#include <set>

#include "kv1/dofs/wall_equations.h"

// The vertical motion along walls, and the rotations that follow from it.
namespace kovra::kv1 {

/// Makes TZ linear along each line of a network of continuous and rigid walls, between the nodes that are held or
/// coupled already, or else between the ends. Adds the nodes that it has dealt with to `settled`.
void CoupleWallLineTZ(WallEquations& equations, const WallNetwork& network, std::set<int>& settled);

/// Makes TZ of the mid nodes that are not `settled` linear between the corners of their side. Returns the nodes for
/// which that failed.
std::set<int> CoupleMidNodeTZ(WallEquations& equations, std::span<const WallSide> sides, const std::set<int>& settled);

/// Lets RX and RY at the nodes of a network of rigid walls follow the slopes of their lines.
void CoupleRigidWallRotations(WallEquations& equations, const WallNetwork& network);

}  // namespace kovra::kv1
