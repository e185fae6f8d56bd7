#pragma once

#include <optional>
#include <string_view>

#include "formats/dofs.h"
#include "shared/names/dof_names.h"
#include "shared/text/keyword_search.h"
#include "shared/text/number_scan.h"

// The scanners that only KV1 needs, beside those of shared/text. A position is the rest of the text from there on.

namespace kovra::kv1 {

/// Passes over blanks, tabs, commas and what the characters of the pattern allow; nothing at the end of the text.
///
///   \n   a run of digits at the start        \a   letters
///   \t   quotes and ( ) / : ; < = > [ ] { | }        + - .   themselves
std::optional<std::string_view> SkipToValue(std::string_view text, std::string_view pattern = {});

/// Where `ScanKeywordValue` finds its value, and where it goes on.
struct KeywordValuePlace {
    std::optional<std::string_view> value;
    std::optional<std::string_view> rest;
};
KeywordValuePlace LocateKeywordValue(std::string_view text, std::string_view pattern);

/// Reads one number, as the type of `value`, and returns the position behind it and its trailing blanks; nothing,
/// and `value` unchanged, when there is none. The pattern is [+] [controls] [keyword]; a "%..." ending is ignored.
///
///   +    a minus sign before the number is only a separator
///   \n   without a keyword, a run of digits at the start is passed over
///   \t   quotes and ( ) / : ; < = > [ ] { } may stand before the number;   \v   commas may not
///   \f   commas behind the number are passed over;   \a   that punctuation too
///   \r   without a number the position reached is returned
template <typename Number>
std::optional<std::string_view> ScanKeywordValue(std::string_view text, std::string_view pattern, Number& value) {
    const KeywordValuePlace place = LocateKeywordValue(text, pattern);
    if (place.value) value = ReadNumber<Number>(*place.value).value_or(value);
    return place.rest;
}

}  // namespace kovra::kv1
