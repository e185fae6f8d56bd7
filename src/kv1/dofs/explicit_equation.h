#pragma once

#include "kv1/dofs/dof_lines.h"

namespace kovra::kv1 {

/// Makes a component multi-coupled by a line such as "multi-coupled TZ(N3)=0.5TZ(N1)+0.5TZ(N2)". The component and all
/// its masters must be free. A faulty line is reported and changes nothing.
void ReadExplicitEquation(const StageContext& context, const DofLine& line, double lengthToModel);

}  // namespace kovra::kv1
