/*
 * Expresses the motion of a wall's clear height as gradients on the corner nodes' displacements,
 * and returns forces to the nodes through the same gradients. Kinematics and statics thus agree by
 * virtual work: a changed sign or arm in MotionOf changes AddForces with it, but ActionAtTop
 * writes the top end out by hand and must be kept in step.
 */
#include "kv2/elements/wall/wall_line.h"

namespace kovra::kv2 {
namespace {

// Dividing by the inverse width multiplies by the width, so that must not be zero: 0.05 · 3.0 /
// 0.25 gives 0.6.
double RigidLength(const WallRecord& wall, int end) {
    return double{wall.rigidZones[end]} * wall.clearHeight / wall.inverseWidths[end];
}

}  // namespace

// MotionOf reads axes_ and rigidLengths_, so both must stay declared ahead of ends_.
WallLine::WallLine(const ElementContext& context, const WallRecord& wall, const Axes& axes)
    : axes_(axes),
      rigidLengths_(RigidLength(wall, kEnd1), RigidLength(wall, kEnd2)),
      ends_{MotionOf(context, wall, kEnd1), MotionOf(context, wall, kEnd2)} {
    // Taking off the chord's rotation removes rigid motion: a sway of 0.03 over a height of 3 is
    // 0.01, and ends that turn by 0.01 get rows of 0.
    const Gradient chord = (ends_[kEnd2].sway - ends_[kEnd1].sway) / wall.clearHeight;
    for (int end : kBothEnds) rows_[end] = ends_[end].turn - chord;
    rows_[kShortening] = ends_[kEnd1].rise - ends_[kEnd2].rise;
}

WallLine::EndMotion WallLine::MotionOf(const ElementContext& context, const WallRecord& wall, int end) const {
    const bool base = end == kEnd1;
    const MemberEnd left(context.dofs, context.Node(wall.nodes[base ? kLowerLeft : kUpperLeft]));
    const MemberEnd right(context.dofs, context.Node(wall.nodes[base ? kLowerRight : kUpperRight]));
    const auto atAxialLine = [&](const Vec3& direction) {
        const auto& [ofLeft, ofRight] = wall.cornerWeights[end];
        return ofLeft * left.Translation(direction) + ofRight * right.Translation(direction);
    };
    const Gradient turn = wall.inverseWidths[end] * RelativeTranslation({left, right}, axes_.z);
    // The clear height begins above the base bar and ends below the top bar. With a rigid length
    // of 0.6 and a turn of 0.01, the base end sways 0.006 more than its bar and the top end 0.006
    // less.
    const double arm = base ? rigidLengths_[end] : -rigidLengths_[end];
    return {.turn = turn, .sway = atAxialLine(axes_.x) + arm * turn, .rise = atAxialLine(axes_.z)};
}

void WallLine::AddForces(NodalForces& nodal, const WallForces& forces) const {
    for (int end : kBothEnds) {
        // The bars press the wall from both ends, so axial force acts upwards at the base and
        // downwards at the top; shear has the opposite signs.
        const double inwards = end == kEnd1 ? 1.0 : -1.0;
        nodal.Add(ends_[end].turn, forces.moments[end]);
        nodal.Add(ends_[end].sway, -inwards * forces.shears[end]);
        nodal.Add(ends_[end].rise, inwards * forces.axial[end]);
    }
}

EndAction WallLine::ActionAtTop(const WallForces& forces) const {
    const double shear = forces.shears[kEnd2];
    // The moment is moved from the end of the clear height to the top bar: 120 with a shear of 50
    // and a rigid length of 0.6 becomes 90.
    return {shear * axes_.x - forces.axial[kEnd2] * axes_.z,
            (forces.moments[kEnd2] - rigidLengths_[kEnd2] * shear) * CrossProduct(axes_.z, axes_.x)};
}

}  // namespace kovra::kv2
