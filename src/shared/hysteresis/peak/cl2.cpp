/*
 * Traces the loops through `Cl2State`, as the rule object itself lives for one call. A loop line
 * is held by the deformation at which it has zero force, `lineZero`, and the one at which it ends,
 * `lineEnd`. An unloading passes to a reload at `lineZero`, and a reload ends on the yield line or
 * turns into another unloading. `Init_CL2` has to come first, since the skeleton uses the failure
 * deformations that it stores.
 */
#include <cmath>

#include "shared/hysteresis/loop_rule.h"
#include "shared/hysteresis/peak/peak_rules.h"

// CL2: a bilinear skeleton (Y, B) whose yield lines may descend to failure. Unloading runs to zero force with
// ku = k0·(dy/dpeak)^P1, each side having its own. From there a straight line reloads to the peak of the other side,
// or to its yield point while it has none.

namespace kovra {
namespace {

class Cl2Rule final : public LoopRule {
public:
    Cl2Rule(const DegradingBilinearHd& hd, Cl2State& state, const RuleInput& input)
        : LoopRule(state, input), hd_(hd), state_(state) {}

private:
    SkeletonLines Skeleton(Side side) const override {
        SkeletonLines lines = SkeletonLines::Bilinear(hd_, state_, side);
        lines.AddFailure(hd_, state_.failureDeformation[side]);
        return lines;
    }

    Step LeaveElastic(Side side) override {
        for (Side each : kSides) {
            // A side that has not yielded yet can still be unloaded, from a reload towards its
            // yield point, and then uses this k0.
            state_.unloadStiffness[each] = K0();
            state_.peakForce[each] = hd_.yieldForce[each];
        }
        return LoopRule::LeaveElastic(side);
    }

    Step LeaveSkeleton(Stage /*stage*/, Side side) override {
        state_.peakForce[side] = state_.force;
        state_.PeakDeformation(side) = state_.deformation;
        // Both deformations lie on the same side, so their ratio is positive: with dy = 2, a peak
        // of 8 and P1 = 0.5 the stiffness halves.
        const float decay = std::pow(state_.yieldDeformation[side] / state_.deformation, hd_.unloadExponent);
        state_.unloadStiffness[side] = FiniteOr(K0() * decay, state_.unloadStiffness[side]);
        return StartUnloading(Cl2Branch::UnloadFromYield, side);
    }

    Step StartUnloading(Cl2Branch branch, Side from) {
        state_.lineEnd = state_.deformation;
        // From force 100 at deformation 8, a stiffness of 25 puts the zero at 4.
        state_.lineZero = LineFromHere(state_.unloadStiffness[from]).DeformationAt(0);
        return Enter(branch, from, state_.unloadStiffness[from]);
    }

    Step FollowLoop() override {
        switch (const auto branch = state_.Branch<Cl2Branch>()) {
            case Cl2Branch::UnloadFromReload:
            case Cl2Branch::UnloadFromYield: return Unload(branch, MarkedSide());
            case Cl2Branch::ReloadPositive: return Reload(Side::Positive);
            case Cl2Branch::ReloadNegative: return Reload(Side::Negative);
        }
        return UnknownBranch();
    }

    Step Unload(Cl2Branch branch, Side from) {
        if (Reaches(Opposite(from), state_.lineZero)) return StartReloading(Opposite(from));
        if (!Passes(from, state_.lineEnd)) return SettleThrough(ZeroForceAt(state_.lineZero));
        if (branch == Cl2Branch::UnloadFromYield) return EnterSkeleton(Stage::Yield, from);
        // Back at the point where the reload was interrupted, its own zero replaces that of the
        // unloading line, so that the reload is rebuilt from where it first started.
        state_.lineZero = state_.interruptedZero;
        return StartReloading(from);
    }

    Step StartReloading(Side side) {
        const HdPoint target = HasYielded(side) ? HdPoint{state_.peakForce[side], state_.PeakDeformation(side)}
                                                : YieldPoint(hd_, state_, side);
        state_.lineEnd = target.deformation;
        state_.flags.Clear(HdFlag::ModelMark);
        // From a zero at 4 to a yield point of -100 at -2 the slope is 100/6, about 16.7.
        return Enter(BySide(side, Cl2Branch::ReloadPositive, Cl2Branch::ReloadNegative),
                     Slope(ZeroForceAt(state_.lineZero), target));
    }

    Step Reload(Side side) {
        if (Reverses(side)) {
            // Saved before `StartUnloading` overwrites `lineZero`; `Unload` needs it to resume
            // this reload.
            state_.interruptedZero = state_.lineZero;
            return StartUnloading(Cl2Branch::UnloadFromReload, side);
        }
        if (Passes(side, state_.lineEnd)) return EnterSkeleton(Stage::Yield, side);
        return SettleThrough(ZeroForceAt(state_.lineZero));
    }

    const DegradingBilinearHd& hd_;
    Cl2State& state_;
};

}  // namespace

HdInitBits Init_CL2(const DegradingBilinearHd& hd, Cl2State& state) {
    const HdInitBits bits = InitBilinear(hd, state);
    for (Side side : kSides) {
        // With a yield force of 100 at 2, k0 = 50 and B = -0.1, the yield line falls by 5 per unit
        // and reaches zero force at 22.
        state.failureDeformation[side] =
            ZeroForceDeformation(YieldPoint(hd, state, side), hd.postYieldRatio[side], state.initialStiffness);
    }
    return bits;
}

void Rule_CL2(const DegradingBilinearHd& hd, Cl2State& state, const RuleInput& input) {
    Cl2Rule(hd, state, input).Advance();
}

}  // namespace kovra
