#pragma once

#include "formats/model.h"
#include "kv1/report/message_log.h"

namespace kovra::kv1 {

/// Lumps the node weights into the model's `equationMass`, marks the DOFs with mass, holds the number of modes to that
/// of the effective masses, and gives a time history its master displacements. Fails with `ZeroWeight`,
/// `NoEffectiveMass` or `ImproperMasterDisplacement`.
Kv1Message BuildMassVector(Model& model, MessageLog& log);

}  // namespace kovra::kv1
