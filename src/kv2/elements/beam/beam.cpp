/*
 * Turns the run's increment into spring movements, stiffness changes and nodal forces for one
 * beam. `Form` adds whole stiffnesses and keeps the bending tangent in the record. `Update`
 * predicts the end moments with that stored matrix, advances the springs and adds only the
 * difference from it, so the stored matrix has to stay in step with the assembled tangent. With
 * parts in series, a moment that the springs miss travels through the record, as a correction and
 * a pending flag, to the next `Update`.
 */
#include "kv2/elements/beam/beam.h"

#include "shared/geometry/member_axes.h"

namespace kovra::kv2 {
namespace {

/// A beam along X or Y keeps its torsion even when the model does not deform in the plane that it twists in.
DofSet StiffenedComponents(const ModelHeader& header, const BeamRecord& beam) {
    DofSet components = ActiveComponents(header);
    if (beam.flags.Has(BeamFlag::LocalAxes)) return components;
    if (beam.flags.Has(BeamFlag::AlongX)) components.Set(Dof::RX);
    if (beam.flags.Has(BeamFlag::AlongY)) components.Set(Dof::RY);
    return components;
}

FlexuralSprings FlexuralSpringsOf(HdStateManager& hysteresis, const BeamRecord& beam) {
    const auto spring = [&](int end) { return MemberSpring(hysteresis, beam.flexural[end], beam.HasFlexural(end)); };
    SpringDefinition definition = SpringDefinition::Antisymmetric;
    if (beam.flags.Has(BeamFlag::Symmetric)) definition = SpringDefinition::Symmetric;
    // The later test wins: a beam flagged both `Symmetric` and `MomentCurvature` gets `Curvature`.
    if (beam.flags.Has(BeamFlag::MomentCurvature)) definition = SpringDefinition::Curvature;
    return {{spring(kEnd1), spring(kEnd2)}, definition, beam.flags.HasAny(BeamFlag::ShearRollers), beam.innerLength};
}

FrameLine LineOf(const ElementContext& context, const BeamRecord& beam, const BeamData& data) {
    const Axes axes = MemberAxes(beam, data);
    const BendingPlane plane({.memberAxis = axes.z,
                              .deflection = axes.x,
                              .clearLength = beam.clearLength,
                              .innerLength = beam.innerLength,
                              .rigidZones = beam.rigidZones,
                              .elasticZones = data.elasticZone,
                              .connections = data.factors.flexural,
                              .hasLinearParts = beam.flags.HasAny(BeamFlag::SeriesFlexibility)},
                             {context.hysteresis, beam.shear, beam.flags.Has(BeamFlag::Shear)});
    return {EndsOf(context.model, context.dofs, beam), axes.z, plane};
}

}  // namespace

Beam::Beam(const ElementContext& context, BeamRecord& record, BeamForceRecord& loads, const BeamData& data)
    : context_(context),
      record_(record),
      loads_(loads),
      components_(StiffenedComponents(context.Header(), record)),
      axial_({context.hysteresis, record.axial, record.flags.Has(BeamFlag::Axial)}, data.factors.axial,
             {record.forces.axial, record.correction.axialResidual}),
      torsion_({context.hysteresis, record.torsion, record.flags.Has(BeamFlag::Torsion)}, data.factors.torsion,
               {record.forces.torsion, record.correction.torsionResidual}),
      flexural_(FlexuralSpringsOf(context.hysteresis, record)),
      line_(LineOf(context, record, data)) {}

SmallMatrix<2> Beam::StoredStiffness() const {
    const BeamBasicStiffness& stored = record_.basicStiffness;
    return {stored.end1, stored.coupling, stored.coupling, stored.end2};
}

void Beam::Store(const SmallMatrix<2>& stiffness) {
    // Only the coupling at (0, 1) is kept. `StoredStiffness` puts it back in both off-diagonal
    // places, which relies on a symmetric matrix.
    record_.basicStiffness = {stiffness(0, 0), stiffness(0, 1), stiffness(1, 1), {}};
}

void Beam::Form(StiffnessMode mode) {
    const SmallMatrix<2> stiffness = flexural_.Stiffness(Plane(), mode);
    // A secant pass leaves the stored tangent alone, because `UpdateBending` predicts with it and
    // subtracts it from the new one.
    if (mode == StiffnessMode::Tangent) Store(stiffness);
    SkylineAssembler& assembler = context_.assembler;
    assembler.AddStiffness(line_.Rotations(kPlaneX), stiffness.entries, Options());
    assembler.AddStiffness(line_.Shortening(), axial_.Stiffness(mode), Options());
    assembler.AddStiffness(line_.Twist(), torsion_.Stiffness(mode), Options());
}

void Beam::Update() {
    // First, because the other springs may depend on the axial force.
    if (axial_.IsPresent()) UpdateAxial();
    // Needs no test for presence: `Advance` skips absent flexural springs, and
    // `AdvanceShearSpring` returns false without a shear spring.
    UpdateBending();
    if (torsion_.IsPresent()) {
        AdvanceTorsion(context_, line_, torsion_, loads_.initialTorsion, record_.forces.axial, Options());
    }
}

void Beam::UpdateAxial() {
    const double shortening = line_.Shortening().Of(context_.vectors.increment);
    // One spring carries one force, so the initial forces of the two ends enter by their mean: 30
    // and 10 count as 20.
    const double extraForce =
        InitialLoadForce(context_, InitialForceStiffness(), shortening, EndPair(loads_.initialAxial).Mean());
    // An empty result means that the stiffness did not change, and the assembled matrix is left as
    // it is.
    if (const auto change = axial_.Advance(shortening, extraForce)) {
        context_.assembler.AddStiffness(line_.Shortening(), *change, Options());
    }
}

EndPair Beam::RotationIncrements() const {
    const std::span<const Gradient> rotations = line_.Rotations(kPlaneX);
    return {rotations[kEnd1].Of(context_.vectors.increment), rotations[kEnd2].Of(context_.vectors.increment)};
}

void Beam::UpdateBending() {
    // A copy, taken before `Store` overwrites the record, so that the difference added at the end
    // is not 0.
    const SmallMatrix<2> stored = StoredStiffness();
    const EndPair carried = flexural_.Moments();
    EndPair increments = stored * RotationIncrements();
    // The fixed-end moments enter once per step. Adding them in later iterations would load the
    // springs with them again.
    if (context_.InFirstIteration()) increments += SpringMoments(loads_.initialBending);
    if (IsCorrectionPending()) {
        // The springs start from `carried`, but the nodes felt the acting moments, so the gap is
        // made up along with the correction. If the springs carry 80, the nodes felt 100 and the
        // correction is -10, the increment grows by 10 and the new target is 90. This must come
        // before the predicted moment is overwritten below, since `ActingMoments` may read it.
        increments += ActingMoments() - carried + record_.correction.moment;
        record_.flags.Clear(BeamFlag::CorrectionPending);
    }
    record_.forces.moment = flexural_.AtHeldEnds(carried + increments).Narrowed();

    bool missed = flexural_.Advance(increments, record_.forces.axial);
    // `|=` does not short-circuit, so the shear spring moves to its new force even when a flexural
    // spring has already missed.
    missed |= Plane().AdvanceShearSpring(record_.forces.moment, record_.forces.axial);
    if (!missed) return;

    // Taken after both kinds of spring have moved, so that it holds the stiffness beyond the
    // corner.
    const SmallMatrix<2> stiffness = flexural_.Stiffness(Plane(), StiffnessMode::Tangent);
    if (Plane().HasSeriesParts()) LeaveCorrection(stiffness);
    Store(stiffness);
    context_.assembler.AddStiffness(line_.Rotations(kPlaneX), (stiffness - stored).entries, Options());
}

void Beam::LeaveCorrection(const SmallMatrix<2>& stiffness) {
    const EndPair acting = ActingMoments();
    // The excess is the tangent flexibility times the missing moment. With 100 acting, 80 in the
    // spring and a flexibility of 0.01, the rotation owed is 0.2; an uncoupled stiffness of 50
    // makes the correction -10.
    const EndPair correction = -1.0 * stiffness * (flexural_.Excess(acting) + Plane().ShearExcess(acting));
    record_.correction.moment = correction.Narrowed();
    // Computed from the unrounded pair, not from the floats just stored.
    record_.correction.shear = static_cast<float>(Plane().Shear(correction));
    record_.flags.Set(BeamFlag::CorrectionPending);
}

double Beam::InitialForceStiffness() const {
    return record_.flags.Has(BeamFlag::CarriesInitialAxialForce) ? axial_.InitialStiffness() : 0.0;
}

SpanLoads Beam::Loads() const {
    if (!context_.Header().HasStaticLoads()) return {};
    SpanLoads loads{{&loads_.initialBending, 1}, {loads_.initialNodeForce[kEnd1], loads_.initialNodeForce[kEnd2]}};
    if (!record_.flags.Has(BeamFlag::LocalAxes)) {
        // Only one global direction lies outside the plane of such a beam.
        const int outside = DofAxis(record_.flags.Has(BeamFlag::AlongY) ? Dof::TX : Dof::TY);
        // A force of (5, 7, 9) becomes (5, 0, 0) for a beam along Y and (0, 7, 0) otherwise.
        for (Vec3& force : loads.endForces) force = force[outside] * Vec3::Unit(outside);
    }
    return loads;
}

EndPair Beam::ActingMoments() const {
    // The test is for linear parts, not for all parts in series. With a shear spring alone the
    // nodes feel the flexural springs' own moments; the flexural excess is then 0, and only the
    // shear excess feeds the correction.
    return Plane().HasLinearParts() ? flexural_.AtHeldEnds(record_.forces.moment) : flexural_.Moments();
}

FrameForces Beam::ActingForces() const {
    return {.moments = {ActingMoments()},
            .axial = axial_.EndForces(axial_.ActingForce(), loads_.initialAxial),
            .torsion = torsion_.EndForces(torsion_.ActingForce(), loads_.initialTorsion)};
}

FrameForces Beam::PredictedForces() const {
    return {.moments = {flexural_.AtHeldEnds(record_.forces.moment)},
            .axial = axial_.EndForces(axial_.PredictedForce(), loads_.initialAxial),
            .torsion = torsion_.EndForces(torsion_.PredictedForce(), loads_.initialTorsion)};
}

FrameForces Beam::PatternForces(StiffnessMode mode) const {
    constexpr StiffnessMode kSecant = StiffnessMode::Secant;
    const std::span<const double> pattern = context_.vectors.increment;
    const SmallMatrix<2> stiffness = mode == kSecant ? flexural_.Stiffness(Plane(), kSecant) : StoredStiffness();
    // No initial forces or corrections are added and no spring is moved, so the result is
    // proportional to the pattern.
    return {.moments = {EndPair(stiffness * RotationIncrements())},
            .axial = EndPair::Both(axial_.Stiffness(kSecant) * line_.Shortening().Of(pattern)),
            .torsion = EndPair::Both(torsion_.Stiffness(kSecant) * line_.Twist().Of(pattern))};
}

bool Beam::HasCorrections() const {
    return IsCorrectionPending() || axial_.Residual() != 0.0 || torsion_.Residual() != 0.0;
}

FrameForces Beam::Corrections() const {
    // The flag decides, because `UpdateBending` clears only the flag and leaves the old correction
    // in the record.
    return {.moments = {IsCorrectionPending() ? EndPair(record_.correction.moment) : EndPair()},
            .axial = EndPair::Both(axial_.Residual()),
            .torsion = EndPair::Both(torsion_.Residual())};
}

void Beam::AddStoryForce(StoryShearSums& sums, const Vec3& force) const {
    sums.Add(record_.story, force, line_.Ends()[line_.UpperEnd()].Position());
}

void Beam::TrackResults(MemberForceStage stage) {
    Plane().TrackResults(flexural_.Moments(), loads_.initialBending, loads_.results, stage);
}

double Beam::Energy() const {
    // The parts in series carry the same moments as the flexural springs, so their energy is taken
    // from those and not from the predicted moments.
    return flexural_.Energy() + Plane().SeriesEnergy(flexural_.Moments()) + axial_.Energy() + torsion_.Energy();
}

}  // namespace kovra::kv2
