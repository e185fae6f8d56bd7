#pragma once

#include <algorithm>

// Limits of the factors of a section's head that the parameters dialog and the data preparation both apply.

namespace kovra {

/// The hinge zone, as a ratio of the member's length, of a section whose source gives none.
inline constexpr float kDefaultHingeZoneRatio = 0.1f;

/// A hinge zone given as a ratio of the member's length lies from 0.01 to 0.3; 0 gives none.
inline float LimitedHingeZoneRatio(float ratio) {
    return ratio == 0 ? 0 : std::clamp(ratio, 0.01f, 0.3f);
}

/// The yielding steel ratio of a section that gives one lies from 0.35 to 0.95.
inline float LimitedYieldingSteelRatio(float ratio) {
    return std::clamp(ratio, 0.35f, 0.95f);
}

/// The bounds of a factor that the dialog refuses beyond and that the preparation takes at the nearer bound.
struct FactorRange {
    float least;
    float most;
    bool Holds(float factor) const { return factor >= least && factor <= most; }
    float Limited(float factor) const { return std::clamp(factor, least, most); }
};

/// The depth ratios at yield of the moment-curvature relations, of reinforced concrete and of steel sections.
inline constexpr FactorRange kRcYieldDepthRatio{0.35f, 0.75f};
inline constexpr FactorRange kSteelYieldDepthRatio{0.75f, 0.95f};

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
