/*
 * Breaks a basic area into rectangles, triangles, rings, rolled shapes and bars, whose areas and
 * second moments have closed forms. Concrete and steel are first built in the area's own axes,
 * with second moments about each piece's centroid, and then turned and moved into section axes;
 * bars are added last, at the positions the bar layout gives. Pieces may overlap: the concrete of
 * a Square stays the full D by D, with nothing taken out for its bars.
 */
#include "shared/section/section_pieces.h"

#include <cmath>
#include <numbers>

#include "shared/section/bar_layout.h"

namespace kovra {
namespace {

using std::numbers::pi;
using Pieces = std::vector<SectionPiece>;

SectionPiece Rectangle(double width, double height, SectionPoint centre = {}) {
    const double area = width * height;
    return {.area = area, .centre = centre, .Ix = area * height * height / 12, .Iy = area * width * width / 12};
}

/// The right angle is at the origin, the legs lie along +x and +y.
SectionPiece Triangle(double width, double height) {
    // The product of inertia is negative because the area lies along the falling hypotenuse: away
    // from the centroid, a large x goes with a small y.
    const double area = width * height / 2;
    return {.area = area,
            .centre = {width / 3, height / 3},
            .Ix = area * height * height / 18,
            .Iy = area * width * width / 18,
            .Ixy = -area * width * height / 36};
}

/// A ring or a disc whose four quarters are moved apart, their arcs' centres to (±shift.x, ±shift.y): the ends of
/// an oval, the corners of a box. With c the distance of a quarter's centroid from either of its edges,
/// I / A = (R² + r²) / 4 + shift·(shift + 2c).
SectionPiece Ring(double inner, double outer, SectionPoint shift = {}) {
    // A box without an inner radius asks for a disc of radius 0, which would divide 0 by 0 below;
    // it gets a piece of zero area instead.
    if (outer <= inner) return {};
    const double area = pi * (outer * outer - inner * inner);
    const double own = (outer * outer + inner * inner) / 4;
    const double c = 4 / (3 * pi) * (inner + outer * outer / (outer + inner));
    return {.area = area,
            .centre = {},
            .Ix = area * (own + shift.y * (shift.y + 2 * c)),
            .Iy = area * (own + shift.x * (shift.x + 2 * c))};
}

Pieces BoxFilling(const BoxGeometry& box) {
    const double r = box.innerRadius;
    const auto [x, y] = box.cornerCentre;
    // A middle block of full inner height, a strip of width r on either side between the corners,
    // and four quarter discs fill the inside without overlap. The widths add up to 2x + 2r.
    return {Rectangle(2 * x, box.innerHeight), Rectangle(r, 2 * y, {x + r / 2, 0}),
            Rectangle(r, 2 * y, {-x - r / 2, 0}), Ring(0, r, box.cornerCentre)};
}

Pieces ConcreteOutline(const BasicArea& area) {
    const double B = area.dim1;
    const double D = area.dim2;
    switch (area.Shape()) {
        case AreaShape::Square: return {Rectangle(D, D)};
        case AreaShape::Rectangle:
        case AreaShape::Slab:
        case AreaShape::Wall: return {Rectangle(B, D)};
        case AreaShape::Triangle: return {Triangle(B, D)};
        case AreaShape::Circle: return {Ring(0, D / 2)};
        // B is the straight part between the arcs' centres, so the whole oval is B + D wide: B=600
        // and D=400 give 1000.
        case AreaShape::Oval: return {Rectangle(B, D), Ring(0, D / 2, {B / 2, 0})};
        case AreaShape::Box: return BoxFilling(BoxGeometry(area));
        case AreaShape::Pipe: return {Ring(0, D / 2 - area.dim3)};
        default: return {};
    }
}

Pieces ConcretePieces(const BasicArea& area) {
    // Slabs and walls count as solid even without the concrete flag. Another concrete shape
    // without it is a hollow, and a steel shape without it has no concrete pieces.
    const bool solid = area.Has(AreaFlag::Concrete) || area.IsSlabOrWall();
    if (!solid && !area.IsConcreteShape()) return {};
    Pieces pieces = ConcreteOutline(area);
    for (SectionPiece& piece : pieces) {
        piece.materialId = area.concreteId;
        if (solid) continue;
        // The centre keeps its sign: summing area times centre then takes the hollow's share away
        // at the right place.
        for (double* value : {&piece.area, &piece.Ix, &piece.Iy, &piece.Ixy}) *value = -*value;
    }
    return pieces;
}

SectionPiece RolledPiece(const BasicArea& area, const SteelShapeRecord& shape) {
    const SteelShapeKind kind = shape.Kind();
    // For these kinds the table's centroidX is used; the others are centred across their width.
    // The vertical offset is taken for all kinds.
    const bool offCentre =
        kind == SteelShapeKind::Channel || kind == SteelShapeKind::DoubleAngle || kind == SteelShapeKind::Angle;
    return {.area = area.RolledArea(),
            .centre = {offCentre ? shape.centroidX : 0, shape.CentroidY()},
            .Ix = shape.Ix,
            .Iy = shape.Iy};
}

Pieces SteelPieces(const BasicArea& area, const MT_table& table) {
    Pieces pieces;
    const auto add = [&](SectionPiece piece, std::uint16_t materialId) {
        piece.kind = PieceKind::Steel;
        piece.materialId = materialId;
        pieces.push_back(piece);
    };
    // Flat plates come first; the curved parts, which are no rectangles, are added below as rings.
    for (const SteelPlates& plates : PlatesOf(area)) {
        for (SectionPoint centre : plates.centres) {
            add(Rectangle(plates.Width(), plates.Height(), centre), plates.materialId);
        }
    }
    if (area.Shape() == AreaShape::RolledSteel) {
        add(RolledPiece(area, table.steelShapes.at(area.secondId)), area.steelId);
    } else if (area.Shape() == AreaShape::Pipe) {
        add(Ring(area.dim2 / 2.0 - area.dim3, area.dim2 / 2.0), area.steelId);
    } else if (const BoxGeometry box(area); area.Shape() == AreaShape::Box && box.roundCorners) {
        // The four quarters of this ring are the box's corners. An inner radius of 30 with flanges
        // of 20 gives a ring from 30 to 50 about the corner centres.
        add(Ring(box.innerRadius, box.innerRadius + box.flangeThickness, box.cornerCentre), area.steelId);
    }
    return pieces;
}

/// Mohr's circle for a piece that is turned counter-clockwise with its area.
SectionPiece InSectionAxes(const BasicArea& area, SectionPiece piece) {
    const double cos = std::cos(2 * TurnInRadians(area));
    const double sin = std::sin(2 * TurnInRadians(area));
    const double mean = (piece.Ix + piece.Iy) / 2;
    const double halfDifference = (piece.Ix - piece.Iy) / 2;
    // Has to be worked out before Ixy is overwritten. At a quarter turn cos is -1 and sin is 0, so
    // Ix and Iy change places and Ixy changes its sign.
    const double turned = cos * halfDifference + sin * piece.Ixy;
    piece.Ixy = cos * piece.Ixy - sin * halfDifference;
    piece.Ix = mean + turned;
    piece.Iy = mean - turned;
    piece.centre = ToSectionAxes(area, piece.centre);
    return piece;
}

}  // namespace

std::vector<SectionPiece> PiecesOf(const BasicArea& area, const MT_table& table) {
    Pieces pieces;
    for (const SectionPiece& piece : ConcretePieces(area)) pieces.push_back(InSectionAxes(area, piece));
    for (const SectionPiece& piece : SteelPieces(area, table)) pieces.push_back(InSectionAxes(area, piece));
    for (const BarGroup& group : LayOutBars(area)) {
        const double barArea = table.rebars.at(group.barId).area;
        // A bar is a point: its own second moments stay 0, and it acts through its area and
        // position alone. The position is not turned here, unlike the pieces above.
        for (SectionPoint position : group.positions)
            pieces.push_back({PieceKind::Bar, area.steelId, barArea, position});
    }
    return pieces;
}

}  // namespace kovra
