#pragma once

#include <memory>
#include <span>

#include "kv2/elements/damper/damper_unit.h"

namespace kovra::kv2 {
class ActionLine;
}

namespace kovra::kv2 {

/// One damper's share of the passes of `ElementGroup` that bear the same names.
///
/// Each iteration calls `UpdateStates` and then `AddDamperForces`, so the change of force "since the last call" is that
/// of the last update and need not outlast the iteration.
class Damper {
public:
    virtual ~Damper() = default;

    virtual void AssembleInitialStiffness() const = 0;
    virtual void UpdateStates(const StepClock& clock) = 0;
    virtual void AddStepDamperForces(NodalForces&) {}
    virtual void AddDamperForces(NodalForces& forces, DamperForces which) = 0;
    virtual void AddDampingTerms(const TermSink& sink, const DamperTermFactors& factors) const = 0;
    virtual void UpdateExtremes() = 0;
    virtual void AccumulateEnergy(DeviceEnergies& energies) = 0;

    /// The restoring force at the upper end.
    virtual Vec3 UpperForce() const = 0;
    virtual double PDeltaCoefficient() const { return 0.0; }
};

// These take a damper's head with its sub-element records. The context must outlive the damper.
std::unique_ptr<Damper> MakeLineDamper(const ElementContext& context, std::span<DamperRecord> records);
std::unique_ptr<Damper> MakeMultiDirectionDamper(const ElementContext& context, std::span<DamperRecord> records);

/// The components of one end that a damper marks when its coefficients change or it leaves an unbalance: all that its
/// kind can reach, whatever its direction's own components. `arm` is the end's rigid offset.
DofSet DamperMarkedComponents(DeviceFlags flags, const Vec3& arm);
/// Marks the DOFs that `line`'s terms touch and `DamperMarkedComponents` at each of its nodes.
void MarkDamperDofs(SkylineAssembler& assembler, const ActionLine& line, DeviceFlags flags, DofFlag mark);

/// It multiplies motions and forces, and so the matrices by its square.
inline double EnlargingFactor(const DamperRecord& head) {
    return head.factor != 0.0F ? head.factor : 1.0;
}

}  // namespace kovra::kv2
