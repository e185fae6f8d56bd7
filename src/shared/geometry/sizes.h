#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

namespace kovra {

// Inputs that the source data file gives as sizes: the seismic weights and inertias of nodes and supernodes, the up
// and down offsets of a floor's level, the elements' damping factors, the rigid zones of beams, columns and links,
// and the elastic zones and end springs of beams and columns. The data preparation reads them without a sign ("W",
// "Wx" .. "Jz", "UZ", "DZ", "he", the zones' lengths, the springs' stiffnesses), so a negative one typed into a
// dialog would come back positive from the next preparation: the dialogs take none.

inline bool IsNegativeSize(float value) {
    return value < 0;
}

template <std::size_t N>
bool AnyNegativeSize(const std::array<float, N>& values) {
    return std::ranges::any_of(values, IsNegativeSize);
}

}  // namespace kovra
