#pragma once

#include "kv1/source/stage_context.h"

namespace kovra::kv1 {

/// Ties the nodes along the base and top sides of walls together by multi-coupled and identical DOFs, so that they
/// move as the wall elements assume. Needs the offsets of the super-coupled nodes. Fails with `Incomplete` when a
/// node lacks a translation that its wall needs.
Kv1Message SearchWallLineCoupling(const StageContext& context);

}  // namespace kovra::kv1
