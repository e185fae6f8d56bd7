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
