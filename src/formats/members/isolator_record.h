#pragma once

#include "formats/members/common.h"

namespace kovra {

enum class IsolatorFlag : std::uint32_t {
    StrainDependent = 0x1,       ///< the shear HD is strain-dependent
    Sliding = 0x2,               ///< the shear HD is a sliding model
    NeedsInitialPressure = 0x4,  ///< a sliding model whose friction depends on the vertical pressure
    Faulty = 0x8,                ///< "!Check": incomplete or with an unusable HD
    OneNode = 0x20,              ///< a base isolator, between end 2 and the ground; both `nodes` are equal
    RigidZones = 0x40,           ///< the node rotations move the shear plane through `rigidZones`
    PDelta = 0x80,
    SwitchedOff = 0x100,          ///< "/e0"
    NoInitialLoad = 0x200,        ///< "/i0"
    NoStory = 0x400,              ///< "/s0"
    ActsAsDamper = 0x800,         ///< "/d"
    Output = 0x1000,              ///< "/o"
    OutputShearSprings = 0x2000,  ///< "/o8"
    WorkMark = 0x8000,            ///< free for a pass to mark the member with
};

/// A value that an isolator has for each of its two components.
struct IsolatorValues {
    float shear{};
    float axial{};
};

struct IsolatorRecord {
    using Flag = IsolatorFlag;

    MemberName name{};
    Flags<IsolatorFlag> flags{};
    std::array<std::int32_t, 2> nodes{};  ///< lower, upper
    ComponentRef axial{};
    ComponentRef shear{};                             ///< a set of multiple shear springs
    std::array<std::int32_t, 2> shearSpringStates{};  ///< of the springs of that set which lie along X and along Y
    std::int32_t story{};                             ///< none when not below the story count
    IsolatorValues dampingRatio{};                    ///< he
    IsolatorValues dampingCoeff{};                    ///< Ce
    float thickness{};                                ///< Tr: of the rubber; turns displacement into shear strain
    std::array<float, 2> rigidZones{};                ///< from each node to the shear plane
};

static_assert(sizeof(IsolatorRecord) == 76 && offsetof(IsolatorRecord, story) == 44);
static_assert(offsetof(IsolatorRecord, thickness) == 64);

}  // namespace kovra
