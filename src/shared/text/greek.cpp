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

void AppendUtf8(std::string& text, char32_t code) {
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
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
