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
