#pragma once

#include <optional>
#include <string_view>

#include "shared/text/number_scan.h"

// Searching free-text lines. A search returns the rest of the text behind what it found, or nothing.
// No search steps back: the character that breaks a match is not tried as the start of another, so "event" is
// not found in "eevent". Which lines of existing source data files count as which depends on that.
namespace kovra {

/// Finds `word` as a whole word (or several), each in lower case, with a capital first letter or in capitals.
std::optional<std::string_view> FindKeyword(std::string_view text, std::string_view word);

enum class LetterCase {
    FirstMayBeCapital,  ///< exact, except that a lower-case first letter also matches its capital
    Either,
};

/// Finds `sought` anywhere, also inside a longer word.
std::optional<std::string_view> FindText(std::string_view text, std::string_view sought,
                                         LetterCase letterCase = LetterCase::FirstMayBeCapital);

/// Whether `sought` occurs in the text exactly as it is written.
inline bool Contains(std::string_view text, std::string_view sought) {
    return text.find(sought) != std::string_view::npos;
}

/// Whether some word of the line begins with `words`: "all element" is not found in "wall element".
bool HasWordsBeginning(std::string_view line, std::string_view words);

/// Finds both words, in either order, and returns the position behind the later one. A lower-case first letter of
/// `first` also matches its capital.
std::optional<std::string_view> FindKeywordPair(std::string_view text, std::string_view first, std::string_view second);

/// The position of the digit that begins the value of a keyword. The pattern is an optional mode and the keyword
/// (up to a '%', if any). Without a mode the digit must follow at once; '\t' allows blanks and tabs before it,
/// '\a' anything. The first occurrence of the keyword that has a value counts.
std::optional<std::string_view> FindKeywordValue(std::string_view text, std::string_view pattern);

/// As FindKeywordValue, and whether the keyword assigns a word where its value should stand ("required modes to
/// extract = five").
struct FoundKeywordValue {
    std::optional<std::string_view> value;
    bool malformed = false;
};
FoundKeywordValue SeekKeywordValue(std::string_view text, std::string_view pattern);

/// The unsigned value found by FindKeywordValue, read as a `T`: `ReadKeywordValue<int>(line, "\astep interval")`.
template <typename T>
std::optional<T> ReadKeywordValue(std::string_view text, std::string_view pattern) {
    const auto position = FindKeywordValue(text, pattern);
    return position ? ReadNumber<T>(*position) : std::nullopt;
}

}  // namespace kovra
