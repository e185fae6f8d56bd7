#pragma once

#include "formats/model.h"

namespace kovra::kv1 {

/// Replaces each term of an equation that is itself a multi-coupled DOF by the equation of that DOF.
void ClearMcEquationRefs(Model& model);

}  // namespace kovra::kv1
