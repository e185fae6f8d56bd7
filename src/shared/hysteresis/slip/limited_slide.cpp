#include "shared/hysteresis/branch_walk.h"
#include "shared/hysteresis/slip/slip_rules.h"

// ES2: elastic at k0 between the slide forces S+ and S-. Beyond one of them the state slides, at alphaS·k0, until it
// meets the bearing line of that side, k0·(d - e) on the positive side and k0·(d + e) on the negative one, with e half
// the slip displacement; the bearing lines never move. On a bearing line the state stays stiff in both directions,
// down to the other side's slide force. A reversal on a slide unloads at k0 between the two slide forces, and a
// later slide runs through the point at which that elastic line has the slide force. With alphaS = 0 a slide is flat.

namespace kovra {
namespace {

class Es2Rule final : public BranchWalk<Es2Hd, Es2State> {
public:
    using BranchWalk::BranchWalk;

    void Advance() {
        RunBranches(state_, target_, [this] { return FollowBranch(); });
    }

private:
    static Es2Branch Bearing(Side side) { return BySide(side, Es2Branch::BearingPositive, Es2Branch::BearingNegative); }

    /// The distance between the ends of an elastic line between the slide forces.
    float ElasticRange() const { return state_.slideStart.positive - state_.slideStart.negative; }
    /// Where the bearing line of the side has the slide force of that side.
    float BearingStart(Side side) const { return state_.slideStart[side] + Sign(side) * hd_.bearingOffset; }
    float SlideStiffness() const { return hd_.slideRatio * k0_; }

    Step FollowBranch() {
        const Flags<HdFlag> branch = state_.flags & HdFlag::Branch;
        if (branch.None()) return FollowVirgin();
        for (Side side : kSides) {
            if (branch == BranchBit(Stage::Crack, side)) return FollowSlide(side);
        }
        switch (state_.Branch<Es2Branch>()) {
            case Es2Branch::ElasticBetweenSlides: return FollowElastic();
            case Es2Branch::BearingPositive: return FollowBearing(Side::Positive);
            case Es2Branch::BearingNegative: return FollowBearing(Side::Negative);
        }
        return EndOnUnknownBranch();
    }

    Step FollowVirgin() {
        for (Side side : kSides) {
            if (Beyond(side, target_, state_.slideStart[side])) return EnterSlide(side, state_.slideStart[side]);
        }
        return EndAtForce(k0_ * target_);
    }

    /// A slide that has the slide force at `origin`, up to where it meets the bearing line; a slide as stiff as the
    /// bearing never meets it.
    Step EnterSlide(Side side, float origin) {
        state_.origin = origin;
        const float never = Sign(side) * kNeverReached;
        state_.end = DivideOr(BearingStart(side) - origin, 1 - hd_.slideRatio, never - origin) + origin;
        state_.SetBranch(Stage::Crack, side);
        SetStiffness(state_, SlideStiffness());
        return Step::Continue;
    }

    Step FollowSlide(Side side) {
        if (Beyond(side, target_, state_.end)) return EnterBearing(side);
        const Line slide{{hd_.slideForce[side], state_.origin}, state_.stiffness};
        if (!Towards(Opposite(side), increment_)) return EndAtForce(slide.ForceAt(target_));
        if (noRollback_) {
            return AtOrBeyond(side, target_, state_.slideStart[side]) ? EndAtForce(slide.ForceAt(target_)) : Reset();
        }
        const auto line =
            ElasticBetweenSlides::After(side, state_.deformation, state_.origin, hd_.slideRatio, ElasticRange());
        state_.origin = line.upper;
        state_.end = line.lower;
        return Enter(Es2Branch::ElasticBetweenSlides, k0_);
    }

    /// Between `end`, at the negative slide force, and `origin`, at the positive one.
    Step FollowElastic() {
        const ElasticBetweenSlides line{state_.end, state_.origin};
        for (Side side : kSides) {
            if (Towards(side, increment_) && Beyond(side, target_, line.End(side))) {
                return EnterSlide(side, line.SlideStart(side, state_.deformation, hd_.slideRatio));
            }
        }
        return EndAtForce(hd_.slideForce.positive + k0_ * (target_ - state_.origin));
    }

    Step EnterBearing(Side side) {
        state_.origin = state_.slideStart[Opposite(side)] + Sign(side) * hd_.bearingOffset;
        return Enter(Bearing(side), k0_);
    }

    /// Through `origin` at the slide force of the other side, where the slide of that side begins.
    Step FollowBearing(Side side) {
        const Side other = Opposite(side);
        if (noRollback_ && Beyond(other, target_, state_.end)) return EnterSlide(side, state_.slideStart[side]);
        if (!AtOrBeyond(side, target_, state_.origin)) return EnterSlide(other, state_.origin);
        return EndAtForce(hd_.slideForce[other] + k0_ * (target_ - state_.origin));
    }
};

}  // namespace

HdInitBits Init_ES2(const Es2Hd& hd, Es2State& state) {
    for (Side side : kSides) state.slideStart[side] = DivideOr(hd.slideForce[side], state.initialStiffness);
    return hd.slideRatio != 0 ? HdInitBits{} : HdInitBit::LosesStiffness;
}

void Rule_ES2(const Es2Hd& hd, Es2State& state, const RuleInput& input) {
    Es2Rule(hd, state, input).Advance();
}

}  // namespace kovra
