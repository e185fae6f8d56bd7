#pragma once

#include <vector>

#include "formats/model.h"

// Nodes that stay on a straight line, or in a plane, as they move vertically. The nodes come in ascending order.
namespace kovra::kv1 {

struct RelationProblems {
    bool tooFewNodes = false;
    bool noIndependentDofs = false;  ///< no nodes with a free TZ span the line or plane; nothing was changed
    bool improperDofs = false;       ///< some node was left out for the kinds of its components
    bool poorLine = false;           ///< some node lies far off the line, or the line has no length in plan
};

/// TZ follows the two end nodes linearly, the rotation across the line follows its slope, and the nodes share the
/// rotation about it.
RelationProblems CoupleCollinearNodes(Model& model, const std::vector<int>& nodes);

/// TZ follows the plane through three corner nodes, and RX and RY its slopes.
RelationProblems CoupleCoplanarNodes(Model& model, const std::vector<int>& nodes);

}  // namespace kovra::kv1
