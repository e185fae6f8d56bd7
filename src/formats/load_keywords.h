#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "formats/load_entries.h"

// The keys of load values in the source data file, in the order of the values in a `LoadEntry`.
namespace kovra {

inline constexpr std::array<std::string_view, 6> kNodalForceKeys{"Px", "Py", "Pz", "Mx", "My", "Mz"};
inline constexpr std::array<std::string_view, 6> kNodalDisplacementKeys{"Dx", "Dy", "Dz", "Rx", "Ry", "Rz"};
/// As in an `EccentricLoad`: room for the forces, then the two coordinates of each.
inline constexpr std::array<std::string_view, 9> kLoadPositionKeys{"", "", "", "Yx", "Zx", "Xy", "Zy", "Xz", "Yz"};

/// Those of an `Initial`, `Force` or `Displacement` entry. A value that cannot be given has an empty key.
std::vector<std::string_view> LoadKeys(LoadTarget kind, LoadType type);

}  // namespace kovra
