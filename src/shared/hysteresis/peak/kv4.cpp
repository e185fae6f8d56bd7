#include "shared/hysteresis/loop_rule.h"
#include "shared/hysteresis/peak/peak_rules.h"

// KV4: a quadrilinear skeleton (C, Y, A, B, U, G) that may descend to failure, with pinched loops. Unloading from it
// aims at the point of the elastic line with the force -P1·Fy, and runs to zero force. Reloading aims at the last
// peak of the other side, at first at its crack point; or at its yield point, if it has never been on its crack line
// and the reloading line starts outside the extension of that.
//
// After the first yield the reload is pinched. The pinch point lies P2 of the way from the residual deformation of
// the side left to that of the other, on a line P3 times as steep as a straight reload. The state slips there, and
// then climbs to the target.

namespace kovra {
namespace {

class Kv4Rule final : public LoopRule {
public:
    Kv4Rule(const Kv4Hd& hd, Kv4State& state, const RuleInput& input)
        : LoopRule(state, input), hd_(hd), state_(state) {}

private:
    SkeletonLines Skeleton(Side side) const override {
        SkeletonLines lines = SkeletonLines::Trilinear(hd_, state_, side);
        lines.cracksFirst = hd_.postCrackRatio[side] < 1;
        lines.yieldsAtCorner = true;
        lines.AddUltimate(hd_, side, state_.ultimate[side], K0());
        return lines;
    }

    Step LeaveElastic(Side side) override {
        state_.unloadStiffness = Sided::Both(K0());
        return LoopRule::LeaveElastic(side);
    }

    Step LeaveSkeleton(Stage /*stage*/, Side side) override {
        state_.peakForce[side] = state_.force;
        state_.PeakDeformation(side) = state_.deformation;
        if (hd_.pivotFactor != 0) {
            const HdPoint pivot = ElasticPoint(-hd_.pivotFactor * hd_.yieldForce[side]);
            state_.unloadStiffness[side] = SlopeOr(pivot, state_.Point(), state_.unloadStiffness[side]);
        }
        return StartUnloading(Kv4Branch::UnloadFromSkeleton, side);
    }

    Step StartUnloading(Kv4Branch branch, Side from) {
        state_.reversalDeformation = state_.deformation;
        state_.unloadZero = LineFromHere(state_.unloadStiffness[from]).DeformationAt(0);
        return Enter(branch, from, state_.unloadStiffness[from]);
    }

    Step FollowLoop() override {
        switch (const auto branch = state_.Branch<Kv4Branch>()) {
            case Kv4Branch::UnloadFromSlip:
            case Kv4Branch::UnloadFromReload:
            case Kv4Branch::UnloadFromSkeleton: return Unload(branch, MarkedSide());
            case Kv4Branch::ReloadPositive: return Reload(Side::Positive);
            case Kv4Branch::ReloadNegative: return Reload(Side::Negative);
            case Kv4Branch::Slip: return Slip(Opposite(MarkedSide()));
        }
        return UnknownBranch();
    }

    Step Unload(Kv4Branch branch, Side from) {
        if (Passes(from, state_.reversalDeformation)) {
            if (branch == Kv4Branch::UnloadFromSlip) return EnterSlip(from);
            if (branch == Kv4Branch::UnloadFromReload) return EnterReloading(from);
            return JoinSkeleton(from, state_.reversalDeformation);
        }
        if (Reaches(Opposite(from), state_.unloadZero)) return StartReloading(Opposite(from));
        return SettleThrough(ZeroForceAt(state_.unloadZero));
    }

    Step JoinSkeleton(Side side, float deformation) {
        if (!AtOrBeyond(side, deformation, state_.yieldDeformation[side])) return EnterSkeleton(Stage::Crack, side);
        const bool ultimate =
            hd_.ultimate[side] != 0 && AtOrBeyond(side, deformation, state_.ultimate[side].deformation);
        return EnterSkeleton(ultimate ? Stage::Ultimate : Stage::Yield, side);
    }

    bool HasPeak(Side side) const { return HasCracked(side) || HasYielded(side); }

    HdPoint ReloadTarget(Side side) const {
        if (HasPeak(side)) return {state_.peakForce[side], state_.PeakDeformation(side)};
        return hd_.crackForce[side] != 0 ? CrackPoint(hd_, state_, side) : YieldPoint(hd_, state_, side);
    }

    Step StartReloading(Side side) {
        const HdPoint start = ZeroForceAt(state_.unloadZero);
        state_.target = ReloadTarget(side);
        // A flat unloading line may end beyond a target on the crack line.
        if (!HasYielded(side) && !Beyond(side, state_.target.deformation, start.deformation)) {
            state_.target = YieldPoint(hd_, state_, side);
        }
        if (hd_.slipRatio != 0 && state_.flags.HasAny(HdFlag::ReachedYield)) {
            PlacePinchPoint(side);
            const float steepZero = Line{state_.target, state_.reloadStiffness}.DeformationAt(0);
            if (state_.pinch.force != 0 && Beyond(side, steepZero, start.deformation)) {
                state_.slipStiffness = Slope(start, state_.pinch);
                return EnterSlip(side);
            }
        }
        const bool outsideCrackLine = Beyond(side, Skeleton(side).crack->DeformationAt(0), start.deformation);
        if (!HasCracked(side) && hd_.crackForce[side] != 0 && outsideCrackLine) {
            state_.target = YieldPoint(hd_, state_, side);
        }
        state_.reloadStiffness = Slope(start, state_.target);
        return EnterReloading(side);
    }

    void PlacePinchPoint(Side side) {
        const Side from = Opposite(side);
        float& residual = state_.residualDeformation[from];
        residual = Outermost(from, residual, state_.unloadZero);
        const float length = hd_.pinchPosition * ((HasPeak(side) ? state_.residualDeformation[side] : 0) - residual);
        state_.pinch = {hd_.slipRatio * Slope(ZeroForceAt(residual), state_.target) * length, residual + length};
        state_.reloadStiffness = Slope(state_.pinch, state_.target);
    }

    Step EnterSlip(Side side) { return Enter(Kv4Branch::Slip, Opposite(side), state_.slipStiffness); }

    Step Slip(Side side) {
        if (Reverses(side)) return StartUnloading(Kv4Branch::UnloadFromSlip, side);
        return Reaches(side, state_.pinch.deformation) ? EnterReloading(side) : SettleThrough(state_.pinch);
    }

    Step EnterReloading(Side side) {
        state_.flags.Clear(HdFlag::ModelMark);
        return Enter(BySide(side, Kv4Branch::ReloadPositive, Kv4Branch::ReloadNegative), state_.reloadStiffness);
    }

    Step Reload(Side side) {
        if (Reverses(side)) return StartUnloading(Kv4Branch::UnloadFromReload, side);
        const HdPoint target = state_.target;
        return Reaches(side, target.deformation) ? JoinSkeleton(side, target.deformation) : SettleThrough(target);
    }

    const Kv4Hd& hd_;
    Kv4State& state_;
};

}  // namespace

HdInitBits Init_KV4(const Kv4Hd& hd, Kv4State& state) {
    return InitQuadrilinear(hd, state, state.ultimate);
}

void Rule_KV4(const Kv4Hd& hd, Kv4State& state, const RuleInput& input) {
    Kv4Rule(hd, state, input).Advance();
}

}  // namespace kovra
