/*
 * Moves points between an area's own axes and those of the section, tests whether a point is
 * inside an area, and breaks steel shapes into flat plates. TurnInRadians supplies the angle for
 * both directions, so ToAreaAxes undoes ToSectionAxes; AreaContains brings its point into the
 * area's axes first and then tests it against the unturned shape. BoxGeometry gives the inner
 * sizes of a box to the plates and to that test.
 */
#include "shared/section/area_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kovra {
namespace {

using std::numbers::pi;

SectionPoint Turned(SectionPoint point, double radians) {
    const double cos = std::cos(radians);
    const double sin = std::sin(radians);
    return {point.x * cos - point.y * sin, point.y * cos + point.x * sin};
}

std::vector<SteelPlates> ISteelPlates(const BasicArea& area) {
    const double depth = area.dim2;
    const double tf = area.dim3;
    // A flange of no width also loses its thickness, so the web grows into its place. With depth
    // 400, tf 20 and no bottom flange the web is 380 long and its centre lies at y = -10, so it
    // runs from -200 to 180.
    const double top = area.dim1 != 0 ? tf : 0;
    const double bottom = area.BottomFlangeWidth() != 0 ? tf : 0;
    std::vector<SteelPlates> plates;
    if (top != 0) plates.push_back({area.steelId, true, area.dim1, tf, {{0, (depth - tf) / 2}}});
    if (bottom != 0) plates.push_back({area.steelId, true, area.BottomFlangeWidth(), tf, {{0, -(depth - tf) / 2}}});
    plates.push_back({area.secondId, false, depth - top - bottom, area.dim4, {{0, (bottom - top) / 2}}});
    return plates;
}

std::vector<SteelPlates> BoxPlates(const BasicArea& area) {
    const BoxGeometry box(area);
    const double flangeWidth = box.roundCorners ? 2 * box.cornerCentre.x : area.dim1;
    const double x = (box.innerWidth + box.webThickness) / 2;
    const double y = (box.innerHeight + box.flangeThickness) / 2;
    return {{area.steelId, true, flangeWidth, box.flangeThickness, {{0, y}, {0, -y}}},
            {area.secondId, false, 2 * box.cornerCentre.y, box.webThickness, {{x, 0}, {-x, 0}}}};
}

}  // namespace

double TurnInRadians(const BasicArea& area) {
    const bool turns = area.Shape() != AreaShape::Circle && area.Shape() != AreaShape::Pipe && !area.IsBarLayout();
    return turns ? area.angle * pi / 180 : 0;
}

SectionPoint ToSectionAxes(const BasicArea& area, SectionPoint own) {
    const SectionPoint turned = Turned(own, TurnInRadians(area));
    return {turned.x + area.x0, turned.y + area.y0};
}

SectionPoint ToAreaAxes(const BasicArea& area, SectionPoint point) {
    // The shift is undone before the turn, the reverse of the order in ToSectionAxes. With an
    // angle of 90 degrees, x0 = 100 and y0 = 0, the own point (10, 0) lies at (100, 10) and comes
    // back to (10, 0).
    return Turned({point.x - area.x0, point.y - area.y0}, -TurnInRadians(area));
}

bool AreaContains(const BasicArea& area, SectionPoint point) {
    const SectionPoint own = ToAreaAxes(area, point);
    const double width = area.dim1;
    const double depth = area.dim2;
    const auto inRectangle = [&](double b, double d) { return std::abs(own.x) < b / 2 && std::abs(own.y) < d / 2; };
    switch (area.Shape()) {
        case AreaShape::Square: return inRectangle(depth, depth);
        case AreaShape::Rectangle:
        case AreaShape::Slab:
        case AreaShape::Wall: return inRectangle(width, depth);
        case AreaShape::Triangle: return own.x > 0 && own.y > 0 && own.x / width + own.y / depth < 1;
        case AreaShape::Circle: return std::hypot(own.x, own.y) < depth / 2;
        // dim1 is the distance between the centres of the end arcs. With dim1 400 and dim2 200,
        // the point (250, 50) is 70.7 from the nearer centre and so inside the radius of 100.
        case AreaShape::Oval: return std::hypot(std::max(std::abs(own.x) - width / 2, 0.0), own.y) < depth / 2;
        case AreaShape::Box: return inRectangle(BoxGeometry(area).innerWidth, BoxGeometry(area).innerHeight);
        case AreaShape::Pipe: return std::hypot(own.x, own.y) < depth / 2 - area.dim3;
        default: return false;
    }
}

