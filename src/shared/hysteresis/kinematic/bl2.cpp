#include <cmath>

#include "shared/hysteresis/kinematic/kinematic_rules.h"
#include "shared/hysteresis/loop_rule.h"

// BL2: a bilinear skeleton (Y, B) whose two yield lines stay where they are. A reversal on one of them opens a single
// straight line to the other, which serves for unloading and reloading alike. Its slope falls with the range of
// deformation reached:
//
//     ku = k0·((dy+ - dy-)/(dmax - dmin))^P1,   where each peak counts as at least its yield deformation.

namespace kovra {
namespace {

class Bl2Rule final : public LoopRule {
public:
    Bl2Rule(const DegradingBilinearHd& hd, Bl2State& state, const RuleInput& input)
        : LoopRule(state, input), hd_(hd), state_(state) {}

private:
    SkeletonLines Skeleton(Side side) const override { return SkeletonLines::Bilinear(hd_, state_, side); }

    Step LeaveElastic(Side side) override {
        state_.unloadStiffness = K0();
        return LoopRule::LeaveElastic(side);
    }

    Step LeaveSkeleton(Stage /*stage*/, Side side) override {
        if (AtOrBeyond(side, state_.deformation, state_.PeakDeformation(side))) DegradeAtPeak(side);
        const Line unloading = LineFromHere(state_.unloadStiffness);
        const Line opposite = Skeleton(Opposite(side)).yield;
        const float never = Sign(Opposite(side)) * kNeverReached;
        state_.unloadEnd = unloading.slope > opposite.slope ? opposite.Meets(unloading).value_or(never) : never;
        state_.reversal = state_.Point();
        return Enter(BySide(side, Bl2Branch::UnloadFromPositive, Bl2Branch::UnloadFromNegative), unloading.slope);
    }

    void DegradeAtPeak(Side side) {
        const Sided yield = state_.yieldDeformation;
        const Side other = Opposite(side);
        const float peak = state_.PeakDeformation(side) = state_.deformation;
        if (!Beyond(side, peak, yield[side])) return;
        const float range = peak - Outermost(other, state_.PeakDeformation(other), yield[other]);
        state_.unloadStiffness = K0() * std::pow((yield[side] - yield[other]) / range, hd_.unloadExponent);
    }

    Step FollowLoop() override {
        switch (state_.Branch<Bl2Branch>()) {
            case Bl2Branch::UnloadFromPositive: return Unload(Side::Positive);
            case Bl2Branch::UnloadFromNegative: return Unload(Side::Negative);
        }
        return UnknownBranch();
    }

    Step Unload(Side from) {
        if (Reaches(Opposite(from), state_.unloadEnd)) return EnterSkeleton(Stage::Yield, Opposite(from));
        if (Passes(from, state_.reversal.deformation)) return EnterSkeleton(Stage::Yield, from);
        return SettleThrough(state_.reversal);
    }

    const DegradingBilinearHd& hd_;
    Bl2State& state_;
};

}  // namespace

void Rule_BL2(const DegradingBilinearHd& hd, Bl2State& state, const RuleInput& input) {
    Bl2Rule(hd, state, input).Advance();
}

}  // namespace kovra
