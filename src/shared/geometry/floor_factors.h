#pragma once

#include "formats/model.h"

namespace kovra {

/// Whether a floor takes a lateral load distribution factor, and a pseudo-dynamic displacement mode factor: a floor at
/// or below the ground (level 0 or less) with no story below it takes no lateral load and does not move, so the data
/// preparation clears its factors. `StoryBelow` is the preparation's own mark.
bool TakesLateralFactors(const FloorRecord& floor);

}  // namespace kovra
