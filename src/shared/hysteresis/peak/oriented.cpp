#include <type_traits>

#include "shared/hysteresis/loop_rule.h"
#include "shared/hysteresis/peak/peak_rules.h"

// OO3, PO3: a trilinear skeleton (C, Y, A, B). OO4, PO4: the same with an ultimate point (U, G); they may descend to
// failure. A reversal on the skeleton opens one straight line to the other side, which serves for unloading and
// reloading alike.
//
//   OO: the line goes through the origin, and on until it meets the other skeleton, if it ever does. A side whose yield
//       force is 0 is slack.
//   PO: the line goes to the last peak of the other side, at first to its crack point; or, until that side has
//       yielded, to its yield point, if the line would be flatter than its crack line.

namespace kovra {
namespace {

enum class Orientation { Origin, Peak };

template <Orientation kOrientation, typename Hd, typename State>
class OrientedRule final : public LoopRule {
public:
    OrientedRule(const Hd& hd, State& state, const RuleInput& input) : LoopRule(state, input), hd_(hd), state_(state) {}

private:
    static constexpr bool kThroughOrigin = kOrientation == Orientation::Origin;
    static constexpr bool kHasUltimate = std::is_same_v<State, OrientedUltimateState>;

    SkeletonLines Skeleton(Side side) const override {
        SkeletonLines lines = SkeletonLines::Trilinear(hd_, state_, side);
        lines.cracksFirst = hd_.postCrackRatio[side] < 1;
        lines.yieldsAtCorner = true;
        if constexpr (kHasUltimate) lines.AddUltimate(hd_, side, state_.ultimate[side], K0());
        return lines;
    }

    float& PeakForce(Side side) const {
        if constexpr (kHasUltimate) return state_.peakForce[side];
        return state_.PeakForce(side);
    }
    HdPoint Peak(Side side) const { return {PeakForce(side), state_.PeakDeformation(side)}; }
    bool HasReachedUltimate(Side side) const { return state_.HasReached(Stage::Ultimate, side); }
    bool HasPeak(Side side) const { return HasCracked(side) || HasYielded(side) || HasReachedUltimate(side); }
    bool IsSlack(Side side) const { return kThroughOrigin && hd_.yieldForce[side] == 0; }

    Step StartSlack(Side side) {
        return EnterSlack(BySide(side, OrientedBranch::SlackPositive, OrientedBranch::SlackNegative), side);
    }

    Step LeaveElastic(Side side) override { return IsSlack(side) ? StartSlack(side) : LoopRule::LeaveElastic(side); }

    Step LeaveSkeleton(Stage /*stage*/, Side side) override {
        PeakForce(side) = state_.force;
        state_.PeakDeformation(side) = state_.deformation;
        if (kThroughOrigin) return StartSecant(side);
        const HdPoint target = PeakTarget(Opposite(side));
        return StartInnerLine(side, Slope(state_.Point(), target), target.deformation);
    }

    Step StartInnerLine(Side from, float stiffness, float end) {
        state_.lineEnd = end;
        return Enter(BySide(from, OrientedBranch::InnerFromPositive, OrientedBranch::InnerFromNegative), stiffness);
    }

    HdPoint PeakTarget(Side side) const {
        const HdPoint target = HasPeak(side) ? Peak(side) : CrackPoint(hd_, state_, side);
        if (HasYielded(side) || HasReachedUltimate(side)) return target;
        const bool tooFlat = Slope(state_.Point(), target) < hd_.postCrackRatio[side] * K0();
        return tooFlat ? YieldPoint(hd_, state_, side) : target;
    }

    Step StartSecant(Side from) {
        const Line secant{{}, Slope({}, Peak(from))};
        return StartInnerLine(from, secant.slope, IsSlack(Opposite(from)) ? 0 : SecantEnd(secant, Opposite(from)));
    }

