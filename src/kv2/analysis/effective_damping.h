#pragma once

#include <span>

#include "kv2/solver/skyline_matrix.h"

namespace kovra::kv2 {

/// factor ·= scale, and += c3·damping where the run has a damping matrix (else it is empty), at the entries whose row
/// and column are both `first` or later and both take part. `apartBefore` is scratch for one count more than the
/// factor has equations.
void ScaleAndAddDamping(const SkylineMatrix& factor, const SkylineMatrix& damping, std::span<const char> takesPart,
                        std::span<int> apartBefore, int first, double scale, double c3);

}  // namespace kovra::kv2
