#pragma once

#include <cstdint>

#include "formats/hd/hd_record.h"
#include "formats/hd/hd_state.h"

// Parameters and states of the models that slip before they reload.
namespace kovra {

/// SD4 and SD5. Their `ultimate` is a force.
struct SlipReloadHd : QuadrilinearHd {
    Sided slipForce{};                ///< of the pinched line at zero deformation
    float unloadFactor{};             ///< P1: unloading stiffness, over the side's initial stiffness
    float targetFactor{};             ///< P2: deformation of the reloading target, over that at which the side was left
    float negativeStiffnessFactor{};  ///< P3: initial stiffness of the negative side, over K0
    float slipEndFactor{};   ///< P4 of SD4: end of a slip, over the side's largest deformation (`ReloadFactor`)
    Sided slipForceRatio{};  ///< P5, P6: `slipForce` over the crack force

    /// P4 of SD5: the stiffness of a reload after a reversal on an unloading, over the side's initial stiffness.
    float ReloadFactor() const { return slipEndFactor; }

    void DeriveSlipForces() {
        for (Side side : kSides) slipForce[side] = slipForceRatio[side] * crackForce[side];
    }
};
static_assert(sizeof(SlipReloadHd) == 108);

/// A pair of points, one for each side.
struct SidedPoints {
    HdPoint positive{};
    HdPoint negative{};

    constexpr HdPoint& operator[](Side side) { return side == Side::Positive ? positive : negative; }
    constexpr HdPoint operator[](Side side) const { return side == Side::Positive ? positive : negative; }
};

/// What the states of SD4 and SD5 share: the skeleton of both sides and the reloading targets.
struct SlipReloadState : TrilinearState {
    float negativeInitialStiffness{};  ///< k0- = k0·P3
    Sided ultimateDeformation{};       ///< the yield deformation where the side has no ultimate force
    float lineForce{};                 ///< fx: of the reference point of a line; on a falling ultimate line its slope
    float lineDeformation{};           ///< dx: of that point, or the end of the current line
    SidedPoints target{};              ///< on the skeleton, at P2 times the deformation at which the side was left

