#include <algorithm>
#include <cmath>

#include "shared/hysteresis/loop_rule.h"
#include "shared/hysteresis/peak/peak_rules.h"

// DT7: a trilinear skeleton (C, Y, A, B). Unloading from it runs to zero force with ku = k0·(R/d)^P1, where R is the
// yield deformation, or with P2 the crack deformation; but never flatter than the line to the opposite crack point.
// An unloading from a reload to the yield point runs with k0; with "/c" it degrades as well where it starts at a new
// peak beyond the elastic line.
// From zero force one straight line reloads to the other side:
//
//   - to its peak, once it has yielded;
//   - else to its yield point, if it has no crack force or the line starts outside its extended crack line;
//   - else to its skeleton at the largest deformation so far, which is at least the crack point.

namespace kovra {
namespace {

class Dt7Rule final : public LoopRule {
public:
    Dt7Rule(const Dt7Hd& hd, Dt7State& state, const RuleInput& input)
        : LoopRule(state, input), hd_(hd), state_(state) {}

private:
    SkeletonLines Skeleton(Side side) const override { return SkeletonLines::Trilinear(hd_, state_, side); }

    Step LeaveElastic(Side side) override {
        state_.unloadStiffness = Sided::Both(K0());
        return LoopRule::LeaveElastic(side);
    }

    Step LeaveSkeleton(Stage stage, Side side) override {
        state_.SetPeak(side, state_.Point());
        state_.unloadStiffness[side] = DegradedStiffness(side);
        return StartUnloading(stage == Stage::Crack ? Dt7Branch::UnloadFromCrack : Dt7Branch::UnloadFromYield, side);
    }

    float DegradedStiffness(Side side) const {
        const float reference = (hd_.crackReference != 0 ? state_.crackDeformation : state_.yieldDeformation)[side];
        const float degraded = FiniteOr(K0() * std::pow(reference / state_.deformation, hd_.unloadExponent), K0());
        return std::max(degraded, SlopeOr(CrackPoint(hd_, state_, Opposite(side)), state_.Point(), degraded));
    }

    Step StartUnloading(Dt7Branch branch, Side from) {
        state_.lineEnd = state_.deformation;
        state_.lineZero = LineFromHere(state_.unloadStiffness[from]).DeformationAt(0);
        return Enter(branch, from, state_.unloadStiffness[from]);
    }

    Step FollowLoop() override {
        switch (const auto branch = state_.Branch<Dt7Branch>()) {
            case Dt7Branch::UnloadFromYieldReload:
            case Dt7Branch::UnloadFromPeakReload:
            case Dt7Branch::UnloadFromCrack:
            case Dt7Branch::UnloadFromYield: return Unload(branch, MarkedSide());
            case Dt7Branch::ReloadToYield: return ReloadToYield(MarkedSide());
            case Dt7Branch::ReloadToPeak: return ReloadToPeak(MarkedSide());
        }
        return UnknownBranch();
    }

    Step SettleOnLine() { return SettleThrough(ZeroForceAt(state_.lineZero)); }

    Step Unload(Dt7Branch branch, Side from) {
        if (Passes(Opposite(from), state_.lineZero)) return StartReloading(Opposite(from));
        if (!Passes(from, state_.lineEnd)) return SettleOnLine();
        if (branch == Dt7Branch::UnloadFromCrack) return EnterSkeleton(Stage::Crack, from);
        if (branch == Dt7Branch::UnloadFromYield) return EnterSkeleton(Stage::Yield, from);

        state_.lineZero = state_.interruptedZero;
        state_.lineEnd = PeakTargetDeformation(from);
        const bool toYield = branch == Dt7Branch::UnloadFromYieldReload;
        return Enter(toYield ? Dt7Branch::ReloadToYield : Dt7Branch::ReloadToPeak, from, state_.interruptedStiffness);
    }

    float PeakTargetDeformation(Side side) const {
        return Outermost(side, state_.PeakDeformation(side), state_.crackDeformation[side]);
    }

    Step StartReloading(Side side) {
        const HdPoint start = ZeroForceAt(state_.lineZero);
        const Line crack = *Skeleton(side).crack;
        HdPoint target = state_.Peak(side);
        if (!HasYielded(side)) {
            if (hd_.crackForce[side] == 0 || Beyond(side, crack.DeformationAt(0), start.deformation)) {
                return Enter(Dt7Branch::ReloadToYield, side, Slope(start, YieldPoint(hd_, state_, side)));
            }
            target.deformation = PeakTargetDeformation(side);
            target.force = crack.ForceAt(target.deformation);
            if (target.deformation == state_.crackDeformation[side]) state_.unloadStiffness[side] = K0();
        }
        state_.lineEnd = target.deformation;
        return Enter(Dt7Branch::ReloadToPeak, side, Slope(start, target));
    }

    Step Interrupt(Dt7Branch branch, Side side) {
        state_.interruptedStiffness = state_.stiffness;
        state_.interruptedZero = state_.lineZero;
        return StartUnloading(branch, side);
    }

    Step ReloadToYield(Side side) {
        if (Reverses(side)) {
            state_.unloadStiffness[side] = DegradesOnYieldReload(side) ? DegradedStiffness(side) : K0();
            return Interrupt(Dt7Branch::UnloadFromYieldReload, side);
        }
        return Reaches(side, state_.yieldDeformation[side]) ? EnterSkeleton(Stage::Yield, side) : SettleOnLine();
    }

    /// With the option "/c", a reversal at a new peak beyond the elastic line counts as one on the skeleton. The
    /// extremes already hold the point reached, so a new peak is one at the extreme.
    bool DegradesOnYieldReload(Side side) const {
        const auto crossing = Line{{}, K0()}.Meets({ZeroForceAt(state_.lineZero), state_.stiffness});
        return hd_.Has(HdRecordFlag::CrackDuctility) && crossing && Beyond(side, state_.deformation, *crossing) &&
               AtOrBeyond(side, state_.deformation, state_.PeakDeformation(side));
    }

    Step ReloadToPeak(Side side) {
        if (Reverses(side)) return Interrupt(Dt7Branch::UnloadFromPeakReload, side);
        if (!Reaches(side, state_.lineEnd)) return SettleOnLine();
        // The positive side goes by where the target lies, the negative side by its history.
        const bool yields = BySide(side, state_.lineEnd >= state_.yieldDeformation.positive, HasYielded(side));
        return EnterSkeleton(yields ? Stage::Yield : Stage::Crack, side);
    }

    const Dt7Hd& hd_;
    Dt7State& state_;
};

}  // namespace

void Rule_DT7(const Dt7Hd& hd, Dt7State& state, const RuleInput& input) {
    Dt7Rule(hd, state, input).Advance();
}

}  // namespace kovra
