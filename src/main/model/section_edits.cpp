/*
 * Builds starting values for section data: a head whose stress factor follows from its units, and
 * a first area with materials picked from the table. Sizes are written in millimetres and scaled
 * to the model's length unit; material and bar ids are indices into that table.
 */
#include "main/model/section_edits.h"

#include "shared/section/material_lookup.h"
#include "shared/units/exact_scale.h"
#include "shared/units/material_constants.h"

namespace kovra::app {

SectionDataHead DefaultSectionHead(UnitPair units) {
    return {.units = units, .stressFactor = StressFactor(units)};
}

std::optional<BasicArea> DefaultArea(const MT_table& table, UnitPair modelUnits) {
    const int materials = table.head.materialCount;
    const int concrete = MaterialIndex(table, 0, 'C');
    // The ordinal counts from 0, so 1 asks for the second steel: three steels give 1, a single one
    // gives 0.
    const int steel = MaterialIndex(table, CountMaterials(table, materials, 'S') > 1 ? 1 : 0, 'S');
    const int bars = table.head.rebarCount;
    // An index at or past the material count means that the table has no such material.
    const bool hasConcrete = concrete < materials;
    const bool hasSteel = steel < materials;
    if (!hasConcrete && !hasSteel) return std::nullopt;
    // Rounded once from the decimal factor, so that 60 mm in metres is 0.06 as typed.
    const double fromMillimetres = ExactLengthRatio(kMillimetre, modelUnits.length);
    const auto mm = [fromMillimetres](float millimetres) { return Scaled(millimetres, fromMillimetres); };
    BasicArea area{.dim1 = mm(600), .dim2 = mm(800)};
    if (!hasConcrete) {
        // A table of steels alone: a box of the same outline.
        area.areaFlags = AreaFlag::SquareCorners;
        area.steelId = static_cast<std::uint16_t>(steel);
        area.dim3 = area.dim4 = mm(60);
        area.SetShape(AreaShape::Box);
        return area;
    }
    area.areaFlags = AreaFlag::Concrete;
    area.concreteId = static_cast<std::uint16_t>(concrete);
    // Hoops depend on a bar as well: with a rebarCount of 0, index 0 would name no entry.
    if (hasSteel && bars > 0) {
        const auto bar = static_cast<std::uint16_t>(bars > 1 ? 1 : 0);
        area.areaFlags.Set(AreaFlag::Bars);
        area.areaFlags.Set(AreaFlag::Hoops);
        area.steelId = area.hoopSteelId = static_cast<std::uint16_t>(steel);
        area.secondId = area.barId = bar;
        area.barCount1 = area.barCount2 = 5;
        area.hoopSpacing = mm(200);
        area.dim3 = area.dim4 = mm(60);
    }
    area.SetShape(AreaShape::Rectangle);
    return area;
}

}  // namespace kovra::app
