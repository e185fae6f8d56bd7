#pragma once

#include "formats/hd/peak_models.h"
#include "shared/hysteresis/loop_rule.h"

namespace kovra {

/// What KV3 and KV7 share: a trilinear skeleton whose yield lines go on from the weakened peak at which a reload
/// ends, sides without strength, and the choice of the point that a reload aims at.
template <typename Hd, typename State>
class DecayingPeakRule : public LoopRule {
protected:
    DecayingPeakRule(const Hd& hd, State& state, const RuleInput& input)
        : LoopRule(state, input), hd_(hd), state_(state) {}
    ~DecayingPeakRule() = default;

    /// Makes every unloading stiffness k0.
    virtual void ResetUnloadStiffness() = 0;

    SkeletonLines Skeleton(Side side) const override {
        SkeletonLines lines = SkeletonLines::Trilinear(hd_, state_, side);
        lines.cracksFirst = hd_.postCrackRatio[side] < 1;
        lines.yieldsAtCorner = true;
        lines.yield.through = state_.anchor;
        return lines;
    }

    Step LeaveElastic(Side side) override {
        if (!HasStrength(side)) return EnterSlack(SlackBranch(side), side);
        ResetUnloadStiffness();
        return LoopRule::LeaveElastic(side);
    }

    Step PassYieldPoint(Side side) override {
        state_.anchor = YieldPoint(hd_, state_, side);
        state_.peakStrength[side] = hd_.yieldForce[side];
        return EnterSkeleton(Stage::Yield, side);
    }

    static KvBranch SlackBranch(Side side) { return BySide(side, KvBranch::SlackPositive, KvBranch::SlackNegative); }
    static KvBranch ReloadBranch(Side side) { return BySide(side, KvBranch::ReloadPositive, KvBranch::ReloadNegative); }
    static KvBranch UnloadBranch(Stage stage) {
        return stage == Stage::Crack ? KvBranch::UnloadFromCrack : KvBranch::UnloadFromYield;
    }

    bool HasStrength(Side side) const { return hd_.yieldForce[side] != 0; }
    bool AimsAtYield(Side side) const { return state_.flags.Has(KvAimsAtYieldBit(side)); }

    void RecordPeak(Stage stage, Side side) {
        const float force =
            stage == Stage::Crack ? state_.force : Outermost(side, state_.PeakForce(side), state_.force);
        state_.SetPeak(side, {force, state_.deformation});
    }

    HdPoint ReloadTarget(Side side) const {
        if (HasYielded(side)) return {state_.peakStrength[side], state_.PeakDeformation(side)};
        if (AimsAtYield(side)) return YieldPoint(hd_, state_, side);
        return HasCracked(side) ? state_.Peak(side) : CrackPoint(hd_, state_, side);
    }

    /// Whether a state that comes from the origin finds no loop on the side, and simply loads along its skeleton.
    bool LoadsAlongSkeleton(Side side) const {
        return !HasYielded(side) && !(HasCracked(side) && hd_.crackForce[side] != 0);
    }

    /// The loss of strength with ductility μ is proportional to (1 - 1/μ)².
    float DuctilityLoss(Side side) const {
        const float plasticShare = 1 - DivideOr(state_.yieldDeformation[side], state_.PeakDeformation(side), 1);
        return plasticShare * plasticShare;
    }

    const Hd& hd_;
    State& state_;
};

}  // namespace kovra
