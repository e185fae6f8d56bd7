#pragma once

#include "kv2/run_context.h"

// The forces on a single equation, and the supports whose movement is prescribed.

namespace kovra::kv2 {

inline bool IsFixed(const Model& model, int equation) {
    return model.dofFlags[equation].Has(DofFlag::Fixed);
}

/// Whether the unbalanced force of the equation is carried into the next solution.
inline bool IsMarked(const Model& model, int equation) {
    return model.dofFlags[equation].HasAny({DofFlag::Changed, DofFlag::ElementMark});
}

inline double MassOf(const Model& model, int equation) {
    return model.dofFlags[equation].Has(DofFlag::Mass) ? model.equationMass[equation] : 0.0;
}

/// Whether inertia and damping act: in a dynamic analysis, once the initial load has been applied.
inline bool IsInMotion(const ModelHeader& header) {
    return header.IsDynamic() && header.currentStep > 0;
}

/// -m·(a + the ground's acceleration)
double InertiaForce(const RunContext& run, int equation);

/// The external less the restoring force; in motion also less the damping force and plus the inertia force.
double NetForce(const RunContext& run, int equation);

/// Takes the forces that the movement of a prescribed equation causes through its column of the matrix off the
/// unbalanced force of the equations that are not fixed.
void SubtractSupportColumn(const RunContext& run, const SkylineMatrix& matrix, int equation, double movement);

/// Puts the displacements that `supportReactions` holds at the start into `increment`, with their forces.
void PrescribeDisplacements(const RunContext& run);

/// The prescribed equations have made their movement: a further solution must not repeat it.
void ClearPrescribedIncrement(const RunContext& run);

void ComputeSupportReactions(const RunContext& run);

}  // namespace kovra::kv2
