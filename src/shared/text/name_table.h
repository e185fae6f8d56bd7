#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kovra {

/// Names to indices, where the first name stored keeps its index. A name of up to 16 characters lies in its slot of
/// one flat array, found by its hash and the slots after it, so that a look-up reads one place in memory; longer
/// names, which no record of the model holds, go to a map of their own.
class NameTable {
public:
    void Clear();
    /// Makes room for `count` names in all, so that storing them moves nothing.
    void Reserve(std::size_t count);
    /// Stores `index` (not negative) for `name`, unless the name is there already.
    void Emplace(std::string_view name, std::int32_t index);
    std::optional<std::int32_t> Find(std::string_view name) const;
    std::size_t Size() const { return count_ + longNames_.size(); }

private:
    static constexpr std::size_t kInlineLength = 16;
    static constexpr std::int32_t kEmpty = -1;

    struct Slot {
        std::array<char, kInlineLength> text{};
        std::uint32_t hash = 0;
        std::int32_t index = kEmpty;
        std::uint8_t length = 0;
    };

    /// The slot that holds `name`, or the empty one where it would go.
    std::size_t SlotOf(std::string_view name, std::uint32_t hash) const;
    void Grow(std::size_t capacity);

    std::vector<Slot> slots_;  ///< a power of two of them, at most half in use
    std::size_t count_ = 0;
    std::unordered_map<std::string, std::int32_t> longNames_;
};

}  // namespace kovra
