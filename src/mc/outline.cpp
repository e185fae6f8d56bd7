/*
 * Measures the concrete of single areas: width, depth, area, perimeter and reach along a
 * direction. ConcreteExtent turns the direction into the area's own axes, takes the reach about
 * the area's origin and shifts it by the area's place relative to the section's centroid.
 */
#include "mc/outline.h"

#include <cmath>
#include <numbers>

#include "shared/section/area_geometry.h"

namespace kovra::mc {

namespace {

using std::numbers::pi;

ConcreteOutline Rectangle(double width, double depth) {
    return {width, depth, width * depth, 2 * (width + depth)};
}

/// Two half circles joined by a straight part; without one, a circle.
ConcreteOutline Oval(double straight, double diameter) {
    return {straight + diameter, diameter, diameter * (straight + pi / 4 * diameter), 2 * straight + pi * diameter};
}

Extent AboutOwnOrigin(const BasicArea& area, Direction direction) {
    const ConcreteOutline outline = OutlineOf(area);
    if (area.Shape() == AreaShape::Triangle) {
        // The origin is the right-angled corner, so the corners project to 0 and two products.
        // Width 300 and depth 200 along (0.6, -0.8) give 0, 180 and -160, hence -160 to 180.
        const auto [low, high] = std::minmax({0.0, direction.x * outline.width, direction.y * outline.depth});
        return {low, high};
    }
    const bool round =
        area.Shape() == AreaShape::Circle || area.Shape() == AreaShape::Oval || area.Shape() == AreaShape::Pipe;
    // In a round shape only the straight part shortens with the angle: an oval of 700 by 400 at
    // 60° reaches 400 + 0.5·300 = 550. A 300 by 500 rectangle along (0.6, 0.8) reaches 180 + 400 =
    // 580.
    const double length = round ? outline.depth + std::abs(direction.x) * (outline.width - outline.depth)
                                : std::abs(direction.x) * outline.width + std::abs(direction.y) * outline.depth;
    return {-length / 2, length / 2};
}

}  // namespace

Direction DirectionOf(MemberAxis axis, const SectionRecord& section) {
    const Direction x = section.options.Has(SectionOption::AxesExchanged) ? Direction{0, -1} : Direction{1, 0};
    return axis == MemberAxis::X ? x : x.Across();
}

Direction InAreaAxes(Direction direction, const BasicArea& area) {
    const double angle = TurnInRadians(area);
    const Direction ownX{std::cos(angle), std::sin(angle)};
    return {ownX.Along(direction.x, direction.y), ownX.Across().Along(direction.x, direction.y)};
}

bool HoldsConcrete(const BasicArea& area) {
    // A tube counts only when flagged as holding concrete, which is why OutlineOf gives pipes and
    // boxes their inner dimensions.
    return area.IsConcreteShape() ? !area.IsHollow() : area.IsTube() && area.Has(AreaFlag::Concrete);
}

ConcreteOutline OutlineOf(const BasicArea& area) {
    const double width = area.dim1;
    const double depth = area.dim2;
    switch (area.Shape()) {
        case AreaShape::Square: return Rectangle(depth, depth);
        case AreaShape::Rectangle:
        case AreaShape::Slab:
        case AreaShape::Wall: return Rectangle(width, depth);
        case AreaShape::Triangle: return {width, depth, width * depth / 2, width + depth + std::hypot(width, depth)};
        case AreaShape::Circle: return Oval(0, depth);
        case AreaShape::Oval: return Oval(width, depth);
        case AreaShape::Pipe: return Oval(0, depth - 2 * area.dim3);
        case AreaShape::Box: return Rectangle(BoxGeometry(area).innerWidth, BoxGeometry(area).innerHeight);
        // Other shapes get an empty outline and so an extent of zero length.
        default: return {};
    }
}

Extent ConcreteExtent(const BasicArea& area, const SectionRecord& section, Direction direction) {
    const double origin = direction.Along(area.x0 - section.centroidX, area.y0 - section.centroidY);
    const Extent own = AboutOwnOrigin(area, InAreaAxes(direction, area));
    return {origin + own.low, origin + own.high};
}

}  // namespace kovra::mc
