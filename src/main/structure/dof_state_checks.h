#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "formats/model.h"

namespace kovra::app {

/// What the data preparation would refuse in a model whose nodes `changed` were given other DOFs: no DOF left to solve
/// for, no mass on a moving DOF for a dynamic analysis or no
/// seismic weight in a direction that the analysis loads, a wall node without the translations its wall holds, a
/// loading point at a component its node lost. One line for each, each beginning with a line break.
std::vector<std::string> RefusedDofStates(const Model& model, std::span<const std::int32_t> changed);

}  // namespace kovra::app
