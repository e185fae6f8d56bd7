#pragma once

#include <string_view>
#include <vector>

#include "formats/model_header.h"

namespace kovra::kv1 {

/// Takes what a line of the control data or of an event says about damping and mass, and appends the mode damping
/// ratios that it lists. False when it announces damping terms but has none that can be used.
[[nodiscard]] bool ReadDampingLine(std::string_view line, ModelHeader& header, std::vector<float>& modeDampingRatios);

/// Drops the forms of damping for which the members give nothing (`HasElementDamping` settled): mode damping made
/// from them goes, unless factors of its own are given, and so does the members' damping that mode damping in force
/// replaces (`kModeDampingOfElements`).
void SettleElementDamping(ModelHeader& header);

}  // namespace kovra::kv1
