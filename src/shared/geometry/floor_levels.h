#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "formats/model.h"

namespace kovra {

/// The floor of a node that no floor is given for. The source data file names a node's floor only where the node is
/// on one, so the data preparation puts every other node on the floor whose level lies within the length tolerance
/// of its z: |z - level| < tolerance. Of several such floors the highest is taken, the earlier of equal levels, as
/// the preparation's order of floors (highest first, stable) gives it whatever the order of `floors`.
struct FloorAtLevel {
    std::optional<std::int32_t> floor;
    bool several = false;  ///< more than one floor matches
};

FloorAtLevel FindFloorAtLevel(std::span<const FloorRecord> floors, float z, double tolerance);

}  // namespace kovra
