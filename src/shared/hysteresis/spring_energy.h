#pragma once

#include "shared/hysteresis/components.h"

// The hysteretic energy of one state: what the store adds up at the end of a step, and what a single spring keeps.

namespace kovra {

/// What the work is added for.
enum class EnergyOf { InitialLoad, Step };

/// Adds the trapezoid since the committed point, and commits the current point. The initial load counts as applied
/// along a straight line.
void AddWork(HdStateRecord& state, EnergyOf what);
/// A uniaxial component: the area under the skeleton where the model has a closed form for it. A dashpot, whose
/// state holds a velocity, keeps none: its element does.
void AddWork(const UniaxialComponent& component, EnergyOf what);
/// One spring of a ring whose springs follow `model`.
void AddRingSpringWork(HdModel model, HdStateRecord& spring, EnergyOf what);

}  // namespace kovra
