#pragma once

#include "kv1/source/stage_context.h"

// The stages that turn the nodes' components into numbered DOFs and equations, in the order in which they run. They
// come after the members are loaded and all couplings are made.

namespace kovra::kv1 {

/// Warns of DOFs that are singular or depend on unfit masters, counts the DOFs of each kind into the header, and
/// begins the chapter SKYLINE MATRIX DIMENSION. Fails with `NoIndependentDofs`.
Kv1Message NumberEquations(const StageContext& context);

/// Tries `schemeCount` orders of the nodes (node_order.h), and numbers the DOFs in the one that gives the smallest
/// skyline. Fills the model's `dofFlags`, `dofNodes` and `columnPointers`.
Kv1Message RenumberNodes(const StageContext& context, int schemeCount);

/// Marks the DOFs on which base isolators and one-node springs act.
void MarkDeviceDofs(Model& model);

/// Writes the chapter NODE DOFs.
void EchoNodeDofs(const Model& model, ReportWriter& report);

}  // namespace kovra::kv1
