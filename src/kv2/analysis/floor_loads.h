#pragma once

#include <span>

#include "formats/model.h"

namespace kovra::kv2 {

/// Fills `target`, one value for each independent DOF, with the lateral load pattern: each floor's load factor times
/// (fx, fy), spread over its nodes by their weights.
void FormFloorWeightLoad(const Model& model, std::span<double> target, double fx, double fy);

}  // namespace kovra::kv2
