#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/source_keywords.h"
#include "kv1/source/keywords.h"
#include "kv1/source/source_reader.h"
#include "shared/control/control_rows.h"
#include "shared/text/keyword_search.h"

namespace kovra::kv1 {

/// A line of the control data or of an event. A path may hold "//" or a keyword, so file names are set apart before
/// anything else is sought.
struct ControlLine {
    std::string text;                              ///< without the file names and without its comment
    InputFileArray<std::string> fileNames{};       ///< what stands behind "LD file" ... "RZ file"
    std::vector<std::size_t> keywordEnds;          ///< where each "LD file" ... "RZ file" of the line ends in `text`
    InputFileArray<std::size_t> nameKeywordEnd{};  ///< the end of the keyword whose name a file took
};

/// The next data line of the section.
std::optional<ControlLine> ReadControlLine(SectionReader& section);

/// Sets the flag of every keyword of the table that the line holds.
template <typename Table, typename Flag>
void SetNamedFlags(std::string_view line, const Table& table, Flags<Flag>& flags) {
    for (const auto& keyword : table) {
        if (Names(line, keyword)) flags.Set(keyword.flag);
    }
}

/// As `SetNamedFlags`, for items whose letters must match exactly.
template <typename Table, typename Flag>
void SetSpelledFlags(std::string_view line, const Table& table, Flags<Flag>& flags) {
    for (const auto& keyword : table) {
        if (Contains(line, keyword.sought)) flags.Set(keyword.flag);
    }
}

/// Stores the value of a keyword (`ReadKeywordValue`) when the line has one.
template <typename Number>
bool ReadCount(std::string_view line, std::string_view pattern, Number& count) {
    const auto value = ReadKeywordValue<Number>(line, pattern);
    if (value) count = *value;
    return value.has_value();
}

}  // namespace kovra::kv1
