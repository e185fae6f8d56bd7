#pragma once

#include "kv1/source/stage_context.h"

namespace kovra::kv1 {

/// Sorts the kinds whose section has the option "arrange" by their place on the frame grid. Members at named nodes
/// come last, and members at the same place keep their order.
void ArrangeMembers(Model& model, const RunFlags& flags);

/// Numbers the members that have no name, and warns of names given twice and of unnamed members at the same place.
void NameMembers(Model& model, MessageLog& log);

}  // namespace kovra::kv1
