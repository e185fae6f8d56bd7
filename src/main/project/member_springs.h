#pragma once

#include <array>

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

/// A release at one end only: the second box is unchecked again when the first is checked.
inline void OneEnd(std::array<bool, 2>& ends) {
    if (ends[0]) ends[1] = false;
}

}  // namespace kovra::app
