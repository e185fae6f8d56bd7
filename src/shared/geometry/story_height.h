#pragma once

#include <optional>

#include "formats/model.h"

namespace kovra {

/// One centimetre in the model's length unit: levels closer than this count as one.
inline double CoarseLengthTolerance(const ModelHeader& header) {
    return 10 * header.LengthTolerance();
}

/// The clear height of a story, h = Zu − Zl − (DZu + UZl): the distance between the levels of its upper and lower
/// floors, less the upper floor's down offset and the lower floor's up offset. None where the offsets leave less than
/// the coarse tolerance of the distance; the preparation then keeps the distance between the levels and warns.
std::optional<float> ClearStoryHeight(const FloorRecord& upper, const FloorRecord& lower, const ModelHeader& header);

}  // namespace kovra
