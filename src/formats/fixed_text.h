#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace kovra {

/// A text field of `Size` bytes inside a record. A text that fills the field has no terminating zero.
template <std::size_t Size>
class FixedText {
public:
    constexpr FixedText() = default;
    constexpr FixedText(std::string_view text) { Assign(text); }

    /// Stores the first `limit` characters and fills the rest of the field with zeros. The text may be a view of
    /// this field's own bytes (a name cut to its first characters), so it is copied out before the field is cleared.
    constexpr void Assign(std::string_view text, std::size_t limit = Size) {
        std::array<char, Size> kept{};
        text.substr(0, limit).copy(kept.data(), Size);
        bytes_ = kept;
    }

    constexpr std::string_view View() const {
        const std::string_view field(bytes_.data(), Size);
        return field.substr(0, field.find('\0'));
    }
    std::string Text() const { return std::string(View()); }
    constexpr bool Empty() const { return bytes_[0] == '\0'; }

    friend constexpr bool operator==(const FixedText& field, std::string_view text) { return field.View() == text; }

private:
    std::array<char, Size> bytes_{};
};

}  // namespace kovra
