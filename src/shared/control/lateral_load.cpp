/*
 * Lets the floors' lateral load act once there is a floor.
 */
#include "shared/control/lateral_load.h"

namespace kovra {

bool FloorLateralLoadActs(std::size_t floorCount) {
    return floorCount != 0;
}

}  // namespace kovra
