/*
 * Subtracts both floors' offsets from the distance between their levels; the negated comparison
 * also yields nothing when a level is NaN.
 */
#include "shared/geometry/story_height.h"

namespace kovra {

std::optional<float> ClearStoryHeight(const FloorRecord& upper, const FloorRecord& lower, const ModelHeader& header) {
    const float offsets = upper.downOffset + lower.upOffset;
    const float height = upper.level - lower.level;
    if (!(height >= offsets + CoarseLengthTolerance(header))) return std::nullopt;
    return height - offsets;
}

}  // namespace kovra
