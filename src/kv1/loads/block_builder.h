#pragma once

#include <map>
#include <utility>

#include "formats/load_blocks.h"

namespace kovra::kv1 {

/// Fills a load block, whose items stand in the order in which they are first given something.
class BlockBuilder {
public:
    BlockBuilder(LoadCaseSlot slot, UnitPair units) : block_(LoadBlock::Empty(slot, units)) {}

    LoadBlockHeader& Head() { return block_.head; }

    /// Adds the values to those of the item's entry of the same type, or appends the entry when there is none.
    void Sum(LoadTarget kind, int index, const LoadEntry& entry);
    /// Appends the entry to the first item of this kind and index, which is begun if need be.
    void Append(LoadTarget kind, int index, const LoadEntry& entry) { ItemFor(kind, index).entries.push_back(entry); }
    /// Appends an item, whether or not there is one like it.
    void AddItem(LoadItem item);

    /// Nothing for a block that loads nothing.
    std::optional<LoadBlock> Finish();

private:
    LoadItem& ItemFor(LoadTarget kind, int index);

    LoadBlock block_;
    std::map<std::pair<LoadTarget, int>, std::size_t> firstItems_;
};

}  // namespace kovra::kv1
