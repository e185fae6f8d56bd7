#pragma once

#include <cstddef>
#include <cstdint>

#include "formats/view_settings.h"

// The animation of the node graph and the floor/story graph: their records drawn in colour up to a cursor that each
// tick of the graphs' timer moves on. The graph's settings say whether it runs, so that the settings dialog sees it.

namespace kovra::app {

/// Starts the animation of a graph of `records` records with none of them drawn in colour, or stops a running one
/// with all of them drawn. True when it started.
bool ToggleRecordAnimation(ResultGraphSettings& settings, std::size_t& cursor, std::size_t records);

/// One tick of a running animation: `interval` more records drawn, at least one. The tick after the last record
/// ends the animation: false then.
bool StepRecordAnimation(ResultGraphSettings& settings, std::size_t& cursor, std::size_t records,
                         std::uint32_t interval);

}  // namespace kovra::app
