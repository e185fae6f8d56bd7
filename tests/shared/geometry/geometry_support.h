#pragma once

#include <gmock/gmock.h>

#include <initializer_list>
#include <ostream>

#include "formats/model.h"
#include "shared/geometry/vec3.h"

namespace kovra {

inline void PrintTo(const Vec3& vector, std::ostream* out) {
    *out << '(' << vector.x << ", " << vector.y << ", " << vector.z << ')';
}

/// Matches a `Vec3` or three stored floats.
MATCHER_P3(IsVec, x, y, z, "") {
    return Length(Vec3(arg) - Vec3(x, y, z)) < 1e-5;
}

/// A model in metres with structural nodes at these points.
inline Model ModelWithNodes(std::initializer_list<Float3> points) {
    Model model;
    for (const Float3& point : points) model.nodes.push_back({.position = point});
    model.header.structuralNodeCount = static_cast<std::int32_t>(points.size());
    return model;
}

inline void CoupleTo(NodeRecord& node, std::int32_t supernode, DofSet dofs = kFloorPlaneSet) {
    node.supernode = supernode;
    node.dofWord.SetKind(DofKind::SuperCoupled, dofs);
}

}  // namespace kovra
