#pragma once

#include <array>
#include <string_view>

// A floor's area load acts downward. The file gives it as a size, and the data preparation takes that size downward
// whatever sign it is written with, as it takes the line load of the secondary beams; a load of 0 is no load. The
// spaces and offsets of the loaded area are sizes too. The program holds both loads as negative values.

namespace kovra {

/// A load read from the file: downward, of the size written.
float DownwardLoad(float written);

inline constexpr std::string_view kFloorLoadNotDownward = "Unit-area load must be negative (downward)!";
inline constexpr std::string_view kFloorLoadZero = "Zero floor load!";
inline constexpr std::string_view kSubBeamLoadNotDownward = "Unit weight must be negative (downward) or 0!";
inline constexpr std::string_view kNegativeFloorMargin = "Floor space or load offset cannot be negative!";

/// Why the file would not keep the values of a floor load as they are: a load that is not downward, a margin below 0
/// (`margins` only where they are given, the sub-beams' load only where there are sub-beams); empty when it keeps
/// them.
std::string_view FloorLoadValueFault(float areaLoad, const float* subBeamLoad, const std::array<float, 4>* margins);

}  // namespace kovra
