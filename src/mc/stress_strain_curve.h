#pragma once

#include <vector>

namespace kovra::mc {

struct StressPoint {
    double strain;
    double stress;
};

/// A monotonic material curve, compression positive: straight lines through the origin and the given points, and
/// a constant stress beyond the last point of either side.
class StressStrainCurve {
public:
    /// The points of each side run outwards from the origin. A side without points carries no stress.
    StressStrainCurve(const std::vector<StressPoint>& tension, const std::vector<StressPoint>& compression);

    double Stress(double strain) const;

private:
    std::vector<StressPoint> points_;
};

}  // namespace kovra::mc
