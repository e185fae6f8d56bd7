#pragma once

// Limits of the factors of a section's head that the parameters dialog and the data preparation both apply.

namespace kovra {

/// The hinge zone, as a ratio of the member's length, of a section whose source gives none.
inline constexpr float kDefaultHingeZoneRatio = 0.1f;

/// A stiffness reduction factor (kf, ks, ka, kj) reduces or raises a stiffness at most tenfold down or fivefold up;
/// 0 stands for 1.
inline constexpr float kLeastReductionFactor = 0.1f;
inline constexpr float kMostReductionFactor = 5.0f;

/// Whether a stiffness reduction factor is read as it is given.
inline bool ReductionFactorFits(float factor) {
    return factor == 0 || (factor >= kLeastReductionFactor && factor <= kMostReductionFactor);
}

/// The factor as it is stored: 1 as 0, and one outside the limits at the nearer limit.
inline float StoredReductionFactor(float factor) {
    if (factor == 0 || factor == 1) return 0;
    return factor < kLeastReductionFactor  ? kLeastReductionFactor
           : factor > kMostReductionFactor ? kMostReductionFactor
                                           : factor;
}

}  // namespace kovra