std::vector<SteelPlates> PlatesOf(const BasicArea& area) {
    const double B = area.dim1;
    const double D = area.dim2;
    const double tf = area.dim3;
    const double tw = area.dim4;
    const std::uint16_t flange = area.steelId;
    const std::uint16_t web = area.secondId;
    switch (area.Shape()) {
        case AreaShape::HSteel:
            return {{flange, false, D, tf, {{(B - tf) / 2, 0}, {-(B - tf) / 2, 0}}},
                    {web, true, B - 2 * tf, tw, {{0, 0}}}};
        case AreaShape::ISteel: return ISteelPlates(area);
        case AreaShape::LSteel:  // the origin is where the legs' centre lines meet
            return {{flange, true, B, tf, {{(B - tw) / 2, 0}}}, {web, false, D - tf, tw, {{0, D / 2}}}};
        case AreaShape::Channel:  // the origin is the centre of the web
            return {{flange, true, B, tf, {{(B - tw) / 2, (D - tf) / 2}, {(B - tw) / 2, -(D - tf) / 2}}},
                    {web, false, D - 2 * tf, tw, {{0, 0}}}};
        case AreaShape::Plate: return {{flange, true, B, tw, {{0, 0}}}};
        case AreaShape::Box: return BoxPlates(area);
        default: return {};
    }
}

bool SteelBoxFits(bool roundCorners, float b, float d, float tf, float tw) {
    const auto thinner = [](double thickness, double size) { return thickness > 0 && thickness < size; };
    if (!roundCorners) return thinner(2.0 * tf, d) && thinner(2.0 * tw, b);
    const double t = tf, r = tw;
    // Outer arcs of radius r + t must fit twice into each side: t = 12 and r = 36 need at least
    // 96.
    return thinner(2 * t, d) && thinner(2 * t, b) && r > 0 && r <= 3.0001 * t && 2 * (r + t) <= b && 2 * (r + t) <= d;
}

// dim4 is the webs' thickness with square corners but the inner radius with round ones. Members
// are initialised in the order of their declaration, and later ones are computed from earlier
// ones, so that order must stay.
BoxGeometry::BoxGeometry(const BasicArea& box)
    : roundCorners(!box.Has(AreaFlag::SquareCorners)),
      flangeThickness(box.dim3),
      webThickness(roundCorners ? box.dim3 : box.dim4),
      innerRadius(roundCorners ? box.dim4 : 0),
      innerWidth(box.dim1 - 2 * webThickness),
      innerHeight(box.dim2 - 2 * flangeThickness),
      cornerCentre{innerWidth / 2 - innerRadius, innerHeight / 2 - innerRadius} {}

double BoxGeometry::InnerArea() const {
    // Each corner loses a square of side r less its quarter circle, and the four together (4 - pi)
    // times r squared: 343.4 for r = 20.
    return innerWidth * innerHeight - (4 - pi) * innerRadius * innerRadius;
}

double BoxGeometry::SteelArea() const {
    const double outerRadius = roundCorners ? innerRadius + flangeThickness : 0;
    const double outline = (innerWidth + 2 * webThickness) * (innerHeight + 2 * flangeThickness);
    return outline - (4 - pi) * outerRadius * outerRadius - InnerArea();
}

}  // namespace kovra
