#pragma once

#include <optional>

#include "shared/hysteresis/components.h"

namespace kovra {

/// The area under the skeleton up to the current point, for a model that loads and unloads along one path and whose
/// area has a closed form; nothing for the others.
std::optional<float> StoredEnergy(const UniaxialComponent& component);

}  // namespace kovra
