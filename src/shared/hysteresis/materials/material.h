#pragma once

#include "formats/hd/multi_spring_record.h"
#include "shared/hysteresis/rule.h"

// What the materials of a multi-spring section share. Their rules speak of force and deformation, which in stress
// form are stress and strain. Compression is the positive side.

namespace kovra {

constexpr HdPoint PointOf(SpringPoint point) {
    return {point.force, point.deformation};
}

constexpr float On(Side side, SpringSides sides) {
    return BySide(side, sides.compression, sides.tension);
}

/// The yield point, or the strength of concrete.
inline HdPoint ReferencePoint(const SpringGroup& group, Side side) {
    return PointOf(BySide(side, group.CompressionReference(), group.TensionReference()));
}

/// The slope of the group's skeleton at the origin.
float InitialModulus(const SpringGroup& group);

/// The words of every material start at 0.
inline HdInitBits InitMaterial(const SpringGroup& /*group*/, HdStateRecord& /*state*/) {
    return {};
}

}  // namespace kovra
