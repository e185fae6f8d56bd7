#pragma once

#include <array>

#include "formats/members/sub_records.h"

// The values of the end springs and releases that the beam and column dialogs share.

namespace kovra::app {

/// A stiffness from the flexibility that a record keeps, or the other way round; 0 stands for none in both.
inline float Reciprocal(float value) {
    return value != 0 ? 1 / value : 0;
}

/// Of two springs in series; a stiffness of 0 is a rigid connection, which adds nothing.
inline float FlexibilitySum(const std::array<float, 2>& stiffness) {
    double sum = 0;
    for (const float k : stiffness) sum += k != 0 ? 1.0 / k : 0.0;
    return static_cast<float>(sum);
}

inline bool AnyNonZero(const std::array<float, 2>& values) {
    return values[0] != 0 || values[1] != 0;
}

/// The springs in series with an axial or a torsion spring, as the record keeps them.
inline SeriesFactors SeriesSprings(const std::array<float, 2>& stiffness) {
    return {stiffness, FlexibilitySum(stiffness)};
}

/// The shear springs of a bending plane, with their flexibility and that flexibility over the clear length squared
/// (0 for a member without clear length).
inline void SetShearSprings(FlexuralFactors& factors, const std::array<float, 2>& stiffness, double clearLength) {
    factors.shear = stiffness;
    factors.shearFlexibility = FlexibilitySum(stiffness);
    factors.shearRotationFlexibility =
        clearLength != 0 ? static_cast<float>(factors.shearFlexibility / (clearLength * clearLength)) : 0;
}

/// A release at one end only: the second box is unchecked again when the first is checked.
inline void OneEnd(std::array<bool, 2>& ends) {
    if (ends[0]) ends[1] = false;
}

}  // namespace kovra::app
