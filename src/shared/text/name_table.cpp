/*
 * Keeps names with their indices in an open-addressed hash table, with a map for names too long
 * for a slot. Emplace and Find share SlotOf, which needs a table that has slots and a free one
 * among them: Emplace grows the table first, and Find turns back when there are no slots. Growing
 * replaces the array, so a reference to a slot must be taken after it.
 */
#include "shared/text/name_table.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <functional>
#include <utility>

namespace kovra {
namespace {

constexpr std::size_t kFewestSlots = 16;

std::uint32_t HashOf(std::string_view name) {
    return static_cast<std::uint32_t>(std::hash<std::string_view>{}(name));
}

}  // namespace

void NameTable::Clear() {
    slots_.clear();
    count_ = 0;
    longNames_.clear();
}

void NameTable::Reserve(std::size_t count) {
    // Twice the count keeps the table at most half full: 100 names need 200 slots and get 256.
    const std::size_t capacity = std::bit_ceil(std::max(2 * count, kFewestSlots));
    if (capacity > slots_.size()) Grow(capacity);
}

std::size_t NameTable::SlotOf(std::string_view name, std::uint32_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    // Names are not taken out singly, so an empty slot ends the chain: the name cannot lie behind
    // it.
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.index == kEmpty) return i;
        if (slot.hash == hash && std::string_view(slot.text.data(), slot.length) == name) return i;
    }
}

void NameTable::Emplace(std::string_view name, std::int32_t index) {
    assert(index >= 0);
    if (name.size() > kInlineLength) {
        longNames_.emplace(name, index);
        return;
    }
    // With 16 slots the ninth name doubles them to 32, as 18 exceeds 16.
    if (2 * (count_ + 1) > slots_.size()) Grow(std::max(2 * slots_.size(), kFewestSlots));
    const std::uint32_t hash = HashOf(name);
    Slot& slot = slots_[SlotOf(name, hash)];
    if (slot.index != kEmpty) return;
    std::ranges::copy(name, slot.text.begin());
    slot.hash = hash;
    slot.index = index;
    slot.length = static_cast<std::uint8_t>(name.size());
    ++count_;
}

std::optional<std::int32_t> NameTable::Find(std::string_view name) const {
    if (name.size() > kInlineLength) {
        const auto entry = longNames_.find(std::string(name));
        return entry == longNames_.end() ? std::nullopt : std::optional(entry->second);
    }
    if (slots_.empty()) return std::nullopt;
    const Slot& slot = slots_[SlotOf(name, HashOf(name))];
    return slot.index == kEmpty ? std::nullopt : std::optional(slot.index);
}

void NameTable::Grow(std::size_t capacity) {
    std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(capacity));
    const std::size_t mask = capacity - 1;
    // The stored names differ from one another, so the first free slot will do and no text is
    // compared.
    for (const Slot& slot : old) {
        if (slot.index == kEmpty) continue;
        std::size_t i = slot.hash & mask;
        while (slots_[i].index != kEmpty) i = (i + 1) & mask;
        slots_[i] = slot;
    }
}

}  // namespace kovra
