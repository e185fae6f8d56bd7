#include "shared/hysteresis/loop_rule.h"
#include "shared/hysteresis/peak/peak_rules.h"

// DT3: a trilinear skeleton (C, Y, A, B) with parallelogram loops. Unloading runs with ku until it meets the reloading
// line of the other side, which has the slope A·ku and goes through that side's peak, or its yield point while it has
// none. Until the first yield ku is k0 and the reloading lines are the crack lines; each reversal after yield sets
//
//     ku = k0·(dy+ - dy-)/(dmax - dmin),   where a side that has not yielded counts with its yield deformation.
//
// An unloading line runs at least down to P1 times the force it began with. Where it has to be lengthened for that,
// the reloading line is aimed anew from its end.

namespace kovra {
namespace {

class Dt3Rule final : public LoopRule {
public:
    Dt3Rule(const Dt3Hd& hd, Dt3State& state, const RuleInput& input)
        : LoopRule(state, input), hd_(hd), state_(state) {}

private:
    SkeletonLines Skeleton(Side side) const override { return SkeletonLines::Trilinear(hd_, state_, side); }

    HdPoint ReloadTarget(Side side) const {
        return HasYielded(side) ? state_.Peak(side) : YieldPoint(hd_, state_, side);
    }

    void SetLoopStiffness(float unloadStiffness) {
        state_.unloadStiffness = unloadStiffness;
        for (Side side : kSides) state_.reloadStiffness[side] = hd_.postCrackRatio[side] * unloadStiffness;
    }

    Step LeaveElastic(Side side) override {
        SetLoopStiffness(K0());
        return LoopRule::LeaveElastic(side);
    }

    Step LeaveSkeleton(Stage stage, Side side) override {
        if (stage == Stage::Crack) return StartUnloading(side, K0());
        state_.SetPeak(side, state_.Point());
        const Side other = Opposite(side);
        const float yieldRange = state_.yieldDeformation[side] - state_.yieldDeformation[other];
        const float range = state_.deformation - ReloadTarget(other).deformation;
        SetLoopStiffness(DivideOr(K0() * yieldRange, range, state_.unloadStiffness));
        return StartUnloading(side, state_.unloadStiffness);
    }

    Step StartUnloading(Side from, float stiffness) {
        const Side to = Opposite(from);
        const Line unloading = LineFromHere(stiffness);
        const Line reloading{ReloadTarget(to), state_.reloadStiffness[to]};
        const float leastForce = hd_.unloadForceRatio * state_.force;
        const HdPoint earliestEnd{leastForce, unloading.DeformationAt(leastForce)};

        const auto meeting = reloading.Meets(unloading);
        if (meeting && AtOrBeyond(to, *meeting, earliestEnd.deformation)) {
            // A line that passes under the target ends on the yield line, which it would otherwise overshoot.
            const bool misses = Beyond(to, *meeting, reloading.through.deformation);
            state_.unloadEnd = misses ? Skeleton(to).yield.Meets(unloading).value_or(*meeting) : *meeting;
        } else {
            state_.unloadEnd = earliestEnd.deformation;
            state_.reloadStiffness[to] = SlopeOr(earliestEnd, reloading.through, reloading.slope);
            state_.flags.Set(Dt3ReaimedBit(to));
        }
        state_.anchor = state_.Point();
        return Enter(BySide(from, Dt3Branch::UnloadFromPositive, Dt3Branch::UnloadFromNegative), stiffness);
    }

    Step FollowLoop() override {
        switch (state_.Branch<Dt3Branch>()) {
            case Dt3Branch::UnloadFromPositive: return Unload(Side::Positive);
            case Dt3Branch::UnloadFromNegative: return Unload(Side::Negative);
            case Dt3Branch::ReloadPositive: return Reload(Side::Positive);
            case Dt3Branch::ReloadNegative: return Reload(Side::Negative);
        }
        return UnknownBranch();
    }

    Step Unload(Side from) {
        if (Reaches(Opposite(from), state_.unloadEnd)) return StartReloading(Opposite(from));
        if (Passes(from, state_.anchor.deformation)) return StartReloading(from);
        return SettleThrough(state_.anchor);
    }

    Step StartReloading(Side side) {
        if (!state_.flags.HasAny(Dt3ReaimedBit(side) | HdFlag::ReachedYield)) return EnterSkeleton(Stage::Crack, side);
        state_.anchor = ReloadTarget(side);
        return Enter(BySide(side, Dt3Branch::ReloadPositive, Dt3Branch::ReloadNegative), state_.reloadStiffness[side]);
    }

    Step Reload(Side side) {
        if (Reverses(side)) return StartUnloading(side, state_.unloadStiffness);
        if (Passes(side, state_.anchor.deformation)) return EnterSkeleton(Stage::Yield, side);
        return SettleThrough(state_.anchor);
    }

    const Dt3Hd& hd_;
    Dt3State& state_;
};

}  // namespace

void Rule_DT3(const Dt3Hd& hd, Dt3State& state, const RuleInput& input) {
    Dt3Rule(hd, state, input).Advance();
}

}  // namespace kovra
