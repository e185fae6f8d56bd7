#pragma once

#include "formats/members/common.h"

namespace kovra {

/// A column bends in two planes. Plane x deflects along local x (moments about local y), plane y along local y.
enum class ColumnFlag : std::uint32_t {
    AlongX = 0x1,  ///< the member axis has an X component
    AlongY = 0x2,
    AlongZ = 0x4,
    LocalAxes = 0x8,  ///< has a `LocalAxesRecord`; without one the column runs along +X, +Y or +Z
    AxisBits = 0x7,
    DirectionBits = 0xF,

    FlexuralX1 = 0x10,  ///< "Bx"; clear: pinned
    FlexuralY1 = 0x20,  ///< "By"
    FlexuralX2 = 0x40,  ///< "Tx"
    FlexuralY2 = 0x80,  ///< "Ty"
    Flexural1 = 0x30,
    Flexural2 = 0xC0,
    FlexuralX = 0x50,
    FlexuralY = 0xA0,
    Flexural = 0xF0,
    MultiSpring = 0x100,      ///< "/ms": each end is a multi-spring section; has a `ColumnMsArea`
    MomentCurvature = 0x200,  ///< "/mc"
    BiaxialShear = 0x400,     ///< one set of multiple shear springs
    UniaxialShear = 0x800,    ///< one shear spring a plane
    Shear = 0xC00,
    ShearRollerX1 = 0x1000,  ///< "sx1rol"
    ShearRollerX2 = 0x2000,
    ShearRollerY1 = 0x4000,
    ShearRollerY2 = 0x8000,
    ShearRollersX = 0x3000,
    ShearRollersY = 0xC000,
    ShearRollers = 0xF000,
    Axial = 0x10000,
    AxialRoller = 0x20000,  ///< at `AxialRollerEnd()`
    Torsion = 0x40000,
    TorsionPin = 0x80000,   ///< at `TorsionPinEnd()`
    SymmetricX = 0x400000,  ///< "/sx"
    SymmetricY = 0x800000,  ///< "/sy"

    ElasticZoneX = 0x1000000,  ///< has an `ElasticZoneRecord` for plane x
    ElasticZoneY = 0x2000000,
    ElasticZones = 0x3000000,
    EndOffsets = 0x4000000,  ///< has an `EndOffsetRecord`
    PanelZones = 0x8000000,  ///< has a `PanelZoneRecord`
    Offsets = 0xC000000,
    FactorsX = 0x10000000,          ///< "Kbx(" or "Ksx("
    FactorsY = 0x20000000,          ///< "Kby(" or "Ksy("
    AxialFactors = 0x40000000,      ///< "Ka("
    TorsionFactors = 0x80000000,    ///< "Kj("
    StiffnessFactors = 0xF0000000,  ///< any of them: has a `ColumnStiffnessFactors`

