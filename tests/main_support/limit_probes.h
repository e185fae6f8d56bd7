#pragma once

#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "shared/text/number_text.h"

namespace kovra::test {

/// A number as the source file carries it.
inline float AsWritten(float value) {
    const std::string text = FormatNumber(value);
    float read = 0;
    std::from_chars(text.data(), text.data() + text.size(), read);
    return read;
}

/// The value next to `from`, on its side of a limit, as a user types it: five significant digits (of `smallest` at
/// least), stepping away from `towards`, the first that the file carries as typed and that `keeps(value)` finds `kept`.
template <typename Keeps>
std::optional<float> TypedNear(float from, float towards, bool kept, Keeps keeps, double smallest = 1e-4) {
    const double size = std::max(std::fabs(static_cast<double>(from)), smallest);
    const double step = std::pow(10.0, std::floor(std::log10(size)) - 4);
    const double away = towards > from ? -1 : 1;
    const double start = std::round(from / step) * step;
    for (int k = 0; k < 4; ++k) {
        const auto value = static_cast<float>(start + k * away * step);
        if (AsWritten(value) == value && keeps(value) == kept) return value;
    }
    return std::nullopt;
}

/// The lines of a log that name `name`, as a word of its own.
inline std::vector<std::string> LinesNaming(const std::string& log, const std::string& name) {
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        const auto at = line.find(name);
        if (at == std::string::npos) continue;
        const auto after = at + name.size();
        if (after < line.size() && std::isalnum(static_cast<unsigned char>(line[after]))) continue;
        lines.push_back(line);
    }
    return lines;
}

/// Those of them that are warnings or errors.
inline std::vector<std::string> FindingsNaming(const std::string& log, const std::string& name) {
    std::vector<std::string> lines = LinesNaming(log, name);
    std::erase_if(lines, [](const std::string& line) {
        return line.find("Warning") == std::string::npos && line.find("Error") == std::string::npos;
    });
    return lines;
}

/// Equal as a value read back through the source file.
inline bool Near(float a, float b) {
    return std::fabs(a - b) <= 2e-5F * std::max(1.0F, std::fabs(a));
}

}  // namespace kovra::test
