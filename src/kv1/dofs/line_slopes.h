#pragma once

#include "kv1/dofs/coupling.h"
#include "shared/geometry/vec3.h"

// A rigid body that turns by RX and RY rises by RX·dy − RY·dx over a distance (dx, dy) in plan.
namespace kovra::kv1 {

/// The rotation that tilts a line along X (axis 0) or along Y (axis 1).
constexpr Dof TiltOfAxis(int axis) {
    return axis == 0 ? Dof::RY : Dof::RX;
}

/// The rotation `TiltOfAxis(axis)` of `node` on a rigid line from `first` to `last`, whose extent in plan is `span`.
/// That of a line off the axis takes in the node's other rotation.
inline Terms LineTilt(int node, int first, int last, const Vec3& span, int axis) {
    const double perRise = (axis == 0 ? -1 : 1) / span[axis];
    Terms terms{{first, Dof::TZ, -perRise}, {last, Dof::TZ, perRise}};
    const int across = 1 - axis;
    if (span[across] != 0) terms.push_back({node, TiltOfAxis(across), span[across] / span[axis]});
    return terms;
}

/// A component of `node` that varies linearly with the coordinate `axis` through the nodes `a` and `b`.
inline Terms LinearBetween(const Model& model, int node, Dof dof, int a, int b, int axis) {
    const auto coordinate = [&](int index) { return double{model.nodes[index].position[axis]}; };
    const double share = (coordinate(node) - coordinate(a)) / (coordinate(b) - coordinate(a));
    return {{a, dof, 1 - share}, {b, dof, share}};
}

}  // namespace kovra::kv1
