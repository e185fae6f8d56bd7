#include "shared/hysteresis/branch_walk.h"
#include "shared/hysteresis/slip/slip_rules.h"

// SL2 and SL3: a skeleton that is bilinear (SL2) or trilinear (SL3) on each side. Once a side has cracked or yielded,
// the state does not come back along its elastic line there: it unloads onto a slip line through the origin and slides
// along it, through zero deformation, to the other side.
//
//   - Unloading from a crack line runs at k0 to the slip line, whose slope is A·k0.
//   - Unloading from the yield line at (dmax, fmax) repeats the skeleton upside down: at k0 for the crack range, then,
//     on a degrading segment, at A·k0 for the range from crack to yield, then on the slip line of slope B·k0. SL2, or
//     a side without a crack force, unloads at A·k0 (SL2: k0) straight to the slip line at (dmax - dy, fmax - fy).
//   - Reloading along the slip line turns, beyond s·(dmax - dy) of the last excursion, through the degrading segment
//     of a yielded side towards the peak, and beyond the peak follows the skeleton again.
//   - A side whose yield force is 0 carries nothing: it is slack there.
//
// C crack force, Y yield force, A crack slope over k0 (1 or more: no crack line), B yield slope over k0, P3 = s.

namespace kovra {
namespace {

/// The skeleton of both sides. SL2 is SL3 without crack lines: its A is 1 and its crack points lie at the origin.
struct SlipSkeleton {
    Sided crackForce;
    Sided yieldForce;
    Sided crackRatio;
    Sided yieldRatio;
    Sided crackDeformation;
    Sided yieldDeformation;
    float slipFactor;

    bool HasCrackLine(Side side) const { return crackRatio[side] < 1; }
    /// Whether the loops of a yielded side have a degrading segment, and unloading from a crack line a loop at all.
    bool HasCrackCorner(Side side) const { return crackForce[side] != 0 && HasCrackLine(side); }
    HdPoint CrackPoint(Side side) const { return {crackForce[side], crackDeformation[side]}; }
    HdPoint YieldPoint(Side side) const { return {yieldForce[side], yieldDeformation[side]}; }
};

/// The model words that SL2 and SL3 share; SL2 has no degrading segment.
struct SlipWords {
    HdPoint& joint;
    Sided& slipEnd;
    float& degradeEnd;
};

class SlipRule final : public BranchWalk<SlipSkeleton, HdStateRecord> {
public:
    SlipRule(const SlipSkeleton& skeleton, HdStateRecord& state, SlipWords words, const RuleInput& input)
        : BranchWalk(skeleton, state, input), words_(words) {}

    void Advance() {
        RunBranches(state_, target_, [this] { return FollowBranch(); });
    }

private:
    static SlipBranch Unloading(Side side) {
        return BySide(side, SlipBranch::UnloadPositive, SlipBranch::UnloadNegative);
    }
    static SlipBranch Degrading(Side side) {
        return BySide(side, SlipBranch::DegradePositive, SlipBranch::DegradeNegative);
    }
    static SlipBranch Slipping(Side side) { return BySide(side, SlipBranch::SlipPositive, SlipBranch::SlipNegative); }
    static SlipBranch Slack(Side side) { return BySide(side, SlipBranch::SlackPositive, SlipBranch::SlackNegative); }

    bool Passes(Side heading, float deformation) const { return Beyond(heading, target_, deformation); }
    bool Reverses(Side heading) const { return Towards(Opposite(heading), increment_); }
    bool HasYielded(Side side) const { return state_.HasReached(Stage::Yield, side); }
    bool IsDamaged(Side side) const { return state_.HasReached(Stage::Crack, side) || HasYielded(side); }
    bool HasDegradingSegment(Side side) const { return HasYielded(side) && hd_.HasCrackCorner(side); }

    Line CrackLine(Side side) const { return {hd_.YieldPoint(side), hd_.crackRatio[side] * k0_}; }
    Line YieldLine(Side side) const { return {hd_.YieldPoint(side), hd_.yieldRatio[side] * k0_}; }
    Step EndOn(const Line& line) { return EndAtForce(line.ForceAt(target_)); }

