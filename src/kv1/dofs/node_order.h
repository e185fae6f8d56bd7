#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "kv1/dofs/connectivity.h"
#include "kv1/report/message_log.h"

// The order in which the nodes get their equations. Its size is Σ (position - lowest position of a neighbour): that
// of the skyline, if every node had one equation.

namespace kovra::kv1 {

struct NodeOrder {
    std::vector<int> nodes;     ///< all of them, for their free DOFs; those without neighbours come first
    std::vector<int> supports;  ///< again those with prescribed DOFs, which are numbered last; by falling degree
    std::int64_t size{};
};

/// With this number of schemes, every node is tried as the start.
inline constexpr int kTrialAndError = 9;

/// The nodes in the order in which the model holds them.
NodeOrder GivenNodeOrder(std::span<const NodeRecord> nodes, const Adjacency& neighbours);

/// Numbers the nodes backwards from each of `schemeCount` start nodes, supports and nodes of high degree first.
/// Returns the order of the smallest size, which may be the given one.
NodeOrder ImproveNodeOrder(const NodeOrder& given, const Adjacency& neighbours, int schemeCount, MessageLog& log);

}  // namespace kovra::kv1
