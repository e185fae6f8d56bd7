#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "formats/hd/hd_record.h"
#include "formats/hd/hd_state.h"

// Parameters and states of the models whose loops are Ramberg-Osgood curves.
namespace kovra {

/// RO2 and RO3.
struct RambergOsgoodHd : SkeletonHd {
    float targetShiftFactor{};  ///< P1: how far the outermost loop moves its target towards the origin
    float curveExponent{};      ///< P2
    float memoryThreshold{};    ///< P3: a reversal opens a new curve once the tangent is below this share of ku
};
static_assert(sizeof(RambergOsgoodHd) == 72);

/// The curve that a state is on; bytes 68 to 99 of every such state.
struct LoopCurve {
    float breakDeformation{};  ///< the knee of the curve; on a line of the skeleton, where that line ends
    float unloadStiffness{};   ///< ku: the tangent at the start
    float endStiffness{};      ///< the tangent at the target
    float logFactor{};         ///< ln a: with large forces and exponents `a` itself is too small for a float
    HdPoint start{};
    HdPoint target{};
};

/// The start of every open curve, from the outermost inwards.
using LoopMemory = std::array<HdPoint, 10>;

/// `ModelMark` is set while the outermost loop is one that began on the positive side.
enum class CurvedBranch : std::uint32_t {
    TowardsNegative = 0x4000000,
    TowardsPositive = 0x8000000,
    Straight = 0x80000000,
};

inline bool IsOnCurve(const HdStateRecord& state) {
    const auto branch = state.Branch<CurvedBranch>();
    return branch == CurvedBranch::TowardsNegative || branch == CurvedBranch::TowardsPositive;
}

// The flags hold the number of open curves as a level: twice that number, less one for a curve beyond the memory.
inline constexpr HdFlag kLoopLevelBits{0x1F0};

inline int LoopDepth(const HdStateRecord& state) {
    return (static_cast<int>((state.flags & kLoopLevelBits).ToWord() >> 4) + 1) / 2;
}
inline void SetLoopDepth(HdStateRecord& state, int depth, int memorySize = std::tuple_size_v<LoopMemory>) {
    const auto level = static_cast<std::uint32_t>(std::min(2 * depth, 2 * memorySize + 1));
    state.flags.Assign(kLoopLevelBits, Flags<HdFlag>::FromWord(level << 4));
}

/// RO4: the skeleton runs elastic to yield, along a yield segment to eta times the yield deformation, up a hardening
/// curve to mu times it, where it reaches the ultimate force, and on along a plateau.
struct Ro4Hd : UniaxialHd {
    Sided ultimateForce{};      ///< Fu: of the plateau; without a hardening curve the yield segment's end force
    Sided yieldForce{};         ///< Fy
    Sided yieldSegmentEnd{};    ///< eta: where the yield segment ends, over the yield deformation
    Sided yieldRatio{};         ///< beta: stiffness of the yield segment, over K0
    float targetShiftFactor{};  ///< P1
    float curveExponent{};      ///< P2: n
    float memoryThreshold{};    ///< P3
    float hardeningExponent{};  ///< P4: m; 1 makes the hardening curve a straight line
    Sided hardeningEnd{};       ///< mu: where the hardening curve ends, over the yield deformation; 0 for none
};
static_assert(sizeof(Ro4Hd) == 84);
KOVRA_ASSERT_OFFSET(Ro4Hd, hardeningEnd, 76);

/// RO2: a symmetric trilinear skeleton. The anchor of the positive skeleton line is `reversal`, that of the negative
/// one its mirror image.
struct Ro2State : TrilinearState {
    LoopCurve curve{};
    HdPoint reversal{};         ///< the last point at which the skeleton was left, as magnitudes
    float mirrorDeformation{};  ///< dm: the magnitude of the outermost curve's target deformation
    LoopMemory memory{};
};
static_assert(sizeof(Ro2State) == 192);
KOVRA_ASSERT_OFFSET(Ro2State, curve, 68);
KOVRA_ASSERT_OFFSET(Ro2State, memory, 112);

/// RO3 and RO4 anchor each side's skeleton line at a record: its corner, or the point at which the side was last left.
struct RecordedLoopState {
    HdPoint positiveRecord{};
    HdPoint negativeRecord{};
    float targetShift{};  ///< by which the outermost loop has moved the other side's record towards the origin

