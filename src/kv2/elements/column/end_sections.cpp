#include "kv2/elements/column/end_sections.h"

#include "kv2/elements/bending/flexibility_wedge.h"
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

/// A section's own flexibility as it works with the forces of its head.
SmallMatrix<3> InHeadTerms(int end, SmallMatrix<3> flexibility) {
    if (end == kEnd1) {
        for (int plane : kBothPlanes) {
            flexibility.SetSymmetric(plane, kAxialResultant, -flexibility(plane, kAxialResultant));
        }
    }
    return flexibility;
}

/// Adds what a section's flexibility amounts to under the weights of the shapes.
void AddWeighted(ColumnMatrix& flexibility, const SmallMatrix<3>& weights, const SmallMatrix<3>& section) {
    for (const BasicForce& i : kBasicForces) {
        for (const BasicForce& j : kBasicForces) {
            flexibility(i.row, j.row) += weights(i.shape, j.shape) * section(i.resultant, j.resultant);
        }
    }
}

}  // namespace

EndSections::EndSections(HdStateManager& hysteresis, const Layout& layout)
    : hysteresis_(hysteresis), layout_(layout), heads_{&Section(kEnd1).head, &Section(kEnd2).head} {}

EndPair EndSections::Moments(int plane) const {
    return {ForcesOf(*heads_[kEnd1])[plane], ForcesOf(*heads_[kEnd2])[plane]};
}

EndPair EndSections::AxialForces() const {
    return {heads_[kEnd1]->axialForce.value, heads_[kEnd2]->axialForce.value};
}

double EndSections::InitialAxialStiffness() const {
    return EndPair(Section(kEnd1).hd.EA, Section(kEnd2).hd.EA).Mean() / layout_.axialLength;
}

ColumnMatrix EndSections::Flexibility(StiffnessMode mode) const {
    if (!layout_.atContraflexure) return Flexibility(mode, std::nullopt, {});
    return Flexibility(mode, Reaches(Moments(kPlaneX)), *layout_.atContraflexure);
}

ColumnMatrix EndSections::FlexibilityUnder(const EndPair& ofPlaneX, const SectionFlexibilityBlock& elastic) const {
    return Flexibility(StiffnessMode::Tangent, Reaches(ofPlaneX), elastic);
}

/// What the section on a pin holds comes of round-off, or of its coupling with the axial force, and does not say where
/// the moment changes its sign.
std::optional<EndPair> EndSections::Reaches(const EndPair& ofPlaneX) const {
    const bool bothHeld = layout_.held[kPlaneX][kEnd1] && layout_.held[kPlaneX][kEnd2];
    return bothHeld ? Contraflexure(ofPlaneX) : std::nullopt;
}

ColumnMatrix EndSections::Flexibility(StiffnessMode mode, const std::optional<EndPair>& reaches,
                                      const SectionFlexibilityBlock& atContraflexure) const {
    return Flexibility({FlexibilityOf(Section(kEnd1), mode), FlexibilityOf(Section(kEnd2), mode)}, reaches,
                       atContraflexure);
}

ColumnMatrix EndSections::Flexibility(const std::array<SmallMatrix<3>, 2>& sections,
                                      const std::optional<EndPair>& reaches,
                                      const SectionFlexibilityBlock& atContraflexure) const {
    ColumnMatrix flexibility;
    for (int end : kBothEnds) {
        const SmallMatrix<3>& section = sections[end];
        if (layout_.hinges) {
            AddWeighted(flexibility, kHingeWeights[end], section);
        } else if (reaches) {
            const SmallMatrix<3> elastic = AsMatrix(atContraflexure);
            AddWeighted(flexibility, layout_.length * WedgeWeights(end, 1.0), elastic);
            AddWeighted(flexibility, layout_.length * WedgeWeights(end, (*reaches)[end]), section - elastic);
        } else {
            AddWeighted(flexibility, layout_.length * WedgeWeights(end, 1.0), section);
        }
    }
    for (int plane : kBothPlanes) AddBlock(flexibility, plane, plane, AsMatrix(layout_.elasticBending[plane]));
    flexibility(kAxialRow, kAxialRow) += layout_.elasticAxial;
    return flexibility;
}

