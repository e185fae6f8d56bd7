#pragma once

#include "formats/units.h"

namespace kovra::test {

/// Systems of units that tests convert between, beside the two that the program names.
inline constexpr UnitPair kKilonewtonCentimetre{kKilonewton, kCentimetre};
inline constexpr UnitPair kKilonewtonMillimetre{kKilonewton, kMillimetre};
inline constexpr UnitPair kNewtonMetre{kNewton, kMetre};
inline constexpr UnitPair kTonMetre{5, kMetre};  ///< "ton", 9.8 kN

}  // namespace kovra::test
