#pragma once

#include "kv1/dofs/wall_equations.h"

namespace kovra::kv1 {

/// Makes the translation along each line of a network the same at all its nodes or, between nodes that are held or
/// coupled already, linear.
void ResolveCoupledDofs(WallEquations& equations, const WallNetwork& network);

}  // namespace kovra::kv1