    float SecantEnd(const Line& secant, Side side) const {
        const SkeletonLines lines = Skeleton(side);
        const auto meet = [&](const Line& line) {
            const float never = Sign(side) * kNeverReached;
            return line.slope < secant.slope ? line.Meets(secant).value_or(never) : never;
        };
        const auto passesUnder = [&](HdPoint corner) {
            return Beyond(side, corner.force, secant.ForceAt(corner.deformation));
        };
        if (lines.ultimate && passesUnder(lines.ultimate->through)) return meet(*lines.ultimate);

        // A secant right through the yield point meets the crack line in OO4, and the yield line in OO3.
        const HdPoint yield = lines.yield.through;
        const bool throughYield = secant.ForceAt(yield.deformation) == yield.force;
        if (passesUnder(yield) || (throughYield && !kHasUltimate)) return meet(lines.yield);
        return hd_.crackForce[side] == 0 ? 0 : lines.crack->Meets(secant).value_or(yield.deformation);
    }

    Step FollowLoop() override {
        switch (state_.template Branch<OrientedBranch>()) {
            case OrientedBranch::InnerFromPositive: return FollowInnerLine(Side::Positive);
            case OrientedBranch::InnerFromNegative: return FollowInnerLine(Side::Negative);
            case OrientedBranch::SlackPositive: return kThroughOrigin ? Slacken(Side::Positive) : UnknownBranch();
            case OrientedBranch::SlackNegative: return kThroughOrigin ? Slacken(Side::Negative) : UnknownBranch();
        }
        return UnknownBranch();
    }

    Step FollowInnerLine(Side from) {
        const Side to = Opposite(from);
        if (kThroughOrigin ? Passes(to, state_.lineEnd) : Reaches(to, state_.lineEnd)) {
            return IsSlack(to) ? StartSlack(to) : EnterSkeleton(StageAtLineEnd(to), to);
        }
        if (!Passes(from, state_.PeakDeformation(from))) return SettleThrough(kThroughOrigin ? HdPoint{} : Peak(from));
        if (Skeleton(from).ultimate && HasReachedUltimate(from)) return EnterSkeleton(Stage::Ultimate, from);
        return EnterSkeleton(HasYielded(from) ? Stage::Yield : Stage::Crack, from);
    }

    /// A line that ends in a corner joins the outer stretch, except for a secant on the positive side.
    Stage StageAtLineEnd(Side side) const {
        const auto endsOutside = [&](float corner) {
            if (kThroughOrigin && side == Side::Positive) return state_.lineEnd > corner;
            return AtOrBeyond(side, state_.lineEnd, corner);
        };
        const SkeletonLines lines = Skeleton(side);
        if (lines.ultimate && endsOutside(lines.ultimate->through.deformation)) return Stage::Ultimate;
        return endsOutside(lines.yieldStart) ? Stage::Yield : Stage::Crack;
    }

    Step Slacken(Side side) {
        if (Reaches(side, 0)) return SettleAt(0);
        if (NoRollback()) return Reset();
        return HasPeak(Opposite(side)) ? StartSecant(Opposite(side)) : ResumeElastic();
    }

    const Hd& hd_;
    State& state_;
};

template <Orientation kOrientation, typename Hd, typename State>
void AdvanceOriented(const Hd& hd, State& state, const RuleInput& input) {
    OrientedRule<kOrientation, Hd, State>(hd, state, input).Advance();
}

}  // namespace

HdInitBits Init_OO4(const QuadrilinearHd& hd, OrientedUltimateState& state) {
    return InitQuadrilinear(hd, state, state.ultimate);
}

void Rule_OO3(const SkeletonHd& hd, OrientedState& state, const RuleInput& input) {
    AdvanceOriented<Orientation::Origin>(hd, state, input);
}

void Rule_PO3(const SkeletonHd& hd, OrientedState& state, const RuleInput& input) {
    AdvanceOriented<Orientation::Peak>(hd, state, input);
}

void Rule_OO4(const QuadrilinearHd& hd, OrientedUltimateState& state, const RuleInput& input) {
    AdvanceOriented<Orientation::Origin>(hd, state, input);
}

void Rule_PO4(const QuadrilinearHd& hd, OrientedUltimateState& state, const RuleInput& input) {
    AdvanceOriented<Orientation::Peak>(hd, state, input);
}

}  // namespace kovra
