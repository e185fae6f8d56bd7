#pragma once

#include <vector>

#include "formats/model.h"

// What the members join: the components to which they bring stiffness, and the nodes whose equations they couple.

namespace kovra::kv1 {

/// For each node, the components that a member stiffens: directly, or through a DOF that depends on them.
std::vector<DofSet> ConnectedDofs(const Model& model);

/// For each node, the other nodes with which it shares terms of a matrix, in the order of the members.
using Adjacency = std::vector<std::vector<int>>;

/// A member couples its nodes and all nodes that their DOFs depend on.
Adjacency CollectNodeNeighbours(const Model& model);

}  // namespace kovra::kv1
