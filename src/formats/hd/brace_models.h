#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "formats/hd/hd_record.h"
#include "formats/hd/hd_state.h"

// Parameters and states of the buckling steel braces. Compression is positive. The curves are written in
// x = deformation over the yield deformation and y = force over the yield force.
namespace kovra {

/// The constants that follow from a brace's slenderness.
struct BraceCurves {
    float bucklingSlope{};  ///< y = (bucklingSlope·x + bucklingConstant)^-1/2
    float bucklingConstant{};
    float straighteningSlope{};  ///< y = -(1 + straighteningSlope·x)^-3/2
    float growthLogarithmic{};   ///< of the lengthening that a buckling excursion leaves
    float growthLinear{};
    float lineRatio{};  ///< how far along the tension curve a line ends, over how far along the buckled curve
};

/// The curves of a brace with this Euler ratio nE, from 1/3 to 10. The record holds them, and whatever stores one
/// forms them by this rule.
inline BraceCurves BraceCurvesFor(float eulerRatio) {
    const float n = eulerRatio;
    return {.bucklingSlope = (10 / n - 1) / 3,
            .bucklingConstant = 4 / n + 0.6f,
            .straighteningSlope = 1 / (3.1f * n + 1.4f),
            .growthLogarithmic = std::max(0.3f - 0.1f / n, 0.0f),
            .growthLinear = 0.115f / n + 0.36f,
            .lineRatio = 0.3f * std::sqrt(n) + 0.24f};
}

/// The range of nE for which the curves hold.
inline constexpr float kSlenderEulerRatio = 1.0f / 3;
inline constexpr float kStockyEulerRatio = 10;

struct StbHd : UniaxialHd {
    float eulerRatio{};         ///< nE: the Euler load over the yield force
    float bucklingRatio{};      ///< y at which a straightened brace buckles again
    float bucklingForce{};      ///< of the virgin brace
    float tensionYieldForce{};  ///< negative
    float slenderness{};
    float stiffnessFactor{};      ///< on K0; 0: none
    float firstBucklingFactor{};  ///< on the buckled curve of the first excursion
    float firstBucklingRatio{};   ///< x and y at which the virgin brace buckles
    BraceCurves curves{};
};
static_assert(sizeof(StbHd) == 84);
KOVRA_ASSERT_OFFSET(StbHd, curves, 60);

/// The brace in series with a connection that slides.
struct SsbHd : StbHd {
    float slipForce{};
    float play{};       ///< the whole length of sliding
    float slipRatio{};  ///< `slipForce` over the yield force
    float halfPlay{};
};
static_assert(sizeof(SsbHd) == 100);

struct BracePoint {
    float x{};
    float y{};
};

/// `yieldDeformation` is that of first buckling on the positive side.
struct StbState : BilinearState {
    float bucklingOrigin{};  ///< x at which the buckled curve begins
    float tensionOrigin{};   ///< x at which the tension curve reaches yield
    BracePoint reloadingStart{};
    BracePoint reloadingEnd{};  ///< on the buckled curve
    BracePoint unloadingEnd{};  ///< on the tension curve
    BracePoint unloadingStart{};
    float lineSlope{};  ///< dy/dx of the current straight line
};
static_assert(sizeof(StbState) == 104);
KOVRA_ASSERT_OFFSET(StbState, unloadingEnd, 84);

struct SsbState : StbState {
    float slipOnset{};  ///< the deformation at which the virgin brace carries the slip force
    float slide{};      ///< of the connection, up to the start of the current slip
    float slipStart{};  ///< the deformation at which the current slip began
    float reserved116{};
    Sided slipEnd{};  ///< the deformation at which it has used up the play
};
static_assert(sizeof(SsbState) == 128);

enum class BraceBranch : std::uint32_t {
    Virgin = 0,
    Buckled = 0x80000,
    TensionYield = 0x100000,
    Reloading = 0x4000000,
    Unloading = 0x8000000,
    Straightening = 0x20000000,

    // SSB only.
    SlipPositive = 0x20000,
    SlipNegative = 0x40000,
    ElasticAfterPositiveSlip = 0x800000,
    ElasticAfterNegativeSlip = 0x80000000,
    BetweenSlips = 0x1000000,
    ReloadingAfterSlip = 0x44000000,
    UnloadingAfterSlip = 0x48000000,
};

inline constexpr HdFlag kFirstBuckling{0x10};
inline constexpr HdFlag kSlipLeftReloading{0x20};
inline constexpr HdFlag kSlipLeftUnloading{0x40};

}  // namespace kovra
