/*
 * Takes the head, materials and rebars out of a material table and puts them into another, keeping
 * the counts in its head in step with the fixed arrays.
 */
#include "formats/carried_materials.h"

#include <algorithm>

namespace kovra {
namespace {

template <typename Record, std::size_t Room>
std::int32_t CopyWhatFits(const std::vector<Record>& records, std::array<Record, Room>& list) {
    // Records beyond the array's room are dropped, and the count returned is of those copied.
    const std::size_t count = std::min(records.size(), Room);
    std::copy_n(records.begin(), count, list.begin());
    return static_cast<std::int32_t>(count);
}

}  // namespace

MaterialPart MaterialPart::Of(const MT_table& table) {
    return {table.head,
            {table.Materials().begin(), table.Materials().end()},
            {table.Rebars().begin(), table.Rebars().end()}};
}

void MaterialPart::CopyInto(MT_table& table) const {
    // An empty list leaves the table's own records and counts alone.
    if (!materials.empty()) {
        table.head.materialCount = CopyWhatFits(materials, table.materials);
        // Must follow the new `materialCount`, its upper limit: 12 steels with 10 materials copied
        // become 10.
        table.head.steelCount = std::clamp(head.steelCount, 0, table.head.materialCount);
    }
    if (!rebars.empty()) table.head.rebarCount = CopyWhatFits(rebars, table.rebars);
}

std::int32_t MaterialPart::Length() const {
    return static_cast<std::int32_t>(sizeof(head) + std::span(materials).size_bytes() + std::span(rebars).size_bytes());
}

}  // namespace kovra
