#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "formats/flags.h"
#include "formats/header_flags.h"

// The two modes whose damping factors h1 and h2 fix Rayleigh's damping [C] = a [M] + b [K], or, alone, the mode of
// damping given in factors. The analysis takes the second above the first: a second mode that is not above the first
// stands for the mode after it.

namespace kovra {

struct DampingModes {
    std::uint16_t first = 0;
    std::uint16_t second = 0;
};

/// The pair as a line of the file names it, `first` and then `second` where it names one: two modes named in the
/// reverse order are taken in order. A line without a second mode leaves the one held.
DampingModes DampingModesNamed(std::uint16_t first, std::optional<std::uint16_t> second, std::uint16_t held);

/// Whether the analysis takes the pair as given: the second mode above the first.
constexpr bool AreInOrder(DampingModes modes) {
    return modes.second > modes.first;
}

/// Mode damping in force that is built from the members' damping: it replaces their own, which is then not included
/// beside it. With mode damping off the members' damping acts as `DampingFlag::IncludeElementDamping` says.
inline constexpr Flags<DampingFlag> kModeDampingOfElements{DampingFlag::ModeDamping,
                                                           DampingFlag::ModeDampingFromElements};

/// The list of mode damping factors in the file: a minus sign before a factor is only a separator, so a negative
/// factor is read as its size.
inline constexpr std::string_view kModeDampingFactorsPattern = "+9999\a";

/// Whether the file keeps a mode damping factor as typed.
constexpr bool IsModeDampingFactorKept(float factor) {
    return !(factor < 0);
}

}  // namespace kovra
