#pragma once

#include "formats/members/common.h"

namespace kovra {

enum class LinkFlag : std::uint32_t {
    AlongX = 0x1,  ///< the line has an X component
    AlongY = 0x2,
    AlongZ = 0x4,
    Skew = 0x8,  ///< not along +X, +Y or +Z
    AxisBits = 0x7,
    DirectionBits = 0xF,
    EndOffsets = 0x10,  ///< has an `EndOffsetRecord`
    PanelZones = 0x20,  ///< has a `PanelZoneRecord`
    Offsets = 0x30,
    ActsAsDamper = 0x40,  ///< "/d"
    PDelta = 0x80,
    NoStory = 0x100,        ///< "/s0"
    SwitchedOff = 0x200,    ///< "/e0"
    NoInitialLoad = 0x400,  ///< "/i0"
    Faulty = 0x800,         ///< "!Check": incomplete, ill-located or with an unusable HD
    NoSelfWeight = 0x1000,  ///< "/w0"
    Output = 0x2000,        ///< "/o"
    WorkMark = 0x8000,      ///< free for a pass to mark the member with
};

struct LinkRecord {
    using Flag = LinkFlag;

    MemberName name{};
    Flags<LinkFlag> flags{};
    std::array<std::int32_t, 2> nodes{};
    ComponentRef axial{};
    std::int32_t story{};  ///< none when not below the story count
    std::int32_t elementDataOffset{};
    std::int32_t section{};               ///< byte offset into the section data; 0: none
    float dampingRatio{};                 ///< he
    float dampingCoeff{};                 ///< Ce
    float clearLength{};                  ///< between the ends, less the rigid zones
    std::array<float, 2> rigidZones{};    ///< always lengths
    Float3 axisVector{};                  ///< unit vector from end 1 to end 2
    std::array<float, 2> planPosition{};  ///< X, Y of the upper end from its story's centre
};

static_assert(sizeof(LinkRecord) == 80 && offsetof(LinkRecord, section) == 36 &&
              offsetof(LinkRecord, axisVector) == 60);

}  // namespace kovra
