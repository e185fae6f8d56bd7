#pragma once

#include <array>

#include "formats/hd/hd_record.h"
#include "formats/hd/hd_state.h"

// Parameters and state of the models whose strength depends on an axial force N, compression positive.
// With `HasCrackPoint` their skeleton is trilinear, without it bilinear.
namespace kovra {

/// The crack and yield forces are those at N = 0; on both sides their magnitudes grow by a shift.
struct Af1Hd : SkeletonHd {
    float shiftPerCompression{};  ///< per unit of N > 0
    float shiftPerTension{};      ///< per unit of N < 0
    float tolerance{};            ///< the change of the shift that calls for a new skeleton
};
static_assert(sizeof(Af1Hd) == 72);

/// What AM1 and AM2 share. `yieldForce` is the peak of the N-M curve, which it has at the balance force and from
/// which it falls to 0 at the two limits: as a parabola, or as a line (`LinearAboveBalance`, `LinearCurves`).
struct InteractionHd : SkeletonHd {
    float tensionLimit{};  ///< negative
    float compressionLimit{};
    Sided balanceForce{};
    Sided yieldAboveBalance{};  ///< coefficients of the yield curve
    Sided yieldBelowBalance{};
    float tolerance{};  ///< the change of N that calls for a new skeleton
};
KOVRA_ASSERT_OFFSET(InteractionHd, tolerance, 92);

/// `crackForce` is the crack force per unit of N above `crackOrigin`.
struct Am1Hd : InteractionHd {
    Sided crackLimit{};  ///< the N from which on the member yields without cracking
    float crackOrigin{};
};
static_assert(sizeof(Am1Hd) == 108);

/// `crackForce` is the peak of a crack curve of the same shape as the yield curve.
struct Am2Hd : InteractionHd {
    Sided crackAboveBalance{};
    Sided crackBelowBalance{};
};
static_assert(sizeof(Am2Hd) == 112);

/// The state of AF1, AM1 and AM2: the skeleton in force, and how far the state has gone along it.
struct InteractionState : TrilinearState {
    float evaluatedFor{};  ///< the shift (AF1) or the axial force of that skeleton
    Sided yieldForce{};
    Sided crackForce{};
    Sided ductility{};  ///< the largest deformation over the yield deformation, negative on the negative side
};
static_assert(sizeof(InteractionState) == 96);
KOVRA_ASSERT_OFFSET(InteractionState, ductility, 88);

/// AM1: the yield deformation last evaluated lies at the end of a crack line.
inline constexpr HdFlag kAm1YieldFollowsCrack{0x10};

/// BD3 and BD4: axial braces with a tension skeleton of crack, yield and ultimate lines, pinched unloading and
/// reloading towards a target beyond the last unloading point. BD3 is elastic and stiffening in compression, BD4 is
/// the same in both directions and slides through zero force.
struct AxialBraceHd : UniaxialHd {
    float crackForce{};            ///< Fc, F1
    float yieldForce{};            ///< Fy, F2
    float ultimateForce{};         ///< Fu, F3
    float gapForce{};              ///< BD4: at the end of the slide line, F1·P1
    float crackRatio{};            ///< α1, K1: slope from crack to yield over K0
    float yieldRatio{};            ///< α2, K2: 0 holds the force at Fy; negative falls
    float ultimateRatio{};         ///< α3, K3: 0 holds the force at Fu; negative falls to zero force
    float compressionFactor{};     ///< BD3: c = 1/r², with which the compression lines join
    float slideWidth{};            ///< P1: length of a compression segment (BD3) or half the slide zone (BD4), over dc
    float compressionStiffness{};  ///< BD3, P2: kc over K0 (`MidFactor` of BD4)
    float compressionRatio{};      ///< BD3, P3: r, by which each compression segment is stiffer (`MidStiffness`)
    float pinchForceFactor{};      ///< P4: unloading at K0 stops at this times the force where it began; 0 = none
    float pinchDeformationFactor{};  ///< P5: the pinched line reaches zero force at this times that of the K0 line
    float targetFactor{};            ///< P6: reloading aims at this times the deformation of the last unloading

