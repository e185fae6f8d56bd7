/*
 * Steps a brace that buckles in compression and yields in tension, with or without a connection
 * that slips. The brace is computed in ratios, x for deformation and y for force over their
 * tension yield values, so that the elastic line is y = x and tension yield is y = -1. Straight
 * lines join a buckled and a straightening curve, whose places follow from `bucklingOrigin` and
 * `tensionOrigin` in the state. `SlidingBraceWalk` sees each branch first, deals with slip and
 * hands the rest to `BraceWalk`; both work with the same `slide`.
 */
#include "shared/hysteresis/one_sided/brace.h"

#include <algorithm>

#include "shared/hysteresis/branch_walk.h"

namespace kovra {
namespace {

using enum BraceBranch;

/// The straight lines that the brace itself can be on.
enum class BraceLine { Elastic, Unloading, Reloading };

/// The brace alone, whose deformation is the state's less `slide`.
class BraceWalk : protected BranchWalk<StbHd, StbState> {
public:
    BraceWalk(const StbHd& hd, StbState& state, const RuleInput& input, float& slide)
        : BranchWalk(hd, state, input), slide_(slide) {}

    void Run() {
        RunBranches(state_, target_, [this] { return OnBranch(); });
    }

protected:
    Step OnBranch() {
        switch (state_.Branch<BraceBranch>()) {
            case Virgin: return OnLine(BraceLine::Elastic);
            case Unloading: return OnLine(BraceLine::Unloading);
            case Reloading: return OnLine(BraceLine::Reloading);
            case Buckled: return OnBuckled();
            case TensionYield: return OnTensionYield();
            case Straightening: return OnStraightening();
            default: return KeepOnUnknownBranch();
        }
    }

    float YieldDeformation() const { return -state_.yieldDeformation.negative; }
    float XOf(float deformation) const { return (deformation - slide_) / YieldDeformation(); }
    float DeformationOf(float x) const { return slide_ + x * YieldDeformation(); }
    // Tension values are negative in the state, and the signs are chosen to keep tension negative
    // in the ratios too. With yield at force -200 and deformation -0.2, a force of -100 at -0.1
    // becomes (-0.5, -0.5).
    BracePoint CurrentPoint() const { return {XOf(state_.deformation), -state_.force / hd_.tensionYieldForce}; }
    // A root or power of a negative base is not finite; the step then keeps the force it had.
    Step EndAtRatio(float y) { return EndAtForce(FiniteOr(-hd_.tensionYieldForce * y, state_.force)); }

    float SlopeOf(BraceLine line) const { return line == BraceLine::Elastic ? 1.0f : state_.lineSlope; }
    BracePoint EndOf(BraceLine line, Side side) const {
        // The unloading line is laid downwards and the reloading line upwards, so start and end
        // change sides between them.
        if (line == BraceLine::Unloading) return BySide(side, state_.unloadingStart, state_.unloadingEnd);
        if (line == BraceLine::Reloading) return BySide(side, state_.reloadingEnd, state_.reloadingStart);
        return BySide<BracePoint>(side, {hd_.firstBucklingRatio, hd_.firstBucklingRatio}, {-1, -1});
    }

    Step OnLine(BraceLine line) {
        const float x = XOf(target_);
        const BracePoint low = EndOf(line, Side::Negative);
        if (x > EndOf(line, Side::Positive).x) return line == BraceLine::Elastic ? BuckleFirst() : EnterBuckled();
        if (x < low.x) {
            // The exact comparison works because a line laid from tension yield starts at a copy
            // of `tensionOrigin`. Such a line leads back to yield, while one laid from the
            // straightening curve leads back to that curve.
            const bool atYield = line == BraceLine::Elastic || low.x == state_.tensionOrigin;
            return atYield && line != BraceLine::Unloading ? EnterTensionYield() : EnterStraightening();
        }
        if (line == BraceLine::Elastic) return EndOnLineThrough({0, slide_});
        return EndAtRatio(low.y + (x - low.x) * state_.lineSlope);
    }

