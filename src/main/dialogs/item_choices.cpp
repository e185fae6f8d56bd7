/*
 * Builds the lists from which the user picks an item of the model or of the material table. For
 * loads, `LoadTargets` offers the kinds of target with a letter each, and that letter selects the
 * list in `ListLoadTargetItems`. Other picks go through `ListItemChoices`, which hands the query
 * to the lister of its kind and then marks the current item. Each choice carries a text to show, a
 * name and an index; the index is the record's place in its table, not the row of the list, so
 * filtered lists have gaps in it. The lists are built anew on each call and do not follow later
 * changes of the model.
 */
#include "main/dialogs/item_choices.h"

#include <fmt/format.h>

#include "shared/hysteresis/hd_lookup.h"
#include "shared/names/member_names.h"
#include "shared/names/node_names.h"
#include "shared/text/number_text.h"

namespace kovra::app {
namespace {

/// With frames, a node on the grid is named by its place, as the editors take it.
std::string NodePickName(const Model& model, std::int32_t index) {
    // The index is not checked here; it must be one of an existing node.
    const NodeRecord& node = model.nodes[static_cast<std::size_t>(index)];
    // Without frames there is no grid place to name, and a node's own name goes before its place.
    if (model.frames.empty() || node.HasOwnName()) return NodeName(model, index);
    const auto frameName = [&](std::int32_t frame) {
        return model.frames.at(static_cast<std::size_t>(frame)).name.Text();
    };
    // A floor number past the last floor gives an empty name, so the result then ends in the space
    // after the second frame.
    const std::string floor =
        node.floor < std::ssize(model.floors) ? model.floors[static_cast<std::size_t>(node.floor)].name.Text() : "";
    return fmt::format("{} {} {}", frameName(node.xFrame), frameName(node.yFrame), floor);
}

void ListNodes(const Model& model, const ItemQuery& query, ItemChoices& choices) {
    choices.caption = "Select Node";
    // Supernodes stand behind the structural nodes in the same array, so this bound keeps them out
    // of the list.
    for (std::int32_t index = 0; index < model.header.structuralNodeCount; ++index) {
        const NodeRecord& node = model.nodes[static_cast<std::size_t>(index)];
        if (index == query.excludedNode) continue;
        // One shared bit is enough: a filter of binary 011 takes a node whose word is 010 and
        // skips one with 100. A filter of 0 takes all nodes.
        if (query.filter != 0 && (node.dofWord.ToWord() & query.filter) == 0) continue;
        choices.items.push_back({NodeName(model, index, NameStyle::Located), NodePickName(model, index), index});
    }
}

void ListMaterials(const MT_table& table, char letter, ItemChoices& choices) {
    choices.caption = letter == kConcreteLetter ? "Concrete material" : "Steel material";
    const auto materials = table.Materials();
    // The index runs over both kinds of material. With concrete at 0 and 2 and steel at 1, the
    // steel list holds one item with index 1.
    for (std::int32_t index = 0; index < std::ssize(materials); ++index) {
        const MaterialRecord& material = materials[static_cast<std::size_t>(index)];
        if (material.KindLetter() != letter) continue;
        choices.items.push_back({fmt::format("{} {}", material.name.View(), CatalogueEntry(material.model).code),
                                 material.name.Text(), index});
    }
}

/// The user's records, not those built from sections: those have a letter in second place.
bool IsListedHd(const HdRecord& hd) {
    // The size test protects the access to the second character and leaves out shorter names.
    // Letters sort behind '9', so "U1" is listed and "UA" is not.
    return hd.name.View().size() > 1 && hd.name.View()[1] <= '9';
}

bool IsWantedHd(const HdRecord& hd, const ItemQuery& query) {
    // The filter first decides between the two families: 0 and `kShearSpringFilter` ask for shear
    // springs, any other value for uniaxial records. With 0, strain-dependent springs are left
    // out.
    const bool wantsSprings = query.filter == 0 || query.filter == kShearSpringFilter;
    if (hd.Kind() == HdKind::ShearSprings) {
        return query.filter == kShearSpringFilter ||
               (query.filter == 0 && !hd.hdFlags.Has(HdRecordFlag::StrainDependent));
    }
    // A uniaxial record needs a filter that does not ask for springs, even in a query for a
    // section.
    if (hd.Kind() != HdKind::Uniaxial || wantsSprings) return false;
    if (query.kind == ItemKind::SectionHd) return true;
    // A component of 0 fits any element; otherwise one bit in common with the filter is enough.
    // Sections skip this test and the one for deficient records.
    const bool fits = hd.hdComponent == 0 || (hd.hdComponent & query.filter) != 0;
    return fits && !hd.hdFlags.Has(HdRecordFlag::Deficient);
}

void ListHd(const Model& model, const ItemQuery& query, ItemChoices& choices) {
    const bool wantsSprings = query.filter == 0 || query.filter == kShearSpringFilter;
    choices.caption = query.kind == ItemKind::SectionHd ? "HD for section"
                      : wantsSprings                    ? "Select S-HD"
                                                        : "Select U-HD";
    // Counts all records of the table, the skipped ones too, so it has to advance outside the
    // condition. It is the record's ordinal number, while `offset` is what the table is read by.
    std::int32_t index = 0;
    for (const std::int32_t offset : model.hdTable.Offsets()) {
        const HdRecord& hd = model.hdTable.At(offset);
        if (IsListedHd(hd) && IsWantedHd(hd, query)) {
            choices.items.push_back({fmt::format("{} {}", hd.name.View(), HdModelCode(&hd)), hd.name.Text(), index});
        }
        ++index;
    }
}

void MarkCurrent(const ItemQuery& query, ItemChoices& choices) {
    // The two HD kinds get no current item from here, even when the query has a name.
    const bool named = query.kind != ItemKind::SectionHd && query.kind != ItemKind::ElementHd;
    if (!named || query.currentName.empty()) return;
    // The loop does not stop at a match, so the last of several equal names is marked. Without a
    // match `current` keeps its initial value.
    for (std::size_t item = 0; item < choices.items.size(); ++item) {
        if (choices.items[item].name == query.currentName) choices.current = item;
    }
}

/// The name texts of style `Listing` begin with a line feed, which a list has no use for.
std::string Listed(std::string text) {
    if (text.starts_with('\n')) text.erase(0, 1);
    return text;
}

// Serves the member kinds whose names come from a function such as `BeamName`. The same text is
// shown and used as the name.
template <typename Record, typename Namer>
void ListMembers(const Model& model, const std::vector<Record>& members, Namer name, ItemChoices& choices) {
    for (std::int32_t index = 0; const Record& member : members) {
        std::string text = Listed(name(model, member, NameStyle::Listing));
        choices.items.push_back({text, text, index++});
    }
}

}  // namespace

// Offers only kinds that the slot takes and the model has, structural nodes being always offered.
// Each letter used here needs its case in `ListLoadTargetItems`, or the user would get an empty
// list.
std::vector<LoadTarget> LoadTargets(const ModelHeader& header, LoadCaseSlot slot) {
    std::vector<LoadTarget> targets{{"Structural node", 'N'}};
    if (slot != kInitialForceSlot && header.supernodeCount != 0) targets.push_back({"Supernode", 'R'});
    if (IsLoadCaseSlot(slot) && header.frameCount != 0) targets.push_back({"Floor", 'F'});
    // The load factor slot takes no members, so it ends before they are added.
    if (slot == kLoadFactorSlot) return targets;
    const MemberCounts& counts = header.memberCounts;
    const std::pair<LoadTarget, std::int32_t> members[] = {
        {{"Beam element", 'B'}, counts.beams},     {{"Column element", 'C'}, counts.columns},
        {{"Wall element", 'W'}, counts.walls},     {{"Shear element", 'E'}, counts.shearElements},
        {{"Link element", 'L'}, counts.links},     {{"Cable element", 'A'}, counts.cables},
        {{"Spring element", 'S'}, counts.springs}, {{"Isolator element", 'I'}, counts.isolators},
    };
    // The array sets the order of the offer. A model with 12 beams and no walls gets the beam row
    // and no wall row.
    for (const auto& [target, count] : members) {
        if (count != 0) targets.push_back(target);
    }
    return targets;
}

ItemChoices ListLoadTargetItems(const Model& model, char letter) {
    ItemChoices choices;
    const std::int32_t nodes = model.header.structuralNodeCount;
    switch (letter) {
        case 'N':
            for (std::int32_t index = 0; index < nodes; ++index) {
                std::string text = NodeName(model, index, NameStyle::Located);
                choices.items.push_back({text, text, index});
            }
            break;
        case 'R':
            for (std::int32_t index = 0; index < model.header.supernodeCount; ++index) {
                // With 20 structural nodes the first supernode is node 20 for the name, but the
                // choice has index 0, counted among the supernodes. `substr(1)` takes off the
                // leading line feed unconditionally and would throw on an empty text.
                std::string text = NodeName(model, nodes + index, NameStyle::Listing).substr(1);
                choices.items.push_back({text, text, index});
            }
            break;
        case 'F':
            for (std::int32_t index = 0; const FloorRecord& floor : model.floors) {
                choices.items.push_back({floor.name.Text(), floor.name.Text(), index++});
            }
            break;
        case 'B': ListMembers(model, model.beams, BeamName, choices); break;
        case 'C': ListMembers(model, model.columns, ColumnName, choices); break;
        case 'W': ListMembers(model, model.walls, WallName, choices); break;
        case 'E': ListMembers(model, model.shearElements, ShearElementName, choices); break;
        case 'L': ListMembers(model, model.links, LinkName, choices); break;
        case 'S': ListMembers(model, model.springs, SpringName, choices); break;
        case 'I': ListMembers(model, model.isolators, IsolatorName, choices); break;
        case 'A':
            for (std::int32_t index = 0; const CableRecord& cable : model.cables) {
                choices.items.push_back({cable.name.Text(), cable.name.Text(), index++});
            }
            break;
        // An unknown letter gives an empty list, not an error.
        default: break;
    }
    return choices;
}

ItemChoices ListItemChoices(const Model& model, const MT_table& table, const ItemQuery& query) {
    ItemChoices choices;
    switch (query.kind) {
        case ItemKind::Node: ListNodes(model, query, choices); break;
        case ItemKind::Rebar:
            choices.caption = "Select rebar";
            for (std::int32_t index = 0; const RebarRecord& rebar : table.Rebars()) {
                choices.items.push_back(
                    {FormatNumber("%s a=", rebar.area, rebar.name.View()), rebar.name.Text(), index++});
            }
            break;
        case ItemKind::Concrete: ListMaterials(table, kConcreteLetter, choices); break;
        case ItemKind::Steel: ListMaterials(table, kSteelLetter, choices); break;
        case ItemKind::SteelShape:
            choices.caption = "Structural steel";
            for (std::int32_t index = 0; const SteelShapeRecord& shape : table.SteelShapes()) {
                choices.items.push_back({shape.name.Text(), shape.name.Text(), index++});
            }
            break;
        case ItemKind::SectionHd:
        case ItemKind::ElementHd: ListHd(model, query, choices); break;
        case ItemKind::Section:
            choices.caption = "Select Section";
            for (std::int32_t index = 0; const Section& section : model.sectionData.sections) {
                choices.items.push_back({section.name.Text(), section.name.Text(), index++});
            }
            break;
    }
    // Has to follow the switch, since it searches the items that were just listed.
    MarkCurrent(query, choices);
    return choices;
}

}  // namespace kovra::app
