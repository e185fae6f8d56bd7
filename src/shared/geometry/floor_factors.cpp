/*
 * Accepts a floor that has the StoryBelow flag or a level above 0.
 */
#include "shared/geometry/floor_factors.h"

namespace kovra {

bool TakesLateralFactors(const FloorRecord& floor) {
    return floor.flags.Has(FloorFlag::StoryBelow) || floor.level > 0;
}

}  // namespace kovra