    HdPoint& Record(Side side) { return side == Side::Positive ? positiveRecord : negativeRecord; }
    const HdPoint& Record(Side side) const { return side == Side::Positive ? positiveRecord : negativeRecord; }
};

struct Ro3State : TrilinearState {
    LoopCurve curve{};
    RecordedLoopState records{};
    LoopMemory memory{};
};
static_assert(sizeof(Ro3State) == 200);
KOVRA_ASSERT_OFFSET(Ro3State, records, 100);
KOVRA_ASSERT_OFFSET(Ro3State, memory, 120);

struct Ro4State : BilinearState {
    Sided hardeningCoefficient{};  ///< c: F = Fu - c·w^m on the hardening curve, w the way left to its end
    LoopCurve curve{};             ///< on a hardening curve `logFactor` is not used
    RecordedLoopState records{};
    Sided skeletonShift{};  ///< by which the side's hardening curve and plateau have moved towards the origin
    LoopMemory memory{};
};
static_assert(sizeof(Ro4State) == 208);
KOVRA_ASSERT_OFFSET(Ro4State, curve, 68);
KOVRA_ASSERT_OFFSET(Ro4State, skeletonShift, 120);
KOVRA_ASSERT_OFFSET(Ro4State, memory, 128);

/// The branches of RO2, RO3 and RO4 that are not stretches of the skeleton. `ModelMark` is set while the outermost
/// loop is one that began on the positive side.
enum class RoBranch : std::uint32_t {
    TowardsNegative = 0x4000000,  ///< a curve whose target lies at smaller deformation
    TowardsPositive = 0x8000000,
    Ro2StraightFromPositive = 0x10000000,  ///< RO2's straight unloading
    Ro2StraightFromNegative = 0x20000000,
    Straight = 0x80000000,  ///< RO3 and RO4: straight unloading, its side in `ModelMark`
};

/// What the states of SR3 and SR4 begin with.
struct CurvedSteelState : HdStateRecord {
    HdPoint negativeRecord{};
    HdPoint positiveRecord{};
    LoopCurve curve{};
    float targetShift{};  ///< by which the outermost loop has moved the other side's record towards the origin

    /// The anchor of the side's skeleton line: its corner, or the point at which the side was last left.
    HdPoint& Record(Side side) { return side == Side::Positive ? positiveRecord : negativeRecord; }
};
KOVRA_ASSERT_OFFSET(CurvedSteelState, curve, 68);

struct Sr3State : CurvedSteelState {
    LoopMemory memory{};
};
static_assert(sizeof(Sr3State) == 184);

struct Sr4State : CurvedSteelState {
    Sided skeletonShift{};  ///< by which the side's hardening curve has moved towards the other side
    LoopMemory memory{};
};
static_assert(sizeof(Sr4State) == 192);

/// SHD: a hyperbolic skeleton F = Fr·d/(dr + |d|), with dr = Fr/K0.
struct ShdHd : UniaxialHd {
    float referenceForce{};   ///< Fr: the force that the skeleton approaches
    float memoryThreshold{};  ///< a reversal is remembered only where the tangent is below this share of K0
    float referenceStrain{};  ///< as given, when Fr follows from it
};
static_assert(sizeof(ShdHd) == 40);

/// SRO: a Ramberg-Osgood skeleton d/dr = y·(1 + alpha·|y|^(r - 1)), F = Fr·y.
struct SroHd : ShdHd {
    float dampingRatio{};  ///< the largest, as given, when alpha and r follow from it
    float skeletonCoefficient{};
    float branchCoefficient{};  ///< alpha/2^(r - 1): the skeleton scaled by two
    float exponent{};           ///< r
    float exponentLessOne{};
};
static_assert(sizeof(SroHd) == 60);

/// The reversal points of the open branches, from the outermost inwards.
using MasingMemory = std::array<HdPoint, 15>;

struct ShdState : HdStateRecord {
    float referenceDeformation{};  ///< Fr/K0
    float targetDeformation{};
    HdPoint reversal{};  ///< where the current branch began
    MasingMemory memory{};
};
static_assert(sizeof(ShdState) == 188);
KOVRA_ASSERT_OFFSET(ShdState, memory, 68);

struct SroState : HdStateRecord {
    float referenceDeformation{};
    float targetStiffness{};  ///< the tangent of the current branch at its target
    HdPoint reversal{};
    float kneeDeformation{};  ///< where the line at K0 from the reversal meets the tangent at the target
    HdPoint target{};
    MasingMemory memory{};
};
static_assert(sizeof(SroState) == 200);
KOVRA_ASSERT_OFFSET(SroState, memory, 80);

/// The flags hold the number of open branches as a level, as those of the other curved loops do.
enum class MasingBranch : std::uint32_t {
    TowardsNegative = 0x4000000,  ///< a branch that began at a reversal on the positive side
    TowardsPositive = 0x8000000,
    SkeletonPositive = 0x10000000,
    SkeletonNegative = 0x20000000,
};

}  // namespace kovra
