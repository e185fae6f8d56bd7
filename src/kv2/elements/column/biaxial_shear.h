#pragma once

#include "kv2/elements/column/column_basis.h"

namespace kovra::kv2 {

/// The shear of both planes of a column as one ring of springs, which is driven by the two shear forces. The ring's
/// deformations are shear strains.
class BiaxialShear {
public:
    BiaxialShear(HdStateManager& hysteresis, const ColumnRecord& column) : hysteresis_(hysteresis), column_(column) {}

    /// Drives the ring to the shears of the moments.
    Flags<IsolatorEvent> Advance(const FrameLine& line, const PlaneMoments& moments) const;

    ColumnMatrix Flexibility(const FrameLine& line, StiffnessMode mode) const;
    /// The rotations by which the ring would still have to give to carry the shears of the moments.
    PlaneMoments Excess(const FrameLine& line, const PlaneMoments& moments) const;
    double Energy() const;

private:
    IsolatorComponent Ring() const { return hysteresis_.Isolator(column_.BiaxialShear().state); }
    /// Slips over shear forces, indexed by plane.
    SmallMatrix<2> SlipFlexibility(StiffnessMode mode) const;

    HdStateManager& hysteresis_;
    const ColumnRecord& column_;
};

}  // namespace kovra::kv2
