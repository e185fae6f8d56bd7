/*
 * Converts between the basic forces of a straight member and what its nodes and ends feel. The
 * constructor builds the kinematic rows, and the force methods only read them. Fixed-end moments
 * are first taken out of the bending moments, since only the rest belongs to the ends' motion, and
 * `FixedEndAction` puts the load's part back at each end. `AdvanceTorsion` uses the twist row both
 * to drive the spring and to assemble its change of stiffness.
 */
#include "kv2/elements/bending/frame_line.h"

#include <algorithm>

namespace kovra::kv2 {
namespace {

/// The moments less their fixed-end values.
EndPair MomentsOfMotion(int plane, const FrameForces& forces, const SpanLoads& loads) {
    // A moment of 50 with a fixed-end value of 20 leaves 30. Without loads the span has no entry
    // to index.
    return loads.bending.empty() ? forces.moments[plane] : forces.moments[plane] - SpringMoments(loads.bending[plane]);
}

}  // namespace

FrameLine::FrameLine(const MemberEnds& ends, const Vec3& axis, const BendingPlane& planeX,
                     const std::optional<BendingPlane>& planeY)
    : twist_(RelativeRotation(ends, axis)), planes_{planeX, planeY}, ends_(ends), axis_(axis) {
    ForEachPlane([&](int index, const BendingPlane& plane) {
        // Fills two rows from end 1 onwards, so the rows of a plane's two ends must stay adjacent,
        // as `Rotations` also expects.
        std::ranges::move(plane.Rotations(ends), rows_.begin() + RowOf(index, kEnd1));
    });
    rows_[kAxialRow] = RelativeTranslation(ends, axis);
}

void FrameLine::AddForces(NodalForces& nodal, const FrameForces& forces, const SpanLoads& loads) const {
    ForEachPlane([&](int index, const BendingPlane&) {
        const EndPair moments = MomentsOfMotion(index, forces, loads);
        for (int end : kBothEnds) nodal.Add(rows_[RowOf(index, end)], moments[end]);
    });
    // With axial forces of 100 at end 1 and 80 at end 2, the mean of 90 acts through the
    // shortening row. The half difference of 10 is added along the axis at both ends below, which
    // restores 100 and 80.
    nodal.Add(Shortening(), forces.axial.Mean());
    nodal.Add(twist_, forces.torsion.Mean());

    // What balances the loads on the member, and so is not in equilibrium by itself.
    const double axial = forces.axial.HalfDifference();
    const double torsion = forces.torsion.HalfDifference();
    if (loads.bending.empty() && axial == 0.0 && torsion == 0.0) return;
    for (int end : kBothEnds) {
        const EndAction fixed = FixedEndAction(end, loads);
        ends_[end].AddForces(nodal, fixed.force + axial * axis_, fixed.moment + torsion * axis_);
    }
}

EndAction FrameLine::FixedEndAction(int end, const SpanLoads& loads) const {
    EndAction action{loads.endForces[end], {}};
    if (loads.bending.empty()) return action;
    ForEachPlane(
        [&](int index, const BendingPlane& plane) { action += plane.ActionAt(end, loads.bending[index].AtNode(end)); });
    return action;
}

EndAction FrameLine::ActionAt(int end, const FrameForces& forces, const SpanLoads& loads) const {
    // Compression is positive, so the force that holds an end points into the member.
    const Vec3 inwards = end == kEnd1 ? axis_ : -axis_;
    EndAction action{forces.axial[end] * inwards, forces.torsion[end] * inwards};
    action += FixedEndAction(end, loads);
    ForEachPlane([&](int index, const BendingPlane& plane) {
        action += plane.ActionAt(end, MomentsOfMotion(index, forces, loads));
    });
    return action;
}

Vec3 FrameLine::ThroughForce(const FrameForces& forces, const SpanLoads& loads) const {
    Vec3 force = forces.axial.Mean() * axis_;
    ForEachPlane([&](int index, const BendingPlane& plane) {
        force -= plane.Shear(MomentsOfMotion(index, forces, loads)) * plane.Deflection();
    });
    return force;
}

double FrameLine::CarriedWeight(const FrameForces& forces, const SpanLoads& loads) const {
    // Equal end forces cancel at mid-span; 30 at end 1 and 10 at end 2 leave 10.
    Vec3 force = ThroughForce(forces, loads) + (loads.endForces[kEnd1] - loads.endForces[kEnd2]) / 2.0;
    if (!loads.bending.empty()) {
        ForEachPlane([&](int index, const BendingPlane& plane) {
            force -= loads.bending[index].middle.shear * plane.Deflection();
        });
    }
    // The force is the one at end 1, so its sign turns when end 1 is the upper end; compression
    // stays positive.
    return UpperEnd() == kEnd2 ? force.z : -force.z;
}

double FrameLine::PDeltaCoefficient(const FrameForces& forces, const SpanLoads& loads) const {
    return SwayStiffness(ThroughForce(forces, loads).z, Rise(ends_));
}

void AdvanceTorsion(const ElementContext& context, const FrameLine& line, const SeriesSpring& torsion,
                    const EndPair& initialTorque, double axialForce, const StiffnessOptions& options) {
    const double twist = line.Twist().Of(context.vectors.increment);
    // Added in the first iteration alone, as a repeat would load the spring again.
    const double extraTorque = context.InFirstIteration() ? initialTorque.Mean() : 0.0;
    if (const auto change = torsion.Advance(twist, extraTorque, axialForce)) {
        context.assembler.AddStiffness(line.Twist(), *change, options);
    }
}

}  // namespace kovra::kv2
