#pragma once

#include "kv1/source/stage_context.h"

// The stages that make the first hysteresis states of the members. Their problems go into the message file.

namespace kovra::kv1 {

/// Sets up the state of every linked component, derives the members' working values, and notes the kinds of component
/// in the header. A member whose HD does not fit it becomes faulty, and keeps its data as they were read.
void InitElementData(const StageContext& context);

/// Brings the states into equilibrium with the initial forces that were written into them, and records those forces
/// in the members. A member gets at most one message about them.
void CheckInitialForces(Model& model, MessageLog& log);

}  // namespace kovra::kv1
