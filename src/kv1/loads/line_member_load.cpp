/*
 * Sums the fixed-end forces of one member, load by load, and turns them into stored member forces
 * and nodal loads. A load is split into local components: a plane that bends passes its part to a
 * BendingPlane, while the other planes, the axial force and the torque share theirs between the
 * ends by the lever rule. Finish comes after the last load, because it applies releases and end
 * springs to the sums before it stores them. CarryThrough is a separate use, for a force that acts
 * on an end.
 */
#include "kv1/loads/line_member_load.h"

#include <algorithm>

namespace kovra::kv1 {
namespace {

using EndPair = std::array<double, 2>;

/// Takes the shares of a force from the first of the two values and adds them to the second.
void AddShares(const LeverSpan& span, double at, double force, EndPair& values) {
    // The clamp sends a load outside the span wholly to the nearer end. On a span from 0.5 to 5.5,
    // a force at 3 goes half to either end, and one at 0.2 goes to end 1.
    const double toEnd2 = std::clamp((at - span.start) / span.length, 0.0, 1.0);
    values[kEnd1] -= (1 - toEnd2) * force;
    values[kEnd2] += toEnd2 * force;
}

void AddShares(const LeverSpan& span, const SpanLoad& load, double factor, EndPair& values) {
    // The shares change linearly along the span but have a kink at its start and at its end. A
    // distributed load may be replaced by its resultant only between those points, hence the
    // breaks.
    const std::array breaks{span.start, span.start + span.length};
    for (const auto& [at, force] : load.AsForces(breaks)) AddShares(span, at, factor * force, values);
}

// The same amount at both ends leaves their difference, and so the balance with the load,
// unchanged.
void AddToBoth(EndPair& values, double amount) {
    for (double& value : values) value += amount;
}

void ApplyEndConditions(const SeriesComponent& component, EndPair& forces) {
    // Shifts both ends until the released one is at zero. Forces of -5 and +5 with end 1 released
    // become 0 and 10, so that end 2 takes the whole load.
    if (component.releasedEnd) return AddToBoth(forces, -forces[*component.releasedEnd]);
    if (component.stiffness == 0) return;
    // The end springs give way, and the force that goes with that over the whole chain is lost.
    double gap = 0;
    for (int end : kBothEnds) {
        if (const float spring = component.endSprings.stiffness[end]; spring != 0) gap += forces[end] / spring;
    }
    // Example: forces of 0 and 10, a spring of 100 at end 2 only, a stiffness of 50 and an end
    // flexibility of 0.01. The gap is 0.1, the chain gives 0.02 + 0.01, and both ends lose 3.33,
    // which leaves -3.33 and 6.67.
    AddToBoth(forces, -gap / (1 / component.stiffness + component.endSprings.flexibility));
}

// The values are set by position, in the order of the fields of PlaneEndLoad. End deformations
// come through here too, with 1 for the rotations and the length scale for the displacements.
PlaneEndLoad Scaled(const PlaneEndLoad& load, float toMoment, float toShear) {
    return {load.m1 * toMoment, load.q1 * toShear,  load.m2 * toMoment,
            load.q2 * toShear,  load.m0 * toMoment, load.q0 * toShear};
}

void AddPair(std::array<float, 2>& stored, const EndPair& values) {
    for (int end : kBothEnds) Accumulate(stored[end], values[end]);
}

}  // namespace

LineMemberLoad::LineMemberLoad(const LineMember& member) : member_(member) {
    for (int plane : kBothPlanes) {
        if (member.planes[plane]) planes_[plane].emplace(*member.planes[plane]);
    }
}

void LineMemberLoad::AddEntry(const LoadEntry& entry, UnitScale scale) {
    // The end values of a beam or a link are the first of those of a column.
    if (entry.type == LoadType::Force) return AddEndForces(entry.As<ColumnEndLoad>(), scale);
    if (entry.type == LoadType::Displacement) return AddEndDeformations(entry.As<ColumnEndLoad>(), scale);

    Vec3 direction = Vec3::Unit(entry.DirectionAxis());
    // The planes and the axial sums work in local axes, so a global direction is turned before the
    // load is split.
    if (entry.IsGlobalDirection()) direction = member_.axes.ToLocal(direction);
    if (entry.type != LoadType::Moment) return AddLoad(SpanLoad::OfTerm(entry, member_.length, scale), direction);
    const auto& couple = entry.As<PointLoad>();
    // The factors are widened to double before they are multiplied, so that the product is not
    // rounded to float.
    AddCouple(double{couple.start} * scale.length, double{couple.value} * scale.Moment() * direction);
}

void LineMemberLoad::AddLoad(const SpanLoad& load, const Vec3& direction) {
    for (int plane : kBothPlanes) {
        if (direction[plane] == 0) continue;
        if (planes_[plane]) {
            planes_[plane]->AddLoad(load, direction[plane]);
        } else {
            // The minus turns the signs of the axial convention into those of a BendingPlane: a
            // force of 10 at the middle gives shears of +5 and -5.
            AddShares(member_.transverseSpan, load, -direction[plane], simpleShears_[plane]);
        }
    }
    if (direction.z != 0) AddShares(member_.axialSpan, load, direction.z, axial_);
}

void LineMemberLoad::AddCouple(double at, const Vec3& couple) {
    // A couple about y turns z towards x; one about x turns it away from y.
    const EndPair inPlane{couple.y, -couple.x};
    for (int plane : kBothPlanes) {
        if (planes_[plane]) {
            planes_[plane]->AddCouple(at, inPlane[plane]);
        } else {
            // Without bending, a couple is held by two opposite forces at the ends, wherever it
            // acts. A couple of 12 on a length of 6 puts -2 into the shear at both ends.
            AddToBoth(simpleShears_[plane], -inPlane[plane] / member_.length);
        }
    }
    // A link has no torsion, so a couple about its axis is dropped.
    if (member_.kind != MemberKind::Link) AddShares(member_.axialSpan, at, couple.z, torsion_);
}

// Taken by value, since the sign of M1 may be turned.
void LineMemberLoad::AddEndForces(ColumnEndLoad forces, UnitScale scale) {
    // A beam's M1 is given as the report shows it, with the hogging moment positive.
    if (member_.kind == MemberKind::Beam) forces.xz.m1 = -forces.xz.m1;
    axial_[kEnd1] += forces.n1 * scale.force;
    axial_[kEnd2] += forces.n2 * scale.force;
    torsion_[kEnd1] += forces.mj1 * scale.Moment();
    torsion_[kEnd2] += forces.mj2 * scale.Moment();
    // End values for a plane that does not bend have no taker and are left out.
    if (planes_[kPlaneX]) planes_[kPlaneX]->AddEndForces(Scaled(forces.xz, scale.Moment(), scale.force));
    if (planes_[kPlaneY]) planes_[kPlaneY]->AddEndForces(Scaled(forces.yz, scale.Moment(), scale.force));
}

void LineMemberLoad::AddEndDeformations(const ColumnEndLoad& deformations, UnitScale scale) {
    // The deformations of the two ends act as one on the whole member. With a stiffness of 1000,
    // values of 0.002 and 0.001 give -3 at both ends, which is tension. End springs reduce this
    // later, in Finish.
    AddToBoth(axial_, -member_.axial.stiffness * (deformations.n1 + deformations.n2) * scale.length);
    AddToBoth(torsion_, -member_.torsion.stiffness * (deformations.mj1 + deformations.mj2));
    if (planes_[kPlaneX]) planes_[kPlaneX]->AddEndDeformations(Scaled(deformations.xz, 1, scale.length));
    if (planes_[kPlaneY]) planes_[kPlaneY]->AddEndDeformations(Scaled(deformations.yz, 1, scale.length));
}

// To be called once, after the last load: a second call would add the same sums to the stored
// forces and to the vector again.
void LineMemberLoad::Finish(LoadVector& vector) {
    ApplyEndConditions(member_.axial, axial_);
    ApplyEndConditions(member_.torsion, torsion_);
    for (auto& plane : planes_) {
        if (!plane) continue;
        plane->ReleasePinsAndRollers();
        plane->RelaxEndSprings();
    }
    StoreIn(vector.Members());
    const std::array<NodeForce, 2> loads = EndLoads();
    for (int end : kBothEnds) vector.AddAtMemberEnd(LoadPart::Total, member_.ends[end], loads[end]);
}

std::array<NodeForce, 2> LineMemberLoad::CarryThrough(const Vec3& force, int loadedEnd,
                                                      const MemberForceAreas& stored) {
    // A force on end 1 is turned round to count as one on end 2. A force of 10 along local z thus
    // gives -10, tension, when it acts on end 2, and +10 when it acts on end 1.
    const Vec3 atEnd2 = member_.axes.ToLocal(loadedEnd == kEnd2 ? force : -force);
    AddToBoth(axial_, -atEnd2.z);
    for (int plane : kBothPlanes) {
        if (!planes_[plane]) continue;
        planes_[plane]->AddThroughShear(atEnd2[plane], loadedEnd);
        planes_[plane]->ReleasePinsAndRollers();
    }
    // Stores whatever the sums hold, so the object should be a fresh one; loads added before would
    // be stored along with the carried force.
    StoreIn(stored);
    return EndLoads();
}

void LineMemberLoad::StoreIn(const MemberForceAreas& stored) const {
    if (member_.kind == MemberKind::Beam) {
        BeamForceRecord& beam = stored.beams[member_.index];
        AddPair(beam.initialAxial, axial_);
        AddPair(beam.initialTorsion, torsion_);
        // Relies on Describe, which fills plane x of a beam, and both planes of a column below.
        planes_[kPlaneX]->AddTo(beam.initialBending);
        AddTransverseReactions(beam.initialNodeForce);
    } else if (member_.kind == MemberKind::Column) {
        ColumnForceRecord& column = stored.columns[member_.index];
        AddPair(column.initialAxial, axial_);
        AddPair(column.initialTorsion, torsion_);
        for (int plane : kBothPlanes) planes_[plane]->AddTo(column.initialBending[plane]);
    } else {
        AddPair(stored.links[member_.index].axial, axial_);
        AddTransverseReactions(stored.links[member_.index].nodeForce);
    }
}

void LineMemberLoad::AddTransverseReactions(std::array<Float3, 2>& stored) const {
    for (int end : kBothEnds) {
        const Vec3 shear = member_.axes.ToGlobal({simpleShears_[kPlaneX][end], simpleShears_[kPlaneY][end], 0});
        // The shears at the two ends count in opposite senses. For +5 and -5 from a force of 10,
        // both ends get -5, which together hold the load.
        stored[end] = Narrow(Vec3(stored[end]) + (end == kEnd1 ? -shear : shear));
    }
}

std::array<NodeForce, 2> LineMemberLoad::EndLoads() const {
    std::array<NodeForce, 2> loads;
    for (int end : kBothEnds) {
        const auto shear = [&](int plane) {
            return planes_[plane] ? planes_[plane]->EndShear(end) : simpleShears_[plane][end];
        };
        const auto moment = [&](int plane) { return planes_[plane] ? planes_[plane]->EndMoment(end) : 0.0; };
        // Turns the member forces into loads on the nodes. Shears of +5 and -5 become +5 at both
        // ends, and axial forces of -5 and +5 likewise, so the sum is the load itself.
        const double sign = end == kEnd1 ? 1 : -1;
        loads[end] = {member_.axes.ToGlobal(sign * Vec3(shear(kPlaneX), shear(kPlaneY), -axial_[end])),
                      member_.axes.ToGlobal({moment(kPlaneY), -moment(kPlaneX), -sign * torsion_[end]})};
    }
    return loads;
}

}  // namespace kovra::kv1
