#pragma once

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

}  // namespace kovra
