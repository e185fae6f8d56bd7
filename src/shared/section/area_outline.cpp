/*
 * Turns areas into polylines and circles for their faces, hoops and filling, and finds the bounds
 * that enclose a list of areas. Shapes are first laid out about their own origin, and a Placement
 * then turns and shifts them into section axes, so a point must pass through it just once.
 * ConcreteOutline and SteelOutline give an empty outline for a shape that their own switch does
 * not list. ComputeBounds mostly needs a few corner points, and calls SteelOutline only for rolled
 * channels and angles.
 */
#include "shared/section/area_outline.h"

#include <array>
#include <cmath>
#include <numbers>

namespace kovra {
namespace {

using std::numbers::pi;

constexpr double kDegree = pi / 180;

/// Turning by a multiple of 90 degrees uses exact sines, so that turned faces stay parallel to the axes.
struct Placement {
    explicit Placement(const BasicArea& area) : x0(area.x0), y0(area.y0) {
        const bool turns = area.Shape() != AreaShape::Circle && area.Shape() != AreaShape::Pipe;
        // fmod keeps the sign and brings the angle within one turn, so the cast to int below deals
        // with small numbers only.
        const double degrees = turns ? std::fmod(double{area.angle}, 360.0) : 0;
        if (degrees == 0) return;
        const double quarter = degrees / 90;
        if (quarter == std::round(quarter)) {
            // Adding 4 lifts negative quarters: -90 degrees gives -1, then q = 3, with cosine 0
            // and sine -1. An angle of 450 degrees has become 90 and gives q = 1.
            const int q = (static_cast<int>(quarter) % 4 + 4) % 4;
            cos = std::array{1, 0, -1, 0}[q];
            sin = std::array{0, 1, 0, -1}[q];
        } else {
            cos = std::cos(degrees * kDegree);
            sin = std::sin(degrees * kDegree);
        }
    }

    SectionPoint operator()(SectionPoint p) const { return {p.x * cos - p.y * sin + x0, p.x * sin + p.y * cos + y0}; }
    Polyline operator()(const Polyline& own) const {
        Polyline placed;
        placed.reserve(own.size());
        for (const SectionPoint p : own) placed.push_back((*this)(p));
        return placed;
    }
    // A circle needs only its centre moved, so the turn is left out even when the area, such as a
    // square with a circular hoop, has one.
    OutlineEllipse Circle(double radius) const { return {{x0, y0}, radius, radius}; }

