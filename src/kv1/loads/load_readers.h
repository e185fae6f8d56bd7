#pragma once

#include <optional>

#include "kv1/source/stage_context.h"

// Each reader turns one section into its block, with the values in the section's own units. It warns of bad lines,
// and uses what is valid in them. A section that loads nothing gives no block.

namespace kovra::kv1 {

/// Also adds the axial forces to the records of beams, columns, walls and shear elements, for their automatic HD.
std::optional<LoadBlock> ReadInitialForce(const StageContext& context);

/// Only one case can hold the weight of the members: with `selfweightTaken` this one does not get it.
std::optional<LoadBlock> ReadLoadCase(const StageContext& context, LoadCaseSlot slot, bool selfweightTaken);

/// The load pattern.
std::optional<LoadBlock> ReadLoadFactor(const StageContext& context);

}  // namespace kovra::kv1
