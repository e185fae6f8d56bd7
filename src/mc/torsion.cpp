#include "mc/torsion.h"

#include <cmath>
#include <numbers>

#include "mc/shear_plates.h"

namespace kovra::mc {

namespace {

/// The secant stiffness at the strength, over GJ.
constexpr double kCrackedSecantRatio = 0.15;
constexpr double kSteelSecantRatio = 1.0 / 3;
constexpr double kSteelFirstYield = 2.0 / 3;

double YieldStress(const MaterialRecord& steel) {
    return std::abs(steel.steel.tension.strength);
}

/// Tcr = ft A² / p, reduced for a hollow by its share of the area.
double CrackingTorque(const SectionInputs& inputs, const BasicArea& area, double solidShare) {
    const ConcreteOutline outline = OutlineOf(area);
    const double strength = TensileStrength(inputs.table.materials.at(area.concreteId), inputs.toNewtonMillimetre);
    return solidShare * strength * outline.area * outline.area / outline.perimeter;
}

/// T = 2 A0 sqrt(At fyt / s · Al fy / ph) with A0 = 0.85 Aoh, where the hoop encloses Aoh and has the length ph.
double TrussTorque(const SectionInputs& inputs, const BasicArea& area, double barArea) {
    if (!area.HasHoops() || !(area.hoopSpacing > 0) || area.Cover() == 0) return 0;
    BasicArea core = area;
    core.dim2 -= 2 * area.Cover();
    if (area.Shape() != AreaShape::Oval) core.dim1 -= 2 * area.Cover();
    const ConcreteOutline hoop = OutlineOf(core);
    const MT_table& table = inputs.table;
    const double hoopFlow =
        table.rebars.at(area.hoopBarId).area * YieldStress(table.materials.at(area.hoopSteelId)) / area.hoopSpacing;
    const double barFlow = barArea * YieldStress(table.materials.at(area.steelId)) / hoop.perimeter;
    return 2 * 0.85 * hoop.area * std::sqrt(hoopFlow * barFlow);
}

/// A tube carries 2 A0 t fs, with the area A0 inside its mid-line; each plate of an open shape t² (b - t/3) / 2 fs.
double PlasticTorque(const BasicArea& area, const MT_table& table) {
    const std::vector<ShearPlate> plates = ShearPlatesOf(area, table);
    if (area.IsTube()) {
        const ShearPlate& level = plates.front();
        const ShearPlate& upright = plates.back();
        const double height = area.dim2 - level.thickness;
        const double enclosed =
            height * (area.Shape() == AreaShape::Pipe ? std::numbers::pi / 4 * height : area.dim1 - upright.thickness);
        return 2 * enclosed *
               std::min(level.thickness * level.shearStrength, upright.thickness * upright.shearStrength);
    }
    double torque = 0;
    for (const ShearPlate& plate : plates) {
        const double length = std::max(plate.length - plate.thickness / 3, 0.0);
        torque += plate.thickness * plate.thickness * length / 2 * plate.shearStrength;
    }
    return torque;
}

}  // namespace

Backbone AnalyseTorsion(const SectionInputs& inputs) {
    const Section& section = inputs.section;
    double outlineArea = 0;
    double hollowArea = 0;
    for (const BasicArea& area : section.areas) {
        if (HoldsConcrete(area)) outlineArea += OutlineOf(area).area;
        if (area.IsHollow()) hollowArea += OutlineOf(area).area;
    }

    double crack = 0;
    double strength = 0;
    for (const BasicArea& area : section.areas) {
        strength += PlasticTorque(area, inputs.table);
        if (!HoldsConcrete(area)) continue;
        const double cracking = CrackingTorque(inputs, area, 1 - hollowArea / outlineArea);
        const double barArea = section.rebarArea * OutlineOf(area).area / outlineArea;
        crack += cracking;
        strength += std::max(cracking, TrussTorque(inputs, area, barArea));
    }
    if (outlineArea == 0) return {kSteelFirstYield * strength, {strength, strength / (kSteelSecantRatio * section.GJ)}};
    return {crack, {strength, strength / (kCrackedSecantRatio * section.GJ)}};
}

}  // namespace kovra::mc
