#pragma once

#include <algorithm>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "formats/model.h"
#include "shared/names/node_names.h"
#include "shared/text/exact_number_text.h"
#include "shared/text/number_text.h"

// The pieces that the lines of all sections are made of. A value written as the model holds it is written by
// `FormatExactNumber`, with the digits that KV1 needs to read back the same float; one converted on writing (a section
// in units of its own, the material table) by `FormatConvertedNumber`, with the fewest digits that KV1 takes back to
// the value held.
namespace kovra::app {

inline constexpr std::string_view kSectionEnd = "\n//";

/// A blank and the node's name, in parentheses where the model has frames.
inline constexpr NameStyle kListedNodeStyle{' '};

inline std::string If(bool condition, std::string_view text) {
    return std::string(condition ? text : "");
}

inline std::string Line(std::string_view text) {
    return '\n' + std::string(text);
}

/// A blank and the word; nothing for an empty word.
inline std::string Word(std::string_view word) {
    return word.empty() ? "" : ' ' + std::string(word);
}

/// The factor of a quantity from the model's units to those of a section in units of its own, and the one by which
/// KV1 takes what it reads there back to the model's units.
struct Conversion {
    float toSection = 1;
    float back = 1;
};

/// A value of a section in units of its own, converted on writing.
inline std::string ScaledNumber(std::string_view pattern, float value, Conversion conversion) {
    return FormatConvertedNumber(pattern, value, conversion.toSection, conversion.back);
}

/// The text with each "{}" replaced by the next value, as `ScaledNumber` writes it.
std::string ScaledNumbers(std::string_view text, std::initializer_list<float> values, Conversion conversion);

inline std::string UnlessZero(std::string_view pattern, float value) {
    return value != 0 ? FormatExactNumber(pattern, value) : "";
}

inline bool AnyNonZero(std::span<const float> values) {
    return std::ranges::any_of(values, [](float value) { return value != 0; });
}

/// " r(0.3 0.25)": the values, converted, in parentheses behind the keyword.
std::string Group(std::string_view keyword, std::span<const float> values, Conversion conversion = {});

inline std::string GroupUnlessZero(std::string_view keyword, std::span<const float> values,
                                   Conversion conversion = {}) {
    return If(AnyNonZero(values), Group(keyword, values, conversion));
}

/// "\n//beam, unit(kN m)"
std::string SectionTitle(std::string_view name, UnitPair units);

/// The rows of a keyword table whose flags are set, each behind `lead`.
template <typename Table, typename Word>
std::string WrittenKeywords(const Table& table, Word flags, std::string_view lead = {}) {
    std::string text;
    for (const auto& row : table) {
        if (flags.Has(row.flag)) text.append(lead).append(row.written);
    }
    return text;
}

}  // namespace kovra::app
