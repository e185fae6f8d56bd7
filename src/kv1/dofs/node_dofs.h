#pragma once

#include "kv1/source/stage_context.h"

namespace kovra::kv1 {

/// Settles the kind of every component of every node, with the equations of the multi-coupled ones and the limited
/// supports. Needs the nodes and supernodes. Fails with `NoNodeDofs` when the section is missing.
Kv1Message ReadNodeDofs(const StageContext& context);

}  // namespace kovra::kv1
