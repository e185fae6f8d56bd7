#pragma once

#include <array>

#include "formats/units.h"

// The factors of the unit tables as the decimals they stand for, in double. A table that is held in one pair of
// units and shown or stored in another is converted with these, rounding once to float: a value typed as 300 and
// taken to kilonewtons and metres and back is 300 again, which the float ratios of the tables cannot promise.

namespace kovra {

inline constexpr std::array<double, kForceUnitTable.size()> kForceUnitDecimals{1.0, 0.001, 1000.0,    0.0098, 0.0098,
                                                                               9.8, 9.8,   0.0044452, 4.4452};
inline constexpr std::array<double, kLengthUnitTable.size()> kLengthUnitDecimals{1.0,    0.01,   0.001, 0.0254,
                                                                                 0.0254, 0.3048, 0.3048};

static_assert([] {
    for (std::size_t i = 0; i < kForceUnitTable.size(); ++i) {
        if (static_cast<float>(kForceUnitDecimals[i]) != kForceUnitTable[i].factor) return false;
    }
    for (std::size_t i = 0; i < kLengthUnitTable.size(); ++i) {
        if (static_cast<float>(kLengthUnitDecimals[i]) != kLengthUnitTable[i].factor) return false;
    }
    return true;
}());

/// What a value in one unit pair is multiplied by to give it in another, as `UnitScale` gives it but in double.
struct ExactUnitScale {
    double force = 1;
    double length = 1;

    static constexpr ExactUnitScale Between(UnitPair from, UnitPair to) {
        return {kForceUnitDecimals.at(from.force) / kForceUnitDecimals.at(to.force),
                kLengthUnitDecimals.at(from.length) / kLengthUnitDecimals.at(to.length)};
    }
    constexpr double Area() const { return length * length; }
    constexpr double SecondMoment() const { return Area() * Area(); }
    constexpr double Moment() const { return force * length; }
    constexpr double ForceTimesArea() const { return force * length * length; }
    constexpr double ForcePerLength() const { return force / length; }
    constexpr double Stress() const { return force / length / length; }
};

/// A value scaled by one of the factors, rounded once.
constexpr float Scaled(float value, double factor) {
    return static_cast<float>(value * factor);
}

/// A stored value in the units in which it is shown, `toShown` taking it there and `back` from there: of the floats
/// that `back` takes to the stored value, the one of fewest digits, which is the value as it was typed or read from
/// a file where there was one. Without such a float, the nearest.
float ShownValue(float stored, double toShown, double back);

}  // namespace kovra
