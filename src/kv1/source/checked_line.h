#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "kv1/source/stage_context.h"
#include "shared/text/number_scan.h"

namespace kovra::kv1 {

/// Reads the numbers of one source line as the field patterns and keyword values do, and keeps the line among the
/// `RunFlags::malformedLines` when one of them is no number where the pattern puts one ("= abc", "3abc").
class CheckedLine {
public:
    /// `text` is what the readers look at; `sourceLine` the line of the source text that it comes from.
    CheckedLine(std::string_view text, std::string_view sourceLine, RunFlags& flags)
        : text_(text), sourceLine_(sourceLine), flags_(flags) {}

    std::string_view Text() const { return text_; }

    std::vector<float> Fields(std::string_view pattern) const;
    /// Stores the values in `targets`, in order; the others keep theirs. Returns how many there were.
    int Fields(std::string_view pattern, std::initializer_list<float*> targets) const;
    std::optional<float> Field(std::string_view pattern) const;

    /// Stores the unsigned value of a keyword (`FindKeywordValue`) when the line has one.
    template <typename Number>
    bool Count(std::string_view pattern, Number& count) const {
        const auto value = KeywordDigits(pattern);
        if (!value) return false;
        count = *ReadNumber<Number>(*value);
        return true;
    }

private:
    /// Where the digits of the value begin; none, and the line refused, when they are not a whole number.
    std::optional<std::string_view> KeywordDigits(std::string_view pattern) const;
    void Refuse() const;

    std::string_view text_;
    std::string_view sourceLine_;
    RunFlags& flags_;
};

}  // namespace kovra::kv1
