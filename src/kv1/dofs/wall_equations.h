#pragma once

#include <optional>
#include <vector>

#include "kv1/dofs/coupling.h"
#include "kv1/dofs/wall_lines.h"
#include "kv1/report/message_log.h"

namespace kovra::kv1 {

/// Makes the couplings of the wall line search. Each is expressed in the DOFs that are independent at the time, so no
/// order of the walls, and no coupling that the user gave, can make an equation depend on itself.
class WallEquations {
public:
    WallEquations(Model& model, MessageLog& log) : model_(model), log_(log), resolver_(model) {}

    const Model& CoupledModel() const { return model_; }

    /// Whether the search may still express a component: it, or the master that it is identical to, is free and has
    /// no limited support.
    bool IsOpen(int node, Dof dof) const;

    /// Makes an open component equal to a combination of others. One that is identical to a component of the
    /// combination keeps just that link.
    void Couple(int node, Dof dof, const Terms& terms);

    /// Makes an open component equal to that of another node, without an equation of its own where that can be done.
    void Follow(int node, Dof dof, int leader);

    /// Whether two nodes lie apart along an axis.
    bool AreApart(int a, int b, int axis) const;

    /// A component at a node of a line, from the nodes of the line that it is to agree with (in line order): equal to a
    /// single one; else linear through the nearest on each side, or the two nearest where all lie on one side. Nothing,
    /// and a warning, when those two coincide.
    std::optional<Terms> AlongLine(const WallLine& line, const std::vector<int>& references, int node, Dof dof);

    /// Warns, once for each line, that it is left with less coupling than it should have.
    void ReportFailure(const WallLine& line);

private:
    Model& model_;
    MessageLog& log_;
    TermResolver resolver_;
    std::vector<std::pair<int, int>> failedLines_;  ///< by their end nodes
};

}  // namespace kovra::kv1
