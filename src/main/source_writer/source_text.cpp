#include "main/source_writer/source_text.h"

#include <fmt/core.h>

namespace kovra::app {

std::string Group(std::string_view keyword, std::span<const float> values, float factor) {
    std::string numbers;
    for (float value : values) numbers += (numbers.empty() ? "" : " ") + FormatNumber(value * factor);
    return fmt::format(" {}({})", keyword, numbers);
}

std::string SectionTitle(std::string_view name, UnitPair units) {
    return fmt::format("\n//{}, unit({} {})", name, units.ForceName(), units.LengthName());
}

}  // namespace kovra::app
