/*
 * Brings loads read from the file to the program's sign and gives the first fault in a floor
 * load's values.
 */
#include "shared/control/floor_load_values.h"

#include <algorithm>
#include <cmath>

namespace kovra {

float DownwardLoad(float written) {
    return -std::fabs(written);
}

std::string_view FloorLoadValueFault(float areaLoad, const float* subBeamLoad, const std::array<float, 4>* margins) {
    // A load of 0 gets its own message, so it is told apart before the sign is tested.
    if (areaLoad == 0) return kFloorLoadZero;
    if (areaLoad > 0) return kFloorLoadNotDownward;
    if (subBeamLoad && *subBeamLoad > 0) return kSubBeamLoadNotDownward;
    if (margins && std::ranges::any_of(*margins, [](float margin) { return margin < 0; })) return kNegativeFloorMargin;
    return {};
}

}  // namespace kovra
