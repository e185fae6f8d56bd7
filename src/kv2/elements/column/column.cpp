/*
 * Builds a column from the springs, ring or sections that its flags call for, and turns their
 * states into a stiffness, end forces and an energy. What lies in series is summed as flexibility,
 * inverted and handed to the assembler. The tangent kept in the record has to match what was
 * assembled, because the state update predicts with it and takes it out of [K] again. Moments come
 * as carried (what springs or sections hold), predicted (what was asked of them) or acting (one of
 * these two, depending on the column).
 */
#include "kv2/elements/column/column.h"

#include "shared/geometry/member_axes.h"

namespace kovra::kv2 {
namespace {

FlexuralSprings FlexuralSpringsOf(HdStateManager& hysteresis, const ColumnRecord& column, int plane) {
    // With sections both planes get an empty set of springs, so the loops over the planes can
    // still ask for energy and excess without a test.
    if (column.flags.Has(ColumnFlag::MultiSpring)) return {};
    const auto spring = [&](int end) {
        return MemberSpring(hysteresis, column.Flexural(plane, end), column.HasFlexural(plane, end));
    };
    const ColumnPlaneFlags& own = kColumnPlaneFlags[plane];
    SpringDefinition definition = SpringDefinition::Antisymmetric;
    // The later test wins: a column flagged both symmetric and moment-curvature gets the curvature
    // definition.
    if (column.flags.Has(own.symmetric)) definition = SpringDefinition::Symmetric;
    if (column.flags.Has(ColumnFlag::MomentCurvature)) definition = SpringDefinition::Curvature;
    return {
        {spring(kEnd1), spring(kEnd2)}, definition, column.flags.HasAny(own.shearRollers), column.innerLength[plane]};
}

FrameLine LineOf(const ElementContext& context, const ColumnRecord& column, const ColumnData& data) {
    const Axes axes = MemberAxes(column, data);
    // The masked bits must equal the uniaxial flag exactly. Any further shear bit beside it leaves
    // the planes without shear springs of their own.
    const bool uniaxialShear = (column.flags & ColumnFlag::Shear) == ColumnFlag::UniaxialShear;
    const auto planeOf = [&](int plane) {
        const ColumnPlaneFlags& own = kColumnPlaneFlags[plane];
        return BendingPlane({.memberAxis = axes.z,
                             .deflection = axes[plane],
                             .clearLength = column.clearLength[plane],
                             .innerLength = column.innerLength[plane],
                             .rigidZones = column.rigidZones[plane],
                             .elasticZones = data.elasticZones[plane],
                             .connections = data.factors.flexural[plane],
                             .hasLinearParts = column.flags.HasAny({own.elasticZone, own.factors})},
                            {context.hysteresis, column.shear[plane], uniaxialShear && column.HasPlane(plane)});
    };
    return {EndsOf(context.model, context.dofs, column), axes.z, planeOf(kPlaneX), planeOf(kPlaneY)};
}

EndSections::Layout SectionLayout(const ColumnRecord& column, const ColumnMsArea& constants) {
    EndSections::Layout layout{.sections = {column.Section(kEnd1), column.Section(kEnd2)},
                               .length = column.meanClearLength,
                               .axialLength = EndPair(column.clearLength).Mean(),
                               .hinges = !column.flags.Has(ColumnFlag::MomentCurvature)};
    // An end without a flexural spring is a pin. What its section holds must stay out of the
    // inversion and of the carried moments.
    for (int plane : kBothPlanes)
        layout.held[plane] = {column.HasFlexural(plane, kEnd1), column.HasFlexural(plane, kEnd2)};
    // Moment-curvature sections are weighted over the whole length, so an elastic middle part
    // would count that flexibility twice. Hinges stand for the ends alone and need it.
    if (!layout.hinges) return layout;
    layout.elasticBending = {constants.hinge.planeX, constants.hinge.planeY};
    // An axial spring stands for the middle part.
    if (!column.flags.Has(ColumnFlag::Axial)) layout.elasticAxial = constants.hinge.axial;
    return layout;
}

}  // namespace

Column::Column(const ElementContext& context, ColumnRecord& record, ColumnForceRecord& loads, const ColumnData& data)
    : context_(context),
      record_(record),
      loads_(loads),
      components_(record.flags.Has(ColumnFlag::LocalAxes) ? kAllComponents : ActiveComponents(context.Header())),
      axial_({context.hysteresis, record.axial, record.flags.Has(ColumnFlag::Axial)}, data.factors.axial,
             {record.forces.axial[kEnd2], record.correction.axial[kEnd2]}),
      torsion_({context.hysteresis, record.torsion, record.flags.Has(ColumnFlag::Torsion)}, data.factors.torsion,
               {record.forces.torsion, record.correction.torsion}),
      flexural_{FlexuralSpringsOf(context.hysteresis, record, kPlaneX),
                FlexuralSpringsOf(context.hysteresis, record, kPlaneY)},
      line_(LineOf(context, record, data)) {
    // The ring and the sections are chosen independently, so a column may have both, and one
    // inversion then covers them together.
    if (record.flags.Has(ColumnFlag::BiaxialShear)) ring_.emplace(context.hysteresis, record);
    if (record.flags.Has(ColumnFlag::MultiSpring)) {
        sections_.emplace(context.hysteresis, SectionLayout(record, data.multiSpring));
    }
}

/// Without the axial spring of a column with end springs, which nothing couples to the bending.
ColumnMatrix Column::Flexibility(StiffnessMode mode) const {
    // Only the ring and the sections can couple the two planes. The other parts go into the
    // diagonal block of their own plane.
    ColumnMatrix flexibility = ring_ ? ring_->Flexibility(line_, mode) : ColumnMatrix{};
    for (int plane : kBothPlanes) {
        AddBlock(flexibility, plane, plane, line_.Plane(plane).SeriesFlexibility(mode));
        if (!sections_) AddBlock(flexibility, plane, plane, flexural_[plane].Flexibility(mode));
    }
    // The axial row is still zero here. Stiffness must therefore keep it out of the inversion and
    // fill it in afterwards.
    if (!sections_) return flexibility;
    flexibility(kAxialRow, kAxialRow) += axial_.ConnectionFlexibility();
    if (AxialSpringInSeries()) flexibility(kAxialRow, kAxialRow) += axial_.Spring().Flexibility(mode);
    return flexibility + sections_->Flexibility(mode);
}

ColumnMatrix Column::Stiffness(StiffnessMode mode) const {
    ColumnMatrix stiffness;
    if (sections_ || ring_) {
        std::array<bool, FrameLine::kRowCount> held{};
        for (int plane : kBothPlanes) {
            for (int end : kBothEnds) held[FrameLine::RowOf(plane, end)] = Held(plane)[end];
        }
        // Without sections nothing was added to the axial row, and a zero row would make the
        // matrix singular.
        held[kAxialRow] = sections_.has_value();
        stiffness = InverseOn(Flexibility(mode), held);
    } else {
        for (int plane : kBothPlanes) {
            AddBlock(stiffness, plane, plane, flexural_[plane].Stiffness(line_.Plane(plane), mode));
        }
    }
    // The axial spring is independent of the bending here, so its stiffness simply takes the place
    // of the empty entry.
    if (!sections_) stiffness(kAxialRow, kAxialRow) = axial_.Stiffness(mode);
    return stiffness;
}

ColumnMatrix Column::StoredStiffness() const {
    ColumnMatrix stiffness;
#pragma GCC unroll 5
    for (int i = 0; i < ColumnBasicStiffness::kSize; ++i) {
#pragma GCC unroll 5
        for (int j = 0; j < ColumnBasicStiffness::kSize; ++j) stiffness(i, j) = record_.basicStiffness.At(i, j);
    }
    return stiffness;
}

// Hands over the diagonal and what lies above it, 15 of the 25 entries of a five-row matrix. The
// matrix must be symmetric, since anything that differs below the diagonal is dropped.
void Column::Store(const ColumnMatrix& stiffness) {
    for (int i = 0; i < ColumnBasicStiffness::kSize; ++i) {
        for (int j = i; j < ColumnBasicStiffness::kSize; ++j) record_.basicStiffness.Set(i, j, stiffness(i, j));
    }
}

void Column::Form(StiffnessMode mode) {
    if (HasFailed()) return;
    const ColumnMatrix stiffness = Stiffness(mode);
    // A secant is assembled but not stored. The next update would otherwise predict with it and
    // subtract it from [K] in place of the tangent.
    if (mode == StiffnessMode::Tangent) Store(stiffness);
    context_.assembler.AddStiffness(line_.Rows(), stiffness, Options());
    if (torsion_.IsPresent()) context_.assembler.AddStiffness(line_.Twist(), torsion_.Stiffness(mode), Options());
}

// With sections this is their mean EA over the mean clear length: 800000 and 1000000 over a length
// of 3 give 300000.
double Column::InitialForceStiffness() const {
    if (!record_.extraFlags.Has(ColumnExtraFlag::CarriesInitialAxialForce)) return 0.0;
    return sections_ ? sections_->InitialAxialStiffness() : axial_.InitialStiffness();
}

SpanLoads Column::Loads() const {
    return context_.Header().HasStaticLoads() ? SpanLoads{.bending = loads_.initialBending} : SpanLoads{};
}

// A section on a pin can still hold a small moment from round-off or from its coupling with the
// axial force, which is cut to zero here.
EndPair Column::CarriedMoments(int plane) const {
    return sections_ ? AtHeldEnds(plane, sections_->Moments(plane)) : flexural_[plane].Moments();
}

// Where the predicted moments act, they may differ from the carried ones after a corner has been
// passed. PredictMoments makes up that difference in the next step.
EndPair Column::ActingMoments(int plane) const {
    const bool predicted =
        sections_ ? SectionsActWithTargets(context_.Header(), record_.flags.Has(ColumnFlag::MomentCurvature))
                  : line_.Plane(plane).HasLinearParts();
    return predicted ? PredictedMoments(plane) : CarriedMoments(plane);
}

// With sections the recorded axial force acts in any case, even when the moments are the carried
// ones.
FrameForces Column::ActingForces() const {
    return {.moments = {ActingMoments(kPlaneX), ActingMoments(kPlaneY)},
            .axial = sections_ ? record_.forces.axial : axial_.EndForces(axial_.ActingForce(), loads_.initialAxial),
            .torsion = torsion_.EndForces(torsion_.ActingForce(), loads_.initialTorsion)};
}

FrameForces Column::PredictedForces() const {
    return {.moments = {PredictedMoments(kPlaneX), PredictedMoments(kPlaneY)},
            .axial = sections_ ? record_.forces.axial : axial_.EndForces(axial_.PredictedForce(), loads_.initialAxial),
            .torsion = torsion_.EndForces(torsion_.PredictedForce(), loads_.initialTorsion)};
}

FrameForces Column::PatternForces(StiffnessMode mode) const {
    if (HasFailed()) return {};
    constexpr StiffnessMode kSecant = StiffnessMode::Secant;
    const std::span<const double> pattern = context_.vectors.increment;
    ColumnMatrix stiffness = mode == kSecant ? Stiffness(kSecant) : StoredStiffness();
    // Without sections the axial entry is the secant even beside a stored tangent, and so is the
    // torsion below. With sections the axial row is coupled to the bending and stays as it is in
    // the matrix.
    if (!sections_) stiffness(kAxialRow, kAxialRow) = axial_.Stiffness(kSecant);
    const ColumnVector forces = stiffness * Deformations(line_.Rows(), pattern);
    return {.moments = {InPlane(forces, kPlaneX), InPlane(forces, kPlaneY)},
            .axial = EndPair::Both(forces[kAxialRow]),
            .torsion = EndPair::Both(torsion_.Stiffness(kSecant) * line_.Twist().Of(pattern))};
}

// The axial spring's own residual counts only without sections. With them, the axial correction is
// kept in the record together with the moments.
bool Column::HasCorrections() const {
    return IsCorrectionPending() || (!sections_ && axial_.Residual() != 0.0) || torsion_.Residual() != 0.0;
}

FrameForces Column::Corrections() const {
    FrameForces corrections{.axial = EndPair::Both(sections_ ? 0.0 : axial_.Residual()),
                            .torsion = EndPair::Both(torsion_.Residual())};
    // The recorded values outlive their flag: an update clears the flag but not the numbers, so
    // they mean nothing unless it is set.
    if (!IsCorrectionPending()) return corrections;
    for (int plane : kBothPlanes) corrections.moments[plane] = record_.correction.Moment(plane);
    if (sections_) corrections.axial = record_.correction.axial;
    return corrections;
}

void Column::AddStoryForce(StoryShearSums& sums, const Vec3& force) const {
    sums.AddFromCentre(record_.story, force, OnPlan(record_.planPosition));
}

std::optional<StoryComponent> Column::Component() const {
    return record_.extraFlags.Has(ColumnExtraFlag::CountsAsWall) ? StoryComponent::Wall : StoryComponent::Column;
}

// Results follow the carried moments, not the acting ones, which may be mere predictions.
void Column::TrackResults(MemberForceStage stage) {
    for (int plane : kBothPlanes) {
        line_.Plane(plane).TrackResults(CarriedMoments(plane), loads_.initialBending[plane], loads_.results[plane],
                                        stage);
    }
}

double Column::Energy() const {
    double energy = torsion_.Energy() + (ring_ ? ring_->Energy() : 0.0);
    for (int plane : kBothPlanes) {
        energy += flexural_[plane].Energy() + line_.Plane(plane).SeriesEnergy(CarriedMoments(plane));
    }
    if (!sections_) return energy + axial_.Energy();
    const double axialForce = sections_->AxialForces().Mean();
    // Left out for moment-curvature sections, whose own energy already covers the axial
    // deformation of the whole length.
    if (AxialSpringInSeries()) energy += axial_.Spring().Energy();
    // The connections are elastic and hold f·N²/2: a flexibility of 0.001 under a force of 100
    // gives 5.
    return energy + sections_->Energy() + axial_.ConnectionFlexibility() * axialForce * axialForce / 2.0;
}

}  // namespace kovra::kv2
