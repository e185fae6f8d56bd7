#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "kv1/sections/material_ids.h"
#include "kv1/source/keywords.h"
#include "shared/text/scanner.h"

namespace kovra::kv1 {

/// Walks through a group of bars, such as "(4 3 CD25/CD22, 50)". Brackets and commas only separate its numbers.
class GroupScanner : public Scanner {
public:
    GroupScanner(std::string_view text, const MT_table& table) : Scanner(text), table_(table) {}

    /// These two give 0 when no number comes next.
    std::uint16_t Count() { return Next<std::uint16_t>("+\t\f\r").value_or(0); }
    float Length() { return Next<float>("+\t\f\r").value_or(0); }
    std::optional<float> SignedNumber() { return Next<float>("\t\f\r"); }

    bool AtBar() const { return FindRebarRef(table_, Rest()).has_value(); }
    /// Nothing when no bar of the table comes next.
    std::optional<std::uint16_t> Bar() {
        const auto bar = FindRebarRef(table_, Rest());
        if (!bar) return std::nullopt;
        MoveTo(bar->rest);
        return bar->index;
    }

private:
    void MoveTo(std::string_view rest) { static_cast<Scanner&>(*this) = Scanner(rest); }

    template <typename Number>
    std::optional<Number> Next(std::string_view pattern) {
        const KeywordValuePlace place = LocateKeywordValue(Rest(), pattern);
        MoveTo(place.rest.value_or(""));
        return place.value ? ReadNumber<Number>(*place.value) : std::nullopt;
    }

    const MT_table& table_;
};

}  // namespace kovra::kv1
