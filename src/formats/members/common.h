#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/fixed_text.h"
#include "formats/flags.h"

namespace kovra {

/// A stored point or vector: X, Y, Z.
using Float3 = std::array<float, 3>;

/// Indices of a member's two ends. End 1 is the bottom of a column and the base of a wall.
inline constexpr int kEnd1 = 0;
inline constexpr int kEnd2 = 1;
inline constexpr std::array kBothEnds{kEnd1, kEnd2};

/// Indices of the two local planes of a column or a joint panel: x-z and y-z.
inline constexpr int kPlaneX = 0;
inline constexpr int kPlaneY = 1;
inline constexpr std::array kBothPlanes{kPlaneX, kPlaneY};

/// Indices into the `sections` of a beam, column or wall.
inline constexpr int kSectionEnd1 = 0;
inline constexpr int kSectionMiddle = 1;
inline constexpr int kSectionEnd2 = 2;

/// A beam, column or wall without a section at end 1 has none at all.
constexpr bool HasSection(const auto& member) {
    return member.sections[kSectionEnd1] != 0;
}

/// One nonlinear component of a member.
struct ComponentRef {
    std::int32_t hd{};     ///< byte offset into the HD table (in KV1, until linking, into the name list); 0: none
    std::int32_t state{};  ///< byte offset of its state in the HD state memory
};

/// A member's name: either a text of its own, or an automatic name, which is a zero byte followed by a number.
class MemberName {
public:
    static constexpr std::size_t kMaxLength = 7;

    constexpr MemberName() = default;
    constexpr MemberName(std::string_view text) { Assign(text); }

    constexpr void Assign(std::string_view text) {
        bytes_ = {};
        text.copy(bytes_.data(), kMaxLength);
    }

    void SetAutomatic(std::uint32_t number) {
        bytes_ = {};
        std::to_string(number).copy(bytes_.data() + 1, kMaxLength - 1);
    }

    /// Whether the member has no name of its own.
    constexpr bool Empty() const { return bytes_[0] == '\0'; }
    /// The member's own name; empty for an automatic one.
    constexpr std::string_view View() const { return TextFrom(0); }
    std::string Text() const { return std::string(View()); }
    /// The number text of an automatic name; empty when none was given yet, or the member has its own name.
    constexpr std::string_view AutomaticNumber() const { return Empty() ? TextFrom(1) : std::string_view(); }

    friend constexpr bool operator==(const MemberName& name, std::string_view text) { return name.View() == text; }

private:
    constexpr std::string_view TextFrom(std::size_t start) const {
        const std::string_view field(bytes_.data() + start, bytes_.size() - start);
        return field.substr(0, field.find('\0'));
    }

    std::array<char, kMaxLength + 1> bytes_{};
};

}  // namespace kovra
