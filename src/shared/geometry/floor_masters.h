#pragma once

#include "formats/model.h"

namespace kovra {

/// Counts each floor's nodes and finds what moves the floor: its only node with a horizontal DOF, or a supernode that
/// couples all such nodes (for a floor with `CentreAtSupernode`: at least 60 % of them).
void SetFloorMasterNodes(Model& model);

}  // namespace kovra
