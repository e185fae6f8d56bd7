#pragma once

#include "kv2/run_context.h"

// A limited support switches its DOF between fixed and free. One of the support kind is fixed until its reaction passes
// a limit, then moves against that force, and is fixed again when it comes back. A gap is free, perhaps on a spring,
// until it closes, and opens again when its contact force passes a limit. A support's `force` acts on the structure.

namespace kovra::kv2 {

/// Puts every support into its first state; `unbalance` holds the first load.
void ResetLimitedSupports(const RunContext& run);

/// Adds the springs of the gaps to [K] or to the factor matrix, and marks their equations as changed.
void AddLimitedSupportStiffness(const RunContext& run, const SkylineMatrix& matrix);

/// Static analyses: follows the current displacements and restoring forces.
void UpdateLimitedSupports(const RunContext& run);

/// The same in two halves for a dynamic step. The first stops the DOFs that it fixes, and so comes before the damping
/// forces are formed; the second needs those forces for the reactions.
void UpdateLimitedSupportsDynamic(const RunContext& run);
void UpdateLimitedSupportForces(const RunContext& run);

/// Clears the unbalanced force of the fixed DOFs, and adds the support's force to that of the free ones.
void ApplyLimitedSupportForces(const RunContext& run);

/// Whether the last update has fixed a DOF, which has then gone too far.
bool AnySupportChanged(const Model& model);

/// Lets the next solution take those DOFs back to their stops: a fixed equation solves to its right-hand side.
void MoveChangedSupports(const RunContext& run);

}  // namespace kovra::kv2
