#pragma once

#include <array>
#include <cstdint>

#include "formats/member_kinds.h"
#include "formats/model_header.h"

namespace kovra {

/// Where the code of a component lies in its member's `DamageWord`: the number of the lowest of its four bits.
enum class DamageField {
    // Beams, columns, walls and isolators.
    End1 = 0,  ///< of a column: in plane x. A multi-spring section takes `End1Y` too
    End1Y = 4,
    End2 = 8,
    End2Y = 12,
    Axial = 16,
    Shear = 20,  ///< of a column: in plane x; or a ring of shear springs
    ShearY = 24,
    Torsion = 28,

    // Shear elements.
    ShearOfPairX = 0,
    AxialOfPairX = 4,
    ShearOfPairZ = 8,
    AxialOfPairZ = 12,

    // Panels.
    PanelX = 0,
    PanelY = 8,

    Sole = 0,  ///< of a link, a cable or a spring
};

/// The bits of the code of a component with one spring.
enum class SpringDamage : std::uint8_t {
    Cracked = 0x3,  ///< on either side
    Yielded = 0xC,
    // Of an axial spring.
    TensionCracked = 0x1,
    TensionYielded = 0x4,
    Ultimate = 0x8,  ///< yielded in compression, or beyond the ultimate point
};

/// ... of a ring of shear springs.
enum class RingDamage : std::uint8_t { Cracked = 0x1, Yielded = 0x2, Over = 0xC };

/// ... of a multi-spring section.
enum class SectionDamage : std::uint8_t {
    AnySpring = 0xF,    ///< some concrete has cracked or crushed, or some steel has yielded
    Compression = 0x6,  ///< of those, the two in compression
    HalfYielded = 0x10,
    MostlyYielded = 0x20,  ///< 70 %
    Destroyed = 0x40,
};

/// The states of one member's components in a step or peak record. The hysteresis library makes the codes.
class DamageWord {
public:
    /// Four bits, or the eight of a multi-spring section.
    constexpr void Add(DamageField field, std::uint8_t code) { word_ |= std::uint32_t{code} << Shift(field); }
    constexpr std::uint8_t Code(DamageField field) const { return (word_ >> Shift(field)) & 0xF; }
    constexpr std::uint8_t SectionCode(DamageField end) const { return (word_ >> Shift(end)) & 0xFF; }
    constexpr std::uint32_t ToWord() const { return word_; }
    /// Every code of both: a code's bits only add to what it says, so this is the worse of the two.
    constexpr DamageWord& operator|=(DamageWord other) {
        word_ |= other.word_;
        return *this;
    }

private:
    static constexpr int Shift(DamageField field) { return static_cast<int>(field); }

    std::uint32_t word_ = 0;
};

/// Every record of these kinds has a word, in this order, whether it is output or not.
inline constexpr std::array kDamageKinds{MemberKind::Beam,         MemberKind::Column,   MemberKind::Wall,
                                         MemberKind::ShearElement, MemberKind::Link,     MemberKind::Cable,
                                         MemberKind::Spring,       MemberKind::Isolator, MemberKind::Panel};

constexpr std::int64_t DamageWordCount(const MemberCounts& counts) {
    return std::int64_t{counts.beams} + counts.columns + counts.walls + counts.shearElements + counts.links +
           counts.cables + counts.springs + counts.isolators + counts.panels;
}

}  // namespace kovra
