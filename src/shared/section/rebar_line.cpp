#include "shared/section/rebar_line.h"

#include <cmath>
#include <numbers>

namespace kovra {

float RoundBarDiameter(float area) {
    return static_cast<float>(2 * std::sqrt(area / std::numbers::pi));
}

bool IsRoundBarDiameter(float area, float diameter) {
    // A few roundings of a float apart: those of writing the area in other units and of reading it back.
    constexpr double kRelativeTolerance = 1e-6;
    const double round = RoundBarDiameter(area);
    return std::abs(diameter - round) <= kRelativeTolerance * round;
}

}  // namespace kovra
