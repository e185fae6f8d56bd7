/*
 * Builds the entries of the editors' drop-down lists straight from a model's records, and turns a
 * chosen hysteresis entry back into its name. Rows follow record order, so in the unfiltered lists
 * a row serves as an index. The hysteresis list skips records, so its rows are not table offsets
 * and a choice is traced back by its text through HdNameOfEntry.
 */
#include "main/model/item_lists.h"

#include <algorithm>

#include "shared/hysteresis/hd_lookup.h"
#include "shared/names/node_names.h"

namespace kovra::app {
namespace {

bool IsListed(const HdRecord& hd, std::uint32_t componentMask) {
    if (!hd.IsUserDefined()) return false;
    switch (hd.Kind()) {
        case HdKind::ShearSprings:
            return componentMask == kShearSpringHd || (componentMask == 0 && !hd.IsStrainDependent());
        case HdKind::Uniaxial:
            // Both S-type requests are refused first: a record bound to no component would
            // otherwise pass the last test for them too.
            if (componentMask == 0 || componentMask == kShearSpringHd) return false;
            if (hd.Has(HdRecordFlag::Deficient)) return false;
            return hd.hdComponent == 0 || (hd.hdComponent & componentMask) != 0;
        case HdKind::MultiSpring: break;
    }
    return false;
}

}  // namespace

ComboList FillCoordSystemCombo(const Model& model, std::int32_t selected) {
    ComboList list;
    for (const CoordSystemRecord& system : model.coordSystems) list.entries.push_back(system.name.Text());
    if (selected >= 0 && selected < std::ssize(list.entries)) list.selected = selected;
    return list;
}

ComboList FillFloorCombo(const Model& model, std::int32_t selected) {
    ComboList list;
    for (const FloorRecord& floor : model.floors) list.entries.push_back(floor.name.Text());
    list.entries.emplace_back("No select");
    if (selected >= 0 && selected < std::ssize(model.floors)) list.selected = selected;
    return list;
}

std::vector<std::string> FillNodeCombo(const Model& model) {
    std::vector<std::string> entries;
    entries.reserve(model.nodes.size());
    for (std::int32_t node = 0; node < model.header.structuralNodeCount; ++node) {
        entries.push_back(NodeName(model, node, NameStyle::Plain));
    }
    for (const NodeRecord& supernode : model.Supernodes()) entries.push_back(supernode.Name());
    return entries;
}

ComboList FillHdCombo(const Model& model, std::uint32_t componentMask, std::int32_t selectedHd, bool withNone) {
    ComboList list;
    if (withNone) list.entries.emplace_back("No selection");
    for (std::int32_t offset : model.hdTable.Offsets()) {
        const HdRecord& hd = model.hdTable.At(offset);
        if (!IsListed(hd, componentMask)) continue;
        // The size is read before the entry is appended, so it is the row this record gets: with
        // "No selection" in front, the first listed record is row 1.
        if (offset == selectedHd) list.selected = list.entries.size();
        list.entries.push_back(hd.name.Text() + ' ' + std::string(HdModelCode(&hd)));
    }
    // Compares with the one row that may stand there already. If nothing was added, that row is
    // replaced too and no row is selected.
    if (list.entries.size() == (withNone ? 1u : 0u)) return {.entries = {"Unavailable"}};
    return list;
}

std::string HdNameOfEntry(std::string_view entry) {
    if (entry == "No selection" || entry == "Unavailable") return {};
    // The model's code follows the name after one blank; a name has none.
    return std::string(entry.substr(0, std::min(entry.rfind(' '), entry.size())));
}

}  // namespace kovra::app
