/*
 * Reads numbers from one line and records the line as malformed when a reader reports a bad value.
 * The readers of fields all pass through the first `Fields`, so a refused line gives them no
 * values and leaves their targets alone.
 */
#include "kv1/source/checked_line.h"

#include <algorithm>

#include "shared/text/characters.h"
#include "shared/text/field_pattern.h"
#include "shared/text/keyword_search.h"

namespace kovra::kv1 {

std::vector<float> CheckedLine::Fields(std::string_view pattern) const {
    FieldValues read = ReadFieldValues(text_, pattern);
    if (!read.malformed) return std::move(read.values);
    Refuse();
    return {};
}

int CheckedLine::Fields(std::string_view pattern, std::initializer_list<float*> targets) const {
    return StoreFieldValues(Fields(pattern), targets);
}

std::optional<float> CheckedLine::Field(std::string_view pattern) const {
    const std::vector<float> values = Fields(pattern);
    if (values.empty()) return std::nullopt;
    return values.front();
}

std::optional<std::string_view> CheckedLine::KeywordDigits(std::string_view pattern) const {
    const FoundKeywordValue found = SeekKeywordValue(text_, pattern);
    // A keyword that is simply absent is no fault. Digits that run into other characters, as in
    // "3abc", refuse the line.
    if (!found.malformed && !(found.value && JoinsJunk(SkipAnyOf(*found.value, kDigits)))) return found.value;
    Refuse();
    return std::nullopt;
}

void CheckedLine::Refuse() const {
    // A line may be read more than once, to count and then to store what it holds.
    std::vector<std::string_view>& refused = flags_.malformedLines;
    // Lines are told apart by their place in the source, so two lines with equal text are both
    // kept.
    const auto same = [&](std::string_view line) { return line.data() == sourceLine_.data(); };
    if (std::ranges::none_of(refused, same)) refused.push_back(sourceLine_);
}

}  // namespace kovra::kv1
