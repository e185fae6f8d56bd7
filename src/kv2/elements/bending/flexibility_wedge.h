#pragma once

#include <optional>

#include "kv2/elements/bending/end_pair.h"

// A member in the moment-curvature relation knows the flexibility of its two end sections only. Each is spread along
// the member as a wedge, which falls linearly from the end to 0.
namespace kovra::kv2 {

/// How far the wedges reach.
enum class WedgeReach {
    /// Where the moment changes its sign along the member, the section at that point is taken to be still elastic.
    Contraflexure,
    OtherEnd,
};

/// The distances from both ends, as shares of the length, of the point at which the moment changes its sign.
inline std::optional<EndPair> Contraflexure(const EndPair& moments) {
    if (moments[kEnd1] * moments[kEnd2] <= 0.0) return std::nullopt;
    return (1.0 / moments.Sum()) * moments;
}

/// With ξ from 0 to 1 along the member, the two end moments are distributed as -(1 - ξ) and ξ, and the axial force as
/// 1. These are the integrals of the products of those three shapes under a wedge of height 1 and length `reach`.
inline SmallMatrix<3> WedgeWeights(int end, double reach) {
    constexpr int kAxial = 2;
    const int other = end == kEnd1 ? kEnd2 : kEnd1;
    const double sign = end == kEnd1 ? -1.0 : 1.0;
    SmallMatrix<3> weights;
    weights(end, end) = reach * (6.0 - reach * (4.0 - reach));
    weights(other, other) = reach * reach * reach;
    weights(kAxial, kAxial) = 6.0 * reach;
    weights.SetSymmetric(end, other, -reach * reach * (2.0 - reach));
    weights.SetSymmetric(end, kAxial, sign * 2.0 * reach * (3.0 - reach));
    weights.SetSymmetric(other, kAxial, -sign * 2.0 * reach * reach);
    return (1.0 / 12.0) * weights;
}

}  // namespace kovra::kv2