    Step EnterStraightening() {
        state_.flags.Clear(kFirstBuckling);
        // The stiffness is passed on as it is, since `OnStraightening` replaces it by the tangent
        // of the curve.
        return Enter(Straightening, state_.stiffness);
    }

    /// The buckled curve starts the further back the more of the way to tension yield has been covered.
    void LayReloadingLine(BracePoint start) {
        // The share is 0 where the straightening curve was joined and 1 at the tension origin.
        // Joined at 0.5 with the origin at -1.5, a start at -0.5 has covered 1 / 2, so a buckling
        // origin of 0.8 moves halfway to a straight one of -0.1, which is 0.35.
        const float covered = DivideOr(state_.unloadingEnd.x - start.x, state_.unloadingEnd.x - state_.tensionOrigin);
        state_.bucklingOrigin -= covered * (state_.bucklingOrigin - StraightBucklingOrigin());
        // This inverts the relation by which `Unload` places the end of its line, and it needs the
        // buckling origin already moved.
        const float x = (start.x - state_.tensionOrigin) / hd_.curves.lineRatio + state_.bucklingOrigin;
        state_.reloadingStart = start;
        state_.reloadingEnd = {x, 1 / std::sqrt(BucklingBase(x))};
        SetLineSlope(start, state_.reloadingEnd);
    }

    // In STB this refers to a zero held by the caller, in SSB to the state's own `slide`, so what
    // the derived walk writes lasts beyond the step.
    float& slide_;

private:
    float BucklingBase(float x) const {
        return hd_.curves.bucklingSlope * (x - state_.bucklingOrigin + hd_.bucklingRatio) + hd_.curves.bucklingConstant;
    }
    // The base is 1 at the tension origin, where the curve therefore has y = -1. With a slope of 3
    // and x one unit above the origin it is 4, and y is -1 / 8.
    float StraighteningBase(float x) const { return 1 + hd_.curves.straighteningSlope * (x - state_.tensionOrigin); }
    /// Where a brace that has yielded in tension buckles again.
    float StraightBucklingOrigin() const { return hd_.bucklingRatio + state_.tensionOrigin + 1; }

    void SetLineSlope(BracePoint from, BracePoint to) {
        // If both ends have the same x, the slope in use is kept.
        state_.lineSlope = DivideOr(to.y - from.y, to.x - from.x, state_.stiffness / k0_);
    }

    // `slope` is the derivative of y by x at the target, so times k0 it is the tangent stiffness
    // there.
    Step EndOnCurve(float y, float slope) {
        if (slope * k0_ != state_.stiffness) SetStiffness(state_, slope * k0_);
        return EndAtRatio(y);
    }

    Step BuckleFirst() {
        // The elastic line is stored as if it were a reloading line, which lets `Unload` measure
        // from its end without a special case for the first buckling.
        state_.tensionOrigin = -1;
        state_.bucklingOrigin = hd_.firstBucklingRatio;
        state_.reloadingStart = EndOf(BraceLine::Elastic, Side::Negative);
        state_.reloadingEnd = EndOf(BraceLine::Elastic, Side::Positive);
        state_.flags.Set(kFirstBuckling);
        return EnterBuckled();
    }

    Step EnterBuckled() { return Enter(Buckled, state_.stiffness, HdFlag::ReachedYieldPositive); }

    /// Monotonic loading is back inside the elastic range; a connection that has slid stays where it is.
    Step ReturnToElastic(Side from) {
        if (slide_ == 0) return Reset();
        // `InterruptedLine` takes a yield flag as a sign that the elastic line has been left, so
        // the flag has to go with the return.
        state_.flags.Clear(HistoryBit(Stage::Yield, from) | kFirstBuckling);
        return Enter(BySide(from, ElasticAfterPositiveSlip, ElasticAfterNegativeSlip), k0_);
    }

