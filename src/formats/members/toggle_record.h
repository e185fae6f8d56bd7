#pragma once

#include "formats/members/common.h"

namespace kovra {

enum class ToggleFlag : std::uint32_t {
    PlusX = 0x1,  ///< point 3 lies in +X of point 1; none of the four: see `planDirection`
    MinusX = 0x2,
    PlusY = 0x4,
    MinusY = 0x8,
    PlaneBits = 0xF,
    UpsideDown = 0x40,  ///< point 2 lies below point 1: the toggle's vertical is -Z
    PDelta = 0x80,
    Arched = 0x100,                   ///< "/a": the arms bulge towards point 2
    NoGeometricNonlinearity = 0x200,  ///< "/g0"
    FixedDamperLength = 0x400,        ///< "/d0": when the damper's direction follows the motion
    FixedArmLength = 0x800,           ///< "/L0": likewise
    SwitchedOff = 0x1000,             ///< "/e0"
    Faulty = 0x2000,                  ///< incomplete, ill-located or with an unusable HD
    Voigt = 0x4000,                   ///< `spring` is parallel to the dashpot
    Maxwell = 0x8000,                 ///< `spring` is in series with the dashpot
    Spring = 0xC000,
    Output = 0x10000000,  ///< "/o"
};

/// A vector in a toggle's plane: horizontal from point 1 towards point 3, vertical from point 1 towards point 2.
struct PlaneVector {
    float horizontal{};
    float vertical{};
};

/// Two equal arms run from points 1 and 3 to a pivot. A damper runs from point 2 to the pivot, or to the tip of a
/// rigid inner link on it, which a rotational joint spring ties to arm 1.
struct ToggleRecord {
    using Flag = ToggleFlag;

    MemberName name{};
    Flags<ToggleFlag> flags{};
    std::array<std::int32_t, 3> nodes{};
    ComponentRef dashpot{};           ///< "C"; the toggle's response block lies before its state
    ComponentRef spring{};            ///< "S"
    ComponentRef arm1{};              ///< "A"
    std::int32_t arm2State{};         ///< arm 2 has the HD of arm 1
    ComponentRef joint{};             ///< with an inner link
    std::int32_t story{};             ///< none when not below the story count
    float linkLength{};               ///< 0: no inner link
    float linkAngle{};                ///< between arm 1 and the inner link, in degrees
    float armLength{};                ///< La
    float damperLength{};             ///< Ld
    float weight{};                   ///< W
    std::array<Float3, 3> offsets{};  ///< of the points from their nodes

    // The mechanism at rest.
    PlaneVector arm1Span{};    ///< pivot - point 1
    PlaneVector damperSpan{};  ///< horizontal: damper's tip - point 2; vertical: point 2 - damper's tip
    PlaneVector arm2Span{};    ///< point 3 - pivot
    PlaneVector linkSpan{};    ///< damper's tip - pivot

    // The mechanism now. The unit directions point from the pivot (or the tip) outwards: shortening is positive.
    PlaneVector arm1Direction{};
    PlaneVector damperDirection{};
    PlaneVector arm2Direction{};
    PlaneVector lever{};  ///< damper's tip - pivot: a joint rotation θ moves the tip by θ·(vertical, -horizontal)

    std::array<float, 2> planDirection{};  ///< X, Y of the unit horizontal
    float energy{};
    float damperDeformation{};  ///< accumulated, of the dashpot
    float lastArm1Force{};      ///< at the last force pass
    float lastJointForce{};     ///< the joint spring's moment / `armLength`
    float lastArm2Force{};

    bool HasInnerLink() const { return linkLength != 0; }
};

static_assert(sizeof(ToggleRecord) == 212 && offsetof(ToggleRecord, story) == 60 &&
              offsetof(ToggleRecord, offsets) == 84);
static_assert(offsetof(ToggleRecord, arm1Direction) == 152 && offsetof(ToggleRecord, energy) == 192);

}  // namespace kovra