    Step FollowBranch() {
        const Flags<HdFlag> branch = state_.flags & HdFlag::Branch;
        if (branch.None()) return FollowElastic();
        for (Side side : kSides) {
            if (branch == BranchBit(Stage::Crack, side)) return FollowCrack(side);
            if (branch == BranchBit(Stage::Yield, side)) return FollowYield(side);
        }
        switch (state_.Branch<SlipBranch>()) {
            case SlipBranch::UnloadPositive: return FollowUnloading(Side::Positive);
            case SlipBranch::UnloadNegative: return FollowUnloading(Side::Negative);
            case SlipBranch::DegradePositive: return FollowDegrading(Side::Positive);
            case SlipBranch::DegradeNegative: return FollowDegrading(Side::Negative);
            case SlipBranch::SlipPositive: return FollowSlip(Side::Positive);
            case SlipBranch::SlipNegative: return FollowSlip(Side::Negative);
            case SlipBranch::SlackPositive: return FollowSlack(Side::Positive);
            case SlipBranch::SlackNegative: return FollowSlack(Side::Negative);
        }
        return EndOnUnknownBranch();
    }

    /// The elastic line, on a side that is as new.
    Step FollowElastic() {
        const Side side = SideOf(target_);
        if (Passes(side, 0) && (IsDamaged(side) || hd_.yieldForce[side] == 0)) return EnterSlipOrSlack(side);
        if (Passes(side, hd_.crackDeformation[side]) && hd_.HasCrackLine(side)) return EnterCrack(side);
        if (Passes(side, hd_.yieldDeformation[side])) return EnterYield(side);
        return EndAtForce(k0_ * target_);
    }

    Step EnterCrack(Side side) {
        state_.SetBranch(Stage::Crack, side);
        SetStiffness(state_, hd_.crackRatio[side] * k0_);
        return Step::Continue;
    }

    Step FollowCrack(Side side) {
        if (!Reverses(side))
            return Passes(side, hd_.yieldDeformation[side]) ? EnterYield(side) : EndOn(CrackLine(side));
        // Without a corner to slip from, the crack line is elastic.
        if (noRollback_ || hd_.crackForce[side] == 0) {
            if (!Passes(Opposite(side), hd_.crackDeformation[side])) return EndOn(CrackLine(side));
            if (noRollback_) return Reset();
            // Back through the origin the excursion leaves no trace, but what the other side went through stays.
            state_.flags.Clear(HistoryBit(Stage::Crack, side));
            return ResumeElastic();
        }
        words_.slipEnd[side] = hd_.slipFactor * (state_.deformation - hd_.crackDeformation[side]);
        return StartUnloading(side, hd_.CrackPoint(side), k0_);
    }

    Step EnterYield(Side side) {
        state_.SetBranch(Stage::Yield, side);
        SetStiffness(state_, hd_.yieldRatio[side] * k0_);
        return Step::Continue;
    }

    Step FollowYield(Side side) {
        if (!Reverses(side)) return EndOn(YieldLine(side));
        if (noRollback_) {
            if (!Passes(Opposite(side), hd_.yieldDeformation[side])) return EndOn(YieldLine(side));
            if (!hd_.HasCrackLine(side)) return Reset();
            state_.flags.Clear(HistoryBit(Stage::Yield, side));
            return EnterCrack(side);
        }
        words_.slipEnd[side] = hd_.slipFactor * (state_.deformation - hd_.yieldDeformation[side]);
        if (hd_.HasCrackCorner(side)) return StartUnloading(side, hd_.CrackPoint(side), k0_);
        return StartUnloading(side, hd_.YieldPoint(side), hd_.crackRatio[side] * k0_);
    }

    /// Takes the point before the increment as the side's peak and unloads from it by the corner.
    Step StartUnloading(Side side, HdPoint corner, float stiffness) {
        state_.SetPeak(side, state_.Point());
        words_.joint = {state_.force - corner.force, state_.deformation - corner.deformation};
        return Enter(Unloading(side), stiffness);
    }

    /// Towards the peak on the way out, towards the slip line on the way in.
    Step FollowUnloading(Side side) {
        if (Passes(side, state_.PeakDeformation(side))) return HasYielded(side) ? EnterYield(side) : EnterCrack(side);
        if (Passes(side, words_.joint.deformation)) return EndOn({words_.joint, state_.stiffness});
        if (!HasDegradingSegment(side)) return EnterSlip(side);
        words_.degradeEnd = words_.joint.deformation - (hd_.yieldDeformation[side] - hd_.crackDeformation[side]);
        return Enter(Degrading(side), hd_.crackRatio[side] * k0_);
    }