SmallVector<3> EndSections::Deformations(int end, const SmallVector<3>& forces) const {
    return InHeadTerms(end, AsMatrix(heads_[end]->flexibility)) * forces;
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
        events |= hysteresis_.MaterialRuleDispatch(layout_.sections[end].state, target(kAxialResultant),
                                                   target(kPlaneX), target(kPlaneY));
    }
    return events;
}

ColumnVector EndSections::Excess(const FrameForces& forces) const {
    ColumnVector excess{};
    if (!layout_.hinges) return excess;
    for (int end : kBothEnds) {
        const SmallVector<3> carried = ForcesOf(*heads_[end]);
        SmallVector<3> missing = AtEnd(forces, end);
        for (int plane : kBothPlanes) {
            missing[plane] = layout_.held[plane][end] ? missing[plane] - carried[plane] : 0.0;
        }
        missing[kAxialResultant] -= carried[kAxialResultant];

        const SmallVector<3> deformations = Deformations(end, missing);
        for (int plane : kBothPlanes) excess[FrameLine::RowOf(plane, end)] = deformations[plane];
        excess[kAxialRow] += deformations[kAxialResultant] - heads_[end]->axialStrainCorrection;
    }
    return excess;
}

double EndSections::Energy() const {
    double energy = hysteresis_.CurrentSectionEnergy(layout_.sections[kEnd1].state) +
                    hysteresis_.CurrentSectionEnergy(layout_.sections[kEnd2].state);
    if (!layout_.hinges) return CurvatureEnergy().value_or(energy * layout_.length / 2.0);
    for (int plane : kBothPlanes)
        energy += HalfQuadraticForm<2>(AsMatrix(layout_.elasticBending[plane]), Moments(plane));
    const double axialForce = AxialForces().Mean();
    return energy + layout_.elasticAxial * axialForce * axialForce / 2.0;
}

/// The sections hold energy per length, and only they are known. What they hold elastically is counted as the
/// member's own elastic flexibility spreads it, so that an elastic member holds the work of its end forces. What
/// they hold beyond it, the work of their inelastic deformation, is spread over half the length from each end.
/// Nothing when a section has no elastic flexibility to go by.
std::optional<double> EndSections::CurvatureEnergy() const {
    std::array<SmallMatrix<3>, 2> elastic;
    double inelastic = 0.0;
    for (int end : kBothEnds) {
        const std::optional<SectionFlexibilityBlock> initial = InitialSectionFlexibility(Section(end));
        if (!initial) return std::nullopt;
        elastic[end] = AsMatrix(*initial);
        inelastic += hysteresis_.CurrentSectionEnergy(layout_.sections[end].state) -
                     HalfQuadraticForm<3>(InHeadTerms(end, elastic[end]), ForcesOf(*heads_[end]));
    }
    ColumnVector forces{};
    for (int plane : kBothPlanes) {
        const EndPair moments = Moments(plane).AtHeld(layout_.held[plane]);
        for (int end : kBothEnds) forces[FrameLine::RowOf(plane, end)] = moments[end];
    }
    forces[kAxialRow] = AxialForces().Mean();
    const std::optional<EndPair> reaches = layout_.atContraflexure ? Reaches(Moments(kPlaneX)) : std::nullopt;
    const ColumnMatrix flexibility =
        Flexibility(elastic, reaches, layout_.atContraflexure.value_or(SectionFlexibilityBlock{}));
    return HalfQuadraticForm<FrameLine::kRowCount>(flexibility, forces) + layout_.length * inelastic / 2.0;
}

void EndSections::Report(RunLog& log, Flags<SectionEvent> events, std::string_view name, float axialForce) const {
    const std::array<float, 2> carried = AxialForces().Narrowed();
    const auto withAxialForces = [&](Kv2Message message) {
        log.PrintElementMessage(message, name, axialForce, carried[kEnd1], carried[kEnd2]);
    };
    if (events.Has(SectionEvent::NotConverged)) withAxialForces(Kv2Message::MsIterationFailed);
    if (events.Has(SectionEvent::AxialUnbalance)) withAxialForces(Kv2Message::MsExcessiveUnbalance);
    if (events.Has(SectionEvent::SingularFlexibility)) log.PrintMessage(Kv2Message::MsDamaged, name);
}

}  // namespace kovra::kv2
