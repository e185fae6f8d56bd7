/*
 * Answers what a model offers for text output: which kinds of items it has, how many of each, how
 * they are named in a list, and which instruction file belongs to a project. ItemCount is the
 * common base: SelectableKinds leaves out kinds by it, and SelectionRows counts up to it and asks
 * ItemName for each number. Item numbers start at 0 and must stay below that count, because
 * ItemName indexes the model's arrays directly.
 */
#include "main/output/output_choices.h"

#include <algorithm>

#include "formats/results/output_instructions.h"
#include "platform/paths.h"
#include "shared/names/member_names.h"
#include "shared/text/number_text.h"
#include "shared/text/path_parts.h"

namespace kovra::app {
namespace {

std::string ItemName(const Model& model, OutputKind kind, std::int32_t item) {
    constexpr NameStyle kListed = NameStyle::Listing;
    switch (kind) {
        case OutputKind::Node: return NodeName(model, item, NameStyle::Located);
        case OutputKind::Supernode:
            // Supernodes follow the structural nodes in the numbering: with 100 structural nodes,
            // supernode 0 is node 100.
            return NodeName(model, model.header.structuralNodeCount + item, NameStyle::CommaFields);
        case OutputKind::Floor:
            return FormatNumber("%s (Z=\f)", model.floors[item].level, model.floors[item].name.View());
        case OutputKind::Story: {
            const StoryRecord& story = model.stories[item];
            const std::string floors =
                model.floors[story.lowerFloor].name.Text() + '-' + model.floors[story.upperFloor].name.Text();
            return FormatNumber("%s (H=\f)", story.height, floors);
        }
        case OutputKind::Beam: return BeamName(model, model.beams[item], kListed);
        case OutputKind::Column: return ColumnName(model, model.columns[item], kListed);
        case OutputKind::Wall: return WallName(model, model.walls[item], kListed);
        case OutputKind::ShearElement: return ShearElementName(model, model.shearElements[item], kListed);
        case OutputKind::Link: return LinkName(model, model.links[item], kListed);
        case OutputKind::Cable: return model.cables[item].name.Text();
        case OutputKind::Spring: return SpringName(model, model.springs[item], kListed);
        case OutputKind::Isolator: return IsolatorName(model, model.isolators[item], kListed);
        case OutputKind::Damper:
            // The item counts dampers, while a damper can take up several records, so its record
            // has to be looked up.
            return DamperName(model, model.dampers[DamperSubElementIndex(model.dampers, item)], kListed);
        case OutputKind::Toggle: return model.toggles[item].name.Text();
        default: return PanelName(model, item);
    }
}

const char* AllItemsRow(OutputKind kind) {
    if (InfoOf(kind).member) return "All elements";
    if (kind == OutputKind::Floor) return "All floors";
    if (kind == OutputKind::Story) return "All stories";
    return kind == OutputKind::Supernode ? "All supernodes" : "All nodes";
}

}  // namespace

ItemSelection OutputChoices::Selection(OutputKind kind) const {
    const auto found = selections.find(kind);
    // A kind without an entry yields an empty selection and no entry is added, so asking does not
    // alter how two sets of choices compare.
    return found == selections.end() ? ItemSelection{} : found->second;
}

std::vector<OutputKind> SelectableKinds(const Model& model) {
    std::vector kinds{OutputKind::Node, OutputKind::Supernode, OutputKind::Floor, OutputKind::Story};
    for (const MemberKindInfo& member : kMemberKinds) kinds.push_back(OutputKindOf(member.kind));
    std::erase_if(kinds, [&](OutputKind kind) { return kind != OutputKind::Node && ItemCount(model, kind) == 0; });
    return kinds;
}

std::int32_t ItemCount(const Model& model, OutputKind kind) {
    const ModelHeader& header = model.header;
    if (kind == OutputKind::Node) return header.structuralNodeCount;
    if (kind == OutputKind::Supernode) return header.supernodeCount;
    if (kind == OutputKind::Floor) return header.floorCount;
    if (kind == OutputKind::Story) return header.storyCount;
    // Must come before the general case, where the size of the array would count records instead
    // of dampers.
    if (kind == OutputKind::Damper) return header.memberCounts.dampers;
    std::int32_t count = 0;
    if (const auto member = InfoOf(kind).member) {
        VisitMemberArray(model, *member,
                         [&](const auto& records) { count = static_cast<std::int32_t>(records.size()); });
    }
    // Still 0 for kinds that are neither members nor caught above, such as modes.
    return count;
}

std::vector<std::string> SelectionRows(const Model& model, OutputKind kind) {
    // Row 0 stands for all items, so item n is in row n + 1.
    std::vector<std::string> rows{AllItemsRow(kind)};
    for (std::int32_t item = 0; item < ItemCount(model, kind); ++item) {
        rows.push_back(ItemName(model, kind, item));
        // A row has to stay on one line, so line breaks within a name are taken out.
        std::erase(rows.back(), '\n');
    }
    return rows;
}

bool HasShearComponents(const ModelHeader& header) {
    return header.storyCount != 0 && std::ranges::any_of(kStoryComponents, [&](StoryComponent component) {
               return HasStoryComponent(header, component);
           });
}

std::string InstructionFilePath(std::string_view basePath) {
    const std::string own = std::string(basePath).append(kInstructionFileExtension);
    const std::string common = std::string(FolderPart(basePath)).append(kCommonInstructionFile);
    // The project's own file wins when both exist, and its path is also the answer when neither
    // does.
    return !FileExists(own) && FileExists(common) ? common : own;
}

}  // namespace kovra::app
