#pragma once

#include <algorithm>
#include <cmath>
#include <span>

#include "formats/structure_records.h"

namespace kovra::kv1 {

/// `&FloorRecord::loadFactor` or `&FloorRecord::dispFactor`.
using FloorFactor = float FloorRecord::*;

/// Scales the factors of all floors so that the largest magnitude is 1. False when they are all zero.
inline bool NormalizeFloorFactors(std::span<FloorRecord> floors, FloorFactor factor) {
    float largest = 0;
    for (const FloorRecord& floor : floors) largest = std::max(largest, std::abs(floor.*factor));
    if (largest == 0) return false;
    for (FloorRecord& floor : floors) floor.*factor /= largest;
    return true;
}

}  // namespace kovra::kv1
