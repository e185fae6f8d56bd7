#include "shared/geometry/floor_levels.h"

namespace kovra {

FloorAtLevel FindFloorAtLevel(std::span<const FloorRecord> floors, float z, double tolerance) {
    FloorAtLevel found;
    for (std::int32_t k = 0; k < std::ssize(floors); ++k) {
        const float level = floors[k].level;
        // The differences in float, as the preparation forms them from the values of the file.
        if (!(level - z < tolerance && z - level < tolerance)) continue;
        if (!found.floor) {
            found.floor = k;
            continue;
        }
        found.several = true;
        if (level > floors[*found.floor].level) found.floor = k;
    }
    return found;
}

}  // namespace kovra
