#pragma once

#include "formats/material_table.h"
#include "kv1/source/stage_context.h"

namespace kovra::kv1 {

/// Runs all stages that turn a source text into a model, whose section titles must have been scanned. The material
/// table is converted to the model's units, and takes the source's materials.
///
/// Returns the message that ended the run early, or `None`. Then the model is ready to be written, and
/// `StatusFlag::Kv1Completed` says whether it has all that its analysis needs.
Kv1Message PrepareData(const StageContext& context, MT_table& materials);

}  // namespace kovra::kv1
