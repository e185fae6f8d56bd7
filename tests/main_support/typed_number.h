#pragma once

// Numbers as a user types them into a dialog and as the source file carries them, for the tests that look for the
// limits of a dialog's fields.

#include <algorithm>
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

/// The value next to `from`, on its side away from `towards`, as a user types it (five significant digits, no
/// finer than a magnitude of `least`) and the source file carries it unchanged, for which `onSide` holds; none
/// within four such steps.
template <typename OnSide>
std::optional<float> TypedNear(float from, float towards, double least, OnSide onSide) {
    const double size = std::max(std::fabs(static_cast<double>(from)), least);
    const double step = std::pow(10.0, std::floor(std::log10(size)) - 4);
    const double away = towards > from ? -1 : 1;
    const double start = std::round(from / step) * step;
    for (int k = 0; k < 4; ++k) {
        const auto value = static_cast<float>(start + k * away * step);
        if (AsWritten(value) == value && onSide(value)) return value;
    }
    return std::nullopt;
}

}  // namespace kovra::test
