#pragma once

#include "formats/members/common.h"

namespace kovra {

/// Indices of a shear element's two pairs of springs. The x pair is the shear spring along local x (N1 to N2) and
/// the axial spring across it, along local z; the z pair is the shear spring along local z (N1 to N3) and the axial
/// spring along local x. An axial spring exists only with its shear spring.
inline constexpr int kPairX = 0;
inline constexpr int kPairZ = 1;
inline constexpr std::array kBothPairs{kPairX, kPairZ};

enum class ShearElementFlag : std::uint32_t {
    NormalZ = 0x1,  ///< the normal has a Z component; alone: the XY plane
    NormalY = 0x2,  ///< alone: the XZ plane
    NormalX = 0x4,  ///< alone: the YZ plane
    Upright = 0x6,  ///< any of them: not horizontal
    PlaneBits = 0x7,
    LocalAxes = 0x8,  ///< has a `ShearElementAxes`
    DirectionBits = 0xF,

    AxialOfPairZ = 0x10,               ///< the z pair has its axial spring (the second z HD)
    AxialOfPairX = 0x20,               ///< the x pair has its axial spring (the second x HD)
    AxialSprings = 0x30,               ///< none of them: "/a0"
    NoInitialLoad = 0x40,              ///< "/i0"
    SwitchedOff = 0x80,                ///< "/e0"
    NoStory = 0x100,                   ///< "/s0"
    CountsAsWall = 0x200,              ///< "/4w"; clear: a slab
    Faulty = 0x400,                    ///< "!Check": incomplete, ill-located or with an unusable HD
    CarriesInitialAxialForce = 0x800,  ///< in the axial spring of the x pair
    NoSelfWeight = 0x1000,             ///< "/w0"
    SpringHeightGiven = 0x2000,        ///< "H0"
    SpringDistanceGiven = 0x4000,      ///< "L0"

    BoundaryLeft = 0x10000,  ///< a member with an axial spring runs along the side
    BoundaryRight = 0x20000,
    BoundaryTop = 0x40000,
    BoundaryBase = 0x80000,
    MsBoundaryLeft = 0x100000,  ///< a column with multi-spring sections runs along the side
    MsBoundaryRight = 0x200000,
    MsBoundaryTop = 0x400000,
    MsBoundaryBase = 0x800000,

    PDeltaOfPairZ = 0x1000000,  ///< the axial spring of the z pair spans a story
    PDeltaOfPairX = 0x2000000,
    PDelta = 0x3000000,
    MemberResults = 0x10000000,  ///< "/mr": has a `ShearMemberResults` for each pair
    Output = 0x20000000,         ///< "/o"
    WorkMark = 0x80000000,       ///< free for a pass to mark the member with
};

constexpr ShearElementFlag AxialSpringFlag(int pair) {
    return pair == kPairX ? ShearElementFlag::AxialOfPairX : ShearElementFlag::AxialOfPairZ;
}
constexpr ShearElementFlag PDeltaFlag(int pair) {
    return pair == kPairX ? ShearElementFlag::PDeltaOfPairX : ShearElementFlag::PDeltaOfPairZ;
}

/// A side along which a boundary member may run.
struct ShearElementSide {
    std::array<int, 2> corners;  ///< indices into `nodes`
    ShearElementFlag member;
    ShearElementFlag multiSpringMember;
};

/// Indices into `kShearElementSides` and `boundaryStates`.
inline constexpr int kSideLeft = 0;
inline constexpr int kSideRight = 1;
inline constexpr int kSideBase = 2;
inline constexpr int kSideTop = 3;

inline constexpr std::array<ShearElementSide, 4> kShearElementSides{{
    {{0, 2}, ShearElementFlag::BoundaryLeft, ShearElementFlag::MsBoundaryLeft},
    {{1, 3}, ShearElementFlag::BoundaryRight, ShearElementFlag::MsBoundaryRight},
    {{0, 1}, ShearElementFlag::BoundaryBase, ShearElementFlag::MsBoundaryBase},
    {{2, 3}, ShearElementFlag::BoundaryTop, ShearElementFlag::MsBoundaryTop},
}};

/// A shear element's working floats from the geometry check until KV1 initialises the element.
struct ShearElementPreparedValues {
    float baseLength;     ///< N1-N2
    float topLength;      ///< N3-N4
    float leftLength;     ///< N1-N3
    float rightLength;    ///< N2-N4
    float initialForceX;  ///< along local x
    std::array<float, 2> unusedX;
    float initialForceZ;
    std::array<float, 2> unusedZ;
};

/// A shear element's working floats once it is initialised: the weights of its springs' deformations.
struct ShearElementCoefficients {
    float baseRatio;   ///< c1 = H0 / base length
    float topRatio;    ///< c2 = (H - H0) / top length
    float leftRatio;   ///< c3 = L0 / left length
    float rightRatio;  ///< c4 = (L - L0) / right length
    float m;           ///< L0 / L
    float oneMinusM;
    float mSquared;
    float g;  ///< H0 / H
    float oneMinusG;
    float gSquared;
};

/// KV3's use of a shear element's working floats: the values of the results record at hand.
struct ShearElementStepValues {
    float energy;
    float rotation2X;
    float unused;
    float rotation2Z;
    float moment1X, rotation1X, moment2X;
    float moment1Z, rotation1Z, moment2Z;
};

struct ShearElementRecord {
    using Flag = ShearElementFlag;

    MemberName name{};
    Flags<ShearElementFlag> flags{};
    std::array<std::int32_t, 4> nodes{};  ///< lower left, lower right, upper left, upper right
    std::array<ComponentRef, 2> shear{};  ///< by pair
    ComponentRef axialOfPairZ{};
    ComponentRef axialOfPairX{};
    std::array<std::int32_t, 4> boundaryStates{};  ///< by side: the state that holds the boundary member's axial force
    std::array<std::int32_t, 2> stories{};         ///< of the left and right sides; none when not below the story count
    std::int32_t elementDataOffset{};
    std::array<std::int32_t, 2> sections{};  ///< by pair: byte offsets into the section data; 0: none
    float ssRatio{};
    float dampingRatio{};    ///< he
    float dampingCoeff{};    ///< Ce
    float length{};          ///< L: the width at the springs' height
    float height{};          ///< H: the height at the springs' distance
    float springHeight{};    ///< H0: of the springs' point above the base
    float springDistance{};  ///< L0: of the springs' point from the left side
    union {
        ShearElementCoefficients coefficients{};
        ShearElementPreparedValues prepared;
        ShearElementStepValues step;
    };

    ComponentRef& Axial(int pair) { return pair == kPairX ? axialOfPairX : axialOfPairZ; }
    const ComponentRef& Axial(int pair) const { return pair == kPairX ? axialOfPairX : axialOfPairZ; }

    /// Whether the pair is given, by an HD or by a section from which one is built.
    bool DefinesPair(int pair) const { return shear[pair].hd != 0 || sections[pair] != 0; }
    bool HasShear(int pair) const { return shear[pair].hd != 0; }
    bool HasAxial(int pair) const { return HasShear(pair) && flags.Has(AxialSpringFlag(pair)); }
};

static_assert(sizeof(ShearElementRecord) == 164 && offsetof(ShearElementRecord, axialOfPairX) == 52);
static_assert(offsetof(ShearElementRecord, elementDataOffset) == 84 && offsetof(ShearElementRecord, length) == 108);
static_assert(offsetof(ShearElementRecord, coefficients.m) == 140);
static_assert(offsetof(ShearElementRecord, prepared.initialForceZ) == 152);

}  // namespace kovra
