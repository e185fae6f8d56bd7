#pragma once

#include <string_view>
#include <vector>

#include "formats/model_header.h"

namespace kovra::kv1 {

/// Takes what a line of the control data or of an event says about damping and mass, and appends the mode damping
/// ratios that it lists. False when it announces damping terms but has none that can be used.
[[nodiscard]] bool ReadDampingLine(std::string_view line, ModelHeader& header, std::vector<float>& modeDampingRatios);

}  // namespace kovra::kv1