    float InitialStiffness(Side side) const { return BySide(side, initialStiffness, negativeInitialStiffness); }
};
static_assert(sizeof(SlipReloadState) == 104);
KOVRA_ASSERT_OFFSET(SlipReloadState, target, 88);

struct Sd4State : SlipReloadState {
    SidedNegativeFirst pinchZero{};  ///< dz: where the line from (0, Fs) to the side's target has zero force
    float reloadStiffness{};         ///< kr: of the current reload or slip line
};
static_assert(sizeof(Sd4State) == 116);
KOVRA_ASSERT_OFFSET(Sd4State, reloadStiffness, 112);

/// The skeleton stretches are the stages of the skeleton. `ModelMark` names the side of a branch: the side in force
/// on the elastic line, the side left on an unloading, the side headed for on a slip or a reload.
enum class Sd4Branch : std::uint32_t {
    Elastic = 0,
    ZeroPositive = 0x210000,  ///< a falling ultimate line has come down to zero force
    ZeroNegative = 0x410000,
    UnloadAfterSlip = 0x800000,
    UnloadAfterReload = 0x1000000,
    UnloadFromCrack = 0x2000000,
    UnloadFromYield = 0x4000000,
    UnloadFromUltimate = 0x8000000,
    Reload = 0x10000000,         ///< towards the target, at kr
    PartialReload = 0x20000000,  ///< at k0 until it meets the line that the unloading came from
    Slip = 0x40000000,           ///< through (0, Fs) at kr
};

struct Sd5State : SlipReloadState {
    Sided slipDeformation{};  ///< ds: where the side's elastic line has the slip force
    float reloadStiffness{};  ///< kr: of the line that a reversal interrupted
    float reloadStart{};      ///< e: where the current reload began; where the current unloading after a slip ends
};
static_assert(sizeof(Sd5State) == 120);
KOVRA_ASSERT_OFFSET(Sd5State, reloadStart, 116);

/// SD5 shares the elastic, skeleton and zero-force branches of SD4. `ModelMark` names the side left on an unloading,
/// the side headed for on a slip or a reload.
enum class Sd5Branch : std::uint32_t {
    UnloadToSlipForce = 0x800000,  ///< from the skeleton at P1 times the side's k0, down to its slip force
    UnloadFromReload = 0x1000000,  ///< the same from a reload through the target
    ReloadToCrack = 0x2000000,     ///< at P4 times the side's k0, or a tenth of a slip's slope, to the crack line
    ReloadToYield = 0x4000000,
    ReloadToUltimate = 0x8000000,
    ReloadToInterrupted = 0x10000000,  ///< the same, to the reload through the target that a reversal interrupted
    ReloadToTarget = 0x20000000,       ///< along a line through the side's target
    Slip = 0x40000000,                 ///< towards the other side's slip point, or the zero force of the line to it
    UnloadAfterSlip = 0x80000000,
};

/// SD4: which line a partial reload meets; none of them is the ultimate line.
enum class Sd4Meets : std::uint32_t {
    Slip = 0x10,
    Reload = 0x20,
    Crack = 0x40,
    Yield = 0x80,
    Any = 0xF0,
};

/// ES2: elastic between two slide forces, then a slide until the play of the bearing is taken up on either side.
struct Es2Hd : UniaxialHd {
    Sided slideForce{};     ///< S: where a slide begins
    float bearingOffset{};  ///< half the slip displacement: the bearing lines are k0·(d - this) and k0·(d + this)
    float unused{};
    float slipDisplacement{};
    float slideRatio{};  ///< stiffness of a slide, over K0; 0: the slide is flat
};
static_assert(sizeof(Es2Hd) == 52);
KOVRA_ASSERT_OFFSET(Es2Hd, slideRatio, 48);

struct Es2State : HdStateRecord {
    float origin{};      ///< where the current line has its reference force; the upper end of an elastic line
    float end{};         ///< where the current slide meets its bearing line; the lower end of an elastic line
    Sided slideStart{};  ///< the slide forces over k0
};
static_assert(sizeof(Es2State) == 68);

/// The slides are the `Crack` stage of the skeleton.
enum class Es2Branch : std::uint32_t {
    ElasticBetweenSlides = 0x1000000,  ///< after a reversal on a slide: k0 through (origin, positive slide force)
    BearingPositive = 0x10000000,      ///< k0 through (origin, negative slide force)
    BearingNegative = 0x20000000,      ///< k0 through (origin, positive slide force)
};

/// BS4: a joint that slides across its play before it bears and then yields.
struct Bs4Hd : UniaxialHd {
    Sided slideForce{};
    Sided yieldForce{};
    float slipDisplacement{};     ///< the whole play; half of it lies on either side at first
    float slideRatio{};           ///< stiffness of a slide, over K0; 0: the slide is flat
    Sided postYieldRatio{};       ///< B; negative: the yield line falls
    float degradationExponent{};  ///< P: of the loss of the elastic stiffness with the range of yielding
};
static_assert(sizeof(Bs4Hd) == 64);
KOVRA_ASSERT_OFFSET(Bs4Hd, degradationExponent, 60);

struct Bs4State : BilinearState {
    Sided slideStart{};    ///< the slide forces over `elasticStiffness`
    HdPoint anchor{};      ///< of the current straight line; the deformation also ends a slide on its bearing line
    float farEnd{};        ///< of a straight line, the start of a slide, or the end of a falling yield line
    Sided bearingStart{};  ///< where each bearing line has its side's slide force
    float elasticStiffness{};
};
static_assert(sizeof(Bs4State) == 92);
KOVRA_ASSERT_OFFSET(Bs4State, anchor, 68);

/// The slides and the plain yield lines are the `Crack` and `Yield` stages of the skeleton. `ModelMark` is set on a
/// straight line anchored at its upper end, which it leaves towards the negative side.
enum class Bs4Branch : std::uint32_t {
    LineToSlide = 0x800000,            ///< its far end is where the other side's slide begins
    LineFromYield = 0x2000000,         ///< from a plain yield line to the other side's falling one
    LineFromFallingYield = 0x4000000,  ///< from a falling yield line to the other side's plain one
    ElasticBetweenSlides = 0x1000000,
    FallingYieldPositive = 0x40080000,  ///< a yield line that ends where its force is back at the slide force
    FallingYieldNegative = 0x40100000,
};

/// SL2: how far the last excursion of each side went, and the line that the state is on.
struct Sl2State : BilinearState {
    Sided slipEnd{};  ///< a reload along the slip line turns towards the peak beyond this
    HdPoint joint{};  ///< where the current line meets the slip line, or the upper end of a degrading segment
};
static_assert(sizeof(Sl2State) == 76);
KOVRA_ASSERT_OFFSET(Sl2State, joint, 68);

/// SL3: the same behind its crack deformations, and the lower end of a degrading segment.
struct Sl3State : TrilinearState {
    HdPoint joint{};
    Sided slipEnd{};
    float degradeEnd{};
};
static_assert(sizeof(Sl3State) == 88);
KOVRA_ASSERT_OFFSET(Sl3State, slipEnd, 76);

/// The lines of SL2 and SL3 off the skeleton. A side whose yield force is 0 is slack, which counts as yielded.
enum class SlipBranch : std::uint32_t {
    UnloadPositive = 0x4000000,  ///< at k0 from the peak to the slip line, or back to the peak
    UnloadNegative = 0x8000000,
    DegradePositive = 0x6000000,  ///< SL3 after yielding: the crack slope between the unloading line and the slip line
    DegradeNegative = 0xA000000,
    SlipPositive = 0x44000000,  ///< through the origin
    SlipNegative = 0x48000000,
    SlackPositive = 0x40080000,
    SlackNegative = 0x40100000,
};

/// SBC: elastic up to the yield force, then a yield line to a force cap; after a reversal from the skeleton it unloads
/// at k0 and slides at a constant force. Both sides alike.
struct SbcHd : UniaxialHd {
    float unused{};
    float capForce{};        ///< Fu = Y1·(1 + f3)
    float slideOffset{};     ///< ΔFs = Y1: after a reversal from the peak force F the slide force is ∓(|F| - ΔFs)
    float yieldForce{};      ///< Fy = Y1·(1 + f2)
    float capFactor{};       ///< f3
    float yieldFactor{};     ///< f2
    float postYieldRatio{};  ///< r: slope of the yield line over K0, negative as read, so it falls to the cap
};
static_assert(sizeof(SbcHd) == 56);
KOVRA_ASSERT_OFFSET(SbcHd, postYieldRatio, 52);

struct SbcState : HdStateRecord {
    float yieldDeformation{};  ///< ey = Fy/k0
    float slideEnd{};          ///< xe: where a slide ends; the upper end of the inner elastic line
    float capDeformation{};    ///< eu: where the yield line reaches the cap
    float lineEnd{};           ///< xl: the inner end of a line at k0; on a yield line its slope instead (`YieldSlope`)
    SidedNegativeFirst reversalForce{};  ///< Fn, Fp: at the last reversal point of each side

