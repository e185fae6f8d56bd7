#include <algorithm>
#include <cmath>

#include "shared/hysteresis/turning_point/nested_loop_rule.h"
#include "shared/hysteresis/turning_point/turning_point_rules.h"

// CP2: a bilinear skeleton (Y, B). Unloading from it runs with ku = k0·(dy/dpeak)^P1. The outermost reloading line
// aims at the peak of the other side, or at its yield point while it has none. An inner loop unloads with k0 from a
// side that has not yielded; from one that has, with the slope of the line it leaves, but at least with P2·ku.

namespace kovra {
namespace {

class Cp2Rule final : public NestedLoopRule {
public:
    Cp2Rule(const CpHd& hd, Cp2State& state, const RuleInput& input)
        : NestedLoopRule(state, state.loop, input), hd_(hd), state_(state) {}

private:
    SkeletonLines Skeleton(Side side) const override { return SkeletonLines::Bilinear(hd_, state_, side); }

    Step LeaveSkeleton(Stage /*stage*/, Side side) override {
        state_.SetPeak(side, state_.Point());
        const float decay = std::pow(state_.yieldDeformation[side] / state_.deformation, hd_.unloading.exponent);
        const float stiffness = K0() * FiniteOr(decay, 1);
        state_.leastInnerStiffness[side] = hd_.unloading.innerRatio * stiffness;
        memory_.SetNearSide(side);
        return StartUnloading(CpBranch::UnloadFromYield, side, stiffness);
    }

    OutermostReload AimAtSkeleton(Side side) const override {
        return {BySide(side, CpBranch::SkeletonReloadPositive, CpBranch::SkeletonReloadNegative),
                HasYielded(side) ? state_.Peak(side) : YieldPoint(hd_, state_, side)};
    }

    Step PassPeak(Side side) override { return JoinSkeleton(Stage::Yield, side); }

    Step FollowLoop() override {
        switch (state_.Branch<CpBranch>()) {
            case CpBranch::UnloadFromYield: return UnloadFromSkeleton(Stage::Yield, MarkedSide());
            case CpBranch::UnloadFromReload: return UnloadFromReload(MarkedSide());
            case CpBranch::ReloadPositive:
            case CpBranch::SkeletonReloadPositive: return Reload(Side::Positive);
            case CpBranch::ReloadNegative:
            case CpBranch::SkeletonReloadNegative: return Reload(Side::Negative);
            default: return UnknownBranch();
        }
    }

    Step Reload(Side side) {
        if (Passes(side, loop_.lineEnd)) return CloseLoop(side);
        if (!Reverses(side)) return SettleOnLine();
        RememberTurningPoint(memory_.NextFree(side));
        const float stiffness = HasYielded(side) ? std::max(state_.stiffness, state_.leastInnerStiffness[side]) : K0();
        return StartUnloading(CpBranch::UnloadFromReload, side, stiffness);
    }

    const CpHd& hd_;
    Cp2State& state_;
};

}  // namespace

void Rule_CP2(const CpHd& hd, Cp2State& state, const RuleInput& input) {
    Cp2Rule(hd, state, input).Advance();
}

}  // namespace kovra
