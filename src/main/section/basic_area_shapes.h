#pragma once

#include <cstdint>
#include <initializer_list>

#include "formats/basic_area.h"

// The groups of shapes by which the basic area draft shows, checks and writes an area.
namespace kovra::app::area_shapes {

constexpr std::uint32_t Mask(std::initializer_list<AreaShape> shapes) {
    std::uint32_t mask = 0;
    for (AreaShape shape : shapes) mask |= static_cast<std::uint32_t>(shape);
    return mask;
}

inline bool In(AreaShape shape, std::uint32_t mask) {
    return (static_cast<std::uint32_t>(shape) & mask) != 0;
}

using enum AreaShape;

inline constexpr std::uint32_t kConcreteShapes = Mask({Square, Rectangle, Slab, Wall, Triangle, Circle, Oval});
inline constexpr std::uint32_t kSteelShapes = Mask({RolledSteel, HSteel, ISteel, LSteel, Channel, Plate, Box, Pipe});
inline constexpr std::uint32_t kBarShapes =
    Mask({SingleBar, BarsAlongX, BarsAlongY, BarLine, BarMatrix, BarCircumference});
/// The rows of bars, whose spacings are signed.
inline constexpr std::uint32_t kBarRows = Mask({BarsAlongX, BarsAlongY, BarLine, BarMatrix});
inline constexpr std::uint32_t kHoopedShapes = Mask({Square, Rectangle, Wall, Circle, Oval});
/// The concrete shapes that take longitudinal bars.
inline constexpr std::uint32_t kReinforcedShapes = Mask({Square, Rectangle, Slab, Wall, Circle, Oval});
/// Those that take a concrete: the concrete shapes, and the tubes that may be filled.
inline constexpr std::uint32_t kConcreteTaking = kConcreteShapes | Mask({Box, Pipe});
/// A hollow of one of these cuts the concrete that it lies in.
inline constexpr std::uint32_t kHollowShapes = Mask({Square, Rectangle, Circle, Oval});

inline constexpr Flags<AreaFlag> kHoopBits{AreaFlag::Hoops, AreaFlag::Confined};
/// What a host gives up to the hollow in it.
inline constexpr Flags<AreaFlag> kConfinementBits{AreaFlag::Confined, AreaFlag::BarsConfine};

}  // namespace kovra::app::area_shapes
