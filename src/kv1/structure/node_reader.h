#pragma once

#include "kv1/source/stage_context.h"

namespace kovra::kv1 {

/// Whether a model without frames calls its nodes by names; for `StructureIndex::SetNameSystem`. Needs the header's
/// frame count.
bool UsesNodeNames(const StageContext& context);

/// Reads the structural nodes with their floors and weights, and keeps the header's counts and the index up to date.
/// Fails with `NoNodeLocation` when the section defines no node, with `NoFloorLevel` for frames without floors, and
/// with `Incomplete` when a node cannot be located.
Kv1Message ReadNodes(const StageContext& context);

}  // namespace kovra::kv1
