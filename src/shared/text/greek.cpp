#include "shared/text/greek.h"

#include <array>

#include "shared/text/characters.h"

namespace kovra {
namespace {

// The code points of the symbol font's letters, from 'a' (or 'A') on.
constexpr std::array<char32_t, 26> kLower{
    U'α', U'β', U'χ', U'δ', U'ε', U'φ', U'γ', U'η', U'ι', U'ϕ', U'κ', U'λ', U'μ',
    U'ν', U'ο', U'π', U'θ', U'ρ', U'σ', U'τ', U'υ', U'ϖ', U'ω', U'ξ', U'ψ', U'ζ',
};
constexpr std::array<char32_t, 26> kUpper{
    U'Α', U'Β', U'Χ', U'Δ', U'Ε', U'Φ', U'Γ', U'Η', U'Ι', U'ϑ', U'Κ', U'Λ', U'Μ',
    U'Ν', U'Ο', U'Π', U'Θ', U'Ρ', U'Σ', U'Τ', U'Υ', U'ς', U'Ω', U'Ξ', U'Ψ', U'Ζ',
};

char32_t CodePointOf(unsigned char c) {
    if (IsLower(static_cast<char>(c))) return kLower[c - 'a'];
    if (IsUpper(static_cast<char>(c))) return kUpper[c - 'A'];
    if (c < 0x80) return c;
    switch (c) {
        case 0xA2: return U'′';
        case 0xB2: return U'″';
        case 0xB0: return U'°';
        case 0xB1: return U'±';
        case 0xB4: return U'×';
        default: return U'\uFFFD';
    }
}

// UTF-8: a code below 0x80 is its own byte; above, a lead byte that counts the bytes, then bytes of six bits each.
constexpr char32_t kOneByteEnd = 0x80;     ///< codes below take one byte
constexpr char32_t kTwoBytesEnd = 0x800;   ///< codes below take two bytes
constexpr unsigned kTwoByteLead = 0xC0;    ///< 110xxxxx
constexpr unsigned kThreeByteLead = 0xE0;  ///< 1110xxxx
constexpr unsigned kFollowing = 0x80;      ///< 10xxxxxx
constexpr int kFollowingBits = 6;
constexpr char32_t kFollowingPayload = (1u << kFollowingBits) - 1;

char FollowingByte(char32_t code, int shift) {
    return static_cast<char>(kFollowing | ((code >> shift) & kFollowingPayload));
}

void AppendUtf8(std::string& text, char32_t code) {
    if (code < kOneByteEnd) {
        text += static_cast<char>(code);
    } else if (code < kTwoBytesEnd) {
        text += static_cast<char>(kTwoByteLead | (code >> kFollowingBits));
        text += FollowingByte(code, 0);
    } else {
        text += static_cast<char>(kThreeByteLead | (code >> (2 * kFollowingBits)));
        text += FollowingByte(code, kFollowingBits);
        text += FollowingByte(code, 0);
    }
}

}  // namespace

std::string ToGreek(std::string_view symbolText) {
    std::string text;
    text.reserve(symbolText.size() * 2);
    for (const char c : symbolText) AppendUtf8(text, CodePointOf(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace kovra
