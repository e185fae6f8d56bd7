#include "kv2/elements/column/end_sections.h"

#include "shared/hysteresis/section.h"

namespace kovra::kv2 {
namespace {

/// A section's three forces: the moments of the two planes, by their own indices, then the axial force.
constexpr int kAxialResultant = 2;

/// How a basic force is distributed along the column, with ξ from 0 to 1: the moments as -(1 - ξ) and ξ, by the
/// index of their end, then the axial force as 1.
constexpr int kConstantShape = 2;

struct BasicForce {
    int row;
    int resultant;
    int shape;
};

constexpr std::array<BasicForce, FrameLine::kRowCount> kBasicForces{{
    {FrameLine::RowOf(kPlaneX, kEnd1), kPlaneX, kEnd1},
    {FrameLine::RowOf(kPlaneX, kEnd2), kPlaneX, kEnd2},
    {FrameLine::RowOf(kPlaneY, kEnd1), kPlaneY, kEnd1},
    {FrameLine::RowOf(kPlaneY, kEnd2), kPlaneY, kEnd2},
    {kAxialRow, kAxialResultant, kConstantShape},
}};

/// By end: the products of two shapes at that end.
constexpr std::array<SmallMatrix<3>, 2> kHingeWeights{{{1, 0, -1, 0, 0, 0, -1, 0, 1}, {0, 0, 0, 0, 1, 1, 0, 1, 1}}};
/// By end: twelve times the integrals of those products under the end's share, 1 - ξ or ξ, of the flexibility.
constexpr std::array<SmallMatrix<3>, 2> kLinearWeights{
    {{3, -1, -4, -1, 1, 2, -4, 2, 6}, {1, -1, -2, -1, 3, 4, -2, 4, 6}}};

SmallMatrix<3> AsMatrix(SectionFlexibilityBlock f) {
    return {f.f11, f.f12, f.fN1, f.f12, f.f22, f.fN2, f.fN1, f.fN2, f.fNN};
}

SmallMatrix<2> AsMatrix(const ElasticFlexibility& f) {
    return {f.end1, f.coupling, f.coupling, f.end2};
}

/// The tangent stands in when the springs' secants are singular.
SmallMatrix<3> FlexibilityOf(const SectionComponent& section, StiffnessMode mode) {
    const SectionFlexibilityBlock tangent = section.head.flexibility;
    return AsMatrix(mode == StiffnessMode::Secant ? SecantSectionFlexibility(section).value_or(tangent) : tangent);
}

SmallVector<3> AtEnd(const FrameForces& forces, int end) {
    return {forces.moments[kPlaneX][end], forces.moments[kPlaneY][end], forces.axial[end]};
}

SmallVector<3> ForcesOf(const SectionHead& head) {
    return {head.moment1.value, head.moment2.value, head.axialForce.value};
}

void Add(Tracked& deformation, double increment) {
    deformation.value = static_cast<float>(deformation.value + increment);
}

}  // namespace

EndSections::EndSections(HdStateManager& hysteresis, const ColumnRecord& column, const ColumnMsArea& constants)
    : hysteresis_(hysteresis), column_(column), heads_{&Section(kEnd1).head, &Section(kEnd2).head} {
    if (!AreHinges()) return;
    elasticBending_ = {AsMatrix(constants.hinge.planeX), AsMatrix(constants.hinge.planeY)};
    if (!column.flags.Has(ColumnFlag::Axial)) elasticAxial_ = constants.hinge.axial;
}

EndPair EndSections::Moments(int plane) const {
    return {ForcesOf(*heads_[kEnd1])[plane], ForcesOf(*heads_[kEnd2])[plane]};
}

EndPair EndSections::AxialForces() const {
    return {heads_[kEnd1]->axialForce.value, heads_[kEnd2]->axialForce.value};
}

double EndSections::InitialAxialStiffness() const {
    return EndPair(Section(kEnd1).hd.EA, Section(kEnd2).hd.EA).Sum() / EndPair(column_.clearLength).Sum();
}

ColumnMatrix EndSections::Flexibility(StiffnessMode mode) const {
    ColumnMatrix flexibility;
    for (int end : kBothEnds) {
        const SmallMatrix<3> section = FlexibilityOf(Section(end), mode);
        const SmallMatrix<3> weights =
            AreHinges() ? kHingeWeights[end] : column_.meanClearLength / 12.0 * kLinearWeights[end];
        for (const BasicForce& i : kBasicForces) {
            for (const BasicForce& j : kBasicForces) {
                flexibility(i.row, j.row) += weights(i.shape, j.shape) * section(i.resultant, j.resultant);
            }
        }
    }
    for (int plane : kBothPlanes) AddBlock(flexibility, plane, plane, elasticBending_[plane]);
    flexibility(kAxialRow, kAxialRow) += elasticAxial_;
    return flexibility;
}

SmallVector<3> EndSections::Deformations(int end, const SmallVector<3>& forces) const {
    SmallMatrix<3> flexibility = AsMatrix(heads_[end]->flexibility);
    if (end == kEnd1) {
        for (int plane : kBothPlanes) {
            flexibility.SetSymmetric(plane, kAxialResultant, -flexibility(plane, kAxialResultant));
        }
    }
    return flexibility * forces;
}

Flags<SectionEvent> EndSections::Advance(const FrameForces& increments) const {
    Flags<SectionEvent> events;
    for (int end : kBothEnds) {
        SectionHead& head = *heads_[end];
        const SmallVector<3> forces = AtEnd(increments, end);
        const SmallVector<3> deformations = Deformations(end, forces);
        Add(head.curvature1, deformations[kPlaneX]);
        Add(head.curvature2, deformations[kPlaneY]);
        Add(head.axialStrain, deformations[kAxialResultant]);

        const auto target = [&](int resultant) {
            return static_cast<float>(ForcesOf(head)[resultant] + forces[resultant]);
        };
        events |= hysteresis_.MaterialRuleDispatch(column_.Section(end).state, target(kAxialResultant), target(kPlaneX),
                                                   target(kPlaneY));
    }
    return events;
}

ColumnVector EndSections::Excess(const FrameForces& forces) const {
    ColumnVector excess{};
    if (!AreHinges()) return excess;
    for (int end : kBothEnds) {
        const SmallVector<3> carried = ForcesOf(*heads_[end]);
        SmallVector<3> missing = AtEnd(forces, end);
        for (int plane : kBothPlanes) {
            missing[plane] = column_.HasFlexural(plane, end) ? missing[plane] - carried[plane] : 0.0;
        }
        missing[kAxialResultant] -= carried[kAxialResultant];

        const SmallVector<3> deformations = Deformations(end, missing);
        for (int plane : kBothPlanes) excess[FrameLine::RowOf(plane, end)] = deformations[plane];
        excess[kAxialRow] += deformations[kAxialResultant] - heads_[end]->axialStrainCorrection;
    }
    return excess;
}

double EndSections::Energy() const {
    double energy = SectionEnergy(Section(kEnd1)) + SectionEnergy(Section(kEnd2));
    // Such sections hold energy per length, of which only the two end values are known.
    if (!AreHinges()) return energy * column_.meanClearLength / 2.0;
    for (int plane : kBothPlanes) energy += HalfQuadraticForm<2>(elasticBending_[plane], Moments(plane));
    const double axialForce = AxialForces().Mean();
    return energy + elasticAxial_ * axialForce * axialForce / 2.0;
}

}  // namespace kovra::kv2
