#pragma once

#include <charconv>
#include <cmath>
#include <optional>
#include <string>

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

}  // namespace kovra::test
