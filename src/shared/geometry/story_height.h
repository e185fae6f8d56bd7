#pragma once

#include <optional>

#include "formats/model.h"
#include "shared/geometry/length_tolerance.h"

namespace kovra {

/// The clear height of a story, h = Zu − Zl − (DZu + UZl): the distance between the levels of its upper and lower
/// floors, less the upper floor's down offset and the lower floor's up offset. None where the offsets leave less than
/// one centimetre (`CoarseLengthTolerance`); the preparation then keeps the distance between the levels and warns.
std::optional<float> ClearStoryHeight(const FloorRecord& upper, const FloorRecord& lower, const ModelHeader& header);

}  // namespace kovra
