/*
 * Builds text pieces for section lines; both number builders convert every value they write
 * through ScaledNumber with an empty pattern.
 */
#include "main/source_writer/source_text.h"

#include <fmt/core.h>

namespace kovra::app {

std::string ScaledNumbers(std::string_view text, std::initializer_list<float> values, Conversion conversion) {
    std::string filled;
    for (float value : values) {
        const std::size_t place = text.find("{}");
        // Surplus values are dropped; with too few, the unfilled "{}" stay in the result.
        if (place == std::string_view::npos) break;
        filled.append(text.substr(0, place)).append(ScaledNumber("", value, conversion));
        text.remove_prefix(place + 2);
    }
    return filled.append(text);
}

std::string Group(std::string_view keyword, std::span<const float> values, Conversion conversion) {
    std::string numbers;
    // The blank goes before each number but the first; an empty span gives " r()" for keyword r.
    for (float value : values) numbers += (numbers.empty() ? "" : " ") + ScaledNumber("", value, conversion);
    return fmt::format(" {}({})", keyword, numbers);
}

std::string SectionTitle(std::string_view name, UnitPair units) {
    return fmt::format("\n//{}, unit({} {})", name, units.ForceName(), units.LengthName());
}

}  // namespace kovra::app
