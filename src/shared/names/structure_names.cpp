/*
 * Tests a word against the form of each kind of structure name, first as the reader takes it and
 * then, for editors, with letters and digits only.
 */
#include "shared/names/structure_names.h"

#include <algorithm>

#include "formats/structure_records.h"
#include "shared/text/characters.h"

namespace kovra {

bool IsFloorName(std::string_view word) {
    return word.size() >= 2 && word.ends_with('F') && !word.ends_with("DOF");
}

bool IsReadableName(StructureItem item, std::string_view word) {
    const std::size_t shortest = item == StructureItem::CoordSystem ? 3 : 2;
    // Done first, so that word[0] and word[1] exist for the tests below.
    if (word.size() < shortest || word.size() > kStructureNameLength) return false;
    // Floors must leave before the next test, which refuses a final F.
    if (item == StructureItem::Floor) return IsFloorName(word);
    if (word.ends_with('F')) return false;
    switch (item) {
        case StructureItem::Node: return word[0] == 'N';
        case StructureItem::Frame: return word[0] == 'X' || word[0] == 'Y';
        case StructureItem::Supernode: return word[0] == 'R' && !IsOneOf(word[1], "XYZ");
        case StructureItem::CoordSystem: return word.starts_with("LC");
        case StructureItem::Floor: break;
    }
    return false;
}

bool IsValidName(StructureItem item, std::string_view name) {
    return IsReadableName(item, name) && std::ranges::all_of(name, IsLetterOrDigit);
}

}  // namespace kovra
