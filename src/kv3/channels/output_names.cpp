/*
 * Builds the names of members, nodes and stories for text results. A member's kind picks its array
 * at run time, and the type of that array's members then settles at compile time whether the name
 * stands alone or is followed by a direction and a location. The presence of frames in the model
 * changes the layout: locations are then given by frames instead of node names.
 */
#include "kv3/channels/output_names.h"

#include <fmt/format.h>

#include "shared/names/member_names.h"

namespace kovra::kv3 {
namespace {

template <std::size_t Corners>
std::string Location(const Model& model, const std::array<std::int32_t, Corners>& nodes) {
    if (!model.frames.empty()) return FormatFrameLocation(model, nodes.front(), nodes.back(), true);
    const auto name = [&](std::size_t corner) { return model.nodes.at(nodes.at(corner)).Name(); };
    // This is an ordinary `if`, so the line is compiled for two corners too; `at` keeps that
    // valid, and it runs only for four.
    if (Corners == 4) return fmt::format("({}-{})({}-{})", name(0), name(1), name(2), name(3));
    // A member with the same node at both ends shows that node once.
    return nodes[0] == nodes[1] ? fmt::format("({})", name(0)) : fmt::format("({}-{})", name(0), name(1));
}

template <MemberRecord Member>
std::string NameOf(const Model& model, const Member& member, std::int32_t index) {
    if constexpr (MemberOfKind<Member, PanelRecord>) {
        return PanelName(model, index);
    } else if constexpr (MemberOfKind<Member, CableRecord, ToggleRecord>) {
        return member.name.Text();
    } else {
        std::string name = member.name.Text();
        // An automatic name stands in for an empty one only in a model with frames.
        if (name.empty() && !model.frames.empty()) {
            name = fmt::format("{}{}", InfoOf(KindOf(member)).prefix, member.name.AutomaticNumber());
        }
        if constexpr (DeviceRecord<Member>) {
            name += (member.flags.Has(DeviceFlag::Reversed) ? " -" : " ") + DeviceDirectionText(member.flags);
        }
        return name + ' ' + Location(model, member.nodes);
    }
}

}  // namespace

std::string FormatOutputName(const Model& model, MemberKind kind, std::int32_t index) {
    std::string name;
    VisitMemberArray(model, kind, [&](const auto& members) { name = NameOf(model, members.at(index), index); });
    return name;
}

std::string NodeItemName(const Model& model, std::int32_t index) {
    const std::string name = NodeName(model, index);
    // Indices count from 0 and shown numbers from 1, so index 4 gives "N5(...)".
    return !model.frames.empty() && model.nodes[index].IsOnGrid() ? fmt::format("N{}({})", index + 1, name) : name;
}

std::string StoryItemName(const Model& model, std::int32_t index) {
    const StoryRecord& story = model.stories.at(index);
    return model.floors.at(story.lowerFloor).name.Text() + '-' + model.floors.at(story.upperFloor).name.Text();
}

}  // namespace kovra::kv3
