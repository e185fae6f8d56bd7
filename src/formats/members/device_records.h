#pragma once

#include "formats/dofs.h"
#include "formats/members/common.h"

namespace kovra {

/// The flags of springs and dampers, which give their direction in the same way.
enum class DeviceFlag : std::uint32_t {
    TX = 0x1,  ///< the components in which the device acts, in the order of a node's DOFs
    TY = 0x2,
    TZ = 0x4,
    RX = 0x8,
    RY = 0x10,
    RZ = 0x20,
    Translations = 0x7,
    Rotations = 0x38,
    Components = 0x3F,
    Reversed = 0x40,     ///< a one-node device in a minus direction
    LocalSystem = 0x80,  ///< the one component is that of a local coordinate system
    OneNode = 0x100,     ///< end 2 is the ground; both `nodes` are equal
    AlongLine = 0x200,   ///< "TN": translation along the line from end 1 to end 2
    AboutLine = 0x400,   ///< "RN": rotation about that line
    AcrossLine = 0x800,  ///< "SN": shear across that line
    LineDirections = 0xE00,
    Translational = Translations | AlongLine | AcrossLine,  ///< any of them: the HD relates force to displacement
    SwitchedOff = 0x1000,                                   ///< "/e0"
    EndOffsets = 0x4000000,                                 ///< has an `EndOffsetRecord`
    PDelta = 0x8000000,
    Output = 0x10000000,    ///< "/o"
    WorkMark = 0x80000000,  ///< free for a pass to mark the member with

    // Springs only.
    NoInitialLoad = 0x2000,  ///< "/i0"
    NoStory = 0x4000,        ///< "/s0"
    ActsAsDamper = 0x8000,   ///< "/d"

    // Dampers only. `DamperRecord::Type` decodes the type.
    SpringType = 0x10000,
    Maxwell = 0x20000,
    Voigt = 0x40000,
    Composite = 0x80000,
    MassDamper = 0x100000,
    MultiDirection = 0x200000,
    TypeBits = 0x3F0000,
    SubElement = 0x400000,  ///< the record continues the damper before it

    // One bit, whose meaning depends on the type.
    WithRotation = 0x800000,    ///< multi-direction: the node rotations take part; clear: "/r0"
    GivenAsWeight = 0x800000,   ///< mass damper: "W="; the record holds the mass all the same
    HasMaxwellPart = 0x800000,  ///< composite: a sub-element is a Maxwell unit
    // Of the head of a composite or multi-direction damper.
    HasDashpotPart = 0x1000000,  ///< a sub-element is a dashpot alone
    HasSpringPart = 0x2000000,   ///< a sub-element is a spring alone
};

using SpringFlag = DeviceFlag;
using DamperFlag = DeviceFlag;

/// `Dofs()` are the components in which the device acts.
using DeviceFlags = FlagsWithDofs<DeviceFlag>;

/// With `LocalSystem`: the axis of the system (0 x, 1 y, 2 z) along or about which the device acts.
constexpr int DeviceSystemAxis(Flags<DeviceFlag> flags) {
    if (flags.HasAny({DeviceFlag::TY, DeviceFlag::RY})) return 1;
    return flags.HasAny({DeviceFlag::TZ, DeviceFlag::RZ}) ? 2 : 0;
}

/// A spring without an HD is faulty, and takes part in nothing.
struct SpringRecord {
    using Flag = DeviceFlag;

