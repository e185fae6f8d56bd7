#include "shared/hysteresis/kinematic/kinematic_rules.h"

#include <algorithm>

#include "shared/hysteresis/loop_rule.h"

// DTN: a trilinear skeleton (C, Y, A, B) whose yield lines may rise, lie flat or descend to failure. The crack line
// and the yield line of a side meet in its reference point, at first the yield point. Unloading runs with k0 down to
// the opposite crack line. A reversal on a yield line makes that point the side's reference, and drags the opposite
// reference along, so that the two always lie on a line as steep as the secant between the yield points. A reference
// is never dragged past zero force; beyond one that lies at zero force the state slips without force.

namespace kovra {
namespace {

class DtnRule final : public LoopRule {
public:
    DtnRule(const SkeletonHd& hd, DtnState& state, const RuleInput& input)
        : LoopRule(state, input), hd_(hd), state_(state) {}

private:
    SkeletonLines Skeleton(Side side) const override {
        SkeletonLines lines = SkeletonLines::Trilinear(hd_, state_, side);
        lines.crack->through = lines.yield.through = state_.Reference(side);
        lines.crackEnd = state_.Reference(side).deformation;
        lines.AddFailure(hd_, state_.failureDeformation[side]);
        return lines;
    }

    Step LeaveElastic(Side side) override {
        for (Side each : kSides) state_.Reference(each) = YieldPoint(hd_, state_, each);
        return LoopRule::LeaveElastic(side);
    }

    Step PassYieldPoint(Side side) override {
        if (state_.Reference(side).force != 0) return EnterSkeleton(Stage::Yield, side);
        state_.flags.Clear(HdFlag::ModelMark);
        state_.flags.Set(HistoryBit(Stage::Yield, side));
        return Enter(BySide(side, DtnBranch::SlipPositive, DtnBranch::SlipNegative), 0);
    }

    Step LeaveSkeleton(Stage stage, Side side) override {
        if (stage == Stage::Crack) return StartUnloading(DtnBranch::UnloadFromCrack, side);
        state_.Reference(side) = state_.Point();
        DragReference(Opposite(side));
        return StartUnloading(DtnBranch::UnloadFromYield, side);
    }

    /// The reference slides along a rising yield line, and keeps its force where the line is flat or descends.
    void DragReference(Side side) {
        const Line secant = LineFromHere(state_.yieldSecant);
        const Line yield = SkeletonLines::Bilinear(hd_, state_, side).yield;
        HdPoint& reference = state_.Reference(side);
        if (yield.slope > 0) {
            const float force = secant.ForceAt(yield.Meets(secant).value_or(reference.deformation));
            reference.force = Outermost(side, force, 0);
        }
        reference.deformation = secant.DeformationAt(reference.force);
        if (yield.slope < 0) state_.failureDeformation[side] = Line{reference, yield.slope}.DeformationAt(0);
    }

    Step StartUnloading(DtnBranch branch, Side from) {
        const Line unloading = LineFromHere(K0());
        const float end = Skeleton(Opposite(from)).crack->Meets(unloading).value_or(state_.deformation);
        state_.unloadEnd = {unloading.ForceAt(end), end};
        state_.reversalDeformation = state_.deformation;
        return Enter(branch, from, K0());
    }

    Step FollowLoop() override {
        switch (const auto branch = state_.Branch<DtnBranch>()) {
            case DtnBranch::UnloadFromCrack:
            case DtnBranch::UnloadFromYield: return Unload(branch, MarkedSide());
            case DtnBranch::SlipPositive: return Slip(Side::Positive);
            case DtnBranch::SlipNegative: return Slip(Side::Negative);
        }
        return UnknownBranch();
    }

    Step Unload(DtnBranch branch, Side from) {
        if (Reaches(Opposite(from), state_.unloadEnd.deformation)) return EnterSkeleton(Stage::Crack, Opposite(from));
        if (!Passes(from, state_.reversalDeformation)) return SettleThrough(state_.unloadEnd);
        return branch == DtnBranch::UnloadFromCrack ? EnterSkeleton(Stage::Crack, from) : PassYieldPoint(from);
    }

    Step Slip(Side side) {
        if (Passes(side, state_.failureDeformation[side])) {
            state_.Reference(side).deformation = state_.failureDeformation[side];
            return EnterSkeleton(Stage::Yield, side);
        }
        return Reverses(side) ? LeaveSkeleton(Stage::Yield, side) : SettleAt(0);
    }

    const SkeletonHd& hd_;
    DtnState& state_;
};

}  // namespace

bool EvenOutCrackRatios(SkeletonHd& hd) {
    Sided& ratio = hd.postCrackRatio;
    const auto yieldDeformation = [&](Side side) {
        return hd.crackForce[side] + (hd.yieldForce[side] - hd.crackForce[side]) / ratio[side];
    };
    const float secant = (hd.yieldForce.positive - hd.yieldForce.negative) /
                         (yieldDeformation(Side::Positive) - yieldDeformation(Side::Negative));
    if (secant >= 1.05f * std::max(ratio.positive, ratio.negative)) return false;
    ratio = Sided::Both((ratio.positive + ratio.negative) / 2);
    return true;
}

HdInitBits Init_DTN(const SkeletonHd& hd, DtnState& state) {
    const HdInitBits bits = InitTrilinear(hd, state);
    state.yieldSecant = SlopeOr(YieldPoint(hd, state, Side::Negative), YieldPoint(hd, state, Side::Positive), 0);
    for (Side side : kSides) {
        state.failureDeformation[side] =
            ZeroForceDeformation(YieldPoint(hd, state, side), hd.postYieldRatio[side], state.initialStiffness);
    }
    return bits;
}

void Rule_DTN(const SkeletonHd& hd, DtnState& state, const RuleInput& input) {
    DtnRule(hd, state, input).Advance();
}

}  // namespace kovra
