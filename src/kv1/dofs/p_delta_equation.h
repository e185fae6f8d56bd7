#pragma once

#include <cstdint>

#include "formats/model.h"

namespace kovra::kv1 {

/// Lowers the header's `firstPDeltaEquation` to the first equation on which a numbered DOF depends.
void TrackFirstPDeltaEquation(Model& model, std::int32_t dofNumber);

}  // namespace kovra::kv1