    /// Any of them: the column resists axial force.
    AxialStiffness = Axial | MultiSpring,
    /// None of them: the column has no stiffness.
    Stiffness = Flexural | MultiSpring | Axial | Torsion,
};

enum class ColumnExtraFlag : std::uint32_t {
    SwitchedOff = 0x1,                ///< "/e0"
    NoInitialLoad = 0x2,              ///< "/i0"
    CountsAsWall = 0x4,               ///< "/4w": its story shear goes to the wall component
    NoStory = 0x8,                    ///< "/s0"
    Faulty = 0x10,                    ///< "!Check": incomplete, ill-located or with an unusable HD
    CarriesInitialAxialForce = 0x20,  ///< a steep column with axial stiffness
    CorrectionPending = 0x40,         ///< `correction` waits for the next state update
    NoSelfWeight = 0x400,             ///< "/w0"
    PDelta = 0x800,
    Failed = 0x1000,                 ///< a multi-spring section or the multiple shear springs failed in the analysis
    FullSpan = 0x2000,               ///< "/r0": the rigid zones do not shorten the axial and torsion springs
    SectionsFailed = 0x4000,         ///< with `Failed`: a section's flexibility could not be formed
    ShearFailed = 0x8000,            ///< with `Failed`: the stiffness of the multiple shear springs could not be formed
    OutputSection1 = 0x1000000,      ///< "/o1": the springs of the bottom section
    OutputSection2 = 0x2000000,      ///< "/o2"
    OutputShearSprings = 0x4000000,  ///< "/o8"
    Output = 0x10000000,             ///< "/o"
    AnyOutput = 0x17000000,
    WorkMark = 0x80000000,  ///< free for a pass to mark the member with
};

/// The flags of one bending plane, so that both planes share their code.
struct ColumnPlaneFlags {
    std::array<ColumnFlag, 2> flexural;
    ColumnFlag bothFlexural;
    std::array<ColumnFlag, 2> shearRoller;
    ColumnFlag shearRollers;
    ColumnFlag symmetric;
    ColumnFlag elasticZone;
    ColumnFlag factors;
};

inline constexpr std::array<ColumnPlaneFlags, 2> kColumnPlaneFlags{{
    {{ColumnFlag::FlexuralX1, ColumnFlag::FlexuralX2},
     ColumnFlag::FlexuralX,
     {ColumnFlag::ShearRollerX1, ColumnFlag::ShearRollerX2},
     ColumnFlag::ShearRollersX,
     ColumnFlag::SymmetricX,
     ColumnFlag::ElasticZoneX,
     ColumnFlag::FactorsX},
    {{ColumnFlag::FlexuralY1, ColumnFlag::FlexuralY2},
     ColumnFlag::FlexuralY,
     {ColumnFlag::ShearRollerY1, ColumnFlag::ShearRollerY2},
     ColumnFlag::ShearRollersY,
     ColumnFlag::SymmetricY,
     ColumnFlag::ElasticZoneY,
     ColumnFlag::FactorsY},
}};

/// The forces of a column's flexible part, by end: from KV1 the initial forces, in KV2 those of the last state update.
struct ColumnEndForces {
    std::array<float, 2> momentY{};  ///< of plane y
    std::array<float, 2> momentX{};
    std::array<float, 2> axial{};  ///< a column with uniaxial springs keeps its one axial force at end 2
    float torsion{};

    std::array<float, 2>& Moment(int plane) { return plane == kPlaneX ? momentX : momentY; }
    const std::array<float, 2>& Moment(int plane) const { return plane == kPlaneX ? momentX : momentY; }
};

/// What a change of stiffness left out of balance: the changes of `forces` that the next state update applies.
struct ColumnForceCorrection {
    std::array<float, 2> axial{};
    float torsion{};
    std::array<float, 2> momentY{};
    std::array<float, 2> momentX{};
    float shearY{};
    float shearX{};

    std::array<float, 2>& Moment(int plane) { return plane == kPlaneX ? momentX : momentY; }
    const std::array<float, 2>& Moment(int plane) const { return plane == kPlaneX ? momentX : momentY; }
    float& Shear(int plane) { return plane == kPlaneX ? shearX : shearY; }
    float Shear(int plane) const { return plane == kPlaneX ? shearX : shearY; }
};

#pragma pack(push, 4)

/// The symmetric stiffness on the five basic deformations: the rotations of plane y at ends 1 and 2, those of
/// plane x, and the axial deformation.
struct ColumnBasicStiffness {
    static constexpr int kSize = 5;
    static constexpr int kAxial = 4;
    static constexpr int RotationIndex(int plane, int end) { return (plane == kPlaneY ? 0 : 2) + end; }

    double At(int row, int column) const { return terms[kTermOf[row][column]]; }
    void Set(int row, int column, double value) { terms[kTermOf[row][column]] = value; }

    double terms[15];

private:
    static constexpr int kTermOf[kSize][kSize] = {
        {0, 1, 6, 7, 10}, {1, 2, 8, 9, 11}, {6, 8, 3, 4, 12}, {7, 9, 4, 5, 13}, {10, 11, 12, 13, 14}};
};

/// KV1's use of a column's working doubles.
struct ColumnPreparedValues {
    double bendShearRatio[2];  ///< shear deformation factor by plane
    double projectedAxialStiffness;
    double initialAxialForce[2];  ///< by end
};

/// KV3's use of a column's working doubles: the values of the results record at hand.
struct ColumnStepValues {
    double responses[2][4];  ///< by plane: Q1, Q2, Q0, M0
    double unused;
    double stressDifference;  ///< of the two multi-spring sections
    double energy;
};

struct ColumnRecord {
    using Flag = ColumnFlag;

