#pragma once

#include "formats/members/common.h"

namespace kovra {

enum class BeamFlag : std::uint32_t {
    AlongX = 0x1,  ///< the member axis has an X component
    AlongY = 0x2,
    AlongZ = 0x4,
    LocalAxes = 0x8,  ///< has a `LocalAxesRecord`; without one the beam runs along +X, +Y or +Z
    AxisBits = 0x7,
    DirectionBits = 0xF,

    Flexural1 = 0x10,  ///< flexural spring at end 1; clear: pinned ("b1pin")
    Flexural2 = 0x20,
    Flexural = 0x30,
    Symmetric = 0x40,        ///< "/sym"
    MomentCurvature = 0x80,  ///< "/mc"
    Shear = 0x100,
    ShearRoller1 = 0x200,  ///< "s1rol"
    ShearRoller2 = 0x400,
    ShearRollers = 0x600,
    CorrectionPending = 0x800,  ///< `correction` waits for the next state update
    Axial = 0x1000,
    AxialRoller = 0x2000,  ///< at `AxialRollerEnd()`
    Torsion = 0x4000,
    TorsionPin = 0x8000,  ///< at `TorsionPinEnd()`

    BendingFactors = 0x10000,    ///< "Kb("
    ShearFactors = 0x20000,      ///< "Ks("
    AxialFactors = 0x40000,      ///< "Ka("
    TorsionFactors = 0x80000,    ///< "Kj("
    StiffnessFactors = 0xF0000,  ///< any of them: has a `BeamStiffnessFactors`
    FullSpan = 0x100000,         ///< "/r0": the rigid zones do not shorten the axial and torsion springs
    ElasticZone = 0x200000,      ///< has an `ElasticZoneRecord`
    EndOffsets = 0x400000,       ///< has an `EndOffsetRecord`
    PanelZones = 0x800000,       ///< has a `PanelZoneRecord`
    Offsets = 0xC00000,
    CarriesInitialAxialForce = 0x1000000,  ///< a steep beam with an axial spring

    SwitchedOff = 0x2000000,    ///< "/e0"
    NoInitialLoad = 0x4000000,  ///< "/i0"
    NoStory = 0x8000000,        ///< "/s0"
    Faulty = 0x10000000,        ///< "!Check": incomplete, ill-located or with an unusable HD
    Output = 0x20000000,        ///< "/o"
    WorkMark = 0x80000000,      ///< free for a pass to mark the member with

    /// Any of them: something elastic lies in series with the end springs, so the end moments are those of `forces`.
    SeriesFlexibility = ElasticZone | BendingFactors | ShearFactors,
    /// None of them: the beam has no stiffness.
    Stiffness = Flexural | Axial | Torsion,
};

enum class BeamExtraFlag : std::uint32_t {
    PDelta = 0x1,
    NoSelfWeight = 0x400,     ///< "/w0"
    ClearSpanWeight = 0x800,  ///< "/w1"
};

constexpr BeamFlag BeamFlexuralFlag(int end) {
    return end == kEnd1 ? BeamFlag::Flexural1 : BeamFlag::Flexural2;
}
constexpr BeamFlag BeamShearRollerFlag(int end) {
    return end == kEnd1 ? BeamFlag::ShearRoller1 : BeamFlag::ShearRoller2;
}

/// The forces of a beam's flexible part: from KV1 the initial forces, in KV2 those of the last state update.
struct BeamEndForces {
    std::array<float, 2> moment{};
    float axial{};
    float torsion{};
};

/// What a change of stiffness left out of balance: the changes of `forces` that the next state update applies.
struct BeamForceCorrection {
    std::array<float, 2> moment{};
    float shear{};
    float axialResidual{};    ///< with axial stiffness factors
    float torsionResidual{};  ///< with torsion stiffness factors
};

#pragma pack(push, 4)

/// The symmetric stiffness that turns the rotations at the two end springs into their moments.
struct BeamBasicStiffness {
    double end1;
    double coupling;
    double end2;
    double unused[3];
};

/// KV1's use of a beam's working doubles.
struct BeamPreparedValues {
    double bendShearRatio;  ///< shear deformation factor; 0 without a shear spring
    double projectedAxialStiffness;
    double initialAxialForce[2];
};

/// KV3's use of a beam's working doubles: the values of the results record at hand.
struct BeamStepValues {
    double responses[4];  ///< Q1, Q2, Q0, M0
    double energy;
};

struct BeamRecord {
    using Flag = BeamFlag;

    MemberName name{};
    Flags<BeamFlag> flags{};
    Flags<BeamExtraFlag> extraFlags{};
    std::array<std::int32_t, 2> nodes{};
    std::array<ComponentRef, 2> flexural{};  ///< "L" and "R"
    ComponentRef shear{};                    ///< "S"
    ComponentRef axial{};                    ///< "A"
    ComponentRef torsion{};                  ///< "J"
    std::int32_t story{};                    ///< none when not below the story count
    std::int32_t elementDataOffset{};
    std::array<std::int32_t, 3> sections{};  ///< byte offsets into the section data; 0: none
    float length{};                          ///< between the ends, offsets included
    float clearLength{};                     ///< less the rigid zones
    float innerLength{};                     ///< less the elastic zones too
    float ssRatio{};                         ///< shear span / clear length
    std::array<float, 2> rigidZones{};       ///< ratios to `clearLength`; lengths as read, and while `Faulty`
    float dampingRatio{};                    ///< he
    float dampingCoeff{};                    ///< Ce
    BeamEndForces forces{};
    BeamForceCorrection correction{};
    union {
        BeamBasicStiffness basicStiffness{};  ///< KV2: as last assembled
        BeamPreparedValues prepared;
        BeamStepValues step;
    };

    bool HasFlexural(int end) const { return flags.Has(BeamFlexuralFlag(end)); }

    /// A released component has no state, so its state word tells the released end.
    int AxialRollerEnd() const { return axial.state != 0 ? kEnd2 : kEnd1; }
    int TorsionPinEnd() const { return torsion.state != 0 ? kEnd2 : kEnd1; }
    void SetAxialRoller(int end) {
        flags.Set(BeamFlag::AxialRoller);
        axial.state = end;
    }
    void SetTorsionPin(int end) {
        flags.Set(BeamFlag::TorsionPin);
        torsion.state = end;
    }
};

#pragma pack(pop)

static_assert(sizeof(BeamRecord) == 200 && offsetof(BeamRecord, flexural) == 24 && offsetof(BeamRecord, story) == 64);
static_assert(offsetof(BeamRecord, length) == 84 && offsetof(BeamRecord, forces) == 116);
static_assert(offsetof(BeamRecord, prepared) == 152 && offsetof(BeamRecord, step.energy) == 184);

}  // namespace kovra
