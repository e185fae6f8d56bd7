#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

#include "formats/section_data.h"

// A section line may give three counts in brackets, in order: the concrete springs, the steel springs and the shear
// HD points of its multi-spring elements.

namespace kovra {

/// The greatest of each count.
inline constexpr std::array kGreatestSpringCounts{kMaxSpringCount, kMaxSpringCount, kMaxShearHdPoints};

/// The `index`-th count of a section as the preparation takes it from the count given (0 for none, which takes
/// `defaultCount`): at most its greatest, and the shear HD points an even number, the next above an odd one.
constexpr int SpringCountAsRead(std::size_t index, int given, int defaultCount) {
    int count = given != 0 ? std::min(given, kGreatestSpringCounts[index]) : defaultCount;
    if (index == 2 && count % 2 != 0) ++count;
    return count;
}

}  // namespace kovra
