#pragma once

#include "formats/members/common.h"

namespace kovra {

enum class PanelFlag : std::uint16_t {
    ShearX = 0x1,  ///< shears in the x-z plane
    ShearY = 0x2,
    Shear = 0x3,
    OffsetGiven = 0x20,
    SwitchedOff = 0x100,   ///< "/e0"
    NoSelfWeight = 0x400,  ///< "/w0"
    Faulty = 0x1000,       ///< "!Check": without stiffness, misplaced or with an unusable HD
    Output = 0x2000,       ///< "/o"
};

constexpr PanelFlag PanelShearFlag(int plane) {
    return plane == kPlaneX ? PanelFlag::ShearX : PanelFlag::ShearY;
}

/// The panel of a beam-column joint: a box around one node, whose shear distortions are the node's SX and SY.
struct PanelRecord {
    using Flag = PanelFlag;

    Flags<PanelFlag> flags{};
    std::uint16_t coordSystem{};  ///< turns the box in plan; 0: global
    std::int32_t node{};
    std::array<ComponentRef, 2> shear{};  ///< by plane: "Ux" on SX, "Uy" on SY
    std::int32_t section{};               ///< byte offset into the section data; 0: none
    float dampingRatio{};                 ///< he
    float dampingCoeff{};                 ///< Ce
    Float3 size{};                        ///< Bx, By, Dz
    Float3 offset{};                      ///< of the box's centre from the node, with `OffsetGiven`
};

static_assert(sizeof(PanelRecord) == 60 && offsetof(PanelRecord, section) == 24 && offsetof(PanelRecord, size) == 36);

}  // namespace kovra
