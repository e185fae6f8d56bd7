#pragma once

#include <cstdint>

#include "formats/hd/hd_record.h"
#include "formats/hd/hd_state.h"

// Parameters and states of the soil springs. Pressure on the soil is positive, and ratios multiply K0.
namespace kovra {

/// The skeleton of SG3 and SGA.
struct SoilHd : UniaxialHd {
    float crackForce{};
    float lowerLimit{};  ///< the least force: the soil follows a retreating wall with its active pressure
    float yieldForce{};
    float initialForce{};  ///< at zero deformation
    float postCrackRatio{};
    float unloadingRatio{};  ///< SGA: the unloading stiffness or, with `CyclicUnloading`, its bound
    float postYieldRatio{};  ///< SGA: may descend
    float ultimateForce{};   ///< SGA: where the line after yield levels off
    float reloadingPivot{};  ///< 0 to 1: how much of the way back across the gap is passed before reloading
};
static_assert(sizeof(SoilHd) == 64);

/// A factor that goes from 1 to `limit` along a superellipse as the cycles add up.
struct Degradation {
    float limit{};
    float shape{};
};

struct SgaHd : SoilHd {
    float gapStiffnessRatio{};  ///< slope of the reloading line before the pivot, over that behind it
    float gapRecovery{};        ///< how far the soil falls into a gap
    float fatigueSlope{};       ///< of the S-N relation
    float oneCycleRatio{};      ///< its force ratio at one cycle
    float referenceCycles{};    ///< the cycles it gives for the reference ratio
    float countingForce{};      ///< what a force range is divided by to give a force ratio
    float cycleFactor{};
    Degradation stiffnessLoss{};
    Degradation strengthLoss{};
    float gapForce{};  ///< held in the gap and after failure: `lowerLimit`, or 0 with `SoilSlip`
};
static_assert(sizeof(SgaHd) == 112);
KOVRA_ASSERT_OFFSET(SgaHd, stiffnessLoss, 92);

/// What the states of both begin with.
struct SoilState : HdStateRecord {
    float yieldDeformation{};
    float outerDeformation{};  ///< SG3: the least reached in the current gap; SGA: that of the ultimate force
    float crackDeformation{};
    float zeroDeformation{};   ///< at which the elastic line has zero force
    float limitDeformation{};  ///< at which unloading reaches the lower limit
    HdPoint lineAnchor{};      ///< SG3: the start of the reloading line; SGA: the end of the current line
};
static_assert(sizeof(SoilState) == 80);
KOVRA_ASSERT_OFFSET(SoilState, zeroDeformation, 64);

struct Sg3State : SoilState {
    float& GapMinimum() { return outerDeformation; }
};

enum class Sg3Branch : std::uint32_t {
    Elastic = 0,
    Cracked = 0x20000,
    Yielded = 0x80000,
    Unloading = 0x4000000,
    Reloading = 0x10000000,
    Gap = 0x80000000,
};

struct SgaState : SoilState {
    float gapEnd{};           ///< where reloading may leave the gap; on `UnloadingInGap`, the reversal
    float dropDeformation{};  ///< where `UnloadingInGap` reaches the gap force
    float origin{};           ///< where the degraded skeleton starts
    float gapMinimum{};
    float countedForce{};  ///< at the last counted reversal
    float descentForce{};  ///< at which a descending line was entered
    float cycles{};        ///< the equivalent number
    float stiffnessFactor{};
    float strengthFactor{};
    float skeletonScale{};  ///< of the current degraded skeleton, beside `strengthFactor`
    float peakForce{};      ///< of the virgin skeleton at the largest deformation
    float targetStiffness{};
    HdPoint target{};

    float& UltimateDeformation() { return outerDeformation; }
    float UltimateDeformation() const { return outerDeformation; }
};
static_assert(sizeof(SgaState) == 136);
KOVRA_ASSERT_OFFSET(SgaState, cycles, 104);

enum class SgaBranch : std::uint32_t {
    Elastic = 0,
    Cracked = 0x20000,
    Yielded = 0x80000,
    Ultimate = 0x200000,
    Failed = 0x210000,
    Gap = 0x40000,
    Unloading = 0x8000000,
    UnloadingCracked = 0xA000000,
    UnloadingFromTarget = 0x4000000,
    UnloadingCrackedFromTarget = 0x6000000,
    DegradedElastic = 0x80000000,
    DegradedCracked = 0x80020000,
    DegradedYielded = 0x80080000,
    DegradedUltimate = 0x80200000,
    GapClosing = 0x40000000,
    ToPivot = 0x10000000,
    ToTarget = 0x20000000,
    UnloadingInGap = 0x800000,
};

/// SGA: the bit that says on which stretch of a skeleton the current line ends.
constexpr HdFlag SgaEndsOnBit(Stage stage) {
    return HdFlag{0x20u << static_cast<int>(stage)};
}
inline constexpr HdFlag kSgaEndsOnBits{0x1E0};
inline constexpr HdFlag kSgaTargetIsVirgin = HdFlag::ModelMark;

}  // namespace kovra
