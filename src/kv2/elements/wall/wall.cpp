/*
 * Models a wall in its own plane with three rows: the moments at the base and the top, and the
 * shortening. Bending and axial force come either from flexural springs with an axial spring or,
 * with `MultiSpring`, from two end sections; a shear spring acts in series with both. `Form` puts
 * the stiffness into the structure's matrix, and `Update` advances the states with the stored
 * stiffness and then assembles just the difference to a new one. Where a component misses its aim,
 * `Update` leaves a correction in the record, which `AddCorrections` gives to the structure as
 * loads and the next `Update` takes into its increments.
 */
#include "kv2/elements/wall/wall.h"

#include "shared/geometry/member_axes.h"
#include "shared/names/member_names.h"

namespace kovra::kv2 {
namespace {

constexpr int kShortening = WallLine::kShortening;

/// Where the rows of a wall lie among those of a column.
constexpr std::array kColumnRows{FrameLine::RowOf(kPlaneX, kEnd1), FrameLine::RowOf(kPlaneX, kEnd2), kAxialRow};

// The later test wins: a wall with both `Symmetric` and `MomentCurvature` gets `Curvature`.
// Multi-spring walls get an empty set, since their end sections do the bending.
FlexuralSprings FlexuralSpringsOf(HdStateManager& hysteresis, const WallRecord& wall) {
    if (wall.flags.Has(WallFlag::MultiSpring)) return {};
    SpringDefinition definition = SpringDefinition::Antisymmetric;
    if (wall.flags.Has(WallFlag::Symmetric)) definition = SpringDefinition::Symmetric;
    if (wall.flags.Has(WallFlag::MomentCurvature)) definition = SpringDefinition::Curvature;
    const MemberSpring base(hysteresis, wall.flexural[kEnd1], !wall.flags.Has(WallFlag::BasePin));
    const MemberSpring top(hysteresis, wall.flexural[kEnd2], true);
    const bool linear = wall.flags.Has(WallFlag::LinearFlexibility);
    return {
        {base, top}, definition, false, wall.clearHeight, linear ? WedgeReach::OtherEnd : WedgeReach::Contraflexure};
}

/// In the moment-curvature relation the section is taken to be elastic where the moment changes its sign.
SectionFlexibilityBlock AtContraflexure(const WallCurvatureConstants& constants) {
    return {.f11 = constants.bendingFlexibility, .fNN = constants.axialFlexibility};
}

EndSections::Layout SectionLayout(const WallRecord& wall, const WallMsBlock& constants) {
    EndSections::Layout layout{.sections = wall.flexural,
                               .length = wall.clearHeight,
                               .axialLength = wall.clearHeight,
                               .hinges = !wall.flags.Has(WallFlag::MomentCurvature)};
    layout.held[kPlaneX] = {!wall.flags.Has(WallFlag::BasePin), true};
    // Hinged sections need the elastic flexibility of the wall between them. In the
    // moment-curvature relation the flexibility is spread over the height, and the elastic section
    // at the contraflexure is given unless `LinearFlexibility` is set.
    if (layout.hinges) {
        layout.elasticBending[kPlaneX] = constants.hinge.bending;
        layout.elasticAxial = constants.hinge.axial;
    } else if (!wall.flags.Has(WallFlag::LinearFlexibility)) {
        layout.atContraflexure = AtContraflexure(constants.curvature);
    }
    return layout;
}

// Bending and shortening stay uncoupled: row and column 2 are zero but for the diagonal.
SmallMatrix<3> WithAxialTerm(const SmallMatrix<2>& bending, double axial) {
    return {bending(0, 0), bending(0, 1), 0.0, bending(1, 0), bending(1, 1), 0.0, 0.0, 0.0, axial};
}

}  // namespace

Wall::Wall(const ElementContext& context, WallRecord& wall, WallForceRecord& loads, const WallData& data)
    : record(wall),
      context_(context),
      loads_(loads),
      components_(wall.flags.Has(WallFlag::LocalAxes) ? ActiveComponents(context.Header()) : kAllComponents),
      line_(context, wall, MemberAxes(wall, data)),
      plane_({.memberAxis = line_.Axis(),
              .deflection = MemberAxes(wall, data).x,
              .clearLength = wall.clearHeight,
              .innerLength = wall.clearHeight,
              .rigidZones = {}},
             {context.hysteresis, wall.shear, true}),
      flexural_(FlexuralSpringsOf(context.hysteresis, wall)),
      axial_(context.hysteresis, wall.axial, !wall.flags.Has(WallFlag::MultiSpring)) {
    // From here on `sections_` and `targets_` are either both set or both empty, so a test of
    // `sections_` elsewhere also covers the use of `targets_`.
    if (axial_.IsPresent()) return;
    targets_ = &context.model.elementData.MsBlock(wall);
    sections_.emplace(context.hysteresis, SectionLayout(wall, *targets_));
}

Wall::Matrix Wall::Stiffness(StiffnessMode mode) const {
    if (!sections_) return WithAxialTerm(flexural_.Stiffness(plane_, mode), StiffnessOf(axial_.State(), mode));
    return SectionStiffness(sections_->Flexibility(mode), mode);
}

// The sections and the shear spring carry the same moments, so their flexibilities add up. The
// shear spring has no axial share, hence the zero; the sections bring the axial term and its
// coupling with bending.
Wall::Matrix Wall::SectionStiffness(const ColumnMatrix& ofSections, StiffnessMode mode) const {
    Matrix flexibility = WithAxialTerm(plane_.SeriesFlexibility(mode), 0.0);
    for (std::size_t i = 0; i < kColumnRows.size(); ++i) {
        for (std::size_t j = 0; j < kColumnRows.size(); ++j)
            flexibility(i, j) += ofSections(kColumnRows[i], kColumnRows[j]);
    }
    // A pinned base is left out of the inversion, as it can take no moment.
    return InverseOn(flexibility, {!record.flags.Has(WallFlag::BasePin), true, true});
}

Wall::Matrix Wall::StoredStiffness() const {
    const WallStiffnessTerms k = record.assembled;
    return {k.stiffTerms[0], k.stiffTerms[1], k.axialTerms[0],  //
            k.stiffTerms[1], k.stiffTerms[2], k.axialTerms[1],  //
            k.axialTerms[0], k.axialTerms[1], k.axialTerms[2]};
}

// Keeps six terms, the upper triangle, so the matrix must be symmetric. `StoredStiffness` mirrors
// them back in the same order.
void Wall::Store(const Matrix& k) const {
    record.assembled = {{k(0, 0), k(0, 1), k(1, 1)}, {k(0, 2), k(1, 2), k(2, 2)}};
}

// Adds to what the matrix already holds, so `Form` passes a whole stiffness and `Update` a
// difference.
void Wall::Assemble(const Matrix& stiffness) const {
    context_.assembler.AddStiffness(line_.Rows(), stiffness, {record.dampingCoeff, components_});
    if (record.flags.Has(WallFlag::LocalAxes)) MarkTurnedAxes(context_, record.nodes, components_ & kTranslationSet);
}

void Wall::Form(StiffnessMode mode) const {
    if (HasFailed()) return;
    const Matrix stiffness = Stiffness(mode);
    // `Update` subtracts the stored matrix from the new one, so it must match what was assembled
    // as tangent. Other modes leave it alone.
    if (mode == StiffnessMode::Tangent) Store(stiffness);
    Assemble(stiffness);
}

double Wall::InitialAxialStiffness() const {
    return sections_ ? sections_->InitialAxialStiffness() : axial_.State().initialStiffness;
}

void Wall::AddInitialForceStiffness(double factor) const {
    context_.assembler.AddStiffness(line_.Rows()[kShortening], factor * InitialAxialStiffness(),
                                    {.components = components_});
}

// The stored stiffness turns the motion into force increments, and the components are driven by
// these. The sections take the axial increment as a force, the axial spring takes the shortening
// itself.
void Wall::Update() const {
    if (HasFailed()) return;
    const Matrix stored = StoredStiffness();
    const Vector deformations = Deformations(line_.Rows(), context_.vectors.increment);
    const Vector ofMotion = stored * deformations;
    const EndPair moments = MomentIncrements(ofMotion);
    const double stiffening = StiffeningForce(context_, InitialAxialStiffness(), deformations[kShortening]);
    const Events events = sections_ ? AdvanceSections(moments, ofMotion[kShortening] + stiffening)
                                    : AdvanceSprings(moments, deformations[kShortening]);
    // Cleared after the advance, because `MomentIncrements` and `AdvanceSections` still read the
    // old correction. `LeaveCorrection` sets the flag again if something is missed this time.
    record.flags.Clear(WallFlag::CorrectionPending);

    if (events.sections.Without(SectionEvent::Changed).Any()) {
        sections_->Report(context_.log, events.sections, WallName(context_.model, record),
                          targets_->targetAxial[kEnd1]);
    }
    Matrix stiffness;
    // With a singular flexibility there is nothing to invert. `stiffness` stays zero, so the
    // difference below takes the wall's whole stored stiffness out of the matrix.
    if (events.sections.Has(SectionEvent::SingularFlexibility)) {
        record.flags.Set(WallFlag::Failed);
        context_.model.header.dampingWord.Set(DampingFlag::MsDamage);
    } else if (events.missed || events.axialChanged) {
        stiffness = Stiffness(StiffnessMode::Tangent);
        if (events.missed) LeaveCorrection(CorrectingStiffness(stiffness));
    } else {
        return;
    }
    Store(stiffness);
    // If the stored axial term is 500 and the new one 200, -300 is added and the matrix ends up
    // with 200.
    Assemble(stiffness - stored);
}

/// The steps from the moments that the ends carry to those that they are to carry next.
EndPair Wall::MomentIncrements(const Vector& ofMotion) const {
    EndPair increments(ofMotion[kEnd1], ofMotion[kEnd2]);
    if (context_.InFirstIteration()) increments += loads_.initialMoment;
    // Makes up for what the last advance left open. With a motion increment of 10, acting moment
    // 120, carried moment 100 and correction -15, the step is 10 + 120 - 100 - 15 = 15, which aims
    // at 115. Without sections the acting and carried moments are the same, and the correction
    // alone is added.
    if (IsCorrectionPending()) increments += ActingMoments() - CarriedMoments() + record.correction.moment;
    return AtHeldEnds(increments);
}

Wall::Events Wall::AdvanceSprings(const EndPair& momentIncrements, double shortening) const {
    const double extraForce =
        InitialLoadForce(context_, InitialAxialStiffness(), shortening, EndPair(loads_.initialAxial).Mean());
    const double axialStiffness = axial_.State().stiffness;
    const double deformation = shortening + DeformationFor(extraForce, axialStiffness);
    // The axial force expected at the end of the step, by the stiffness before it: 100 carried,
    // stiffness 50 and deformation 0.3 give 115. The bending and shear springs need it before the
    // axial spring itself moves.
    const double axialForce = axial_.Force() + axialStiffness * deformation;

    // Taken before the flexural springs advance; afterwards `Moments()` would already hold the
    // increment and it would count twice.
    const EndPair moments = flexural_.Moments() + momentIncrements;
    Events events;
    events.missed = flexural_.Advance(momentIncrements, axialForce);
    // `|=` does not short-circuit, so the shear spring advances even when a flexural spring has
    // missed.
    events.missed |= plane_.AdvanceShearSpring(moments, axialForce);
    events.axialChanged = axial_.Deform(deformation, 0.0).stiffnessChanged;
    return events;
}

Wall::Events Wall::AdvanceSections(const EndPair& momentIncrements, double axialIncrement) const {
    EndPair axial = EndPair::Both(axialIncrement);
    if (context_.InFirstIteration()) axial += loads_.initialAxial;
    // `AxialForces()` still gives the previous targets here, so this must come before they are
    // overwritten. With increment 6, old target 300, carried 290 and correction -4, the step is 12
    // and the new target 302.
    if (IsCorrectionPending()) axial += AxialForces() - sections_->AxialForces() + record.correction.axial;
    targets_->targetMoment = (sections_->Moments(kPlaneX) + momentIncrements).Narrowed();
    targets_->targetAxial = (sections_->AxialForces() + axial).Narrowed();

    Events events;
    events.sections = sections_->Advance({.moments = {momentIncrements}, .axial = axial});
    // The section on a pin may hold a moment, from its coupling with the axial force, that the base never feels. The
    // shear, and what the components owe, go with the moments that the nodes feel.
    events.missed = plane_.AdvanceShearSpring(AtHeldEnds(targets_->targetMoment), targets_->targetAxial[kEnd2]);
    events.missed |= events.sections.Has(SectionEvent::Changed);
    return events;
}

/// In the moment-curvature relation the sections are driven to all their forces, and only the shear spring leaves a
/// slip owing. That is shared out by the flexibility under the moments just aimed at, with their point of
/// contraflexure, even where the stiffness keeps to a linear flexibility to stay the same between formations.
Wall::Matrix Wall::CorrectingStiffness(const Matrix& stiffness) const {
    if (!sections_ || !record.flags.Has(WallFlag::MomentCurvature)) return stiffness;
    const ColumnMatrix ofSections =
        sections_->FlexibilityUnder(targets_->targetMoment, AtContraflexure(targets_->curvature));
    return SectionStiffness(ofSections, StiffnessMode::Tangent);
}

void Wall::LeaveCorrection(const Matrix& stiffness) const {
    const EndPair acting = ActingMoments();
    const ColumnVector ofSections =
        sections_ ? sections_->Excess({.moments = {acting}, .axial = AxialForces()}) : ColumnVector{};
    const EndPair rotations = InPlane(ofSections, kPlaneX) + plane_.ShearExcess(acting);
    const Vector correction = -1.0 * stiffness * Vector{rotations[kEnd1], rotations[kEnd2], ofSections[kAxialRow]};
    const EndPair moments(correction[kEnd1], correction[kEnd2]);
    record.correction = {.axial = EndPair::Both(correction[kShortening]).Narrowed(),
                         .moment = moments.Narrowed(),
                         .shear = static_cast<float>(plane_.Shear(moments))};
    record.flags.Set(WallFlag::CorrectionPending);
}

EndPair Wall::AtHeldEnds(const EndPair& values) const {
    return values.AtHeld({!record.flags.Has(WallFlag::BasePin), true});
}

EndPair Wall::CarriedMoments() const {
    return sections_ ? AtHeldEnds(sections_->Moments(kPlaneX)) : flexural_.Moments();
}

// Sections may act on the structure with the forces aimed at rather than those reached, depending
// on the run and the relation. Flexural springs act with what they carry.
EndPair Wall::ActingMoments() const {
    const bool ofTargets =
        sections_ && SectionsActWithTargets(context_.Header(), record.flags.Has(WallFlag::MomentCurvature));
    return ofTargets ? AtHeldEnds(targets_->targetMoment) : CarriedMoments();
}

// The sections' targets took in the initial loads end by end during the first iteration. The axial
// spring holds one force for both ends, so `initialAxial` is needed to tell them apart.
EndPair Wall::AxialForces() const {
    return sections_ ? targets_->targetAxial : AtEnds(axial_.State().force, loads_.initialAxial);
}

EndPair Wall::Shears(const EndPair& moments) const {
    // The share of the initial moments is taken off first, because `initialShear` stands for it.
    // Of a moment of 130 with 30 from the initial loads, 100 goes into `Shear`.
    return EndPair::Both(plane_.Shear(moments - AtHeldEnds(loads_.initialMoment))) + loads_.initialShear;
}

void Wall::AddForces(NodalForces& forces) const {
    const EndPair moments = ActingMoments();
    line_.AddForces(forces, {moments, Shears(moments), AxialForces()});
}

void Wall::AddCorrections(NodalForces& forces) const {
    if (!IsCorrectionPending()) return;
    const WallForceCorrection& correction = record.correction;
    line_.AddForces(forces, {correction.moment, EndPair::Both(correction.shear), correction.axial});
}

WallForces Wall::StoryForces() const {
    const EndPair moments = sections_ ? AtHeldEnds(targets_->targetMoment) : flexural_.Moments();
    return {moments, Shears(moments), AxialForces()};
}

// The forces of a displacement pattern held in `increment`, found linearly without touching any
// state. Initial loads play no part, so the shear follows from the moments alone.
WallForces Wall::PatternForces(StiffnessMode mode) const {
    if (HasFailed()) return {};
    const Matrix stiffness = mode == StiffnessMode::Secant ? Stiffness(mode) : StoredStiffness();
    const Vector forces = stiffness * Deformations(line_.Rows(), context_.vectors.increment);
    const EndPair moments(forces[kEnd1], forces[kEnd2]);
    return {moments, EndPair::Both(plane_.Shear(moments)), EndPair::Both(forces[kShortening])};
}

void Wall::TrackResults(MemberForceStage stage) const {
    const EndPair shears = Shears(CarriedMoments());
    for (int end : kBothEnds) Track(loads_.shear[end], shears[end], stage);
}

double Wall::Energy() const {
    return plane_.SeriesEnergy(CarriedMoments()) +
           (sections_ ? sections_->Energy() : flexural_.Energy() + axial_.Energy());
}

}  // namespace kovra::kv2
