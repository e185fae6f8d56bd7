/*
 * Finds where a value begins in a line, guided by control characters in a pattern. Both functions
 * work on views and convert nothing; `ScanKeywordValue` turns the place found here into a number.
 */
#include "kv1/source/keywords.h"

#include "shared/text/keyword_search.h"
#include "shared/text/scanner.h"

namespace kovra::kv1 {
namespace {

constexpr std::string_view kPunctuation = "\"'()/:;<=>[]{}";

}  // namespace

std::optional<std::string_view> SkipToValue(std::string_view text, std::string_view pattern) {
    Scanner scanner(text);
    if (IsOneOf('\n', pattern)) scanner.TakeDigits();
    // The order of the tests matters: letters, punctuation and signs are decided by the pattern
    // before blanks and commas are passed over freely.
    scanner.TakeWhile([pattern](char c) {
        if (IsLetter(c)) return IsOneOf('\a', pattern);
        if (IsOneOf(c, kPunctuation) || c == '|') return IsOneOf('\t', pattern);
        if (IsOneOf(c, "+-.")) return IsOneOf(c, pattern);
        return IsBlank(c) || c == ',';
    });
    if (scanner.AtEnd()) return std::nullopt;
    return scanner.Rest();
}

KeywordValuePlace LocateKeywordValue(std::string_view text, std::string_view pattern) {
    Scanner parts(pattern);
    const bool dropsSign = parts.Take('+');
    const std::string_view controls = parts.TakeWhile([](char c) { return IsOneOf(c, "\n\t\v\a\f\r"); });
    const std::string_view keyword = parts.TakeWhile([](char c) { return c != '%'; });
    const auto has = [controls](char control) { return IsOneOf(control, controls); };
    const auto skipSeparators = [](Scanner& scanner, bool commas, bool punctuation) {
        scanner.TakeWhile(
            [=](char c) { return IsBlank(c) || (commas && c == ',') || (punctuation && IsOneOf(c, kPunctuation)); });
    };

    // A keyword that is not found leaves the scanner at the end of the text, so no number follows
    // and the branch for a missing value is taken.
    Scanner scanner(keyword.empty() ? text : FindText(text, keyword).value_or(text.substr(text.size())));
    if (keyword.empty() && has('\n')) scanner.TakeDigits();
    skipSeparators(scanner, !has('\v'), has('\t'));
    if (!StartsWithNumber(scanner.Rest())) {
        return has('\r') ? KeywordValuePlace{.rest = scanner.Rest()} : KeywordValuePlace{};
    }
    // Done after the test for a number, which sees the sign. With `+`, "-5" is read as 5.
    if (dropsSign) scanner.Take('-');
    Scanner behind(SkipNumber(scanner.Rest()));
    skipSeparators(behind, has('\f') || has('\a'), has('\a'));
    return {scanner.Rest(), behind.Rest()};
}

}  // namespace kovra::kv1
