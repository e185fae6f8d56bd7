#pragma once

#include "shared/hysteresis/components.h"

// The hysteretic energy of one state: what the store adds up at the end of a step, and what a single spring keeps.

namespace kovra {

/// What the work is added for.
enum class EnergyOf { InitialLoad, Step };

/// The trapezoid since the committed point. The initial load counts as applied along a straight line.
inline float WorkOf(const HdStateRecord& state, EnergyOf what) {
    if (what == EnergyOf::InitialLoad) return 0.5f * state.force * state.deformation;
    return 0.5f * (state.deformation - state.committedDeformation) * (state.force + state.committedForce);
}

inline void CommitPoint(HdStateRecord& state) {
    state.committedForce = state.force;
    state.committedDeformation = state.deformation;
}

/// Adds the work since the committed point, and commits the current point.
inline void AddWork(HdStateRecord& state, EnergyOf what) {
    state.energy += WorkOf(state, what);
    CommitPoint(state);
}
/// A uniaxial component: the area under the skeleton where the model has a closed form for it. A dashpot, whose
/// state holds a velocity, keeps none: its element does.
void AddWork(const UniaxialComponent& component, EnergyOf what);
/// One spring of a ring whose springs follow `model`.
void AddRingSpringWork(HdModel model, HdStateRecord& spring, EnergyOf what);

}  // namespace kovra
