#pragma once

#include <vector>

#include "formats/model.h"

namespace kovra::kv1 {

/// Lets the nodes, with all that are identical to them already, share one DOF for each component. It is that of a
/// multi-coupled node where there is one, else that of the first free node. False when some component or node had to
/// be left out: for different equations, different local axes or want of a free node.
bool MakeDofsIdentical(Model& model, std::vector<int> nodes, DofSet dofs);

}  // namespace kovra::kv1