    float& YieldSlope() { return lineEnd; }
};
static_assert(sizeof(SbcState) == 76);
KOVRA_ASSERT_OFFSET(SbcState, reversalForce, 68);

/// The yield lines and caps are the `Yield` and `Crack` stages of the skeleton.
enum class SbcBranch : std::uint32_t {
    Elastic = 0,
    InnerElastic = 0x1000000,      ///< at k0 between the two slide forces, from `lineEnd` up to `slideEnd`
    LineFromPositive = 0x4000000,  ///< at k0 through the positive reversal point, down to `lineEnd`
    LineFromNegative = 0x8000000,  ///< at k0 through the negative reversal point, up to `lineEnd`
    SlideDown = 0x40000000,        ///< at the slide force of the positive reversal, until `slideEnd`
    SlideUp = 0x80000000,          ///< at the slide force of the negative reversal
};

/// WP5: a skeleton of up to five stretches, the same on both sides, and pinched loops that are symmetric about the
/// origin. All forces are magnitudes.
struct Wp5Hd : UniaxialHd {
    float ultimateFactor{};     ///< φu: ultimate force over Fy; 0: the component fails at eu
    float ultimateRatio{};      ///< r4: slope of the ultimate stretch over K0, negative when it falls
    float yieldForce{};         ///< Fy
    float postYieldRatio{};     ///< r3
    float firstRatio{};         ///< r1: slope of the first softened stretch over K0; 0: there is none
    float firstForceFactor{};   ///< α1: force at the end of the elastic stretch over Fy
    float secondRatio{};        ///< r2; 0: no second softened stretch
    float secondForceFactor{};  ///< α2: force at the end of the first stretch over Fy
    float unloadingRatio{};     ///< ru: unloading stiffness over K0
    float pinchForceRatio{};    ///< β: a pinched line aims at β times the mirrored peak force
    float pinchOffsetRatio{};   ///< γ: the steeper lines pass through γ times the zero crossing of the unloading
};
static_assert(sizeof(Wp5Hd) == 72);
KOVRA_ASSERT_OFFSET(Wp5Hd, pinchOffsetRatio, 68);

struct Wp5State : HdStateRecord {
    float yieldDeformation{};
    float ultimateDeformation{};
    float firstStart{};   ///< e1: end of the elastic stretch; 0 without a first stretch
    float secondStart{};  ///< e2: end of the first stretch; 0 without a second stretch
    float zeroOffset{};   ///< m: x0 after a positive unloading, -x0 after a negative one
    float pinchSlope{};   ///< kp
    float steepSlope{};   ///< kq
    float peakForce{};    ///< Fm: magnitude of the force where the last unloading began
    float crossingOut{};  ///< c1: where a pinched line meets the steeper line towards the mirrored peak
    float crossingIn{};   ///< c2: where a pinched line meets the steeper line towards the peak
    float lowerEnd{};     ///< xa: the lower end of an inner line; where a target line gives way to a pinched one
    float lowerForce{};   ///< fa: the force of the inner line at xa
    float slopeOrEnd{};   ///< on a yield or ultimate stretch its slope (`SkeletonSlope`); else xb (`UpperEnd`)

    float& SkeletonSlope() { return slopeOrEnd; }
    float& UpperEnd() { return slopeOrEnd; }
};
static_assert(sizeof(Wp5State) == 104);
KOVRA_ASSERT_OFFSET(Wp5State, slopeOrEnd, 100);

/// The first softened stretch has bits of its own; the second one, yield and ultimate are the `Crack`, `Yield` and
/// `Ultimate` stages of the skeleton. `ModelMark` is set while the last unloading was from the positive side.
enum class Wp5Branch : std::uint32_t {
    Elastic = 0,
    Failed = 0x10000,  ///< no force, for good
    FirstPositive = 0x800000,
    FirstNegative = 0x2000000,
    UnloadingPositive = 0x4000000,  ///< at ru·k0 from a positive peak towards zero force
    UnloadingNegative = 0x8000000,
    PinchedDown = 0x40000000,  ///< line A: kp through (m, 0)
    PinchedUp = 0x80000000,    ///< line B: kp through (-m, 0)
    TargetUp = 0x10000000,     ///< T+: ends at (xb, Fm)
    TargetDown = 0x20000000,   ///< T-: ends at (xb, -Fm)
    Inner = 0x1000000,         ///< kq between xa and xb
};

}  // namespace kovra
