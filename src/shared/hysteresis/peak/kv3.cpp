#include <cmath>

#include "shared/hysteresis/peak/decaying_peak_rule.h"
#include "shared/hysteresis/peak/peak_rules.h"

// KV3: a trilinear skeleton (C, Y, A, B) whose stiffness and strength decay. Each reversal after yield sets
//
//     ku = k0·((dy+ - dy-)/(dmax - dmin))^P1     for both sides, and
//     fp = Fy·(1 - P3·(1 - dy/dpeak)²)           as the strength of its own side.
//
// From zero force a straight line reloads to the other side: to fp at its peak deformation once it has yielded, else
// to its last peak or its crack point; or to its yield point, if the line starts outside its extended crack line.
// Inner loops run between the two reloading lines. A side whose yield force is 0 is slack.

namespace kovra {
namespace {

class Kv3Rule final : public DecayingPeakRule<Kv3Hd, Kv3State> {
public:
    Kv3Rule(const Kv3Hd& hd, Kv3State& state, const RuleInput& input) : DecayingPeakRule(hd, state, input) {}

private:
    void ResetUnloadStiffness() override { state_.unloadStiffness = K0(); }

    Step LeaveSkeleton(Stage stage, Side side) override {
        RecordPeak(stage, side);
        if (stage == Stage::Yield) Decay(side);
        const float zero = LineFromHere(state_.unloadStiffness).DeformationAt(0);
        if (HasStrength(Opposite(side))) MoveReloadStart(Opposite(side), zero);
        return StartUnloading(UnloadBranch(stage), side, zero);
    }

    void Decay(Side side) {
        const Side other = Opposite(side);
        const Sided yield = state_.yieldDeformation;
        const float otherEnd = HasStrength(other) && HasYielded(other) ? state_.PeakDeformation(other) : yield[other];
        const float ratio = (yield[side] - yield[other]) / (state_.deformation - otherEnd);
        state_.unloadStiffness = FiniteOr(K0() * std::pow(ratio, hd_.unloadExponent), state_.unloadStiffness);
        state_.peakStrength[side] = hd_.yieldForce[side] * (1 - hd_.strengthDecay * DuctilityLoss(side));
    }

    void MoveReloadStart(Side side, float deformation) {
        state_.reloadStart[side] = deformation;
        if (HasYielded(side)) return;
        if (hd_.crackForce[side] == 0 || Beyond(side, Skeleton(side).crack->DeformationAt(0), deformation)) {
            state_.flags.Set(KvAimsAtYieldBit(side));
        }
    }

    Step StartUnloading(KvBranch branch, Side from, float end) {
        state_.anchor = state_.Point();
        state_.unloadEnd = end;
        return Enter(branch, from, state_.unloadStiffness);
    }

    Step FollowLoop() override {
        switch (const auto branch = state_.Branch<KvBranch>()) {
            case KvBranch::UnloadFromReload:
            case KvBranch::UnloadFromCrack:
            case KvBranch::UnloadFromYield: return Unload(branch, MarkedSide());
            case KvBranch::ReloadPositive: return Reload(Side::Positive);
            case KvBranch::ReloadNegative: return Reload(Side::Negative);
            case KvBranch::SlackPositive: return Slacken(Side::Positive);
            case KvBranch::SlackNegative: return Slacken(Side::Negative);
            default: return UnknownBranch();
        }
    }

    Step Unload(KvBranch branch, Side from) {
        if (Passes(from, state_.anchor.deformation)) {
            if (branch == KvBranch::UnloadFromReload) return StartReloading(from);
            return EnterSkeleton(branch == KvBranch::UnloadFromCrack ? Stage::Crack : Stage::Yield, from);
        }
        const Side to = Opposite(from);
        if (!Reaches(to, state_.unloadEnd)) return SettleThrough(state_.anchor);
        return HasStrength(to) ? StartReloading(to) : EnterSlack(SlackBranch(to), to);
    }

    Line ReloadLine(Side side) const {
        const HdPoint start = ZeroForceAt(state_.reloadStart[side]);
        return {start, Slope(start, ReloadTarget(side))};
    }

    Step StartReloading(Side side) {
        state_.anchor = ReloadTarget(side);
        return Enter(ReloadBranch(side), side, ReloadLine(side).slope);
    }

    Step Reload(Side side) {
        if (Passes(side, state_.anchor.deformation)) {
            return EnterSkeleton(HasYielded(side) ? Stage::Yield : Stage::Crack, side);
        }
        if (!Reverses(side)) return SettleThrough(ZeroForceAt(state_.reloadStart[side]));
        return StartUnloading(KvBranch::UnloadFromReload, side, EndInnerUnloading(Opposite(side)));
    }

    /// An inner unloading line ends on the reloading line ahead of it, and moves that line only to widen the loop.
    float EndInnerUnloading(Side to) {
        const Line unloading = LineFromHere(state_.unloadStiffness);
        const float zero = unloading.DeformationAt(0);
        if (!HasStrength(to)) return zero;
        if (AtOrBeyond(to, zero, state_.reloadStart[to])) return unloading.Meets(ReloadLine(to)).value_or(zero);
        MoveReloadStart(to, zero);
        return zero;
    }

    /// The slack reaches past the origin as far as the last unloading left it, and is taken up from where it turns.
    Step Slacken(Side side) {
        const Side other = Opposite(side);
        if (!Passes(other, 0) || !Reverses(side)) return SettleAt(0);
        if (NoRollback()) return Reset();
        const float start = Outermost(other, state_.deformation, 0);
        if (start == 0 && LoadsAlongSkeleton(other)) return ResumeElastic();
        state_.reloadStart[other] = start;
        return StartReloading(other);
    }
};

}  // namespace

void Rule_KV3(const Kv3Hd& hd, Kv3State& state, const RuleInput& input) {
    Kv3Rule(hd, state, input).Advance();
}

}  // namespace kovra
