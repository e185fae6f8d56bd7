#include <numbers>

#include "shared/section/fibre_mesher.h"

namespace kovra {
namespace {

constexpr int kLeastPlateFibres = 4;
constexpr int kLeastPipeFibres = 8;
constexpr int kBoxCornerFibres = 8;
/// A fillet's fibre lies this share of its radius from the two faces that it joins.
constexpr double kFilletOffset = 0.1875;

/// One row of fibres along each plate.
FibrePatch Strips(const FibreMesher& mesher, const SteelPlates& plates) {
    const int count = mesher.SteelCount(plates.length * plates.thickness, kLeastPlateFibres);
    return mesher.Grid(plates.Width(), plates.Height(), plates.alongX ? count : 1, plates.alongX ? 1 : count)
        .PlacedAt(plates.centres);
}

/// The point, its mirror below the x axis, and the mirrors of both across the y axis: the first 1, 2 or 4.
std::vector<SectionPoint> Mirrored(SectionPoint point, std::size_t count) {
    std::vector<SectionPoint> points{point, {point.x, -point.y}, {-point.x, point.y}, {-point.x, -point.y}};
    points.resize(count);
    return points;
}

/// A rolled shape as flat plates, with one fibre in each root fillet.
struct RolledParts {
    SteelPlates upright;
    std::vector<SectionPoint> fillets;
    SteelPlates level;
};

RolledParts FlangedParts(const BasicArea& area, const SteelShapeRecord& shape) {
    const double B = area.dim1;
    const double H = area.dim2;
    const double tf = area.dim3;
    const double tw = area.dim4;
    const double offset = kFilletOffset * shape.filletRadius;
    const bool channel = shape.Kind() == SteelShapeKind::Channel;
    return {{area.steelId, false, H - 2 * tf, tw, {{0, 0}}},
            Mirrored({tw / 2 + offset, H / 2 - tf - offset}, channel ? 2 : 4),
            {area.steelId, true, B, tf, Mirrored({channel ? (B - tw) / 2 : 0, (H - tf) / 2}, 2)}};
}

/// A single angle has its origin where the legs' centre lines meet, the others at the back of their legs.
RolledParts AngleParts(const BasicArea& area, const SteelShapeRecord& shape) {
    const double B = area.dim1;
    const double H = area.dim2;
    const double t = area.dim3;
    const double e = kFilletOffset * shape.filletRadius + t / 2;
    const SteelShapeKind kind = shape.Kind();
    if (kind == SteelShapeKind::Angle) {
        return {
            {area.steelId, false, H - t, t, {{0, H / 2}}}, {{e, e}}, {area.steelId, true, B, t, {{(B - t) / 2, 0}}}};
    }
    const std::size_t angles = kind == SteelShapeKind::QuadAngle ? 4 : kind == SteelShapeKind::DoubleAngle ? 2 : 1;
    return {{area.steelId, false, H - t, t, Mirrored({t / 2, H / 2}, angles)},
            Mirrored({e, (H - t) / 2 - e}, angles),
            {area.steelId, true, B, t, Mirrored({B / 2, t / 2}, angles)}};
}

std::vector<FibrePatch> RolledPatches(const FibreMesher& mesher, const BasicArea& area, const SteelShapeRecord& shape) {
    const SteelShapeKind kind = shape.Kind();
    const bool flanged = kind == SteelShapeKind::Channel || kind == SteelShapeKind::H || kind == SteelShapeKind::I;
    const RolledParts parts = flanged ? FlangedParts(area, shape) : AngleParts(area, shape);
    const FibrePatch fillet{area.FilletArea(), {SectionPoint{}}};
    return {Strips(mesher, parts.upright), fillet.PlacedAt(parts.fillets), Strips(mesher, parts.level)};
}

}  // namespace

void MeshSteel(FibreMesher& mesher, const BasicArea& area, std::size_t areaIndex, const MT_table& table) {
    const auto add = [&](const FibrePatch& patch) { mesher.Add(areaIndex, FibreKind::Steel, area.steelId, patch); };
    for (const SteelPlates& plates : PlatesOf(area)) {
        mesher.Add(areaIndex, FibreKind::Steel, plates.materialId, Strips(mesher, plates));
    }
    if (area.Shape() == AreaShape::RolledSteel) {
        for (const FibrePatch& patch : RolledPatches(mesher, area, table.steelShapes.at(area.secondId))) add(patch);
    } else if (area.Shape() == AreaShape::Pipe) {
        const double D = area.dim2;
        const double t = area.dim3;
        add(mesher.Annulus(D - 2 * t, D, mesher.SteelCount(std::numbers::pi * t * (D - t), kLeastPipeFibres)));
    } else if (const BoxGeometry box(area); area.Shape() == AreaShape::Box && box.roundCorners) {
        const double inner = 2 * box.innerRadius;
        add(mesher.Annulus(inner, inner + 2 * box.flangeThickness, kBoxCornerFibres).PulledApart(box.cornerCentre));
    }
}

}  // namespace kovra
