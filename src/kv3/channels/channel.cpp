/*
 * Builds the list of items for an output by handing its indices to the builder of its kind, and
 * tells which records hold values for it. The kinds without channels give an empty list, and
 * energy gives a single item.
 */
#include "kv3/channels/channel.h"

#include "kv3/channels/member_channels.h"
#include "kv3/channels/structure_channels.h"

namespace kovra::kv3 {
namespace {

Item ItemOf(const OutputContext& context, std::int32_t index) {
    switch (context.output.kind) {
        case OutputKind::Node:
        case OutputKind::Supernode: return NodeItem(context, index);
        case OutputKind::Floor: return FloorItem(context, index);
        case OutputKind::Story: return StoryItem(context, index);
        case OutputKind::StoryComponents: return StoryComponentItem(context, index);
        // Kinds not named above must have a member kind, because MemberItem dereferences that
        // entry without a test.
        default: return MemberItem(context, index);
    }
}

}  // namespace

std::vector<Item> ListItems(const OutputContext& context) {
    const OutputKind kind = context.output.kind;
    if (kind == OutputKind::Energy) return {EnergyItem(context)};
    if (kind == OutputKind::Mode || kind == OutputKind::Eccentricity) return {};
    std::vector<Item> items;
    for (std::int32_t index : context.output.items) items.push_back(ItemOf(context, index));
    return items;
}

std::size_t CountChannels(const std::vector<Item>& items) {
    std::size_t count = 0;
    for (const Item& item : items) count += item.channels.size();
    return count;
}

bool HasValues(const OutputContext& context, ResultRecordKind record) {
    if (record != ResultRecordKind::Step) return !context.output.IsSubSprings();
    // A kind with no member kind passes at once; for the others, either of the two bits in the
    // header's output word is enough.
    const auto member = InfoOf(context.output.kind).member;
    return !member ||
           context.results.header.outputWord.HasAny({InfoOf(*member).outputSelected, InfoOf(*member).outputAll});
}

}  // namespace kovra::kv3
