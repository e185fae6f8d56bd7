/*
 * Gathers loads into one block: entries go to the first item of their kind and index, found
 * through a map of positions, and Finish sets the counts in the head and moves the block out.
 */
#include "kv1/loads/block_builder.h"

namespace kovra::kv1 {

void BlockBuilder::Sum(LoadTarget kind, int index, const LoadEntry& entry) {
    LoadEntry* sum = ItemFor(kind, index).FindEntry(entry.type);
    if (!sum) return Append(kind, index, entry);
    for (std::size_t i = 0; i < entry.values.size(); ++i) sum->values[i] += entry.values[i];
}

void BlockBuilder::AddItem(LoadItem item) {
    // Emplace leaves an existing key alone, so a second item alike never takes over later entries.
    firstItems_.emplace(std::pair(item.kind, item.index), block_.items.size());
    block_.items.push_back(std::move(item));
}

std::optional<LoadBlock> BlockBuilder::Finish() {
    if (block_.items.empty() && !block_.head.blockFlags.Has(LoadBlockFlag::Selfweight)) return std::nullopt;
    block_.head.itemCount = static_cast<std::int32_t>(block_.items.size());
    block_.head.blockLength = block_.Length();
    return std::move(block_);
}

LoadItem& BlockBuilder::ItemFor(LoadTarget kind, int index) {
    if (!firstItems_.contains({kind, index})) AddItem({.kind = kind, .index = index});
    return block_.items[firstItems_.at({kind, index})];
}

}  // namespace kovra::kv1
