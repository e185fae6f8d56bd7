#pragma once

#include <cstdint>

#include "formats/flags.h"

namespace kovra {

/// A kind of model data, as lists, data windows and result requests name it.
enum class DataKind : std::uint32_t {
    Floor = 0x1,
    Story = 0x2,
    Supernode = 0x4,
    Node = 0x8,
    Beam = 0x10,
    Column = 0x20,
    Wall = 0x40,
    ShearElement = 0x80,
    Link = 0x100,
    Cable = 0x200,
    Spring = 0x400,
    Isolator = 0x800,
    Damper = 0x1000,
    Toggle = 0x2000,
    Panel = 0x8000,
    AllMembers = Beam | Column | Wall | ShearElement | Link | Cable | Spring | Isolator | Damper | Toggle | Panel,
    DofMassLoad = 0x10000,
    CoordSystem = 0x20000,
    Frame = 0x40000,
    DofRows = 0x10000000,  ///< a list has six more rows, one for each of TX ... RZ
};
using DataKindBits = Flags<DataKind>;

}  // namespace kovra
