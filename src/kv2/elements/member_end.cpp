/*
 * Expresses the motion of a member's end in its node's freedoms, and carries end forces back to
 * the same freedoms. `AddForces` is the transpose of the two gradients, so a change of sign or
 * factor in one must be made in the other.
 */
#include "kv2/elements/member_end.h"

namespace kovra::kv2 {

Gradient MemberEnd::Translation(const Vec3& direction) const {
    // n·(φ × e) = φ·(e × n)
    Gradient gradient = Rotation(CrossProduct(offset_, direction));
    for (Dof component : kTranslations) gradient += direction[DofAxis(component)] * dofs_->Motion(*node_, component);
    return gradient;
}

Gradient MemberEnd::Rotation(const Vec3& axis) const {
    Gradient gradient;
    for (Dof component : kRotations) gradient += axis[DofAxis(component)] * dofs_->Motion(*node_, component);
    gradient += panelFactor_ * axis.x * dofs_->Motion(*node_, Dof::SY);
    gradient += panelFactor_ * axis.y * dofs_->Motion(*node_, Dof::SX);
    return gradient;
}

void MemberEnd::AddForces(NodalForces& forces, const Vec3& force, const Vec3& moment) const {
    // An arm of (0, 0, 2) under a force of (3, 0, 0) adds a moment of (0, 6, 0).
    const Vec3 nodeMoment = moment + CrossProduct(offset_, force);
    forces.AddNodeForce3(*node_, force);
    forces.AddNodeMoment3(*node_, nodeMoment);
    if (panelFactor_ == 0.0) return;
    // Mirrors `Rotation`: SY goes with the moment about X, SX with that about Y.
    forces.AddNodeLoad(*node_, Dof::SY, panelFactor_ * nodeMoment.x);
    forces.AddNodeLoad(*node_, Dof::SX, panelFactor_ * nodeMoment.y);
}

Gradient RelativeTranslation(const MemberEnds& ends, const Vec3& direction) {
    return ends[kEnd1].Translation(direction) - ends[kEnd2].Translation(direction);
}

Gradient RelativeRotation(const MemberEnds& ends, const Vec3& axis) {
    return ends[kEnd1].Rotation(axis) - ends[kEnd2].Rotation(axis);
}

}  // namespace kovra::kv2
