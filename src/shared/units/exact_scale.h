#pragma once

#include <array>

#include "formats/units.h"

// A table that is held in one pair of units and shown or stored in another is converted with the decimals of the unit
// tables (`kForceUnitDecimals`, `kLengthUnitDecimals`), rounding once to float: a value typed as 300 and taken to
// kilonewtons and metres and back is 300 again, which the float ratios of the tables cannot promise.

namespace kovra {

/// What a length in the unit `from` is multiplied by to give it in the unit `to`, as `LengthRatio` gives it but in
/// double.
constexpr double ExactLengthRatio(std::int32_t from, std::int32_t to) {
    return kLengthUnitDecimals.at(from) / kLengthUnitDecimals.at(to);
}

/// What a value in one unit pair is multiplied by to give it in another, as `UnitScale` gives it but in double.
struct ExactUnitScale {
    double force = 1;
    double length = 1;

    static constexpr ExactUnitScale Between(UnitPair from, UnitPair to) {
        return {kForceUnitDecimals.at(from.force) / kForceUnitDecimals.at(to.force),
                ExactLengthRatio(from.length, to.length)};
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

/// A value taken to other units by `factor`: the product rounded to the nearest float, or a float next to it of
/// fewer digits that the way back, by `back`, takes to the value again. So a value typed in either units keeps its
/// digits there and back: 60000 kN is 6122.4492 tonf, which the nearest float of the way back would make 60000.004.
/// `back` is the factor that the conversion the other way multiplies by, to the last bit.
float ConvertedValue(float value, double factor, double back);
inline float ConvertedValue(float value, double factor) {
    return ConvertedValue(value, factor, 1 / factor);
}

/// The factors by which the reader of a file that gives values in units of its own takes them to the units held
/// before a change of units and after it: float ratios or decimals, as the reader multiplies.
struct Rereading {
    double read;
    double reread;
};

/// A value held in one pair of units that a file gives in units of its own, held in other units: the value of the
/// file, the fewest digits that `read` takes to `held`, as the reader takes it to the other units. A value that no
/// number of the file gives is converted by `ConvertedValue`.
float RereadValue(float held, Rereading factors);

/// The factors of each kind of value, as `UnitScale` or `ExactUnitScale` give them, from the units of a file to those
/// held before and after a change.
template <typename Ratios>
struct RereadScale {
    RereadScale(Ratios toHeld, Ratios toNew)
        : read(toHeld), reread(toNew), force{read.force, reread.force}, length{read.length, reread.length} {}

    Ratios read;
    Ratios reread;
    Rereading force;
    Rereading length;

    Rereading Area() const { return {read.Area(), reread.Area()}; }
    Rereading SecondMoment() const { return {read.SecondMoment(), reread.SecondMoment()}; }
    Rereading Moment() const { return {read.Moment(), reread.Moment()}; }
    Rereading ForceTimesArea() const { return {read.ForceTimesArea(), reread.ForceTimesArea()}; }
    Rereading ForcePerLength() const { return {read.ForcePerLength(), reread.ForcePerLength()}; }
    Rereading Stress() const { return {read.Stress(), reread.Stress()}; }
};

}  // namespace kovra
