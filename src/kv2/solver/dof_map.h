#pragma once

#include <span>

#include "kv2/solver/gradient.h"
#include "shared/geometry/dof_relations.h"

namespace kovra::kv2 {

/// The relations of the DOFs, as the elements and the solver use them.
class DofMap : public DofRelations {
public:
    using DofRelations::DofRelations;

    /// One global component of a node's motion; empty when the node cannot move that way.
    Gradient Motion(const NodeRecord& node, Dof component) const;

    /// Computes the constrained DOFs of a vector by DOF from its equations.
    void ExpandDependentDofs(std::span<double> values) const;
};

}  // namespace kovra::kv2
