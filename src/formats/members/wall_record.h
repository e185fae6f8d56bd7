#pragma once

#include "formats/members/common.h"

namespace kovra {

enum class WallFlag : std::uint32_t {
    AlongX = 0x1,      ///< the base runs along X ("X")
    AlongY = 0x2,      ///< "Y"
    SkewedX = 0x4,     ///< mainly along X ("Xy")
    SkewedY = 0x8,     ///< "Yx"
    Inclined = 0x10,   ///< the plane is not vertical
    LocalAxes = 0x20,  ///< has a `LocalAxesRecord`: skewed, inclined, or with its base in a negative direction
    DirectionBits = 0x3F,

    Symmetric = 0x40,            ///< "/sym"
    MomentCurvature = 0x80,      ///< "/mc"
    LinearFlexibility = 0x100,   ///< the option "LF" without "/L2"
    Continued = 0x200,           ///< "/cw"
    Rigid = 0x400,               ///< "/rw"
    MidNodes = 0x800,            ///< "midnode"
    MultiSpring = 0x1000,        ///< "/ms": each end is a multi-spring section; has a `WallMsBlock`
    BasePin = 0x2000,            ///< "pin"
    CorrectionPending = 0x4000,  ///< `correction` waits for the next state update
    PDelta = 0x8000,
    SwitchedOff = 0x10000,        ///< "/e0"
    NoInitialLoad = 0x20000,      ///< "/i0"
    Faulty = 0x40000,             ///< "!Check": incomplete, ill-located or with an unusable HD
    AllowSteepSides = 0x80000,    ///< "/z0": base and top may slope
    Failed = 0x100000,            ///< a multi-spring section failed in the analysis
    FullSpan = 0x200000,          ///< "/r0": the rigid zones do not shorten the axial spring
    Grouped = 0x400000,           ///< the option "group" without "/g0"
    NoSelfWeight = 0x1000000,     ///< "/w0"
    ClearSpanWeight = 0x2000000,  ///< "/w1"
    WorkMark = 0x8000000,         ///< free for a pass to mark the member with
    Output = 0x10000000,          ///< "/o"
    OutputSection2 = 0x40000000,  ///< "/o2": the springs of the top section
    OutputSection1 = 0x80000000,  ///< "/o1"
};

/// Indices into the `nodes` of a wall or shear element: N1 to N4.
inline constexpr int kLowerLeft = 0;
inline constexpr int kLowerRight = 1;
inline constexpr int kUpperLeft = 2;
inline constexpr int kUpperRight = 3;

/// What a change of stiffness left out of balance, as changes of the forces for the next state update.
struct WallForceCorrection {
    std::array<float, 2> axial{};
    std::array<float, 2> moment{};
    float shear{};
};

#pragma pack(push, 4)

/// KV2's use of a wall's working doubles: the stiffness as last assembled.
struct WallStiffnessTerms {
    double stiffTerms[6];  ///< K11, K12, K22: the end moments over the end rotations; the rest is not used
    double axialTerms[3];  ///< K13, K23, K33
};

/// KV1's use of a wall's working doubles.
struct WallPreparedValues {
    double unused;
    double projectedAxialStiffness;
    double initialAxialForce[2];
};

/// KV3's use of a wall's working doubles: the values of the results record at hand.
struct WallStepValues {
    double responses[2];  ///< Qb, Qt
    double unused[3];
    double energy;
};

/// A wall is a line member on its axial line, with rigid arms to the corners. Pairs are base, top.
struct WallRecord {
    using Flag = WallFlag;

    MemberName name{};
    Flags<WallFlag> flags{};
    std::array<std::int32_t, 2> midNodeCounts{};
    std::array<std::int32_t, 4> nodes{};
    std::array<ComponentRef, 2> flexural{};  ///< "B" and "T"; with `MultiSpring` the two sections
    ComponentRef shear{};
    ComponentRef axial{};  ///< none with `MultiSpring`: see `MsAreaOffset`
    std::int32_t story{};  ///< none when not below the story count
    std::int32_t elementDataOffset{};
    std::array<std::int32_t, 3> sections{};  ///< byte offsets into the section data; 0: none
    float height{};                          ///< H: the length of the axial line
    float clearHeight{};                     ///< H0: less the rigid zones
    std::array<float, 2> perforation{};      ///< width and height of the opening
    float axialOffset{};                     ///< of the axial line from the middle of the base
    float ssRatio{};                         ///< shear span / clear height
    float midNodeRatio{};                    ///< the cosine within which a mid node lines up with its side
    std::array<float, 2> rigidZones{};       ///< zone / (width · clear height); lengths as read, and while `Faulty`
    union {
        std::array<float, 2> widths{};       ///< while the rigid zones are lengths
        std::array<float, 2> inverseWidths;  ///< once they are ratios
    };
    std::array<float, 2> topCentre{};                     ///< X, Y of the axial line's top
    std::array<std::array<float, 2>, 2> cornerWeights{};  ///< [end][left, right]: shares at the axial line, sum 1
    float dampingRatio{};                                 ///< he
    float dampingCoeff{};                                 ///< Ce
    WallForceCorrection correction{};
    union {
        WallStiffnessTerms assembled{};
        WallPreparedValues prepared;
        WallStepValues step;
    };

    /// With `MultiSpring`: where the `WallMsBlock` lies; kept by `ElementDataBlock`.
    std::int32_t& MsAreaOffset() { return axial.hd; }
    std::int32_t MsAreaOffset() const { return axial.hd; }
};

#pragma pack(pop)

static_assert(sizeof(WallRecord) == 256 && offsetof(WallRecord, nodes) == 20 && offsetof(WallRecord, story) == 68);
static_assert(offsetof(WallRecord, widths) == 124 && offsetof(WallRecord, correction) == 164);
static_assert(offsetof(WallRecord, prepared.initialAxialForce) == 200 && offsetof(WallRecord, step.energy) == 224);

}  // namespace kovra
