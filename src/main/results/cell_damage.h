#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// How near a member is to a limit, read from the cells of its line in the text results report.

namespace kovra::app {

/// Damage of one ductility text, by its letters and its size.
enum class DamageState : std::uint8_t {
    None = 0,
    Crack = 0x01,
    Yield = 0x08,
    NotCalculated = 0x10,
    Ultimate = 0x40,        ///< in the ultimate range
    BeyondUltimate = 0x80,  ///< past the ultimate point
};
/// The states of a group of ductilities joined by "~": "1.52Y~-0.4C". `severe` for a shear or axial ductility, which
/// goes past its ultimate point sooner.
std::uint8_t ClassifyDuctility(std::string_view values, bool severe);

/// The states of one field of a multi-spring section's line, by its place from 0: the axial force ratio, the flexural
/// yield mark, the steel's yield ratio, its least and largest strain, and the concrete's strain.
std::uint8_t ClassifySectionInfo(int field, std::string_view cell);

/// The colour of a cell of an element table that shows how near its member is to a limit, as 0xRRGGBB.
std::optional<std::uint32_t> CellColour(std::string_view head, std::string_view cell);

}  // namespace kovra::app
