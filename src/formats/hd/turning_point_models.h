#pragma once

#include <cstdint>

#include "formats/hd/hd_record.h"
#include "formats/hd/hd_state.h"

// Parameters and states of CP2, CP3, CP4 and CP7, which remember the turning points of their inner loops.

namespace kovra {

struct UnloadingParameters {
    float exponent{};    ///< P1: the unloading stiffness falls with this power of the ductility
    float innerRatio{};  ///< P2: least stiffness of an inner unloading line, over that from the skeleton
};

/// CP2 and CP3.
struct CpHd : SkeletonHd {
    UnloadingParameters unloading{};
};
static_assert(sizeof(CpHd) == 68);

struct Cp4Hd : QuadrilinearHd {
    UnloadingParameters unloading{};
};
static_assert(sizeof(Cp4Hd) == 84);

struct Cp7Hd : CpHd {
    float slipExponent{};  ///< P3: the slip stiffness falls with this power of the ductility; 1 for no slip
};
static_assert(sizeof(Cp7Hd) == 72);

/// A line by its slope and the deformation at which it has no force.
struct SavedLine {
    float stiffness{};
    float zero{};
};

/// The places for turning points, in the order in which nested loops fill them. The near side is the one on which
/// the outermost loop began.
enum class TurningSlot { Far1, Near1, Far2, Near2, Overflow };

/// The flag that says the slot is in use.
constexpr Flags<HdFlag> SlotBit(TurningSlot slot) {
    return Flags<HdFlag>::FromWord(0x20u << static_cast<int>(slot));
}
inline constexpr auto kNearSideIsNegative = Flags<HdFlag>::FromWord(0x10);

struct TurningPointLoop {
    float lineZero{};  ///< deformation at which the current line has no force
    float lineEnd{};   ///< deformation at which an unloading line began, or a reloading line ends
    float turningDeformations[4]{};
    SavedLine interruptedLines[5]{};

    /// The overflow slot keeps only its line.
    float& TurningDeformation(TurningSlot slot) { return turningDeformations[static_cast<int>(slot)]; }
    SavedLine& InterruptedLine(TurningSlot slot) { return interruptedLines[static_cast<int>(slot)]; }

    /// A line that unloads to the opposite crack force keeps its end point in the first two words.
    HdPoint LevelPoint() const { return {lineEnd, lineZero}; }
    void SetLevelPoint(HdPoint point) {
        lineZero = point.deformation;
        lineEnd = point.force;
    }
};
static_assert(sizeof(TurningPointLoop) == 64);

struct Cp2State : BilinearState {
    Sided leastInnerStiffness{};
    TurningPointLoop loop{};
};
static_assert(sizeof(Cp2State) == 132);

struct Cp3State : TrilinearState {
    TurningPointLoop loop{};
    Sided leastInnerStiffness{};
};
static_assert(sizeof(Cp3State) == 140);

struct Cp4State : Cp3State {
    /// Without an ultimate point, where a descending yield line reaches zero force.
    Sided ultimateDeformation{};
    Sided peakForce{};  ///< at the last reversal after yield
};
static_assert(sizeof(Cp4State) == 156);

struct Cp7State : Cp3State {
    float slipStiffness{};
};
static_assert(sizeof(Cp7State) == 144);

/// The lines inside the loop; a name ends in the side that the line heads for. On the others `ModelMark` is set
/// where an unloading line began on the positive side, or a slip line or secant heads for it.
enum class CpBranch : std::uint32_t {
    UnloadFromReload = 0x1000000,
    UnloadFromYield = 0x4000000,
    ReloadPositive = 0x10000000,  ///< to a turning point; in the trilinear models also to a yielded peak
    ReloadNegative = 0x20000000,
    SkeletonReloadPositive = 0x90000000,  ///< to the yield point; in CP2 also to a yielded peak
    SkeletonReloadNegative = 0xA0000000,

    // CP3, CP4 and CP7.
    UnloadFromCrack = 0x2000000,
    CrackReloadPositive = 0x10020000,  ///< stands in for the crack line, up to the yield point
    CrackReloadNegative = 0x20040000,
    PeakReloadPositive = 0x10800000,  ///< to the peak of a side that has not yielded
    PeakReloadNegative = 0x20800000,
    CrackToCrackPositive = 0x12000000,
    CrackToCrackNegative = 0x22000000,
    YieldToCrackLevelPositive = 0x14000000,
    YieldToCrackLevelNegative = 0x24000000,

    // CP4.
    UnloadFromUltimate = 0x8000000,
    UltimateToCrackLevelPositive = 0x18000000,
    UltimateToCrackLevelNegative = 0x28000000,

    // CP7.
    UnloadFromSlip = 0x800000,
    Slip = 0x40000000,
    Secant = 0x80000000,
};

}  // namespace kovra
