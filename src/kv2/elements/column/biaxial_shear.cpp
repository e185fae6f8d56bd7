/*
 * Models the shear of a column as a ring of springs that couples both planes. Moments become
 * shears through the line's planes, and the shears drive the ring. `SlipFlexibility` scales the
 * ring's flexibility by the clear lengths, and both `Flexibility` and `Excess` turn the resulting
 * slips into end rotations.
 */
#include "kv2/elements/column/biaxial_shear.h"

#include "shared/hysteresis/isolator.h"

namespace kovra::kv2 {
namespace {

constexpr double kSmallestDeterminant = 1e-12;

/// The tangent flexibility stands in when the springs' secants are singular.
IsolatorMatrix SecantShearFlexibility(const IsolatorComponent& ring) {
    // Secants of 10 at 0 and 90 degrees give xx = yy = 10 and xy = 0, hence flexibilities of 0.1.
    // A single spring at 45 degrees gives 5 for all three and a zero determinant, so the tangent
    // is used.
    IsolatorMatrix k;
    const auto directions = SpringDirections(ring.hd);
    for (int i = 0; i < ring.SpringCount(); ++i) {
        const double secant = SecantStiffness(ring.Spring(i));
        k.xx += secant * directions[i].cosSquared;
        k.yy += secant * directions[i].sinSquared;
        k.xy += secant * directions[i].sinCos;
    }
    const double determinant = k.xx * k.yy - k.xy * k.xy;
    if (determinant < kSmallestDeterminant) return ring.head.isolatorMatrix;
    return {k.yy / determinant, k.xx / determinant, -k.xy / determinant};
}

}  // namespace

// Reads both planes, so the line must have been built with a plane y.
Flags<IsolatorEvent> BiaxialShear::Advance(const FrameLine& line, const PlaneMoments& moments) const {
    return hysteresis_.IsolatorRuleDispatch(column_.BiaxialShear().state, line.Plane(kPlaneX).Shear(moments[kPlaneX]),
                                            line.Plane(kPlaneY).Shear(moments[kPlaneY]));
}

SmallMatrix<2> BiaxialShear::SlipFlexibility(StiffnessMode mode) const {
    const IsolatorComponent ring = Ring();
    const IsolatorMatrix f = mode == StiffnessMode::Secant ? SecantShearFlexibility(ring) : ring.head.isolatorMatrix;
    const double lengthX = column_.clearLength[kPlaneX];
    const double lengthY = column_.clearLength[kPlaneY];
    // The harmonic mean of the two lengths keeps the matrix positive definite whenever the ring's is.
    const double coupling = f.xy * lengthX * lengthY / column_.meanClearLength;
    // For lengths 2 and 6 with a mean of 4, the coupling factor is 3, and its square 9 stays below
    // 2·6 = 12.
    return {f.xx * lengthX, coupling, coupling, f.yy * lengthY};
}

ColumnMatrix BiaxialShear::Flexibility(const FrameLine& line, StiffnessMode mode) const {
    const SmallMatrix<2> slip = SlipFlexibility(mode);
    ColumnMatrix flexibility;
    for (int i : kBothPlanes) {
        for (int j : kBothPlanes) {
            // One length turns moments into shear, the other turns slip into rotation.
            const double lengths = line.Plane(i).InnerLength() * line.Plane(j).InnerLength();
            AddBlock(flexibility, i, j, Uniform(slip(i, j) / lengths));
        }
    }
    return flexibility;
}

PlaneMoments BiaxialShear::Excess(const FrameLine& line, const PlaneMoments& moments) const {
    const IsolatorHead& head = Ring().head;
    const SmallVector<2> carried{head.forceX.value, head.forceY.value};
    SmallVector<2> missing{};
    for (int plane : kBothPlanes) {
        // A plane that the column lacks keeps a zero shortfall.
        if (column_.HasPlane(plane)) missing[plane] = line.Plane(plane).Shear(moments[plane]) - carried[plane];
    }
    const SmallVector<2> slips = SlipFlexibility(StiffnessMode::Tangent) * missing;
    PlaneMoments rotations;
    // A slip turns both ends by the same angle.
    for (int plane : kBothPlanes) rotations[plane] = EndPair::Both(line.Plane(plane).RotationOfSlip(slips[plane]));
    return rotations;
}

double BiaxialShear::Energy() const {
    return IsolatorEnergy(Ring()) * column_.meanClearLength;
}

}  // namespace kovra::kv2
