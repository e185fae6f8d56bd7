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
    float slipEndFactor{};            ///< P4: end of a slip, over the side's largest deformation
    Sided slipForceRatio{};           ///< P5, P6: `slipForce` over the crack force

    void DeriveSlipForces() {
        for (Side side : kSides) slipForce[side] = slipForceRatio[side] * crackForce[side];
    }
};
static_assert(sizeof(SlipReloadHd) == 108);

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

}  // namespace kovra