    MemberName name{};
    DeviceFlags flags{};
    union {
        std::int32_t elementDataOffset{};
        std::int32_t coordSystem;  ///< of a spring without element data; read it by `ElementDataBlock::CoordSystem`
    };
    std::array<std::int32_t, 2> nodes{};
    ComponentRef spring{};
    std::int32_t story{};                 ///< none when not below the story count
    float dampingRatio{};                 ///< he
    float dampingCoeff{};                 ///< Ce
    std::array<float, 2> planPosition{};  ///< X, Y of the mid-point from its story's centre
};

static_assert(sizeof(SpringRecord) == 52 && offsetof(SpringRecord, spring) == 24 &&
              offsetof(SpringRecord, story) == 32);

enum class DamperType { Dashpot, Spring, Maxwell, Voigt, Composite, Mass, MultiDirection };

inline constexpr int kMaxDamperSubElements = 9;

/// A damper is one record, its head, and the `SubElement` records behind it. A composite damper is an optional outer
/// spring (the head's `spring`) in series with `SubCount()` parallel sub-elements, one record each. A multi-direction
/// damper is `SubCount()` springs or dashpots at angles, the head being the first; each has its HD in `spring`.
struct DamperRecord {
    using Flag = DeviceFlag;

    MemberName name{};
    DeviceFlags flags{};
    union {
        std::int32_t elementDataOffset{};
        std::int32_t coordSystem;  ///< of a damper without element data; read it by `ElementDataBlock::CoordSystem`
    };
    std::array<std::int32_t, 2> nodes{};
    ComponentRef spring{};
    ComponentRef dashpot{};  ///< its deformation is a velocity, its stiffness a damping coefficient
    std::int32_t story{};    ///< none when not below the story count
    union {
        float factor{};     ///< enlarges the deformation; 0 stands for 1
        float groupEnergy;  ///< first `SubElement` record: the energy of the whole damper
    };
    union {
        float lastForce{};  ///< last applied as a load; first record behind an outer spring's head: of that spring
        float mass;         ///< mass damper
        float angle;        ///< multi-direction, in degrees
    };
    /// The element force of a Voigt damper or composite head, else the accumulated deformation; that of a whole
    /// composite damper is in its first `SubElement` record.
    float value{};
    union {
        float valueMax{};
        float cosAngle;  ///< multi-direction
    };
    union {
        float valueMin{};
        float sinAngle;  ///< multi-direction
    };

    bool IsSubElement() const { return flags.Has(DeviceFlag::SubElement); }

    /// Every record of a multi-direction damper has that type, and is a spring when it has `SpringType` too.
    DamperType Type() const {
        if (flags.Has(DeviceFlag::MultiDirection)) return DamperType::MultiDirection;
        if (flags.Has(DeviceFlag::MassDamper)) return DamperType::Mass;
        if (flags.Has(DeviceFlag::Composite)) return DamperType::Composite;
        if (flags.Has(DeviceFlag::Maxwell)) return DamperType::Maxwell;
        if (flags.Has(DeviceFlag::Voigt)) return DamperType::Voigt;
        return flags.Has(DeviceFlag::SpringType) ? DamperType::Spring : DamperType::Dashpot;
    }

    /// Composite or multi-direction head: the number of sub-elements.
    std::int32_t& SubCount() { return dashpot.hd; }
    std::int32_t SubCount() const { return dashpot.hd; }
    /// Composite or multi-direction head: the floats of its row in a results record.
    std::int32_t& RowLength() { return dashpot.state; }
    std::int32_t RowLength() const { return dashpot.state; }
    /// Second record of a multi-direction damper: the offset of the whole damper's block in the state memory.
    std::int32_t& MultiDirectionState() { return dashpot.state; }
    std::int32_t MultiDirectionState() const { return dashpot.state; }
    /// Mass damper: the offset of the mass's block in the state memory.
    std::int32_t& MassState() { return spring.state; }
    std::int32_t MassState() const { return spring.state; }

    /// Of a head: the records of the whole damper, the head included.
    std::int32_t RecordCount() const {
        if (Type() == DamperType::MultiDirection) return SubCount();
        return Type() == DamperType::Composite ? SubCount() + 1 : 1;
    }
};

static_assert(sizeof(DamperRecord) == 64 && offsetof(DamperRecord, story) == 40 && offsetof(DamperRecord, value) == 52);

}  // namespace kovra