    /// BD4, P2: the intermediate target of a reload, over the deformation of its target; 0 = none.
    float MidFactor() const { return compressionStiffness; }
    /// BD4, P3: the slope towards the intermediate target over that of the straight reload.
    float MidStiffness() const { return compressionRatio; }
};
static_assert(sizeof(AxialBraceHd) == 84);
KOVRA_ASSERT_OFFSET(AxialBraceHd, targetFactor, 80);

/// The line that a reversal on a reload left, to go back to.
struct SavedReload {
    HdPoint aim{};
    float stiffness{};
};

/// What BD3 and BD4 share behind the skeleton corners: the lines of the loop that is being followed.
struct AxialBraceLoopState : AxialBraceState {
    float stepLength{};  ///< s: a compression segment of BD3, half the slide zone of BD4
    HdPoint aim{};       ///< the end of the current straight line: the start of an unloading, the target of a reload
    float pinchDeformation{};      ///< where the K0 unloading reaches the pinch force
    float pinchZeroDeformation{};  ///< where the pinched line reaches zero force
    SavedReload saved{};           ///< the last reload that a reversal left
    SavedReload savedSecond{};     ///< the reversal on the first reload of the second kind, with `SecondLineSaved`
    HdPoint target{};              ///< of reloading, on the skeleton; BD4: of the positive side
};
KOVRA_ASSERT_OFFSET(AxialBraceLoopState, stepLength, 68);
KOVRA_ASSERT_OFFSET(AxialBraceLoopState, target, 112);

struct Bd3State : AxialBraceLoopState {
    std::array<float, 2> unused{};
};
static_assert(sizeof(Bd3State) == 128);

struct Bd4State : AxialBraceLoopState {
    HdPoint targetNegative{};  ///< of reloading towards the negative side
    std::array<float, 2> unused{};
};
static_assert(sizeof(Bd4State) == 136);
KOVRA_ASSERT_OFFSET(Bd4State, targetNegative, 120);

inline constexpr HdFlag kSecondLineSaved{0x20};

enum class Bd3Branch : std::uint32_t {
    Virgin = 0,
    Broken = 0x210000,               ///< zero force in tension, without a target
    UnloadFromSkeleton = 0x4000000,  ///< at K0
    UnloadFromReload = 0x1000000,
    Pinched = 0x2000000,
    OpenWithTarget = 0x40000000,  ///< zero force, with a target to reload to
    ReloadFirst = 0x10000000,
    ReloadSecond = 0x20000000,
    Compression1 = 0x81000000,  ///< from 0 down to -s; each segment is s long and stiffer than the last
    Compression2 = 0x82000000,
    Compression3 = 0x80800000,
    Compression4 = 0x84000000,
    Compression5 = 0x88000000,  ///< below -4s
};

/// BD4: the second saved line (`SecondLineSaved`) was a reload towards an intermediate target.
inline constexpr HdFlag kSecondLineWasMid{0x40};

/// BD4's branches besides the skeleton stretches of both sides. `ModelMark` gives the direction: set on a reload
/// that heads for the positive side, and on an unloading, pinched, slide or K0 line that heads for the negative side.
enum class Bd4Branch : std::uint32_t {
    Virgin = 0,
    BrokenPositive = 0x210000,  ///< zero force for good, whatever the deformation
    BrokenNegative = 0x410000,
    UnloadAfterSlide = 0x800000,  ///< at K0, after a reversal on a slide line
    UnloadFromReload = 0x1000000,
    Pinched = 0x2000000,
    UnloadFromSkeleton = 0x4000000,
    ReloadFirst = 0x10000000,
    ReloadSecond = 0x20000000,
    Slide = 0x40000000,        ///< through zero force, to the end of the slide zone
    ReloadToMid = 0x80000000,  ///< towards the intermediate target
};

}  // namespace kovra
