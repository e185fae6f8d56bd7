#pragma once

#include <array>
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

}  // namespace kovra
