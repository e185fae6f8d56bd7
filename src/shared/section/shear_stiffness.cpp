/*
 * Sums the shear stiffness G·A of a section in one direction over its areas. Each area's angle is
 * first turned into two cosines against the shear; concrete then gives an effective area that is
 * multiplied by its G, while steel gives a stiffness that already contains G, since web and
 * flanges may differ in material. Holes enter with a negative sign, and bars add nothing.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "shared/section/area_geometry.h"
#include "shared/section/section_analysis.h"

namespace kovra {
namespace {

using std::numbers::pi;

// Effective shear area / area.
constexpr double kRectangleFactor = 5.0 / 6;
constexpr double kTriangleFactor = 2.0 / 3;
constexpr double kRoundFactor = 0.9;
constexpr double kPipeFactor = 0.5;
/// A wall resists shear only in directions whose cosine with its plane exceeds this.
constexpr double kLeastWallCosine = 0.9;

/// The cosines between the direction of the shear and an area's own axes.
struct Alignment {
    double x;
    double y;
};

/// G·A of a steel shape's plates by the direction they lie in: only those along the shear resist it.
struct PlateStiffness {
    double alongX = 0;
    double alongY = 0;
};

double ConcreteShearArea(const Section& section, const BasicArea& area, Alignment alignment) {
    const double B = area.dim1;
    const double D = area.dim2;
    const double sign = area.Has(AreaFlag::Concrete) ? 1 : -1;  // a concrete shape without concrete is a hole
    switch (area.Shape()) {
        case AreaShape::Square: return sign * kRectangleFactor * D * D;
        case AreaShape::Rectangle: return sign * kRectangleFactor * B * D;
        case AreaShape::Slab:
        case AreaShape::Wall: {
            const bool isFlange = area.Shape() == AreaShape::Slab && section.areas.size() > 1;
            // A slab beside other areas is a flange and adds nothing; alone it counts like a wall.
            // The cosine is a switch and not a weight: at 25° it is 0.906 and the full B·D counts,
            // at 26° it is 0.899 and nothing does. An rw of 0 stands for 1.
            if (isFlange || alignment.x <= kLeastWallCosine) return 0;
            return kRectangleFactor * B * D * (section.rw != 0 ? section.rw : 1);
        }
        case AreaShape::Triangle: return sign * kTriangleFactor * B * D / 2;
        case AreaShape::Circle: return sign * kRoundFactor * pi * D * D / 4;
        case AreaShape::Oval: return sign * kRoundFactor * D * (B + pi * D / 4);
        case AreaShape::Box:
            // The filling is weighted by the larger cosine, so it counts in full at 0° and 90° and
            // falls to 0.707 at 45°.
            return kRectangleFactor * std::max(alignment.x, alignment.y) * BoxGeometry(area).InnerArea();
        case AreaShape::Pipe: return kRoundFactor * pi * std::pow(D / 2 - area.dim3, 2);
        default: return 0;
    }
}

PlateStiffness RolledPlates(const BasicArea& area, SteelShapeKind kind, double G) {
    const double level = G * area.dim1 * area.dim3;
    const double uprightLeg = G * area.dim2 * area.dim3;
    switch (kind) {
        case SteelShapeKind::Angle: return {level, uprightLeg};
        case SteelShapeKind::DoubleAngle: return {2 * level, 2 * uprightLeg};
        case SteelShapeKind::QuadAngle: return {4 * level, 4 * uprightLeg};
        // Two flanges of dim1 by dim3 lie level, and one web of dim2 by dim4 stands upright.
        default: return {2 * level, G * area.dim2 * area.dim4};
    }
}

/// A web counts over the whole depth, but a box's plates only between one another.
PlateStiffness SteelPlateStiffness(const BasicArea& area, const MT_table& table) {
    const double G = table.materials.at(area.steelId).shearModulus;
    // secondId names the web's material only if the area has web steel; for rolled steel the same
    // field is the index of the shape.
    const double webG = area.HasWebSteel() ? table.materials.at(area.secondId).shearModulus : G;
    const double B = area.dim1;
    const double D = area.dim2;
    const double tf = area.dim3;
    const double tw = area.dim4;
    switch (area.Shape()) {
        case AreaShape::RolledSteel: return RolledPlates(area, table.steelShapes.at(area.secondId).Kind(), G);
        // This shape lies on its side compared with ISteel: its web runs along x and its two
        // flanges along y.
        case AreaShape::HSteel: return {webG * B * tw, 2 * G * D * tf};
        case AreaShape::ISteel: return {G * (B + area.BottomFlangeWidth()) * tf, webG * D * tw};
        case AreaShape::LSteel: return {G * B * tf, webG * D * tw};
        case AreaShape::Channel: return {2 * G * B * tf, webG * D * tw};
        case AreaShape::Plate: return {G * B * tw, 0};
        case AreaShape::Box: {
            const BoxGeometry box(area);
            return {2 * G * box.flangeThickness * box.innerWidth, 2 * webG * box.webThickness * box.innerHeight};
        }
        default: return {};
    }
}

double SteelShearStiffness(const BasicArea& area, const MT_table& table, Alignment alignment) {
    if (area.Shape() == AreaShape::Pipe) {
        const double thickness = area.dim3;
        // The ring's area is its mid-line circumference times its thickness: D=200 and t=10 give
        // π·10·190, about 5969, of which half is effective. The angle does not matter.
        return kPipeFactor * pi * thickness * (area.dim2 - thickness) * table.materials.at(area.steelId).shearModulus;
    }
    const PlateStiffness plates = SteelPlateStiffness(area, table);
    // The cosines weigh the plates linearly: at 30° from the shear, those along x count with 0.866
    // and those along y with 0.5.
    return kRectangleFactor * (alignment.x * plates.alongX + alignment.y * plates.alongY);
}

}  // namespace

float SectionShearStiffness(const Section& section, const MT_table& table, ShearDirection direction) {
    double sum = 0;
    for (const BasicArea& area : section.areas) {
        // From the reduced angle, so that a plate across the shear gives exactly nothing.
        const double fromX = std::abs(std::remainder(double{area.angle}, 180.0));
        // The reduced angle lies from 0 to 90, so neither cosine is negative: 270° becomes 90° and
        // 180° becomes 0°. The cosines are written as sines because the sine of 0 is exactly 0,
        // whereas the cosine of a rounded π/2 is not.
        const double fromShear = direction == ShearDirection::X ? fromX : 90 - fromX;
        const Alignment alignment{std::sin((90 - fromShear) * pi / 180), std::sin(fromShear * pi / 180)};
        // A concrete shape without concrete has to pass here too, so that its hole is subtracted
        // with the G of its own concreteId. A filled steel shape adds both here and below.
        if (area.IsConcreteShape() || area.Has(AreaFlag::Concrete)) {
            sum += table.materials.at(area.concreteId).shearModulus * ConcreteShearArea(section, area, alignment);
        }
        if (area.IsSteelShape()) sum += SteelShearStiffness(area, table, alignment);
    }
    return static_cast<float>(sum);
}

}  // namespace kovra
