/*
 * Takes numbers out of a free-text line as a short pattern asks. ReadFieldValues is the core: it
 * parses the pattern, finds where the first value begins behind the keyword, then takes one number
 * after another until the count is full or no number follows. The other readers build on it and
 * drop the malformed flag. The text shrinks from the front as it is read, and no state is kept
 * between calls.
 */
#include "shared/text/field_pattern.h"

#include <cmath>

#include "shared/text/characters.h"
#include "shared/text/keyword_search.h"
#include "shared/text/number_scan.h"

namespace kovra {
namespace {

constexpr std::string_view kValueSeparators = " \t,";
constexpr std::string_view kOpeners = " \t:=+|({[</\"'";
constexpr std::string_view kOpenersAndComma = " \t,:=+|({[</\"'";
/// What must follow a keyword that ends in a digit, so that "F1" is not taken from "F12".
constexpr std::string_view kDigitKeywordEnds = " \t=([{<|/";

struct FieldPattern {
    bool dropsSigns = false;
    std::size_t maxCount = 1;
    char mode = '\0';
    std::string_view keyword;
};

// The parts are taken in a fixed order, so digits in front of the mode are the count, while digits
// behind it belong to the keyword. "+2Y(" gives dropped signs, a count of 2 and the keyword "Y(".
FieldPattern ParsePattern(std::string_view text) {
    FieldPattern pattern;
    pattern.dropsSigns = text.starts_with('+');
    if (pattern.dropsSigns) text.remove_prefix(1);
    if (text.starts_with('-')) text.remove_prefix(1);
    if (IsDigit(CharAt(text, 0))) {
        pattern.maxCount = *ReadNumber<std::size_t>(text);
        text = SkipAnyOf(text, kDigits);
    }
    if (IsOneOf(CharAt(text, 0), "\f\t\a\n")) {
        pattern.mode = text[0];
        text.remove_prefix(1);
    }
    pattern.keyword = text.substr(0, text.find('%'));
    return pattern;
}

/// Passes over words up to a number, or up to the comma or full stop that ends the keyword's clause.
std::string_view SkipWords(std::string_view text) {
    while (!text.empty() && !IsDigit(text[0]) && text[0] != '.') {
        const char next = CharAt(text, 1);
        if (text[0] == ',' && !IsDigit(next)) break;
        if (IsSign(text[0]) && (next == '.' || IsDigit(next))) break;
        // A sign that begins no number goes together with the character behind it: "--5" leads to
        // 5, not to -5.
        text.remove_prefix(IsSign(text[0]) && text.size() > 1 ? 2 : 1);
    }
    return text;
}

std::string_view SkipToFirstValue(std::string_view text, char mode) {
    switch (mode) {
        case '\f': return SkipAnyOf(text, kValueSeparators);
        case '\t': return SkipAnyOf(text, kOpeners);
        // With the keyword "F", "F12 = 3.5" loses "12" and " = " and leaves "3.5".
        case '\n': return SkipAnyOf(SkipAnyOf(text, kDigits), kOpenersAndComma);
        case '\a': return SkipWords(text);
        default: return SkipAnyOf(text, kBlanks);
    }
}

/// Where the first value begins; none when the keyword is missing or no number follows it. Malformed when a word
/// stands where the keyword assigns a value.
struct FirstValue {
    std::optional<std::string_view> value;
    bool malformed = false;
};

FirstValue FindFirstValue(std::string_view text, const FieldPattern& pattern) {
    const std::string_view keyword = pattern.keyword;
    const bool endsInDigit = !keyword.empty() && IsDigit(keyword.back());
    while (const auto behindKeyword = FindText(text, keyword)) {
        // A longer name such as "F12" ends the whole search for "F1"; a later "F1" is not tried.
        if (endsInDigit && !IsOneOf(CharAt(*behindKeyword, 0), kDigitKeywordEnds)) break;
        text = SkipToFirstValue(*behindKeyword, pattern.mode);
        // Both views end at the same place, so the difference in size is the length passed over.
        if (AssignsWord(*behindKeyword, behindKeyword->size() - text.size())) return {.malformed = true};
        if (StartsWithNumber(text)) return {text};
        // An empty keyword would be found at the same place without end.
        if (keyword.empty()) break;
    }
    return {};
}

struct TakenNumber {
    double value;
    bool joinsJunk;
};

/// Reads the number that the text begins with, if any, and moves the text behind it.
std::optional<TakenNumber> TakeNumber(std::string_view& text, bool dropsSign) {
    // A first value cannot begin with "-+", so this serves a number joined to another: "5-+3" sums
    // to 2.
    const bool minusBeforePlus = text.starts_with("-+");
    const std::string_view start = text.substr(minusBeforePlus ? 1 : 0);
    const auto number = ScanDouble(start);
    if (!number) return std::nullopt;

    // SkipNumber passes stray points ("1.2.3") but stops inside "2e5", which would lose the values behind it.
    const std::string_view skipped = SkipNumber(start);
    text = skipped.size() < number->rest.size() ? skipped : number->rest;
    // Dropped signs hold inside a sum too: "1.2-0.3" then gives 1.5.
    const double value = dropsSign ? std::abs(number->value) : minusBeforePlus ? -number->value : number->value;
    // Judged by the scan's own rest: "1.2.3" is passed whole, but the scan stops at ".3", which
    // marks the value 1.2 as malformed.
    return TakenNumber{value, JoinsJunk(number->rest)};
}

}  // namespace

FieldValues ReadFieldValues(std::string_view text, std::string_view patternText) {
    const FieldPattern pattern = ParsePattern(patternText);
    const FirstValue first = FindFirstValue(text, pattern);
    FieldValues read{.malformed = first.malformed};
    if (!first.value) return read;

    std::vector<float>& values = read.values;
    text = *first.value;
    bool startsNewValue = true;
    while (const auto number = TakeNumber(text, pattern.dropsSigns)) {
        // The sum comes before the count check, so "2+1 5" with a count of 1 gives 3, and the 5
        // ends the loop. The first number starts a new value, so `back` has one to add to.
        if (!startsNewValue) {
            values.back() = static_cast<float>(values.back() + number->value);
        } else if (values.size() < pattern.maxCount) {
            values.push_back(static_cast<float>(number->value));
        } else {
            break;
        }
        read.malformed |= number->joinsJunk;
        startsNewValue = IsOneOf(CharAt(text, 0), kValueSeparators);
        text = SkipAnyOf(text, kValueSeparators);
    }
    return read;
}

std::vector<float> ReadFieldPattern(std::string_view text, std::string_view pattern) {
    return ReadFieldValues(text, pattern).values;
}

int ReadFieldPattern(std::string_view text, std::string_view pattern, std::initializer_list<float*> targets) {
    return StoreFieldValues(ReadFieldPattern(text, pattern), targets);
}

int StoreFieldValues(const std::vector<float>& values, std::initializer_list<float*> targets) {
    std::size_t stored = 0;
    for (float* target : targets) {
        if (stored < values.size()) *target = values[stored++];
    }
    return static_cast<int>(stored);
}

std::optional<float> ReadField(std::string_view text, std::string_view pattern) {
    const std::vector<float> values = ReadFieldPattern(text, pattern);
    if (values.empty()) return std::nullopt;
    return values.front();
}

}  // namespace kovra