    double x0, y0;
    double cos = 1;
    double sin = 0;
};

Polyline Rectangle(double b, double d) {
    return {{-b, -d}, {b, -d}, {b, d}, {-b, d}};
}
// Ends on its first point again, as the hoops' lines do; faces made by Rectangle leave the closing
// point out.
Polyline ClosedRectangle(double b, double d) {
    return {{-b, -d}, {b, -d}, {b, d}, {-b, d}, {-b, -d}};
}
Polyline Diamond(double b, double d) {
    return {{0, -d}, {b, 0}, {0, d}, {-b, 0}, {0, -d}};
}

// Mirroring in one axis reverses the direction in which the points run; mirroring in both is a
// half turn and keeps it.
Polyline Negated(const Polyline& points, bool x, bool y) {
    Polyline mirrored;
    for (const SectionPoint p : points) mirrored.push_back({x ? -p.x : p.x, y ? -p.y : p.y});
    return mirrored;
}

void Append(Polyline& points, const Polyline& more) {
    points.insert(points.end(), more.begin(), more.end());
}

/// The two ends of an oval, each a half circle of radius r round (±b, 0).
Polyline OvalPoints(double b, double r) {
    Polyline right;
    // Runs from the top (b, r) at i = 0 through (b + r, 0) at i = 8 to the bottom (b, -r). The
    // half turn below then continues from (-b, -r) up to (-b, r).
    for (int i = 0; i <= 16; ++i) right.push_back({b + r * std::sin(i * pi / 16), r * std::cos(i * pi / 16)});
    Polyline points = right;
    Append(points, Negated(right, true, true));
    return points;
}

double BarDiameter(const MT_table& table, std::uint16_t bar) {
    return bar < table.head.rebarCount ? double{table.rebars[bar].diameter} : 0;
}

}  // namespace

std::vector<SectionPoint> AreaOutline::Points() const {
    std::vector<SectionPoint> points;
    for (const Polyline& face : faces) Append(points, face);
    for (const OutlineEllipse& e : ellipses) {
        // Two opposite corners of the box round an ellipse are enough for bounds, as its radii lie
        // along the axes. Hoops and filling are not among the points.
        Append(points,
               {{e.centre.x - e.radiusX, e.centre.y + e.radiusY}, {e.centre.x + e.radiusX, e.centre.y - e.radiusY}});
    }
    return points;
}

void SectionBounds::Add(SectionPoint point) {
    minX = std::min(minX, point.x);
    maxX = std::max(maxX, point.x);
    minY = std::min(minY, point.y);
    maxY = std::max(maxY, point.y);
}

AreaOutline ConcreteOutline(const BasicArea& area, const MT_table& table, double barScalePercent, bool withHoops) {
    const Placement place(area);
    const double b = area.dim1 / 2.0;
    const double d = area.dim2 / 2.0;
    // The factor 0.005 is a half times one percent: hoop 10 and bar 25 at 100 percent give k =
    // 17.5. The hoop's line thus lies k nearer to the face than Cover(); with a cover of 50 and a
    // width of 600, h is 32.5 and hb is 267.5.
    const double k = (BarDiameter(table, area.hoopBarId) + BarDiameter(table, area.barId)) * barScalePercent * 0.005;
    const double h = area.Cover() - k;
    const double hb = b - h;
    const double hd = d - h;
    const bool hoops = withHoops && area.HasHoops();
    const bool diamond = area.Has(AreaFlag::DiamondHoop);
    const bool fourth = area.Has(AreaFlag::CircularHoop);  // the square's circle, the circle's square
    AreaOutline outline;
    switch (area.Shape()) {
        case AreaShape::Square:
            outline.faces.push_back(place(Rectangle(d, d)));
            if (!hoops) break;
            outline.hoops.push_back(place(ClosedRectangle(hd, hd)));
            if (diamond) outline.hoops.push_back(place(Diamond(hd, hd)));
            if (fourth) outline.hoopCircles.push_back(place.Circle(hd));
            break;
        case AreaShape::Rectangle:
        case AreaShape::Slab:
        case AreaShape::Wall:
            outline.faces.push_back(place(Rectangle(b, d)));
            if (!hoops) break;
            outline.hoops.push_back(place(ClosedRectangle(hb, hd)));
            if (diamond && area.Shape() == AreaShape::Rectangle) outline.hoops.push_back(place(Diamond(hb, hd)));
            break;
        case AreaShape::Triangle:
            outline.faces.push_back(place(Polyline{{0, 0}, {area.dim1, 0}, {0, area.dim2}}));
            break;
        case AreaShape::Circle:
            outline.ellipses.push_back(place.Circle(d));
            if (!hoops) break;
            // Here the flag replaces the circular hoop by a square one, whereas for a square area
            // it adds a circle to the square hoop.
            if (fourth) {
                outline.hoops.push_back(place(ClosedRectangle(hd, hd)));
            } else {
                outline.hoopCircles.push_back(place.Circle(hd));
            }
            if (diamond) outline.hoops.push_back(place(Diamond(hd, hd)));
            break;
        case AreaShape::Oval: {
            outline.faces.push_back(place(OvalPoints(b, d)));
            if (!hoops) break;
            // Only the radius shrinks, while the arcs keep their centres at -b and b, so the hoop
            // stays at distance h from the face all round. The first point is then repeated to
            // close the line.
            Polyline hoop = OvalPoints(b, hd);
            hoop.push_back(hoop.front());
            outline.hoops.push_back(place(hoop));
            break;
        }
        default: break;
    }
    return outline;
}

namespace {

/// A root fillet of radius r as five points from angle `from` to `to` round its centre; (sx, sy) turn the bottom
/// right fillet, centre - r·(sin φ, cos φ), into the others.
Polyline Fillet(SectionPoint centre, double r, double sx, double sy, bool reversed) {
    static constexpr std::array kAngles{0.0, 0.47123889803846897, 0.7853981633974483, 1.0995574287564276, pi / 2};
    Polyline points;
    for (int i = 0; i < 5; ++i) {
        // For the bottom right fillet, angle 0 gives the point on the flange, straight below the
        // centre, and pi / 2 the one on the web. Reversed walks from web to flange, which keeps an
        // outline running one way round when it reaches a fillet from the web.
        const double phi = kAngles[reversed ? 4 - i : i];
        points.push_back({centre.x - sx * r * std::sin(phi), centre.y - sy * r * std::cos(phi)});
    }
    return points;
}

struct RolledSizes {
    double B, D, tf, w, r, tt;
};

/// An angle of equal leg thickness whose outer corner is at (x, y).
Polyline Angle(const RolledSizes& s, double x, double y) {
    const double tf = s.tf;
    Polyline points{{x, y}, {x + s.B, y}, {x + s.B, y + s.tt}, {x + s.B - tf, y + tf}};
    Append(points, Fillet({x + tf + s.r, y + tf + s.r}, s.r, 1, 1, false));
    Append(points, {{x + tf, y + s.D - tf}, {x + s.tt, y + s.D}, {x, y + s.D}});
    return points;
}

/// The web's centre line on the y axis and the flanges to the right, their whole width as the analysis lays them.
Polyline RolledChannel(const RolledSizes& s) {
    const double d = s.D / 2, w = s.w, tf = s.tf, r = s.r, tt = s.tt;
    // The back lies at -w, so tips at B - w keep the whole width: B = 90 and w = 4 run from -4 to
    // 86.
    const double b = s.B - w;  // the flanges' tips
    Polyline points{{-w, -d}, {b, -d}, {b, tt - d}, {b - tf, tf - d}};
    Append(points, Fillet({w + r, tf - d + r}, r, 1, 1, false));
    Append(points, Fillet({w + r, d - tf - r}, r, 1, -1, true));
    Append(points, {{b - tf, d - tf}, {b, d - tt}, {b, d}, {-w, d}});
    return points;
}

Polyline RolledH(const RolledSizes& s, bool tapered) {
    const double b = s.B / 2, d = s.D / 2, w = s.w, tf = s.tf, r = s.r;
    // The repeated points hold places for the tapered form, which overwrites entries by their
    // index. The list has 32 points, with the fillets at 4 to 13 and 20 to 29; a point added or
    // removed here shifts the indices used below.
    Polyline points{{-b, -d}, {b, -d}, {b, -d}, {b, tf - d}};
    Append(points, Fillet({w + r, tf - d + r}, r, 1, 1, false));
    Append(points, Fillet({w + r, d - tf - r}, r, 1, -1, true));
    Append(points, {{b, d - tf}, {b, d}, {b, d}, {-b, d}, {-b, d}, {-b, d - tf}});
    Append(points, Fillet({-w - r, d - tf - r}, r, -1, -1, false));
    Append(points, Fillet({-w - r, tf - d + r}, r, -1, 1, true));
    Append(points, {{-b, tf - d}, {-b, -d}});
    if (tapered) {
        const double tt = s.tt;
        // A tapered flange is tt thick at its tip and reaches the full tf at a distance tf
        // inwards, so each of the four tips takes two entries.
        points[2] = {b, tt - d};
        points[3] = {b - tf, tf - d};
        points[14] = {b - tf, d - tf};
        points[15] = {b, d - tt};
        points[18] = {-b, d - tt};
        points[19] = {tf - b, d - tf};
        points[30] = {tf - b, tf - d};
        points[31] = {-b, tt - d};
    }
    return points;
}

std::vector<Polyline> RolledFaces(const BasicArea& area, const MT_table& table) {
    // For a rolled shape secondId is the number of its record in steelShapes, not a web's material
    // as for plates. A number beyond the table gives no faces.
    if (area.secondId >= table.head.steelShapeCount) return {};
    const SteelShapeRecord& shape = table.steelShapes[area.secondId];
    const RolledSizes s{area.dim1, area.dim2, area.dim3, area.dim4 / 2.0, shape.filletRadius, 0.3 * area.dim3};
    const double half = s.tf / 2;
    switch (shape.Kind()) {
        case SteelShapeKind::Channel: return {RolledChannel(s)};
        // Set back by half the thickness, so that the origin is where the legs' centre lines meet,
        // as for LSteel.
        case SteelShapeKind::Angle: return {Angle(s, -half, -half)};
        case SteelShapeKind::DoubleAngle: {
            // Back to back across the x axis, with the backs of the upright legs on the y axis.
            const Polyline upper = Angle(s, 0, 0);
            return {upper, Negated(upper, false, true)};
        }
        case SteelShapeKind::QuadAngle: {
            const Polyline first = Angle(s, 0, 0);
            return {first, Negated(first, false, true), Negated(first, true, false), Negated(first, true, true)};
        }
        default: return {RolledH(s, shape.Kind() == SteelShapeKind::I)};
    }
}

Polyline ISteel(const BasicArea& area) {
    const double b = area.dim1 / 2.0, d = area.dim2 / 2.0, tf = area.dim3, w = area.dim4 / 2.0;
    const double b1 = area.BottomFlangeWidth() / 2.0;
    Polyline points;
    // Without a bottom flange the web itself goes down to -d, as it goes up to d without a top
    // one. The left part of the bottom flange is added at the very end, since the outline runs
    // anticlockwise and closes there.
    if (b1 != 0) {
        Append(points, {{-b1, -d}, {b1, -d}, {b1, tf - d}, {w, tf - d}});
    } else {
        Append(points, {{-w, -d}, {w, -d}});
    }
    if (b != 0) {
        Append(points, {{w, d - tf}, {b, d - tf}, {b, d}, {-b, d}, {-b, d - tf}, {-w, d - tf}});
    } else {
        Append(points, {{w, d}, {-w, d}});
    }
    if (b1 != 0) Append(points, {{-w, tf - d}, {-b1, tf - d}});
    return points;
}

/// A box's bottom-and-right-corner quarter (points 0 to 11) and right-and-top-corner quarter (12 to 23).
std::array<Polyline, 2> RoundedBoxQuarters(double b, double d, double t, double ri) {
    // The outer arc shares its centre with the inner one, so the wall is t thick round the corner
    // too: t = 12 and ri = 18 give ro = 30.
    const double ro = ri + t;
    const SectionPoint c{b - ro, -(d - ro)};
    const SectionPoint c2{b - ro, d - ro};
    const std::array phis{pi / 8, pi / 4, 3 * pi / 8};
    Polyline first{{-(b - ro), -d}, {b - ro, -d}};
    for (double phi : phis) first.push_back({c.x + ro * std::sin(phi), c.y - ro * std::cos(phi)});
    Append(first, {{b, -(d - ro)}, {b - t, -(d - ro)}});
    for (double phi : phis) first.push_back({c.x + ri * std::cos(phi), c.y - ri * std::sin(phi)});
    Append(first, {{b - ro, -(d - t)}, {-(b - ro), -(d - t)}});
    Polyline second{{b, -(d - ro)}, {b, d - ro}};
    for (double phi : phis) second.push_back({c2.x + ro * std::cos(phi), c2.y + ro * std::sin(phi)});
    Append(second, {{b - ro, d}, {b - ro, d - t}});
    for (double phi : phis) second.push_back({c2.x + ri * std::sin(phi), c2.y + ri * std::cos(phi)});
    Append(second, {{b - t, d - ro}, {b - t, -(d - ro)}});
    return {first, second};
}

void BoxOutline(const BasicArea& area, const Placement& place, AreaOutline& outline) {
    const double b = area.dim1 / 2.0, d = area.dim2 / 2.0, tf = area.dim3, tw = area.dim4;
    const bool filled = area.Has(AreaFlag::Concrete);
    if (area.Has(AreaFlag::SquareCorners)) {
        // The flanges take the whole width and the webs stand between them, so the plates meet
        // without overlapping.
        const Polyline flange{{-b, -d}, {b, -d}, {b, tf - d}, {-b, tf - d}};
        const Polyline web{{b - tw, tf - d}, {b, tf - d}, {b, d - tf}, {b - tw, d - tf}};
        for (const Polyline& plate : {flange, web, Negated(flange, false, true), Negated(web, true, false)}) {
            outline.faces.push_back(place(plate));
        }
        if (filled)
            outline.filling.push_back(
                place(Polyline{{b - tw, tf - d}, {b - tw, d - tf}, {tw - b, d - tf}, {tw - b, tf - d}}));
        return;
    }
    // With round corners dim4 is the inner radius, which is why tw is passed as ri.
    const auto [first, second] = RoundedBoxQuarters(b, d, tf, tw);
    // A half turn of the two quarters gives the other two and closes the ring.
    for (const Polyline& quarter : {first, second, Negated(first, true, true), Negated(second, true, true)}) {
        outline.faces.push_back(place(quarter));
    }
    if (!filled) return;
    Polyline inner;
    // Points 6 to 10 are the inner arc with its ends. Mirrored in turn they give the four corners,
    // and the alternating order of the indices keeps the 20 points running anticlockwise; one
    // order for all four would make the line cross itself.
    for (int i : {10, 9, 8, 7, 6}) inner.push_back(first[i]);
    for (int i : {6, 7, 8, 9, 10}) inner.push_back({first[i].x, -first[i].y});
    for (int i : {10, 9, 8, 7, 6}) inner.push_back({-first[i].x, -first[i].y});
    for (int i : {6, 7, 8, 9, 10}) inner.push_back({-first[i].x, first[i].y});
    outline.filling.push_back(place(inner));
}

}  // namespace

AreaOutline SteelOutline(const BasicArea& area, const MT_table& table) {
    const Placement place(area);
    const double b = area.dim1 / 2.0, d = area.dim2 / 2.0, tf = area.dim3, tw = area.dim4, w = tw / 2;
    AreaOutline outline;
    switch (area.Shape()) {
        case AreaShape::Plate: outline.faces.push_back(place(Rectangle(b, tw / 2))); break;
        case AreaShape::HSteel:
            outline.faces.push_back(place(Polyline{{b, -d},
                                                   {b, d},
                                                   {b - tf, d},
                                                   {b - tf, w},
                                                   {tf - b, w},
                                                   {tf - b, d},
                                                   {-b, d},
                                                   {-b, -d},
                                                   {tf - b, -d},
                                                   {tf - b, -w},
                                                   {b - tf, -w},
                                                   {b - tf, -d}}));
            break;
        case AreaShape::ISteel: outline.faces.push_back(place(ISteel(area))); break;
        case AreaShape::LSteel: {
            const double B = area.dim1, D = area.dim2;
            outline.faces.push_back(place(Polyline{
                {-w, -tf / 2}, {B - w, -tf / 2}, {B - w, tf / 2}, {w, tf / 2}, {w, D - tf / 2}, {-w, D - tf / 2}}));
            break;
        }
        case AreaShape::Channel: {
            const double B = area.dim1;
            outline.faces.push_back(place(Polyline{{-w, -d},
                                                   {B - w, -d},
                                                   {B - w, tf - d},
                                                   {w, tf - d},
                                                   {w, d - tf},
                                                   {B - w, d - tf},
                                                   {B - w, d},
                                                   {-w, d}}));
            break;
        }
        case AreaShape::Box: BoxOutline(area, place, outline); break;
        case AreaShape::Pipe: outline.ellipses = {place.Circle(d), place.Circle(d - tf)}; break;
        case AreaShape::RolledSteel:
            for (const Polyline& face : RolledFaces(area, table)) outline.faces.push_back(place(face));
            break;
        default: break;
    }
    return outline;
}

namespace {

/// The points that bound an area before it is placed, as the drawing lays it out.
Polyline OwnBoundingPoints(const BasicArea& area) {
    const double B = area.dim1, D = area.dim2, b = B / 2, d = D / 2;
    switch (area.Shape()) {
        case AreaShape::Square: return Rectangle(d, d);
        case AreaShape::Triangle: return {{0, 0}, {B, 0}, {0, D}};
        case AreaShape::Circle:
        // Two opposite corners are enough, because Placement never turns these shapes.
        case AreaShape::Pipe: return {{d, d}, {-d, -d}};
        case AreaShape::Oval: {
            // The rectangle stops at the centres of the arcs; the two points added below are the
            // far ends of the oval.
            Polyline points = Rectangle(b, d);
            Append(points, {{b + d, 0}, {-(b + d), 0}});
            return points;
        }
        case AreaShape::ISteel: {
            const double b1 = area.BottomFlangeWidth() / 2.0;
            return {{-b1, -d}, {b1, -d}, {-b, d}, {b, d}};
        }
        case AreaShape::LSteel: {
            const double w = area.dim4 / 2.0, tf = area.dim3;
            return {{-w, -tf / 2}, {B - w, -tf / 2}, {-w, D - tf / 2}};
        }
        case AreaShape::Channel: {
            const double w = area.dim4 / 2.0;
            return {{-w, -d}, {-w, d}, {B - w, -d}, {B - w, d}};
        }
        case AreaShape::Plate: return Rectangle(b, area.dim4 / 2.0);
        case AreaShape::Rectangle:
        case AreaShape::Slab:
        case AreaShape::Wall:
        case AreaShape::RolledSteel:
        case AreaShape::HSteel:
        case AreaShape::Box: return Rectangle(b, d);
        default: return {};
    }
}

}  // namespace

SectionBounds ComputeBounds(const std::vector<BasicArea>& areas, const MT_table& table) {
    // When the list is empty or holds only bar layouts, the bounds come back as constructed.
    SectionBounds bounds;
    for (const BasicArea& area : areas) {
        if (area.IsBarLayout()) continue;
        // A shape number beyond the table skips the look-up, and the area is bounded by its dim1
        // by dim2 rectangle below.
        if (area.Shape() == AreaShape::RolledSteel && area.secondId < table.head.steelShapeCount) {
            const SteelShapeKind kind = table.steelShapes[area.secondId].Kind();
            // Channels and angles do not lie about their origin as H and I shapes do: bound what is drawn.
            if (kind == SteelShapeKind::Channel || kind == SteelShapeKind::Angle ||
                kind == SteelShapeKind::DoubleAngle || kind == SteelShapeKind::QuadAngle) {
                // SteelOutline has already placed these points, so they are added as they are;
                // placing them again would turn and shift them twice.
                for (const SectionPoint p : SteelOutline(area, table).Points()) bounds.Add(p);
                continue;
            }
        }
        const Placement place(area);
        for (const SectionPoint p : OwnBoundingPoints(area)) bounds.Add(place(p));
    }
    return bounds;
}

}  // namespace kovra
