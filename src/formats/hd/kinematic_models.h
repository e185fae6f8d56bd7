#pragma once

#include <cstdint>

#include "formats/hd/hd_record.h"
#include "formats/hd/hd_state.h"

// Parameters and states of the models whose elastic range moves with the loop. A `Branch` enum names the lines
// inside the loop; those of the skeleton are the `HdFlag` values that all models share.

namespace kovra {

/// BL2 and CL2.
struct DegradingBilinearHd : SkeletonHd {
    float unloadExponent{};  ///< P1: the unloading stiffness falls with this power of the ductility
};
static_assert(sizeof(DegradingBilinearHd) == 64);

struct Bl2State : BilinearState {
    float unloadStiffness{};
    float unloadEnd{};  ///< deformation at which the unloading line meets the opposite yield line
    HdPoint reversal{};
};
static_assert(sizeof(Bl2State) == 76);

enum class Bl2Branch : std::uint32_t { UnloadFromPositive = 0x4000000, UnloadFromNegative = 0x8000000 };

struct Tl3State : TrilinearState {
    float reversalDeformation{};
    HdPoint unloadEnd{};
    HdPoint reloadEnd{};  ///< where the reloading line meets the yield line
};
static_assert(sizeof(Tl3State) == 88);

/// `ModelMark` is set on an unloading line that began on the positive side.
enum class Tl3Branch : std::uint32_t {
    UnloadFromReload = 0x1000000,
    UnloadFromCrack = 0x2000000,
    UnloadFromYield = 0x4000000,
    ReloadPositive = 0x20020000,
    ReloadNegative = 0x20040000,
};

struct DtnState : TrilinearState {
    float yieldSecant{};         ///< slope between the two yield points
    Sided failureDeformation{};  ///< where a descending yield line reaches zero force; else 0
    HdPoint unloadEnd{};
    HdPoint positiveReference{};
    HdPoint negativeReference{};
    float reversalDeformation{};

    /// The corner at which the side's crack line and yield line now meet.
    HdPoint& Reference(Side side) { return side == Side::Positive ? positiveReference : negativeReference; }
};
static_assert(sizeof(DtnState) == 108);
KOVRA_ASSERT_OFFSET(DtnState, positiveReference, 88);

/// `ModelMark` is set on an unloading line that began on the positive side.
enum class DtnBranch : std::uint32_t {
    UnloadFromCrack = 0x2000000,
    UnloadFromYield = 0x4000000,
    SlipPositive = 0x40080000,
    SlipNegative = 0x40100000,
};

struct Ly2Hd : UniaxialHd {
    Sided boundForceRatio{};  ///< C: force of the bound line at zero deformation, over the yield force
    Sided yieldForce{};       ///< Y
    Sided boundRatio{};       ///< A: stiffness of the bound line, over K0
    Sided postYieldRatio{};   ///< B: stiffness of the yield line, over K0
};
static_assert(sizeof(Ly2Hd) == 60);

struct Ly3Hd : Ly2Hd {
    Sided elasticRangeFactor{};  ///< G: how the yield point moves with the residual deformation
};
static_assert(sizeof(Ly3Hd) == 68);

/// What the states of LY2 and LY3 begin with.
struct BoundedState : BilinearState {
    Sided elasticEnd{};  ///< deformation at which the last elastic line towards the side ends
    float boundStart{};  ///< deformation at which the current yield line meets its bound line
    float reversalDeformation{};
};

struct Ly2State : BoundedState {
    float reversalForce{};
};
static_assert(sizeof(Ly2State) == 80);

struct Ly3State : BoundedState {
    SidedNegativeFirst elasticEndForce{};
};
static_assert(sizeof(Ly3State) == 84);

/// The elastic lines after a reversal, by the line they leave and the line they run into. The bound lines are the
/// `Ultimate` stage of the skeleton.
enum class BoundedBranch : std::uint32_t {
    PositiveYieldToBound = 0x4800000,
    PositiveYieldToYield = 0x5000000,
    PositiveBoundToBound = 0x8800000,
    PositiveBoundToYield = 0x9000000,
    NegativeYieldToYield = 0x14000000,
    NegativeBoundToYield = 0x18000000,
    NegativeYieldToBound = 0x84000000,
    NegativeBoundToBound = 0x88000000,
};

/// SB2. The records of SL2 and SL3 have the same layout and use only the last word.
struct Sb2Hd : SkeletonHd {
    float unused{};
    float forceDrop{};  ///< P2: fall of the force before the slip begins, over the yield force
    float slipRatio{};  ///< P3: length of the slip, over the plastic deformation
};
static_assert(sizeof(Sb2Hd) == 72);

struct Sb2State : BilinearState {
    Sided slipEndDeformation{};  ///< the end of the slip line that lies towards the origin
    HdPoint yieldJoint{};        ///< where the current elastic line meets the yield line of its side
    Sided slipEndForce{};
    float elasticEnd{};  ///< deformation at the other end of the current elastic line
};
static_assert(sizeof(Sb2State) == 88);

enum class Sb2Branch : std::uint32_t {
    ElasticPositive = 0x4000000,
    ElasticNegative = 0x8000000,
    SlipPositive = 0x44000000,
    SlipNegative = 0x48000000,
};

}  // namespace kovra
