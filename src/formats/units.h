#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kovra {

struct UnitRow {
    std::string_view name;
    float factor;  ///< the size of the unit in kilonewtons or in metres
};

/// Files store indices into these tables, so rows are never moved. Synonyms keep separate indices.
inline constexpr std::array<UnitRow, 9> kForceUnitTable{{
    {"kN", 1.0F},
    {"N", 0.001F},
    {"MN", 1000.0F},
    {"kg", 0.0098F},
    {"kgf", 0.0098F},
    {"ton", 9.8F},
    {"tonf", 9.8F},
    {"lp", 0.0044452F},
    {"kip", 4.4452F},
}};
inline constexpr std::array<UnitRow, 7> kLengthUnitTable{{
    {"m", 1.0F},
    {"cm", 0.01F},
    {"mm", 0.001F},
    {"in", 0.0254F},
    {"inch", 0.0254F},
    {"ft", 0.3048F},
    {"foot", 0.3048F},
}};

// The factors of the tables as the decimals they stand for, in double.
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

inline constexpr std::int32_t kKilonewton = 0;
inline constexpr std::int32_t kNewton = 1;
inline constexpr std::int32_t kMetre = 0;
inline constexpr std::int32_t kCentimetre = 1;
inline constexpr std::int32_t kMillimetre = 2;

/// A force unit and a length unit, as indices into the tables.
struct UnitPair {
    std::int32_t force = kKilonewton;
    std::int32_t length = kMetre;

    constexpr bool IsValid() const {
        return force >= 0 && force < std::ssize(kForceUnitTable) && length >= 0 &&
               length < std::ssize(kLengthUnitTable);
    }
    constexpr std::string_view ForceName() const { return kForceUnitTable.at(force).name; }
    constexpr std::string_view LengthName() const { return kLengthUnitTable.at(length).name; }
    constexpr float Kilonewtons() const { return kForceUnitTable.at(force).factor; }
    constexpr float Metres() const { return kLengthUnitTable.at(length).factor; }

    friend constexpr bool operator==(UnitPair, UnitPair) = default;
};

inline constexpr UnitPair kKilonewtonMetre{kKilonewton, kMetre};
inline constexpr UnitPair kNewtonMillimetre{kNewton, kMillimetre};

/// What a value in the unit `from` is multiplied by to give it in the unit `to`.
constexpr float ForceRatio(std::int32_t from, std::int32_t to) {
    return kForceUnitTable.at(from).factor / kForceUnitTable.at(to).factor;
}
constexpr float LengthRatio(std::int32_t from, std::int32_t to) {
    return kLengthUnitTable.at(from).factor / kLengthUnitTable.at(to).factor;
}

/// The factors that take values from one unit pair to another.
struct UnitScale {
    float force = 1;
    float length = 1;

    static constexpr UnitScale Between(UnitPair from, UnitPair to) {
        return {ForceRatio(from.force, to.force), LengthRatio(from.length, to.length)};
    }
    constexpr float Area() const { return length * length; }
    constexpr float SecondMoment() const { return Area() * Area(); }
    constexpr float Moment() const { return force * length; }
    /// Of a flexural rigidity EI, and of a rotational inertia given as weight times area.
    constexpr float ForceTimesArea() const { return force * length * length; }
    constexpr float ForcePerLength() const { return force / length; }
    constexpr float Stress() const { return force / length / length; }
    constexpr float UnitWeight() const { return Stress() / length; }
};

/// What a value measures: force to the power `force` times length to the power `length`.
struct UnitDimension {
    int force = 0;
    int length = 0;
};
inline constexpr UnitDimension kForceDimension{1, 0};
inline constexpr UnitDimension kLengthDimension{0, 1};
inline constexpr UnitDimension kAreaDimension{0, 2};
inline constexpr UnitDimension kStressDimension{1, -2};

/// What a value of that dimension in the units `from` is multiplied by to give it in the units `to`, in double from
/// the decimals of the tables.
constexpr double ExactFactor(UnitDimension dimension, UnitPair from, UnitPair to) {
    const double force = kForceUnitDecimals.at(from.force) / kForceUnitDecimals.at(to.force);
    const double length = kLengthUnitDecimals.at(from.length) / kLengthUnitDecimals.at(to.length);
    double factor = 1;
    for (int i = 0; i < dimension.force; ++i) factor *= force;
    for (int i = 0; i < -dimension.force; ++i) factor /= force;
    for (int i = 0; i < dimension.length; ++i) factor *= length;
    for (int i = 0; i < -dimension.length; ++i) factor /= length;
    return factor;
}

/// A value that this system gives in units of its own, a default or a limit such as 0.1 N/mm², in the units `to`:
/// converted in double and rounded once, so that it is the decimal it stands for in those units. 200 N/mm² is
/// 200000 kN/m², where the float ratios of the tables give 199999.98.
constexpr float ConvertedExactly(double value, UnitDimension dimension, UnitPair from, UnitPair to) {
    return static_cast<float>(value * ExactFactor(dimension, from, to));
}

}  // namespace kovra
