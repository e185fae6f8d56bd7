#include "main/source_writer/source_text.h"

#include <fmt/core.h>

#include <charconv>

namespace kovra::app {

std::string ExactNumber(std::string_view lead, float value) {
    constexpr int kFloatDigits = 9;  // enough for any float
    std::string text;
    for (int digits = 5; digits <= kFloatDigits; ++digits) {
        text = FormatNumber(fmt::format("{}%{}", lead, digits), value);
        const std::string_view number = std::string_view(text).substr(lead.size());
        float read = 0;
        std::from_chars(number.data(), number.data() + number.size(), read);
        if (read == value) break;
    }
    return text;
}

std::string Group(std::string_view keyword, std::span<const float> values, float factor) {
    std::string numbers;
    for (float value : values) numbers += (numbers.empty() ? "" : " ") + FormatNumber(value * factor);
    return fmt::format(" {}({})", keyword, numbers);
}

std::string SectionTitle(std::string_view name, UnitPair units) {
    return fmt::format("\n//{}, unit({} {})", name, units.ForceName(), units.LengthName());
}

}  // namespace kovra::app
