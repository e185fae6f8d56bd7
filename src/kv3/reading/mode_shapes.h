#pragma once

#include <array>
#include <span>
#include <vector>

#include "formats/model.h"

// A shape has one value for each DOF number, and a 0 for the absent DOF.
namespace kovra::kv3 {

/// Computes the constrained DOFs of a shape, which are still 0, from its equations.
void CompleteModeShape(const Model& model, std::span<float> shape);

struct Participation {
    std::array<float, 6> factors{};  ///< TX ... RZ: Σ m·φ / Σ m·φ² of the scaled shape
    float scale{};                   ///< makes the largest value of an independent DOF 1
};
Participation ModeParticipation(const Model& model, std::span<const float> shape);

/// TX, TY and RZ of each floor's centre, from the rigid motion that fits the floor's four corner nodes.
std::vector<std::array<float, 3>> FloorModeShape(const Model& model, std::span<const float> shape);

}  // namespace kovra::kv3
