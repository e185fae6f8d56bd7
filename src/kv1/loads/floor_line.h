#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "kv1/source/stage_context.h"

namespace kovra::kv1 {

struct FloorLine {
    std::optional<LoadItem> item;
    std::vector<Kv1Message> problems;
};

/// Reads a floor load over a range of frames, "Floor(X1~X3 Y1-Y2 2F~5F) 5 b(2 x1) space(0 1, 0 0)", or between four
/// crossings of frames, "Floor(2F X1 Y1, X2 Y1, X1 Y2, X3 Y2) 5". `toBlock` turns the model's lengths into the line's.
FloorLine ReadFloorLine(const StructureIndex& index, std::string_view line, double toBlock);

}  // namespace kovra::kv1
