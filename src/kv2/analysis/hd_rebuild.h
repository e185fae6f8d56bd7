#pragma once

#include "formats/material_table.h"
#include "kv2/run_context.h"

namespace kovra::kv2 {

/// Whether the run builds its members' own hysteresis data again, for their axial forces under the static load.
bool RebuildsHd(const ModelHeader& header);

/// Does so for the current axial forces. A component that cannot be built is reported and keeps its data.
void RebuildMemberHds(const RunContext& run, const MT_table& materials);

/// Restarts the flexural and shear states from their hysteresis data, each with the force that it has.
void ReinitializeStates(const RunContext& run);

}  // namespace kovra::kv2