    Step OnBuckled() {
        if (increment_ < 0 && !noRollback_) return Unload();
        // The limit moves with the slide, because buckling depends on the deformation of the brace
        // itself.
        if (increment_ < 0 && target_ < slide_ + state_.yieldDeformation.positive) {
            return ReturnToElastic(Side::Positive);
        }
        // The factor applies until the brace reaches the straightening curve or tension yield,
        // both of which clear the flag.
        const float factor = state_.flags.Has(kFirstBuckling) ? hd_.firstBucklingFactor : 1.0f;
        const float base = BucklingBase(XOf(target_));
        const float y = factor / std::sqrt(base);
        return EndOnCurve(y, -0.5f * hd_.curves.bucklingSlope * y / base);
    }

    Step Unload() {
        const BracePoint start = CurrentPoint();
        const float buckledFrom = state_.reloadingEnd.x;
        // The tension origin moves further into tension with the distance covered on the buckled
        // curve. One unit past a first buckling, with a logarithmic factor of 1, gives ln 2 = 0.69
        // and takes the origin from -1 to -1.69. The end of the line below depends on it, so this
        // comes first.
        const float growth = std::log((start.x - buckledFrom) * hd_.curves.growthLogarithmic + 1) -
                             (buckledFrom - state_.bucklingOrigin) * hd_.curves.growthLinear;
        if (growth > 0) state_.tensionOrigin -= growth;
        const float x = (start.x - state_.bucklingOrigin) * hd_.curves.lineRatio + state_.tensionOrigin;
        state_.unloadingStart = start;
        state_.unloadingEnd = {x, FiniteOr(-std::pow(StraighteningBase(x), -1.5f), -1)};
        SetLineSlope(start, state_.unloadingEnd);
        return Enter(Unloading, state_.lineSlope * k0_);
    }

    Step OnStraightening() {
        if (increment_ > 0) {
            LayReloadingLine(CurrentPoint());
            return Enter(Reloading, state_.lineSlope * k0_);
        }
        const float x = XOf(target_);
        if (x <= state_.tensionOrigin) return EnterTensionYield();
        const float y = -std::pow(StraighteningBase(x), -1.5f);
        return EndOnCurve(y, -1.5f * hd_.curves.straighteningSlope * y / StraighteningBase(x));
    }

    Step EnterTensionYield() {
        state_.flags.Clear(kFirstBuckling);
        return Enter(TensionYield, 0, HdFlag::ReachedYieldNegative);
    }

    Step OnTensionYield() {
        if (increment_ <= 0) return EndAtRatio(-1);
        if (noRollback_) return XOf(target_) <= -1 ? EndAtRatio(-1) : ReturnToElastic(Side::Negative);
        // The brace restarts from here as a straight one, with the elastic slope up to the
        // buckling ratio. Turning at x = -3 with a ratio of 0.4 gives a line from (-3, -1) to
        // (-1.6, 0.4).
        state_.tensionOrigin = XOf(state_.deformation);
        state_.bucklingOrigin = StraightBucklingOrigin();
        state_.reloadingStart = {state_.tensionOrigin, -1};
        state_.reloadingEnd = {state_.bucklingOrigin, hd_.bucklingRatio};
        state_.lineSlope = 1;
        return Enter(Reloading, k0_);
    }
};

/// Several branches of SSB are one line of the brace; they differ only in how the state has come there.
class SlidingBraceWalk : BraceWalk {
public:
    SlidingBraceWalk(const SsbHd& hd, SsbState& state, const RuleInput& input)
        : BraceWalk(hd, state, input, state.slide), connection_(hd), slip_(state) {}

    void Run() {
        RunBranches(state_, target_, [this] { return OnSlidingBranch(); });
    }

private:
    Step OnSlidingBranch() {
        switch (state_.Branch<BraceBranch>()) {
            case SlipPositive: return OnSlip(Side::Positive);
            case SlipNegative: return OnSlip(Side::Negative);
            case Virgin: return OnLineOrSlip(BraceLine::Elastic);
            case ElasticAfterPositiveSlip: return OnElasticAfterSlip(Side::Positive);
            case ElasticAfterNegativeSlip: return OnElasticAfterSlip(Side::Negative);
            case BetweenSlips: return OnLineOrSlip(InterruptedLine());
            case Unloading:
            case UnloadingAfterSlip: return OnLineOrSlip(BraceLine::Unloading);
            case Reloading:
            case ReloadingAfterSlip: return OnLineOrSlip(BraceLine::Reloading);
            case Straightening: return OnStraighteningOrSlip();
            // `Buckled` and `TensionYield` arrive here, so the connection does not slip on them.
            default: return OnBranch();
        }
    }

