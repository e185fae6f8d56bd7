#pragma once

#include <cstddef>
#include <string_view>

namespace kovra {

/// Whether the floors' lateral load, which a pushover or an automatic loading takes in place of the general load
/// pattern, acts on a model with this many floors: it is spread over the floors by their weights, so a model without
/// floors has none, and the data preparation finds no load distribution.
bool FloorLateralLoadActs(std::size_t floorCount);

/// The message of the floors' lateral load chosen for a model that has no floors.
inline constexpr std::string_view kFloorLoadNeedsFloors = "Floor lateral load needs floors!";

}  // namespace kovra
