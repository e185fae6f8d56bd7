#pragma once

#include <cstdint>

#include "shared/hysteresis/components.h"
#include "shared/hysteresis/spring.h"

// A ring of n shear springs. Spring i lies at the angle i·π/n, takes cos·u + sin·v of the ring's deformation (u, v)
// and returns its force along the same direction.

namespace kovra {

/// The sum of the springs' energies.
double IsolatorEnergy(const IsolatorComponent& isolator);

enum class IsolatorStateBit : std::uint8_t {
    Cracked = 0x1,      ///< uniaxial springs
    Yielded = 0x2,      ///< uniaxial springs
    BeyondLimit = 0x4,  ///< bearing springs
};
Flags<IsolatorStateBit> IsolatorStateBits(const IsolatorComponent& isolator);
/// The classes of all its springs together.
DamageClasses DamageOf(const IsolatorComponent& isolator);

/// A ring must never be handed a negative stiffness, so the spring models that can descend always do it softly.
bool DescendsSoftlyInRing(HdModel model);

/// The length of the ring's deformation vector.
float ResultantDeformation(const IsolatorComponent& isolator);

/// The parameters of a ring's springs, one after another. Uniaxial springs get their own crack and yield forces in
/// a copy of the rule block, so the table is never written to.
class ShearSpringParameters {
public:
    explicit ShearSpringParameters(const HdRecord& hd);

    /// Holds until the next call.
    HdParameters For(const SpringDirection& direction);
    float InitialStiffness(const SpringDirection& direction) const;

private:
    const HdRecord& hd_;
    UniaxialHdBuffer block_;
};

/// The U-type record of one spring of a strain-independent ring, as the analysis builds it: the rule block with the
/// spring's crack and yield forces, and its initial stiffness as K0, under the ring's name as a U-type name. What the
/// HD graph and the test bench show of the ring's springs.
UniaxialHdBuffer SpringRuleView(const HdRecord& ring, const SpringDirection& direction);

/// Makes every spring a virgin one of the HD as it now stands, and forms the matrix. The energies and committed
/// points of uniaxial springs stay.
void InitShearSprings(const IsolatorComponent& isolator);

/// Forms the head's matrix from the springs' tangents. False when a ring that is driven by forces has no
/// flexibility; its matrix then stays as it was.
bool FormIsolatorMatrix(const IsolatorComponent& isolator);

struct RingVector {
    double x{};
    double y{};
};

/// The deformation increment that the flexibility of a force-driven ring gives for these target forces.
RingVector IncrementTowards(const IsolatorHead& head, RingVector targetForce);
/// The share of one spring in an increment of the ring.
float SpringIncrement(const HdRecord& hd, int index, RingVector increment);
/// Sums the springs' forces into the head.
void SumSpringForces(const IsolatorComponent& isolator);

}  // namespace kovra
