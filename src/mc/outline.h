#pragma once

#include <algorithm>
#include <limits>

#include "formats/section_data.h"

namespace kovra::mc {

/// The cross axes of a member.
enum class MemberAxis { X, Y };

/// A unit vector in the plane of a section, or of one of its areas.
struct Direction {
    double x;
    double y;

    double Along(double pointX, double pointY) const { return x * pointX + y * pointY; }
    Direction Across() const { return {-y, x}; }
};

/// A member's axis in the coordinates of its section, which may stand in the member turned by 90 degrees.
Direction DirectionOf(MemberAxis axis, const SectionRecord& section);

/// A direction of the section in the area's own axes.
Direction InAreaAxes(Direction direction, const BasicArea& area);

/// A range of coordinates along a direction; empty until something is included.
struct Extent {
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();

    double Length() const { return std::max(high - low, 0.0); }
    void Include(Extent other) { *this = {std::min(low, other.low), std::max(high, other.high)}; }
};

/// Whether the area is a solid concrete shape or a filled tube.
bool HoldsConcrete(const BasicArea& area);

/// The measures of the concrete of an area: of a concrete shape, of a hollow, or of the filling of a tube.
struct ConcreteOutline {
    double width = 0;  ///< along the area's own x axis
    double depth = 0;
    double area = 0;
    double perimeter = 0;
};
ConcreteOutline OutlineOf(const BasicArea& area);

/// How far the concrete of an area reaches along a direction, from the section's centroid.
Extent ConcreteExtent(const BasicArea& area, const SectionRecord& section, Direction direction);

}  // namespace kovra::mc
