/*
 * Answers questions about names, kinds and components for the records of an `HdTable`. A search by
 * name walks the table from record to record, and the index and offset lookups build on that walk,
 * while a lookup by index goes through the table's list of offsets. The component checks test
 * whether a set of components stays within one kind of deformation.
 */
#include "shared/hysteresis/hd_lookup.h"

#include <algorithm>

#include "formats/hd/multi_spring_record.h"
#include "shared/names/hd_name_text.h"
#include "shared/text/characters.h"

namespace kovra {
namespace {

bool IsKnown(HdKind kind) {
    return kind == HdKind::MultiSpring || kind == HdKind::ShearSprings || kind == HdKind::Uniaxial;
}

}  // namespace

bool IsValidHdName(std::string_view name, std::optional<HdKind> required) {
    // `LeadingHdName` must take up the whole name, so a valid start with anything behind it fails.
    // The test for an empty name has to come before `name[0]` is read.
    if (name.size() > kMaxHdNameLength || LeadingHdName(name).size() != name.size() || name.empty()) return false;
    const auto kind = static_cast<HdKind>(name[0]);
    return IsKnown(kind) && kind == required.value_or(kind);
}

std::string_view HdModelCode(const HdRecord* hd) {
    if (!hd) return {};
    switch (hd->Kind()) {
        case HdKind::Uniaxial: return CatalogueEntry(hd->Model()).code;
        case HdKind::ShearSprings: return CatalogueEntry(hd->SpringModel()).code;
        case HdKind::MultiSpring: {
            const auto groups = MultiSpringAt(WholeRecord(*hd)).forceGroups;
            return groups.empty() ? std::string_view{} : CatalogueEntry(groups.front().model).code;
        }
    }
    return {};
}

std::int32_t HdRecordLength(const HdRecord& hd) {
    return IsKnown(hd.Kind()) ? hd.length : 0;
}

const HdRecord* HdByIndex(const HdTable& table, int index) {
    const auto offsets = table.Offsets();
    return index >= 0 && index < std::ssize(offsets) ? &table.At(offsets[index]) : nullptr;
}

const HdRecord* FindHd(const HdTable& table, std::string_view name) {
    return FindHdNameClash(table, name, nullptr);
}

const HdRecord* FindHdNameClash(const HdTable& table, std::string_view name, const HdRecord* ignored) {
    // Each record's length leads to the next, so the walk depends on lengths that match the layout
    // of the table.
    for (std::int32_t offset = kFirstHdOffset; offset < table.Length(); offset += table.At(offset).length) {
        const HdRecord& hd = table.At(offset);
        if (&hd != ignored && hd.name == name) return &hd;
    }
    return nullptr;
}

int HdIndexOf(const HdTable& table, std::string_view name) {
    const auto offsets = table.Offsets();
    // For a missing name the search looks for `kNoHd`, finds no such offset and stops at the end,
    // which gives the number of records.
    return static_cast<int>(std::ranges::find(offsets, HdOffsetOf(table, name)) - offsets.begin());
}

std::int32_t HdOffsetOf(const HdTable& table, std::string_view name) {
    const HdRecord* hd = FindHd(table, name);
    return hd ? table.OffsetOf(*hd) : kNoHd;
}

std::int32_t HdOffsetByName(const HdTable& table, std::string_view text) {
    // Without a blank, `find` returns `npos` and `substr` keeps the whole text.
    return HdOffsetOf(table, text.substr(0, text.find(' ')));
}

bool IsOneKindOfComponent(Flags<HdComponent> components) {
    using enum HdComponent;
    constexpr std::array kKinds{
        Bending, Shear, Axial, Torsion, Panel, Translation, Rotation, TranslationalDamping, RotationalDamping};
    // An empty set passes too, since taking a kind away from it leaves nothing.
    return std::ranges::any_of(kKinds, [&](HdComponent kind) { return components.Without(kind).None(); });
}

bool HdFitsComponent(const HdTable& table, std::int32_t hdOffset, Flags<HdComponent> wanted) {
    return IsOneKindOfComponent(table.At(hdOffset).Components() | wanted);
}

}  // namespace kovra
