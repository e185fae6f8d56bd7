#pragma once

#include <cstdint>

#include "kv1/source/stage_context.h"

// The floors and the frames. A reader keeps the header's counts and the index up to date, and does nothing when its
// section is absent.
namespace kovra::kv1 {

/// How many floors, and how many frames, the sections name. For the control data, which are read before them.
std::uint16_t CountFloors(const StageContext& context);
std::uint16_t CountFrames(const StageContext& context);

/// Leaves the floors in order from the highest level down.
void ReadFloors(const StageContext& context);

/// Leaves the X frames and then the Y frames, each by ascending position. Needs the coordinate systems.
void ReadFrames(const StageContext& context);

}  // namespace kovra::kv1
