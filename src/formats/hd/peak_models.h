#pragma once

#include <cstdint>

#include "formats/hd/hd_record.h"
#include "formats/hd/hd_state.h"

// Parameters and states of the peak-oriented and origin-oriented models. A `Branch` enum names the lines inside the
// loop; those of the skeleton are the `HdFlag` values that all models share. Where an unloading line has one value
// for both sides, `ModelMark` is set when it began on the positive side.

namespace kovra {

/// A side's ultimate point. Without one, the deformation is where a descending yield line reaches zero force.
struct UltimatePoints {
    Sided deformation{};
    Sided force{};

    HdPoint operator[](Side side) const { return {force[side], deformation[side]}; }
    void Set(Side side, HdPoint point) {
        force[side] = point.force;
        deformation[side] = point.deformation;
    }
};

/// Its parameters are `DegradingBilinearHd`.
struct Cl2State : BilinearState {
    Sided failureDeformation{};  ///< where a descending yield line reaches zero force; else 0
    float lineZero{};            ///< deformation at which the current line has no force
    float lineEnd{};             ///< deformation at which an unloading line began, or a reloading line ends
    SidedNegativeFirst peakForce{};
    SidedNegativeFirst unloadStiffness{};
    float interruptedZero{};  ///< `lineZero` of the reloading line that the current unloading line left
};
static_assert(sizeof(Cl2State) == 96);

enum class Cl2Branch : std::uint32_t {
    UnloadFromReload = 0x1000000,
    UnloadFromYield = 0x4000000,
    ReloadPositive = 0x10000000,
    ReloadNegative = 0x20000000,
};

struct Dt3Hd : SkeletonHd {
    float unloadForceRatio{};  ///< P1: an unloading line runs at least down to this share of its first force
};
static_assert(sizeof(Dt3Hd) == 64);

struct Dt3State : TrilinearState {
    HdPoint anchor{};  ///< start of an unloading line, or target of a reloading line
    float unloadStiffness{};
    float unloadEnd{};
    SidedNegativeFirst reloadStiffness{};
};
static_assert(sizeof(Dt3State) == 92);

enum class Dt3Branch : std::uint32_t {
    UnloadFromPositive = 0x4000000,
    UnloadFromNegative = 0x8000000,
    ReloadPositive = 0x10000000,
    ReloadNegative = 0x20000000,
};

/// DT3: the reloading line towards the side has been aimed anew from the end of a lengthened unloading line.
constexpr Flags<HdFlag> Dt3ReaimedBit(Side side) {
    return HistoryBit(Stage::Ultimate, side);
}

struct Dt7Hd : SkeletonHd {
    float unloadExponent{};  ///< P1: the unloading stiffness falls with this power of the ductility
    float crackReference{};  ///< P2: not 0 where that ductility is measured from the crack point
};
static_assert(sizeof(Dt7Hd) == 68);

struct Dt7State : TrilinearState {
    float lineZero{};  ///< deformation at which the current line has no force
    float lineEnd{};   ///< deformation at which an unloading line began, or a reloading line ends
    Sided unloadStiffness{};
    float interruptedStiffness{};  ///< of the reloading line that the current unloading line left
    float interruptedZero{};
};
static_assert(sizeof(Dt7State) == 92);

/// On a reloading line `ModelMark` is set when it heads for the positive side.
enum class Dt7Branch : std::uint32_t {
    UnloadFromYieldReload = 0x800000,
    UnloadFromPeakReload = 0x1000000,
    UnloadFromCrack = 0x2000000,
    UnloadFromYield = 0x4000000,
    ReloadToYield = 0x10000000,
    ReloadToPeak = 0x20000000,
};

struct Kv3Hd : SkeletonHd {
    float unloadExponent{};  ///< P1: the unloading stiffness falls with this power of the deformation range
    float unused{};
    float strengthDecay{};  ///< P3: loss of strength with ductility
};
static_assert(sizeof(Kv3Hd) == 72);

struct Kv3State : TrilinearState {
    HdPoint anchor{};  ///< start of an unloading line, target of a reloading line, or a point of the yield line
    float unloadEnd{};
    float unloadStiffness{};
    SidedNegativeFirst reloadStart{};  ///< deformation at which the reloading line towards the side has no force
    Sided peakStrength{};
};
static_assert(sizeof(Kv3State) == 100);

struct Kv7Hd : SkeletonHd {
    float axisRatio{};       ///< P1: slope of the line through the origin on which unloading ends, over K0
    float pivotFactor{};     ///< P2: unloading aims at this multiple of the yield force, reversed; 0 for none
    float stiffnessDecay{};  ///< P3: loss of the stiffness after yield with ductility
    float energyDecay{};     ///< U1: loss of strength with the energy absorbed
    float ductilityDecay{};  ///< U2: loss of strength with ductility
    float pinchPosition{};   ///< G1: deformation of the pinch point, over the residual one of the side aimed at
    float pinchForce{};      ///< G2: slope of the slip line, over that of a straight reload; 0 for no pinching
};
static_assert(sizeof(Kv7Hd) == 88);

struct Kv7State : TrilinearState {
    HdPoint anchor{};  ///< start of an unloading line, target of a reloading line, or a point of the yield line
    SidedNegativeFirst unloadStiffness{};
    SidedNegativeFirst pinchForce{};
    Sided reloadStart{};  ///< deformation at which the reloading line towards the side leaves the axis
    SidedNegativeFirst peakStrength{};
    float unloadEnd{};
};
static_assert(sizeof(Kv7State) == 112);

/// KV3 and KV7; the slip and the axis are KV7's. `ModelMark` is set on a slip towards the negative side, and on the
/// axis before a positive side without strength.
enum class KvBranch : std::uint32_t {
    UnloadFromSlip = 0x800000,
    UnloadFromReload = 0x1000000,
    UnloadFromCrack = 0x2000000,
    UnloadFromYield = 0x4000000,
    ReloadPositive = 0x10000000,
    ReloadNegative = 0x20000000,
    Slip = 0x40000000,
    SlackPositive = 0x40080000,
    SlackNegative = 0x40100000,
    Axis = 0x80000000,
};

/// KV3 and KV7: reloading towards the side aims at its yield point, not at its crack point.
constexpr Flags<HdFlag> KvAimsAtYieldBit(Side side) {
    return Flags<HdFlag>::FromWord(BySide(side, 0x20u, 0x40u));
}
/// KV7: the current unloading line ends on the slip line.
inline constexpr auto kKv7EndsInSlip = Flags<HdFlag>::FromWord(0x10);

struct Kv4Hd : QuadrilinearHd {
    float pivotFactor{};    ///< P1: unloading aims at this multiple of the yield force, reversed; 0 for none
    float pinchPosition{};  ///< P2: how far the pinch point lies between the two residual deformations
    float slipRatio{};      ///< P3: slope of the slip line, over that of a straight reload; 0 for no pinching
};
static_assert(sizeof(Kv4Hd) == 88);

struct Kv4State : TrilinearState {
    float unloadZero{};  ///< deformation at which the current unloading line has no force
    UltimatePoints ultimate{};
    Sided peakForce{};
    Sided residualDeformation{};  ///< the outermost `unloadZero` of a pinched loop from the side
    Sided unloadStiffness{};
    HdPoint target{};
    HdPoint pinch{};
    float slipStiffness{};
    float reloadStiffness{};
    float reversalDeformation{};
};
static_assert(sizeof(Kv4State) == 140);
KOVRA_ASSERT_OFFSET(Kv4State, target, 112);

/// `ModelMark` is set on a slip towards the negative side.
enum class Kv4Branch : std::uint32_t {
    UnloadFromSlip = 0x800000,
    UnloadFromReload = 0x1000000,
    UnloadFromSkeleton = 0x8000000,
    ReloadPositive = 0x10000000,
    ReloadNegative = 0x20000000,
    Slip = 0x40000000,
};

/// OO3 and PO3.
struct OrientedState : TrilinearState {
    float lineEnd{};  ///< deformation at which the inner line joins the opposite skeleton
};
static_assert(sizeof(OrientedState) == 72);

/// OO4 and PO4.
struct OrientedUltimateState : OrientedState {
    UltimatePoints ultimate{};
    Sided peakForce{};  ///< at the last reversal on the side
};
static_assert(sizeof(OrientedUltimateState) == 96);

enum class OrientedBranch : std::uint32_t {
    InnerFromPositive = 0x4000000,
    InnerFromNegative = 0x8000000,
    SlackPositive = 0x40080000,
    SlackNegative = 0x40100000,
};

struct St3Hd : SkeletonHd {
    float pivotFactor{};     ///< P1: `pivotForce` over the yield force
    float unloadExponent{};  ///< P2: the unloading stiffness falls with this power of the deformation range
    float turnFactor{};      ///< P3: `turnForce` over the yield force
    Sided turnForce{};       ///< at which a line heading for the side turns towards its peak
    Sided pivotForce{};      ///< of the point on the elastic line at which a line heading for the side aims

    void DeriveForces() {
        for (Side side : kSides) {
            turnForce[side] = yieldForce[side] * turnFactor;
            pivotForce[side] = yieldForce[side] * pivotFactor;
        }
    }
};
static_assert(sizeof(St3Hd) == 88);

/// The loop of ST3 and SS3.
struct PivotLoop {
    HdPoint target{};  ///< of a reloading line. An unloading line keeps two deformations here instead.
    float unloadStiffness{};
    float reloadStiffness{};

    float& ReversalDeformation() { return target.force; }
    float& TurnDeformation() { return target.deformation; }
};

struct St3State : TrilinearState {
    PivotLoop loop{};
};
static_assert(sizeof(St3State) == 84);

struct Ss3State : HdStateRecord {
    PivotLoop loop{};
};
static_assert(sizeof(Ss3State) == 68);

enum class PivotBranch : std::uint32_t {
    UnloadFromReload = 0x1000000,
    UnloadFromCrack = 0x2000000,
    UnloadFromYield = 0x4000000,
    ReloadPositive = 0x10000000,
    ReloadNegative = 0x20000000,
};

}  // namespace kovra
