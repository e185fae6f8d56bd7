/*
 * Joins both sides of a material curve into one list ordered by strain, which Stress searches and
 * interpolates.
 */
#include "mc/stress_strain_curve.h"

#include <algorithm>

namespace kovra::mc {

StressStrainCurve::StressStrainCurve(const std::vector<StressPoint>& tension,
                                     const std::vector<StressPoint>& compression)
    : points_(tension.rbegin(), tension.rend()) {
    // The origin keeps the list from being empty, on which the lookup relies.
    points_.push_back({0, 0});
    points_.insert(points_.end(), compression.begin(), compression.end());
    std::ranges::stable_sort(points_, {}, &StressPoint::strain);
}

double StressStrainCurve::Stress(double strain) const {
    // Finds the first point strictly beyond the strain, so points of equal strain never cause a
    // division by zero.
    const auto above = std::ranges::upper_bound(points_, strain, {}, &StressPoint::strain);
    if (above == points_.begin()) return above->stress;
    const StressPoint& below = *(above - 1);
    if (above == points_.end()) return below.stress;
    return below.stress + (above->stress - below.stress) * (strain - below.strain) / (above->strain - below.strain);
}

}  // namespace kovra::mc
