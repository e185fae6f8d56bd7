#pragma once

#include <optional>
#include <vector>

#include "formats/model.h"

namespace kovra::kv1 {

/// Node indices, ascending.
using NodeGroup = std::vector<int>;

/// For each floor its structural nodes.
std::vector<NodeGroup> NodesByFloor(const Model& model);

/// For each supernode, counted from 0, the structural nodes that have a component coupled to it.
std::vector<NodeGroup> NodesBySupernode(const Model& model);

/// The mean coordinate along `axis`; nothing of no nodes.
std::optional<double> MeanCoordinate(const Model& model, const NodeGroup& nodes, int axis);

/// The same, weighted by the nodes' weights in the direction `weightAxis`; nothing when they have none.
std::optional<double> WeightedCoordinate(const Model& model, const NodeGroup& nodes, int axis, int weightAxis);

double TotalWeight(const Model& model, const NodeGroup& nodes, int weightAxis);

/// How the nodes lie about a centre in plan; zeros of no nodes.
RigidFit FitAbout(const Model& model, const NodeGroup& nodes, const std::array<float, 2>& centre);

/// The nodes whose record `qualifies`.
template <typename Predicate>
NodeGroup NodesWhere(const Model& model, NodeGroup nodes, Predicate qualifies) {
    std::erase_if(nodes, [&](int node) { return !qualifies(model.nodes[node]); });
    return nodes;
}

inline NodeGroup NodesWithHorizontalDof(const Model& model, const NodeGroup& nodes) {
    return NodesWhere(model, nodes, [](const NodeRecord& node) { return node.HasHorizontalDof(); });
}

}  // namespace kovra::kv1