    MemberName name{};
    Flags<ColumnFlag> flags{};
    Flags<ColumnExtraFlag> extraFlags{};
    std::array<std::int32_t, 2> nodes{};                      ///< bottom, top
    std::array<std::array<ComponentRef, 2>, 2> endSprings{};  ///< through `Flexural` and `Section`
    std::array<ComponentRef, 2> shear{};                      ///< by plane; see also `BiaxialShear`
    ComponentRef axial{};
    ComponentRef torsion{};
    std::int32_t story{};  ///< none when not below the story count
    std::int32_t elementDataOffset{};
    std::int32_t msAreaOffset{};             ///< where the `ColumnMsArea` lies or would lie; kept by `ElementDataBlock`
    std::array<std::int32_t, 3> sections{};  ///< byte offsets into the section data; 0: none
    float length{};                          ///< between the ends, offsets included
    std::array<float, 2> clearLength{};      ///< by plane: less the rigid zones
    float meanClearLength{};
    std::array<float, 2> innerLength{};  ///< by plane: less the elastic zones too
    float ssRatio{};                     ///< shear span / clear length
    /// [plane][end]: ratios to the plane's `clearLength`; lengths as read, and while `Faulty`.
    std::array<std::array<float, 2>, 2> rigidZones{};
    float dampingRatio{};                 ///< he
    float dampingCoeff{};                 ///< Ce
    std::array<float, 2> planPosition{};  ///< X, Y of the upper end from its story's centre
    ColumnEndForces forces{};
    ColumnForceCorrection correction{};
    std::int32_t unused{};
    union {
        ColumnBasicStiffness basicStiffness{};  ///< KV2: as last assembled
        ColumnPreparedValues prepared;
        ColumnStepValues step;
    };

    bool HasFlexural(int plane, int end) const { return flags.Has(kColumnPlaneFlags[plane].flexural[end]); }
    /// Whether at least one end resists bending in the plane.
    bool HasPlane(int plane) const { return flags.HasAny(kColumnPlaneFlags[plane].bothFlexural); }

    ComponentRef& Flexural(int plane, int end) { return endSprings[end][plane]; }
    const ComponentRef& Flexural(int plane, int end) const { return endSprings[end][plane]; }
    /// With `MultiSpring`: the section at an end.
    ComponentRef& Section(int end) { return endSprings[end][kPlaneX]; }
    const ComponentRef& Section(int end) const { return endSprings[end][kPlaneX]; }

    /// With the flag of that name: the set of multiple shear springs.
    ComponentRef& BiaxialShear() { return shear[kPlaneX]; }
    const ComponentRef& BiaxialShear() const { return shear[kPlaneX]; }
    /// The state of that spring of the set which lies in the plane; the two take the place of `shear[kPlaneY]`.
    std::int32_t& BiaxialSpringState(int plane) { return plane == kPlaneX ? shear[kPlaneY].hd : shear[kPlaneY].state; }
    std::int32_t BiaxialSpringState(int plane) const {
        return plane == kPlaneX ? shear[kPlaneY].hd : shear[kPlaneY].state;
    }

    /// A released component has no state, so its state word tells the released end.
    int AxialRollerEnd() const { return axial.state != 0 ? kEnd2 : kEnd1; }
    int TorsionPinEnd() const { return torsion.state != 0 ? kEnd2 : kEnd1; }
    void SetAxialRoller(int end) {
        flags.Set(ColumnFlag::AxialRoller);
        axial.state = end;
    }
    void SetTorsionPin(int end) {
        flags.Set(ColumnFlag::TorsionPin);
        torsion.state = end;
    }
};

#pragma pack(pop)

static_assert(sizeof(ColumnRecord) == 360 && offsetof(ColumnRecord, shear) == 56 &&
              offsetof(ColumnRecord, story) == 88);
static_assert(offsetof(ColumnRecord, length) == 112 && offsetof(ColumnRecord, rigidZones) == 140);
static_assert(offsetof(ColumnRecord, forces) == 172 && offsetof(ColumnRecord, correction) == 200);
static_assert(offsetof(ColumnRecord, prepared.initialAxialForce) == 264 && offsetof(ColumnRecord, step.energy) == 320);

}  // namespace kovra