    /// From `joint` at its outer end to `degradeEnd` at its inner end, where the slip line begins.
    Step FollowDegrading(Side side) {
        if (Passes(side, words_.joint.deformation)) return HeadForPeak(side);
        // At the inner end itself the positive segment has already given way to the slip line, the negative one not.
        const bool onSegment =
            side == Side::Positive ? Passes(side, words_.degradeEnd) : AtOrBeyond(side, target_, words_.degradeEnd);
        return onSegment ? EndOn({words_.joint, state_.stiffness}) : EnterSlip(side);
    }

    Step HeadForPeak(Side side) {
        return Enter(Unloading(side), SlopeOr(words_.joint, state_.Peak(side), state_.stiffness));
    }

    Step EnterSlipOrSlack(Side side) { return hd_.yieldForce[side] == 0 ? EnterSlack(side) : EnterSlip(side); }

    Step EnterSlip(Side side) {
        const float ratio = HasYielded(side) ? hd_.yieldRatio[side] : hd_.crackRatio[side];
        return Enter(Slipping(side), ratio * k0_);
    }

    Step FollowSlip(Side side) {
        const Side other = Opposite(side);
        if (Passes(other, 0)) return CrossOrigin(other);
        if (!Towards(side, increment_) || !Passes(side, words_.slipEnd[side])) {
            return EndAtForce(state_.stiffness * target_);
        }
        const float start = Outermost(side, words_.slipEnd[side], state_.deformation);
        words_.joint = {state_.stiffness * start, start};
        if (!HasDegradingSegment(side)) return HeadForPeak(side);
        words_.degradeEnd = start;
        words_.joint.force += hd_.yieldForce[side] - hd_.crackForce[side];
        words_.joint.deformation += hd_.yieldDeformation[side] - hd_.crackDeformation[side];
        return Enter(Degrading(side), hd_.crackRatio[side] * k0_);
    }

    /// A slip line, or a slack side, gives way at the origin to what the side entered has seen.
    Step CrossOrigin(Side into) {
        if (hd_.yieldForce[into] == 0) return EnterSlack(into);
        if (HasYielded(into) || (state_.HasReached(Stage::Crack, into) && hd_.HasCrackLine(into)))
            return EnterSlip(into);
        if (hd_.crackForce[into] == 0 && hd_.HasCrackLine(into)) return EnterCrack(into);
        return ResumeElastic();
    }

    Step EnterSlack(Side side) {
        Enter(Slack(side), 0.0f, HistoryBit(Stage::Yield, side));
        return EndAtForce(0);
    }

    Step FollowSlack(Side side) {
        if (!Passes(Opposite(side), 0)) return EndAtForce(0);
        return IsDamaged(Opposite(side)) ? EnterSlipOrSlack(Opposite(side)) : ResumeElastic();
    }

    Step ResumeElastic() {
        state_.flags.Clear(HdFlag::Branch);
        SetStiffness(state_, k0_);
        return Step::Continue;
    }

    SlipWords words_;
};

}  // namespace

void Rule_SL2(const Sb2Hd& hd, Sl2State& state, const RuleInput& input) {
    const SlipSkeleton skeleton{.crackForce = {},
                                .yieldForce = hd.yieldForce,
                                .crackRatio = Sided::Both(1),
                                .yieldRatio = hd.postYieldRatio,
                                .crackDeformation = {},
                                .yieldDeformation = state.yieldDeformation,
                                .slipFactor = hd.slipRatio};
    float noDegradingSegment = 0;
    SlipRule(skeleton, state, {state.joint, state.slipEnd, noDegradingSegment}, input).Advance();
}

void Rule_SL3(const Sb2Hd& hd, Sl3State& state, const RuleInput& input) {
    const SlipSkeleton skeleton{.crackForce = hd.crackForce,
                                .yieldForce = hd.yieldForce,
                                .crackRatio = hd.postCrackRatio,
                                .yieldRatio = hd.postYieldRatio,
                                .crackDeformation = state.crackDeformation,
                                .yieldDeformation = state.yieldDeformation,
                                .slipFactor = hd.slipRatio};
    SlipRule(skeleton, state, {state.joint, state.slipEnd, state.degradeEnd}, input).Advance();
}

}  // namespace kovra
