#pragma once

#include <optional>

#include "kv2/run_context.h"

namespace kovra::kv2 {

/// The message that ends a run, or nothing while it goes on.
using RunEnd = std::optional<Kv2Message>;

inline RunEnd EndUnlessNormal(Kv2Message result) {
    return result == Kv2Message::NormalEnd ? RunEnd() : result;
}

/// What the static and the dynamic steps do differently.
class StepControl {
public:
    virtual ~StepControl() = default;

    /// Refills the factor matrix from the first changed equation on.
    virtual void FillFactorMatrix() = 0;
    /// Applies the step's load and moves the structure by the first solution.
    virtual RunEnd BeginStep() = 0;
    /// Advances the devices, after the members.
    virtual void UpdateDevices(int /*iteration*/) {}
    /// Forms the forces that follow from the restoring forces and the motion.
    virtual void UpdateForces() = 0;
    /// Moves the structure by the solution for the unbalanced force; `iteration` counts from 1.
    virtual void Correct(int iteration) = 0;
    /// After the last iteration, whose number is given.
    virtual void EndStep(int /*iteration*/) {}
};

/// Asks for a peak output when a master DOF turns back beyond the largest peak so far. `lastIncrement` is that of the
/// last step that moved it, and is kept up to date.
void DetectPeak(ModelHeader& header, float displacementBefore, double increment, double& lastIncrement);

/// The value that steers a pushover, from a vector of displacements; a DOF beyond the vector counts as 0.
template <typename Values>
double MasterValueOf(const ModelHeader& header, const Values& values) {
    const auto at = [&values](int dof) { return dof < std::ssize(values) ? double{values[dof]} : 0.0; };
    if (!header.MeasuresAlongLoading()) return at(header.masterDispDof);
    return header.directionCos * at(header.masterDispDof) + header.directionSin * at(header.masterDispDof2);
}

}  // namespace kovra::kv2
