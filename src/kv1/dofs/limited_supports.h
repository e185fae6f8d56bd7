#pragma once

#include "kv1/dofs/dof_lines.h"

namespace kovra::kv1 {

/// Makes the records of the "limited support" and "limited gap" lines. A limited component is free, even if it was
/// prescribed; that of an identical node is its master's; and the first line that names it counts.
void ReadLimitedSupports(const StageContext& context, const std::vector<DofLine>& lines, UnitScale toModel);

}  // namespace kovra::kv1
