#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "formats/bytes.h"
#include "formats/fixed_text.h"
#include "formats/flags.h"
#include "formats/load_entries.h"
#include "formats/units.h"

namespace kovra {

/// 0 the initial forces, 1 to 26 the load cases A to Z, 27 to 52 the cases a to z, 53 the load factors.
using LoadCaseSlot = int;
inline constexpr LoadCaseSlot kInitialForceSlot = 0;
inline constexpr LoadCaseSlot kFirstLoadCaseSlot = 1;
inline constexpr LoadCaseSlot kLastLoadCaseSlot = 52;
inline constexpr LoadCaseSlot kLoadFactorSlot = 53;
inline constexpr int kLoadSlotCount = 54;

constexpr bool IsLoadCaseSlot(LoadCaseSlot slot) {
    return slot >= kFirstLoadCaseSlot && slot <= kLastLoadCaseSlot;
}
constexpr char LoadCaseLetter(LoadCaseSlot slot) {
    return static_cast<char>(slot <= 26 ? 'A' + slot - 1 : 'a' + slot - 27);
}
constexpr std::optional<LoadCaseSlot> SlotOfLoadCase(char letter) {
    if (letter >= 'A' && letter <= 'Z') return letter - 'A' + 1;
    if (letter >= 'a' && letter <= 'z') return letter - 'a' + 27;
    return std::nullopt;
}

/// The static load window adds no item to a block that would reach this length.
inline constexpr std::int32_t kMaxLoadBlockLength = 0x80000;

enum class LoadBlockFlag : std::uint16_t {
    ConstructionLoad = 0x1,  ///< "treating initial axial force"
    Selfweight = 0x2,
    SelfweightSwitchedOn = 0x4000,  ///< in the load factor dialog
    Edited = 0x8000,                ///< in the static load window
};

struct LoadBlockHeader {
    FixedText<14> title{};
    Flags<LoadBlockFlag> blockFlags{};
    std::int32_t itemCount{};    ///< set on writing
    std::int32_t blockLength{};  ///< set on writing
    UnitPair units{};            ///< of every value in the block, whatever the model's are
    std::int32_t timeUnit{};
    float loadFactor{};
    float weightFactor{};
};
static_assert(sizeof(LoadBlockHeader) == 44 && offsetof(LoadBlockHeader, loadFactor) == 36);

/// The loads on one node, member or floor area.
struct LoadItem {
    LoadTarget kind{};
    /// Among all nodes (for a supernode too), among the members of its kind, or the first loaded floor.
    std::int32_t index{};
    std::vector<LoadEntry> entries{};
    FloorLoadEntry floorLoad{};  ///< of a floor item, in place of `entries`

    bool IsFloorLoad() const { return kind == LoadTarget::Floor || kind == LoadTarget::FloorToNodes; }
    /// Such an item is not stored.
    bool IsEmpty() const { return !IsFloorLoad() && entries.empty(); }
    /// The first entry of the type, or null.
    const LoadEntry* FindEntry(LoadType type) const;
    LoadEntry* FindEntry(LoadType type);
    /// Bytes in a file.
    std::int32_t Length() const;
};

/// The initial forces, one load case, or the load factors.
struct LoadBlock {
    LoadBlockHeader head{};
    std::vector<LoadItem> items{};

    /// A block without items, with the slot's title and a load factor of 1.
    static LoadBlock Empty(LoadCaseSlot slot, UnitPair units);

    /// The first item of this kind and index, or null.
    const LoadItem* FindItem(LoadTarget kind, std::int32_t index) const;
    LoadItem* FindItem(LoadTarget kind, std::int32_t index);
    /// As `FindItem`; appends the item when there is none.
    LoadItem& ItemFor(LoadTarget kind, std::int32_t index);
    /// Bytes in a file, with the head.
    std::int32_t Length() const;
};

/// The static loads of a model.
struct LoadData {
    std::array<std::optional<LoadBlock>, kLoadSlotCount> blocks{};

    bool IsEmpty() const;
    bool HasLoadCases() const;
    /// Bytes in a file, with the directory; 0 without blocks.
    std::int32_t Length() const;
};

/// The stored form, `Length()` bytes: a directory of 56 offsets, then the blocks in slot order.
/// The directory's last word records `filePosition`, where it is going to lie.
Bytes EncodeLoadData(const LoadData& loads, std::int32_t filePosition = 0);

/// Nothing when an offset, a length, a unit or a letter is wrong. Item indices are checked with the model.
std::optional<LoadData> DecodeLoadData(std::span<const std::byte> bytes);

}  // namespace kovra
