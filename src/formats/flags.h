#pragma once

#include <initializer_list>
#include <type_traits>

namespace kovra {

/// A stored word of named bits. An enumerator of `Bit` may name one bit or a combination of bits.
/// Several are written in braces: `flags.HasAny({HdFlag::Trace, HdFlag::Unbalanced})`.
template <typename Bit>
class Flags {
public:
    using Word = std::underlying_type_t<Bit>;

    constexpr Flags() = default;
    constexpr Flags(Bit bit) : word_(static_cast<Word>(bit)) {}
    constexpr Flags(std::initializer_list<Bit> bits) {
        for (Bit bit : bits) Set(bit);
    }
    static constexpr Flags FromWord(Word word) { return static_cast<Bit>(word); }
    constexpr Word ToWord() const { return word_; }

    /// Whether all of `bits` are set.
    constexpr bool Has(Flags bits) const { return (word_ & bits.word_) == bits.word_; }
    /// Whether at least one of `bits` is set.
    constexpr bool HasAny(Flags bits) const { return (word_ & bits.word_) != 0; }
    constexpr bool Any() const { return word_ != 0; }
    constexpr bool None() const { return word_ == 0; }

    constexpr void Set(Flags bits, bool on = true) { *this = on ? *this | bits : Without(bits); }
    constexpr void Clear(Flags bits) { *this = Without(bits); }
    constexpr void Toggle(Flags bits) { word_ ^= bits.word_; }
    /// Replaces the bits of `field` by those of `value`.
    constexpr void Assign(Flags field, Flags value) { *this = Without(field) | (value & field); }
    constexpr Flags Without(Flags bits) const { return FromWord(static_cast<Word>(word_ & ~bits.word_)); }

    friend constexpr Flags operator|(Flags a, Flags b) { return FromWord(static_cast<Word>(a.word_ | b.word_)); }
    friend constexpr Flags operator&(Flags a, Flags b) { return FromWord(static_cast<Word>(a.word_ & b.word_)); }
    constexpr Flags& operator|=(Flags bits) { return *this = *this | bits; }
    constexpr Flags& operator&=(Flags bits) { return *this = *this & bits; }
    friend constexpr bool operator==(Flags, Flags) = default;

private:
    Word word_ = 0;
};

}  // namespace kovra
