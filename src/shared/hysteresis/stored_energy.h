#pragma once

#include "shared/hysteresis/components.h"

namespace kovra {

/// Makes `energy` the area under the skeleton up to the current point, for a model that loads and unloads along one
/// path and whose area has a closed form, and says whether it did; the others leave `energy` as it was.
bool StoredEnergy(const UniaxialComponent& component, float& energy);

}  // namespace kovra