    BraceLine InterruptedLine() const {
        // The slip branches and `BetweenSlips` do not tell which line the brace is on, so it is
        // recovered from the flags.
        if (!state_.flags.HasAny(HdFlag::ReachedYield)) return BraceLine::Elastic;
        return state_.flags.Has(kSlipLeftUnloading) ? BraceLine::Unloading : BraceLine::Reloading;
    }
    bool HasPlay(Side side) const { return Sign(side) * slide_ < connection_.halfPlay; }

    /// A reloading line that a slip on the tension curve has laid starts at the slip force itself.
    bool ReachesSlipForce(BraceLine line, Side side) const {
        const float y = EndOf(line, side).y;
        return side == Side::Positive ? y > connection_.slipRatio : y <= -connection_.slipRatio;
    }

    float SlipPoint(BraceLine line, Side side) const {
        const BracePoint low = EndOf(line, Side::Negative);
        if (line == BraceLine::Elastic) return slide_ + Sign(side) * slip_.slipOnset;
        // This is the deformation at which the line reaches the slip ratio, counted from its lower
        // end.
        return DeformationOf(low.x + DivideOr(Sign(side) * connection_.slipRatio - low.y, state_.lineSlope));
    }

    Step EnterSlip(Side side, float start) {
        slip_.slipStart = start;
        // The travel left depends on the present slide: with a half play of 2 and a slide of -2, a
        // positive slip can run 4. `slide_` itself is not updated until the slip ends or reverses.
        slip_.slipEnd[side] = start + Sign(side) * connection_.halfPlay - slide_;
        return Enter(BySide(side, SlipPositive, SlipNegative), 0, HistoryBit(Stage::Crack, side));
    }

    Step OnLineOrSlip(BraceLine line) {
        const Side side = SideOf(increment_);
        const float start = SlipPoint(line, side);
        if (increment_ == 0 || !HasPlay(side) || !ReachesSlipForce(line, side) || !Beyond(side, target_, start)) {
            return OnLine(line);
        }
        // On `BetweenSlips` the flags must stay as they are. Both are clear after a slip that left
        // the straightening curve, and setting the reloading flag here would lose that.
        if (state_.Branch<BraceBranch>() != BetweenSlips) {
            state_.flags.Set(kSlipLeftUnloading, line == BraceLine::Unloading);
            state_.flags.Set(kSlipLeftReloading, line == BraceLine::Reloading);
        }
        return EnterSlip(side, start);
    }

    /// Monotonic loading takes back the slip that it has made.
    Step OnElasticAfterSlip(Side side) {
        const float end = SlipPoint(BraceLine::Elastic, side);
        // The slip is entered again at its far end and run backwards; `OnSlip` resets the state
        // once the target is below the onset.
        if (noRollback_ && Towards(Opposite(side), increment_) && Beyond(side, end, target_)) {
            return EnterSlip(side, end);
        }
        return OnLineOrSlip(BraceLine::Elastic);
    }

    Step OnStraighteningOrSlip() {
        if (increment_ >= 0 || !HasPlay(Side::Negative)) return OnBranch();
        // This solves the straightening curve for y = -slipRatio. A ratio of 0.125 and a slope of
        // 3 give (4 - 1) / 3 = 1 above the tension origin.
        const float x =
            (std::pow(connection_.slipRatio, -2.0f / 3) - 1) / hd_.curves.straighteningSlope + state_.tensionOrigin;
        if (target_ >= DeformationOf(x)) return OnBranch();
        LayReloadingLine({x, -connection_.slipRatio});
        // With both flags clear, `InterruptedLine` reports the reloading line just laid, and
        // `UseUpPlay` returns to the straightening curve if the play runs out.
        state_.flags.Clear({kSlipLeftUnloading, kSlipLeftReloading});
        return EnterSlip(Side::Negative, DeformationOf(x));
    }

