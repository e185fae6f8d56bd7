/*
 * Converts the static loads of a model to and from their stored bytes, and finds or adds items in
 * memory. `EncodeLoadData` reserves room for a directory of offsets, appends each block that is
 * present, and fills the directory in last. `DecodeLoadData` follows the offsets and gives up at
 * the first block or item that does not fit. The `Length` methods must agree byte for byte with
 * the append functions, because their results are stored as the lengths by which the decoder
 * steps.
 */
#include "formats/load_blocks.h"

#include <algorithm>
#include <string>
#include <utility>

#include "formats/byte_stream.h"

namespace kovra {
namespace {

struct LoadDirectory {
    std::array<std::int32_t, kLoadSlotCount> offsets{};  ///< from the start of the directory; 0: no block
    std::int32_t end{};
    std::int32_t filePosition{};
};
static_assert(sizeof(LoadDirectory) == 224);

struct ItemHead {
    std::int32_t index{};
    std::int32_t length{};  ///< with this head
};

// `FloorLoadEntry` starts with the kind as well, so the first byte after an `ItemHead` tells the
// kind of either sort of item.
struct EntryHead {
    LoadTarget kind{};
    LoadType type{};
    char direction{};
    char variant{};
};

void AppendItem(Bytes& bytes, const LoadItem& item) {
    AppendRecord(bytes, ItemHead{item.index, item.Length()});
    if (item.IsFloorLoad()) {
        FloorLoadEntry entry = item.floorLoad;
        // The item's kind replaces the one in the copy, since `DecodeItem` takes the kind from
        // this byte.
        entry.kind = item.kind;
        AppendRecord(bytes, entry);
        return;
    }
    for (const LoadEntry& entry : item.entries) {
        AppendRecord(bytes, EntryHead{item.kind, entry.type, entry.direction, entry.variant});
        AppendRecords(bytes, std::span(entry.values).first(entry.ValueCount(item.kind)));
    }
}

void AppendBlock(Bytes& bytes, const LoadBlock& block) {
    // The count and length are set in a copy. Empty items are left out of both, as
    // `LoadItem::Length` gives 0 for them.
    LoadBlockHeader head = block.head;
    head.itemCount =
        static_cast<std::int32_t>(std::ssize(block.items) - std::ranges::count_if(block.items, &LoadItem::IsEmpty));
    head.blockLength = block.Length();
    AppendRecord(bytes, head);
    for (const LoadItem& item : block.items) {
        if (!item.IsEmpty()) AppendItem(bytes, item);
    }
}

std::optional<LoadItem> DecodeItem(std::int32_t index, std::span<const std::byte> body) {
    LoadItem item{.kind = ByteReader(body).Read<LoadTarget>(), .index = index};
    // A second reader starts again at the kind, which is part of the first entry's head or of the
    // floor entry.
    ByteReader reader(body);
    if (item.IsFloorLoad()) item.floorLoad = reader.Read<FloorLoadEntry>();
    while (!reader.AtEnd()) {
        const auto head = reader.Read<EntryHead>();
        LoadEntry entry{head.type, head.direction, head.variant};
        const int count = entry.ValueCount(item.kind);
        // The kind takes no such entry. Floor kinds have 0 for every type, so anything behind the
        // 48 bytes of a floor load rejects the item.
        if (count == 0) return std::nullopt;
        reader.Fill(std::span(entry.values).first(count));
        item.entries.push_back(entry);
    }
    if (!reader.Good()) return std::nullopt;
    return item;
}

std::optional<LoadBlock> DecodeBlock(ByteReader& data) {
    LoadBlock block{.head = data.Read<LoadBlockHeader>()};
    // The signed 64-bit operand keeps a length under 44 negative, where a plain `sizeof` would
    // wrap it to a huge unsigned number. The item count is not consulted: the length ends the
    // loop.
    ByteReader reader(data.Take(block.head.blockLength - std::int64_t{sizeof(LoadBlockHeader)}));
    while (!reader.AtEnd()) {
        const auto head = reader.Read<ItemHead>();
        auto item = DecodeItem(head.index, reader.Take(head.length - std::int64_t{sizeof(ItemHead)}));
        if (!item) return std::nullopt;
        if (!item->IsEmpty()) block.items.push_back(std::move(*item));
    }
    if (!data.Good() || !reader.Good() || !block.head.units.IsValid()) return std::nullopt;
    return block;
}

}  // namespace

const LoadEntry* LoadItem::FindEntry(LoadType type) const {
    const auto found = std::ranges::find(entries, type, &LoadEntry::type);
    return found == entries.end() ? nullptr : &*found;
}

LoadEntry* LoadItem::FindEntry(LoadType type) {
    return const_cast<LoadEntry*>(std::as_const(*this).FindEntry(type));
}

// A beam with one point load takes 8 + 4 + 2 * 4 = 20 bytes, a floor load 8 + 48 = 56.
std::int32_t LoadItem::Length() const {
    if (IsEmpty()) return 0;
    if (IsFloorLoad()) return sizeof(ItemHead) + sizeof(FloorLoadEntry);
    std::size_t length = sizeof(ItemHead);
    for (const LoadEntry& entry : entries) length += sizeof(EntryHead) + entry.ValueCount(kind) * sizeof(float);
    return static_cast<std::int32_t>(length);
}

LoadBlock LoadBlock::Empty(LoadCaseSlot slot, UnitPair units) {
    std::string title = slot == kInitialForceSlot ? "Initial force" : "Load factor";
    if (IsLoadCaseSlot(slot)) title = std::string("Load case ") + LoadCaseLetter(slot);
    return {.head = {.title = {title}, .blockLength = sizeof(LoadBlockHeader), .units = units, .loadFactor = 1}};
}

const LoadItem* LoadBlock::FindItem(LoadTarget kind, std::int32_t index) const {
    const auto found =
        std::ranges::find_if(items, [&](const LoadItem& item) { return item.kind == kind && item.index == index; });
    return found == items.end() ? nullptr : &*found;
}

LoadItem* LoadBlock::FindItem(LoadTarget kind, std::int32_t index) {
    return const_cast<LoadItem*>(std::as_const(*this).FindItem(kind, index));
}

// Appending may move the items, so pointers and references from earlier calls must not be kept
// across this one. Unless it is a floor load, a new item is not stored until it has an entry.
LoadItem& LoadBlock::ItemFor(LoadTarget kind, std::int32_t index) {
    if (LoadItem* item = FindItem(kind, index)) return *item;
    return items.emplace_back(LoadItem{.kind = kind, .index = index});
}

std::int32_t LoadBlock::Length() const {
    std::int32_t length = sizeof(LoadBlockHeader);
    for (const LoadItem& item : items) length += item.Length();
    return length;
}

bool LoadData::IsEmpty() const {
    return !blocks[kInitialForceSlot] && !HasLoadCases() && !blocks[kLoadFactorSlot];
}

// The range stops before the load factor slot, so it covers 1 to 52. A block without items counts
// too.
bool LoadData::HasLoadCases() const {
    return std::any_of(&blocks[kFirstLoadCaseSlot], &blocks[kLoadFactorSlot],
                       [](const auto& block) { return block.has_value(); });
}

std::int32_t LoadData::Length() const {
    if (IsEmpty()) return 0;
    std::int32_t length = sizeof(LoadDirectory);
    for (const auto& block : blocks) length += block ? block->Length() : 0;
    return length;
}

Bytes EncodeLoadData(const LoadData& loads, std::int32_t filePosition) {
    if (loads.IsEmpty()) return {};
    Bytes bytes(sizeof(LoadDirectory));
    // With two blocks that have no items, the offsets are 224 and 268, and `end` is 312.
    LoadDirectory directory{.end = loads.Length(), .filePosition = filePosition};
    for (LoadCaseSlot slot = 0; slot < kLoadSlotCount; ++slot) {
        if (!loads.blocks[slot]) continue;
        directory.offsets[slot] = static_cast<std::int32_t>(bytes.size());
        AppendBlock(bytes, *loads.blocks[slot]);
    }
    MutableRecordAt<LoadDirectory>(bytes, 0) = directory;
    return bytes;
}

std::optional<LoadData> DecodeLoadData(std::span<const std::byte> bytes) {
    LoadData loads;
    if (bytes.empty()) return loads;
    if (bytes.size() < sizeof(LoadDirectory)) return std::nullopt;
    const auto directory = ByteReader(bytes).Read<LoadDirectory>();
    // Blocks must follow slot order without overlap, though gaps are accepted: after a 44-byte
    // block at 224 the next offset must be at least 268. The starting value also keeps out
    // negative offsets and those inside the directory.
    std::int64_t firstFree = sizeof(LoadDirectory);
    for (LoadCaseSlot slot = 0; slot < kLoadSlotCount; ++slot) {
        const std::int64_t offset = directory.offsets[slot];
        if (offset == 0) continue;
        if (offset < firstFree) return std::nullopt;
        ByteReader reader(bytes);
        reader.Take(offset);
        loads.blocks[slot] = DecodeBlock(reader);
        if (!loads.blocks[slot]) return std::nullopt;
        firstFree = offset + loads.blocks[slot]->head.blockLength;
    }
    return loads;
}

}  // namespace kovra
