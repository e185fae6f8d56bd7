#include "formats/material_table.h"

#include <algorithm>

namespace kovra {

bool IsValidMaterialTableHead(const MaterialTableHead& head) {
    const auto fits = [](int count, int capacity) { return count >= 0 && count <= capacity; };
    return fits(head.materialCount, kMaxMaterials) && fits(head.rebarCount, kMaxRebars) &&
           fits(head.steelShapeCount, kMaxSteelShapes) && head.units.IsValid();
}

bool IsValidMaterialTable(const MT_table& table) {
    return IsValidMaterialTableHead(table.head) &&
           std::ranges::all_of(table.Materials(), IsMaterialModel, &MaterialRecord::model);
}

}  // namespace kovra
