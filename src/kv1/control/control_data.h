#pragma once

#include "kv1/source/stage_context.h"

namespace kovra::kv1 {

/// Reads the titles, the units and the control data section into a fresh header, and empties the event data of the
/// model. The header's `supernodeCount` must be known. Lines that mean nothing are ignored.
void ReadControlData(const StageContext& context);

/// Reads the "combination" lines of the control data; the load cases that they use must have sections.
void ReadCombinations(const StageContext& context);

/// Picks the DOFs of the first usable "master displacement" line and marks their node. The DOFs must be numbered.
void ReadMasterDisplacement(const StageContext& context);

}  // namespace kovra::kv1
