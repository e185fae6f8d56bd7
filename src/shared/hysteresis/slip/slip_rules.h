#pragma once

#include "formats/hd/axial_models.h"
#include "formats/hd/kinematic_models.h"
#include "formats/hd/slip_models.h"
#include "shared/hysteresis/rule.h"

// The models that slip before they reload. Each is described at the head of its own source file.

namespace kovra {

/// ES2, BS4: the elastic line between the two slide forces that a reversal on a slide opens. It has the positive slide
/// force at `upper` and the negative one at `lower`. `slideRatio` is the stiffness of a slide over that of the line.
struct ElasticBetweenSlides {
    float lower{};
    float upper{};

    /// Opened at `here` on the slide towards the side, which has its slide force at `slideOrigin`. Along the line the
    /// slide forces lie `range` apart.
    static ElasticBetweenSlides After(Side side, float here, float slideOrigin, float slideRatio, float range) {
        const float reached = here - (here - slideOrigin) * slideRatio;
        return side == Side::Positive ? ElasticBetweenSlides{reached - range, reached}
                                      : ElasticBetweenSlides{reached, range + reached};
    }
    float End(Side side) const { return BySide(side, upper, lower); }
    /// Where a slide towards the side begins: at the end of the line, or, from a point beyond it, where the slide
    /// through that point has the slide force. A flat slide has no such point, and starts at the end.
    float SlideStart(Side side, float here, float slideRatio) const {
        const float end = End(side);
        return Beyond(side, here, end) ? here - DivideOr(here - end, slideRatio, here - end) : end;
    }
};

/// SL2 starts as `InitBilinear` leaves it, SL3 as `InitTrilinear` does.
void Rule_SL2(const Sb2Hd& hd, Sl2State& state, const RuleInput& input);
void Rule_SL3(const Sb2Hd& hd, Sl3State& state, const RuleInput& input);

HdInitBits Init_ES2(const Es2Hd& hd, Es2State& state);
void Rule_ES2(const Es2Hd& hd, Es2State& state, const RuleInput& input);

HdInitBits Init_BS4(const Bs4Hd& hd, Bs4State& state);
void Rule_BS4(const Bs4Hd& hd, Bs4State& state, const RuleInput& input);

/// The skeleton and the first targets of SD4 and SD5.
HdInitBits InitSlipReload(const SlipReloadHd& hd, SlipReloadState& state);
HdInitBits Init_SD4(const SlipReloadHd& hd, Sd4State& state);
void Rule_SD4(const SlipReloadHd& hd, Sd4State& state, const RuleInput& input);

HdInitBits Init_SD5(const SlipReloadHd& hd, Sd5State& state);
void Rule_SD5(const SlipReloadHd& hd, Sd5State& state, const RuleInput& input);

/// The skeleton corners and s of BD3 and BD4. A flat yield line has no length: the ultimate line begins at yield.
HdInitBits InitAxialBrace(const AxialBraceHd& hd, AxialBraceLoopState& state);
/// BD3 and BD4 after a reversal: down from the point before the increment at k0, aiming at the pinch force.
void StartAxialBraceK0Line(const AxialBraceHd& hd, AxialBraceLoopState& state, float k0);
HdInitBits Init_BD3(const AxialBraceHd& hd, Bd3State& state);
void Rule_BD3(const AxialBraceHd& hd, Bd3State& state, const RuleInput& input);
HdInitBits Init_BD4(const AxialBraceHd& hd, Bd4State& state);
void Rule_BD4(const AxialBraceHd& hd, Bd4State& state, const RuleInput& input);

HdInitBits Init_SBC(const SbcHd& hd, SbcState& state);
void Rule_SBC(const SbcHd& hd, SbcState& state, const RuleInput& input);

HdInitBits Init_WP5(const Wp5Hd& hd, Wp5State& state);
void Rule_WP5(const Wp5Hd& hd, Wp5State& state, const RuleInput& input);

}  // namespace kovra