    Step OnSlip(Side side) {
        if (Beyond(side, target_, slip_.slipEnd[side])) return UseUpPlay(side);
        if (Towards(Opposite(side), increment_)) {
            if (!noRollback_) return ReverseSlip(side);
            if (Sign(side) * target_ < slip_.slipOnset) {
                slide_ = 0;
                return Reset();
            }
        }
        return EndAtForce(Sign(side) * connection_.slipForce);
    }

    Step ResumeLine(BraceBranch branch) { return Enter(branch, SlopeOf(InterruptedLine()) * k0_); }

    Step UseUpPlay(Side side) {
        // The slide is set to the limit itself, so `HasPlay` fails on this side and the resumed
        // line does not slip again at once.
        slide_ = Sign(side) * connection_.halfPlay;
        switch (InterruptedLine()) {
            case BraceLine::Elastic:
                return ResumeLine(BySide(side, ElasticAfterPositiveSlip, ElasticAfterNegativeSlip));
            case BraceLine::Unloading: return ResumeLine(BySide(side, Unloading, UnloadingAfterSlip));
            case BraceLine::Reloading: break;
        }
        if (side == Side::Positive) return ResumeLine(ReloadingAfterSlip);
        return state_.flags.Has(kSlipLeftReloading) ? ResumeLine(Reloading) : EnterStraightening();
    }

    Step ReverseSlip(Side side) {
        // A slide of 0.2 and a slip from 0.5 to 0.9 add up to 0.6. The clamp keeps the sum within
        // the play.
        const float slid = slide_ + (state_.deformation - slip_.slipStart);
        slide_ = std::clamp(slid, -connection_.halfPlay, connection_.halfPlay);
        const BraceLine line = InterruptedLine();
        // `BetweenSlips` is also taken after a negative slip if the line can still reach the slip
        // force in compression. Otherwise the branch of the line itself is resumed.
        if (side == Side::Positive || ReachesSlipForce(line, Side::Positive)) return ResumeLine(BetweenSlips);
        if (line == BraceLine::Elastic) return ResumeLine(ElasticAfterPositiveSlip);
        if (line == BraceLine::Unloading) return ResumeLine(Unloading);
        return ResumeLine(state_.flags.Has(kSlipLeftReloading) ? ReloadingAfterSlip : Reloading);
    }

    const SsbHd& connection_;
    SsbState& slip_;
};

}  // namespace

float StiffnessFactor_STB(const StbHd& hd) {
    return hd.stiffnessFactor == 0 ? 1.0f : hd.stiffnessFactor;
}

HdInitBits Init_STB(const StbHd& hd, StbState& state) {
    state.yieldDeformation = {DivideOr(hd.bucklingForce, state.initialStiffness),
                              DivideOr(hd.tensionYieldForce, state.initialStiffness)};
    return HdInitBit::SteelBrace;
}

void Rule_STB(const StbHd& hd, StbState& state, const RuleInput& input) {
    // `BraceWalk` reads the slide but does not write it, so it stays zero and each return to the
    // elastic range is a full reset.
    float noSlide = 0;
    BraceWalk(hd, state, input, noSlide).Run();
}

HdInitBits Init_SSB(const SsbHd& hd, SsbState& state) {
    // The onset is a deformation measured from the current slide: a slip force of 80 and a
    // stiffness of 1000 give 0.08.
    state.slipOnset = DivideOr(hd.slipForce, state.initialStiffness);
    return Init_STB(hd, state);
}

void Rule_SSB(const SsbHd& hd, SsbState& state, const RuleInput& input) {
    SlidingBraceWalk(hd, state, input).Run();
}

}  // namespace kovra
