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
    const int steel = MaterialIndex(table, CountMaterials(table, materials, 'S') > 1 ? 1 : 0, 'S');
    const int bars = table.head.rebarCount;
    if (concrete >= materials || steel >= materials || bars == 0) return std::nullopt;
    const auto bar = static_cast<std::uint16_t>(bars > 1 ? 1 : 0);
    // Rounded once from the decimal factor, so that 60 mm in metres is 0.06 as typed.
    const double fromMillimetres = ExactLengthRatio(kMillimetre, modelUnits.length);
    const auto mm = [fromMillimetres](float millimetres) { return Scaled(millimetres, fromMillimetres); };
    BasicArea area{.areaFlags = {AreaFlag::Concrete, AreaFlag::Bars, AreaFlag::Hoops},
                   .concreteId = static_cast<std::uint16_t>(concrete),
                   .steelId = static_cast<std::uint16_t>(steel),
                   .secondId = bar,
                   .barId = bar,
                   .barCount1 = 5,
                   .barCount2 = 5,
                   .hoopSteelId = static_cast<std::uint16_t>(steel),
                   .hoopSpacing = mm(200),
                   .dim1 = mm(600),
                   .dim2 = mm(800),
                   .dim3 = mm(60),
                   .dim4 = mm(60)};
    area.SetShape(AreaShape::Rectangle);
    return area;
}

}  // namespace kovra::app
