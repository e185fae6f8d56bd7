/*
 * Moves a column's components by the run's increment and repairs the stiffness and forces
 * afterwards. The predicted forces go into the record first, and the components are then driven
 * towards them. If one of them misses, a new tangent is formed, the misfit is left as a correction
 * for the next update to pick up, and [K] receives the difference between the new and the stored
 * stiffness. A singular section or ring ends this path and takes the column out of [K].
 */
#include "kv2/elements/column/column.h"
#include "shared/names/member_names.h"

// The state update of a column.
namespace kovra::kv2 {

void Column::Update() {
    if (HasFailed()) return;
    // Copied before anything changes: it both predicts the forces and is what must be subtracted
    // from [K] later.
    const ColumnMatrix stored = StoredStiffness();
    const Events events = AdvanceComponents(stored);
    if (events.sections.Any() || events.ring.Any()) Report(events);
    // Leaves before the tangent is formed, since a singular flexibility cannot be inverted.
    if (events.Fatal()) return Fail(stored, events);

    if (events.missed) {
        const ColumnMatrix stiffness = Stiffness(StiffnessMode::Tangent);
        // The correction uses the new tangent, the same that is put into [K] next.
        if (NeedsCorrection()) LeaveCorrection(stiffness);
        ReplaceStiffness(stored, stiffness);
    } else if (events.axialChanged) {
        // Nothing couples the axial spring to the bending here, so the difference from the stored
        // matrix is zero in all other entries.
        ColumnMatrix stiffness = stored;
        stiffness(kAxialRow, kAxialRow) = axial_.Stiffness(StiffnessMode::Tangent);
        ReplaceStiffness(stored, stiffness);
    }
    if (torsion_.IsPresent()) {
        AdvanceTorsion(context_, line_, torsion_, loads_.initialTorsion, record_.forces.axial[kEnd2], Options());
    }
}

Column::Events Column::AdvanceComponents(const ColumnMatrix& stiffness) {
    const ColumnVector deformations = Deformations(line_.Rows(), context_.vectors.increment);
    const ColumnVector forces = stiffness * deformations;
    const PlaneMoments moments = PredictMoments(forces);
    Events events;
    if (sections_) {
        const EndPair axial = SectionAxialIncrements(forces[kAxialRow], deformations[kAxialRow]);
        AdvanceSections({.moments = moments, .axial = axial}, events);
    } else {
        AdvanceSprings(moments, deformations[kAxialRow], events);
    }
    // Cleared only now, because both the moment and the axial predictions above still had to read
    // the pending correction.
    record_.extraFlags.Clear(ColumnExtraFlag::CorrectionPending);
    AdvanceShear(events);
    return events;
}

/// Records the new moments, and returns the steps to them from those that the ends carry.
PlaneMoments Column::PredictMoments(const ColumnVector& ofMotion) {
    PlaneMoments increments;
    for (int plane : kBothPlanes) {
        const EndPair carried = CarriedMoments(plane);
        EndPair increment = InPlane(ofMotion, plane);
        if (context_.InFirstIteration()) increment += SpringMoments(loads_.initialBending[plane]);
        // Must come before the record is overwritten, as the acting moments may be read from it.
        // If 80 is carried, 100 acts, the motion adds 15 and the correction is -6, the step is 15
        // + 20 - 6 = 29 and the new moment is 109.
        if (IsCorrectionPending()) increment += ActingMoments(plane) - carried + record_.correction.Moment(plane);
        increments[plane] = AtHeldEnds(plane, increment);
        record_.forces.Moment(plane) = (carried + increments[plane]).Narrowed();
    }
    return increments;
}

void Column::AdvanceSprings(const PlaneMoments& increments, double shortening, Events& events) {
    // First, because the other springs may depend on the axial force.
    const double extraForce =
        InitialLoadForce(context_, InitialForceStiffness(), shortening, EndPair(loads_.initialAxial).Mean());
    events.axialChanged = axial_.Advance(shortening, extraForce).has_value();
    for (int plane : kBothPlanes) {
        // The call stands to the right of |= so that it runs for both planes. A short-circuiting
        // "or" would leave the second plane behind once the first had missed.
        events.missed |= flexural_[plane].Advance(increments[plane], record_.forces.axial[kEnd2]);
    }
}

EndPair Column::SectionAxialIncrements(double ofMotion, double shortening) const {
    EndPair increments = EndPair::Both(ofMotion + StiffeningForce(context_, InitialForceStiffness(), shortening));
    if (context_.InFirstIteration()) increments += loads_.initialAxial;
    if (IsCorrectionPending()) {
        // Adds what the sections still lack: with 500 recorded, 480 reached and a correction of
        // -5, the step grows by 15.
        increments += EndPair(record_.forces.axial) - sections_->AxialForces() + record_.correction.axial;
    }
    return increments;
}

void Column::AdvanceSections(const FrameForces& increments, Events& events) {
    // The target has to be recorded before the sections advance, because it starts from the forces
    // they hold now.
    record_.forces.axial = (sections_->AxialForces() + increments.axial).Narrowed();
    events.sections = sections_->Advance(increments);
    events.missed |= events.sections.Has(SectionEvent::Changed);
    if (axial_.IsPresent()) events.missed |= axial_.Spring().MoveToForce(EndPair(record_.forces.axial).Mean(), 0.0);
}

void Column::AdvanceShear(Events& events) {
    // These are the predicted moments, even if an end spring has just missed them, so that all
    // parts in series are driven by the same forces.
    const PlaneMoments moments{record_.forces.momentX, record_.forces.momentY};
    if (ring_) {
        events.ring = ring_->Advance(line_, moments);
        events.missed |= events.ring.Has(IsolatorEvent::StiffnessChanged);
    }
    for (int plane : kBothPlanes) {
        events.missed |= line_.Plane(plane).AdvanceShearSpring(moments[plane], record_.forces.axial[kEnd2]);
    }
}

// End springs alone have no partner in series with which they would have to agree on a moment.
bool Column::NeedsCorrection() const {
    return sections_ || ring_ || line_.Plane(kPlaneX).HasSeriesParts() || line_.Plane(kPlaneY).HasSeriesParts();
}

void Column::LeaveCorrection(const ColumnMatrix& stiffness) {
    const FrameForces acting = ActingForces();
    ColumnVector excess = sections_ ? sections_->Excess(acting) : ColumnVector{};
    if (sections_ && AxialSpringInSeries()) {
        const MemberSpring& spring = axial_.Spring();
        // The deformation still owed is flexibility times missing force: 0.001 times (500 - 460)
        // gives 0.04.
        excess[kAxialRow] += spring.Flexibility(StiffnessMode::Tangent) * (acting.axial.Mean() - spring.Force());
    }
    const PlaneMoments ofRing = ring_ ? ring_->Excess(line_, acting.moments) : PlaneMoments{};
    for (int plane : kBothPlanes) {
        const EndPair& moments = acting.moments[plane];
        AddInPlane(excess, plane,
                   flexural_[plane].Excess(moments) + line_.Plane(plane).ShearExcess(moments) + ofRing[plane]);
    }

    // The nodes stay where they are, so owed deformation relieves the force: a stiffness of 200
    // and an excess of 0.04 give -8.
    const ColumnVector correction = -1.0 * stiffness * excess;
    for (int plane : kBothPlanes) {
        const EndPair moments = InPlane(correction, plane);
        record_.correction.Moment(plane) = moments.Narrowed();
        record_.correction.Shear(plane) = static_cast<float>(line_.Plane(plane).Shear(moments));
    }
    // Without sections the axial spring keeps a residual of its own instead.
    if (sections_) record_.correction.axial = EndPair::Both(correction[kAxialRow]).Narrowed();
    record_.extraFlags.Set(ColumnExtraFlag::CorrectionPending);
}

// The assembler adds, so it gets only the change: an entry going from 300 to 240 contributes -60.
// An empty matrix removes the column's share altogether.
void Column::ReplaceStiffness(const ColumnMatrix& stored, const ColumnMatrix& stiffness) {
    Store(stiffness);
    context_.assembler.AddStiffness(line_.Rows(), stiffness - stored, Options());
    // The rows have marked all that bends or shortens. Arms and turned axes count as bringing in the twist as well.
    if (!record_.flags.HasAny({ColumnFlag::LocalAxes, ColumnFlag::Offsets})) return;
    const DofSet marked = record_.flags.Has(ColumnFlag::PanelZones) ? components_ : components_ & kSixDofSet;
    for (const MemberEnd& end : line_.Ends()) context_.assembler.MarkDofs(end.Node(), marked, DofFlag::Changed);
}

void Column::Fail(const ColumnMatrix& stored, const Events& events) {
    ReplaceStiffness(stored, {});
    // Torsion is not part of the stored matrix. Its spring has not advanced in this update, so its
    // present tangent is the one to take out.
    if (torsion_.IsPresent()) {
        context_.assembler.AddStiffness(line_.Twist(), -torsion_.Stiffness(StiffnessMode::Tangent), Options());
    }
    // From now on Form, Update and PatternForces return at once. No bending correction is pending
    // either, since its flag was cleared while advancing.
    record_.extraFlags.Set(ColumnExtraFlag::Failed);
    // What failed, for the damage that the results show.
    record_.extraFlags.Set(ColumnExtraFlag::SectionsFailed, events.sections.Has(SectionEvent::SingularFlexibility));
    record_.extraFlags.Set(ColumnExtraFlag::ShearFailed, events.ring.Has(IsolatorEvent::SingularStiffness));
    context_.model.header.dampingWord.Set(DampingFlag::MsDamage);
}

void Column::Report(const Events& events) const {
    const auto name = [&] { return ColumnName(context_.model, record_); };
    RunLog& log = context_.log;
    // A mere change of stiffness is routine and prints nothing.
    if (events.sections.Without(SectionEvent::Changed).Any()) {
        sections_->Report(log, events.sections, name(), record_.forces.axial[kEnd1]);
    }
    if (events.ring.Has(IsolatorEvent::SingularStiffness)) log.PrintMessage(Kv2Message::MssNotPositiveDefinite, name());
    if (events.ring.Has(IsolatorEvent::StrainBeyondLimit)) log.PrintMessage(Kv2Message::MssOverStrainLimit, name());
}

}  // namespace kovra::kv2
