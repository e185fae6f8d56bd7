#pragma once

#include <array>
#include <memory>
#include <span>

#include "kv2/elements/damper/damper_unit.h"

namespace kovra::kv2 {

/// The motion along a damper's line, enlarged by its factor.
struct DamperMotion {
    double increment = 0.0;
    double velocity = 0.0;
    double acceleration = 0.0;
};

/// The force of a damper that acts in one direction, and the results that it keeps in its records.
///
/// A part reaches the structure in one of two ways. Either it is in the matrices, and its force is among the damping
/// forces of every iteration; or it has an inner node, and its force is a load of the following step.
class DamperLaw {
public:
    virtual ~DamperLaw() = default;

    /// The whole force.
    virtual double Force() const = 0;
    /// The force of the parts that are in the matrices.
    virtual double MatrixForce() const { return Force(); }
    /// None for a damper that puts nothing into [K].
    virtual std::optional<double> Stiffness() const { return std::nullopt; }
    virtual double Coefficient() const { return 0.0; }
    virtual double Mass() const { return 0.0; }
    /// How the force of the other parts has changed since the last call, at each end.
    virtual std::array<double, 2> TakeLoadChange() { return {}; }

    virtual DamperEvents Advance(const DamperMotion& motion, const StepClock& clock) = 0;
    virtual void UpdateExtremes() = 0;
    virtual void AccumulateEnergy(DeviceEnergies& energies, double timeStep) = 0;
};

/// For a damper's head with its sub-element records; it must not be of the multi-direction type.
std::unique_ptr<DamperLaw> MakeDamperLaw(HdStateManager& hysteresis, std::span<DamperRecord> records);

}  // namespace kovra::kv2
