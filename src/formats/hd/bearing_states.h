#pragma once

#include <cstdint>

#include "formats/hd/curved_models.h"
#include "formats/hd/hd_state.h"

// The states of the springs of a bearing.

namespace kovra {

/// What the states of the rubber bearings begin with. Their `initialStiffness` is K2, the slope of the two branches
/// of the loop, which run through the point of the amplitude and through its mirror image.
struct BearingLoopState : HdStateRecord {
    float amplitude{};  ///< the strain of the last reversal on the skeleton, as a magnitude
    float amplitudeForce{};

    HdPoint Tip(Side side) const { return {Sign(side) * amplitudeForce, Sign(side) * amplitude}; }
};

/// LRB and LRS.
struct BilinearBearingState : BearingLoopState {
    float reversalDeformation{};
    float reversalForce{};
    float unloadEnd{};  ///< the strain at which the unloading line meets the opposite branch
};
static_assert(sizeof(BilinearBearingState) == 72);

/// HM3 to HTG.
struct HighDampingRubberState : BilinearBearingState {
    float unloadStiffness{};  ///< K1
};
static_assert(sizeof(HighDampingRubberState) == 76);

/// FRB and FRS. On a straight unloading line, `curve.breakDeformation` is the strain at which it began.
struct CurvedBearingState : BearingLoopState {
    float unloadEndDeformation{};  ///< where the outermost unloading meets the opposite branch
    float unloadEndForce{};
    LoopCurve curve{};
    LoopMemory memory{};
};
static_assert(sizeof(CurvedBearingState) == 180);
KOVRA_ASSERT_OFFSET(CurvedBearingState, curve, 68);

/// `ModelMark` is set on an unloading line that began on the positive side. The curves of FRB and FRS are
/// `CurvedBranch`es.
enum class BearingBranch : std::uint32_t {
    Elastic = 0,
    Upper = 0x20000,
    Lower = 0x40000,
    SkeletonPositive = 0x80000,
    SkeletonNegative = 0x100000,
    HeldPositive = 0x280000,  ///< at the limit strain
    HeldNegative = 0x500000,
    UnloadFromElastic = 0x800000,
    UnloadFromLoop = 0x2000000,
    UnloadFromSkeleton = 0x4000000,
    ThroughOrigin = 0x80000000,
    // FRB and FRS only.
    StraightFromPositive = 0x10000000,
    StraightFromNegative = 0x20000000,
};

/// SLD, which has its own use for three words of the head.
struct SlidingState : HdStateRecord {
    float slide{};  ///< the deformation at which the rubber carries no force

    float& ElasticEnergy() { return initialStiffness; }
    float& FrictionWork() { return committedForce; }
    /// Under "Constant Qd at P0"; 0 until the spring has met a normal force.
    float& FirstFrictionForce() { return committedDeformation; }
};
static_assert(sizeof(SlidingState) == 56);

enum class SlidingBranch : std::uint32_t {
    Sticking = 0,
    Floating = 0x10000,
    SlidingPositive = 0x80000,
    SlidingNegative = 0x100000,
};

inline constexpr HdFlag kHasSlid{0x800};
inline constexpr HdFlag kHasSlidBeyondLimit{0x8000};

}  // namespace kovra
