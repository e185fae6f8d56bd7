/*
 * Reduces a steel area to flat plates along its own two axes, building rolled shapes and pipes
 * from their dimensions with a single strength and expanding other steel shapes from PlatesOf with
 * a strength for each group's material.
 */
#include "mc/shear_plates.h"

#include <cmath>
#include <numbers>

#include "shared/section/area_geometry.h"

namespace kovra::mc {

namespace {

/// The material's own shear strength, else that of von Mises.
double ShearStrength(const MaterialRecord& material) {
    const SteelParameters& steel = material.steel;
    // A shear strength of zero counts as not given: a tension strength of 345 then yields 345 /
    // 1.732 = 199.
    return steel.shearStrength > 0 ? steel.shearStrength : std::abs(steel.tension.strength) / std::numbers::sqrt3;
}

std::vector<ShearPlate> RolledPlates(const BasicArea& area, SteelShapeKind kind, double strength) {
    const auto angles = [&](int count) {
        std::vector<ShearPlate> plates(count, {true, area.dim1, area.dim3, strength});
        plates.insert(plates.end(), count, {false, area.dim2, area.dim3, strength});
        return plates;
    };
    switch (kind) {
        case SteelShapeKind::Angle: return angles(1);
        case SteelShapeKind::DoubleAngle: return angles(2);
        case SteelShapeKind::QuadAngle: return angles(4);
        default: {
            // The web is the clear height between the flanges, so the corners do not count twice:
            // dim2 = 400 and dim3 = 20 leave 360.
            const ShearPlate flange{true, area.dim1, area.dim3, strength};
            return {flange, flange, {false, area.dim2 - 2 * area.dim3, area.dim4, strength}};
        }
    }
}

}  // namespace

std::vector<ShearPlate> ShearPlatesOf(const BasicArea& area, const MT_table& table) {
    if (!area.IsSteelShape()) return {};
    const double strength = ShearStrength(table.materials.at(area.steelId));
    if (area.Shape() == AreaShape::RolledSteel) {
        return RolledPlates(area, table.steelShapes.at(area.secondId).Kind(), strength);
    }
    if (area.Shape() == AreaShape::Pipe) {
        const ShearPlate level{true, area.dim2 - area.dim3, area.dim3, strength};
        const ShearPlate upright{false, level.length, level.thickness, strength};
        // The order matters: the torsion of a tube reads the first plate as level and the last as
        // upright.
        return {level, level, upright, upright};
    }
    std::vector<ShearPlate> result;
    for (const auto& plates : PlatesOf(area)) {
        result.insert(
            result.end(), plates.centres.size(),
            {plates.alongX, plates.length, plates.thickness, ShearStrength(table.materials.at(plates.materialId))});
    }
    return result;
}

}  // namespace kovra::mc
