/*
 * Searches lines for keywords and returns views of the text behind them. FindKeyword and FindText
 * walk the text once with a count of the characters matched so far, which a misfit sets back to
 * zero. SeekKeywordValue repeats FindText from behind the last find until a digit stands where the
 * pattern allows one, or a word is assigned there.
 */
#include "shared/text/keyword_search.h"

#include <algorithm>

#include "shared/text/characters.h"

namespace kovra {
namespace {

/// Whether the last letter of `written` keeps its word in one of the forms "word", "Word" and "WORD".
bool KeepsCasePattern(std::string_view written) {
    // Asked again for each character matched, so the earlier words of a keyword are judged by
    // then: "Load CASE" passes, while "LOad" fails at its "a".
    std::size_t start = written.size();
    while (start > 0 && IsLetter(written[start - 1])) --start;
    const std::string_view word = written.substr(start);
    return word.empty() || std::ranges::all_of(word, IsUpper) || std::ranges::all_of(word.substr(1), IsLower);
}

}  // namespace

std::optional<std::string_view> FindKeyword(std::string_view text, std::string_view word) {
    if (word.empty()) return std::nullopt;
    std::size_t matched = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (matched == 0 && at > 0 && IsLetterOrDigit(text[at - 1])) continue;
        const bool fits =
            ToUpper(text[at]) == ToUpper(word[matched]) && KeepsCasePattern(text.substr(at - matched, matched + 1));
        matched = fits ? matched + 1 : 0;
        if (matched < word.size()) continue;
        if (!IsLetterOrDigit(CharAt(text, at + 1))) return text.substr(at + 1);
        // A word that runs on, as "loads" does for "load", does not count, and the count must
        // restart before `word[matched]` is read again.
        matched = 0;
    }
    return std::nullopt;
}

std::optional<std::string_view> FindText(std::string_view text, std::string_view sought, LetterCase letterCase) {
    // Patterns without a keyword rely on this: their value is sought at the start of the text.
    if (sought.empty()) return text;
    std::size_t matched = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char found = text[at];
        const char wanted = sought[matched];
        const bool fits = letterCase == LetterCase::Either
                              ? ToUpper(found) == ToUpper(wanted)
                              : found == wanted || (matched == 0 && found == ToUpper(wanted));
        matched = fits ? matched + 1 : 0;
        if (matched == sought.size()) return text.substr(at + 1);
    }
    return std::nullopt;
}

FoundKeywordValue SeekKeywordValue(std::string_view text, std::string_view pattern) {
    const char mode = CharAt(pattern, 0);
    if (mode == '\t' || mode == '\a') pattern.remove_prefix(1);
    const std::string_view keyword = pattern.substr(0, pattern.find('%'));

    while (const auto behindKeyword = FindText(text, keyword)) {
        text = *behindKeyword;
        std::string_view value = text;
        if (mode == '\t') value = SkipAnyOf(value, kBlanks);
        // A sign is passed over too: "step interval -3" leads to the 3. Without a digit the value
        // becomes empty.
        if (mode == '\a') value.remove_prefix(std::min(value.find_first_of(kDigits), value.size()));
        if (AssignsWord(text, text.size() - value.size())) return {.malformed = true};
        if (IsDigit(CharAt(value, 0))) return {value};
        // An empty keyword matches without moving on, so a second round would repeat the first.
        if (keyword.empty()) break;
    }
    return {};
}

std::optional<std::string_view> FindKeywordValue(std::string_view text, std::string_view pattern) {
    return SeekKeywordValue(text, pattern).value;
}

std::optional<std::string_view> FindKeywordPair(std::string_view text, std::string_view first,
                                                std::string_view second) {
    const auto behindFirst = FindText(text, first);
    const std::size_t secondStart = text.find(second);
    if (!behindFirst || secondStart == text.npos) return std::nullopt;
    const std::string_view behindSecond = text.substr(secondStart + second.size());
    // Both are tails of one text, so the shorter one begins later.
    return behindFirst->size() < behindSecond.size() ? *behindFirst : behindSecond;
}

bool HasWordsBeginning(std::string_view line, std::string_view words) {
    // Steps on by one character, so that the find inside "wall element" does not hide a later one.
    for (std::size_t at = line.find(words); at != line.npos; at = line.find(words, at + 1)) {
        if (at == 0 || !IsLetter(line[at - 1])) return true;
    }
    return false;
}

}  // namespace kovra
