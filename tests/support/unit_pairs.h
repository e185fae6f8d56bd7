#pragma once

#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>

#include "formats/units.h"

namespace kovra::test {

/// Systems of units that tests convert between, beside the two that the program names.
inline constexpr UnitPair kKilonewtonCentimetre{kKilonewton, kCentimetre};
inline constexpr UnitPair kKilonewtonMillimetre{kKilonewton, kMillimetre};
inline constexpr UnitPair kNewtonMetre{kNewton, kMetre};
inline constexpr UnitPair kTonMetre{5, kMetre};  ///< "ton", 9.8 kN

/// A value that a model or a law gives in units of its own (N, mm, N/mm²), converted by hand into a system of the
/// model's units.
template <typename Kind, typename Field>
struct DecimalInUnits {
    Kind kind;
    Field field;
    UnitPair units;
    double expected;
};

/// Whether the value is the float nearest to the decimal, as a conversion in double rounded once gives it, and not
/// the product of the unit tables' float ratios.
inline ::testing::AssertionResult IsTheDecimal(float value, double decimal, UnitPair units) {
    if (value == static_cast<float>(decimal)) return ::testing::AssertionSuccess();
    std::ostringstream shown;
    shown << std::setprecision(9) << value << " in " << units.ForceName() << "·" << units.LengthName() << ", not "
          << decimal;
    return ::testing::AssertionFailure() << shown.str();
}

}  // namespace kovra::test
