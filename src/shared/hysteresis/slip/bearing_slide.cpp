#include <cmath>

#include "shared/hysteresis/branch_walk.h"
#include "shared/hysteresis/slip/slip_rules.h"

// BS4: a joint that is elastic at kE up to the slide force S, slides at alphaS·k0 across its play until it bears on
// the bearing line of that side, stiff at kE, and yields on the line through (dy, Fy) of slope B·k0. A reversal opens a
// straight line at kE. It ends where it has the other side's slide force, where that side's slide begins, or where it
// meets the other side's yield line first; back past its start it returns to the yield line it left. The play stays w
// wide but moves with the permanent deformation, and a yield excursion beyond the last lowers kE to
//
//     kE = k0·((dy+ - dy-)/(d - the other side's extreme))^P.
//
// A line that meets the other side's yield line there finds a yield line that ends where its force is back at the
// slide force, from where the joint slides again. With alphaS = 0 a slide is flat.

namespace kovra {
namespace {

class Bs4Rule final : public BranchWalk<Bs4Hd, Bs4State> {
public:
    using BranchWalk::BranchWalk;

    void Advance() {
        RunBranches(state_, target_, [this] { return FollowBranch(); });
    }

private:
    float Ke() const { return state_.elasticStiffness; }
    float SlideStiffness() const { return hd_.slideRatio * k0_; }
    /// The distance between the ends of a line at kE from one slide force to the other.
    float ElasticRange() const { return state_.slideStart.positive - state_.slideStart.negative; }
    HdPoint YieldPoint(Side side) const { return {hd_.yieldForce[side], state_.yieldDeformation[side]}; }
    Line YieldLine(Side side) const { return {YieldPoint(side), hd_.postYieldRatio[side] * k0_}; }
    /// Where the line meets the yield line of the side; parallel lines never meet.
    float MeetingWithYield(const Line& line, Side side) const {
        return line.Meets(YieldLine(side)).value_or(Sign(side) * kNeverReached);
    }

    Step FollowBranch() {
        const Flags<HdFlag> branch = state_.flags & HdFlag::Branch;
        if (branch.None()) return FollowVirgin();
        for (Side side : kSides) {
            if (branch == BranchBit(Stage::Crack, side)) return FollowSlide(side);
            if (branch == BranchBit(Stage::Yield, side)) return FollowYield(side);
        }
        switch (const auto line = state_.Branch<Bs4Branch>()) {
            case Bs4Branch::LineToSlide:
            case Bs4Branch::LineFromYield:
            case Bs4Branch::LineFromFallingYield: return FollowLine(line);
            case Bs4Branch::ElasticBetweenSlides: return FollowElastic();
            case Bs4Branch::FallingYieldPositive: return FollowFallingYield(Side::Positive);
            case Bs4Branch::FallingYieldNegative: return FollowFallingYield(Side::Negative);
        }
        return EndOnUnknownBranch();
    }

    Step FollowVirgin() {
        for (Side side : kSides) {
            if (!Beyond(side, target_, state_.slideStart[side])) continue;
            const float half = hd_.slipDisplacement / 2;
            state_.elasticStiffness = k0_;
            state_.bearingStart = {state_.slideStart.positive + half, state_.slideStart.negative - half};
            return EnterSlide(side, state_.slideStart[side]);
        }
        return EndAtForce(state_.stiffness * target_);
    }

    /// From `start`, at the slide force, to where the slide meets the bearing line of its side.
    Step EnterSlide(Side side, float start) {
        const float never = Sign(side) * kNeverReached;
        state_.farEnd = start;
        state_.anchor.deformation =
            DivideOr((state_.bearingStart[side] - start) * Ke(), Ke() - SlideStiffness(), never - start) + start;
        state_.flags.Clear(HdFlag::ModelMark);
        state_.SetBranch(Stage::Crack, side);
        SetStiffness(state_, SlideStiffness());
        return Step::Continue;
    }

    Step FollowSlide(Side side) {
        if (Beyond(side, target_, state_.anchor.deformation)) return ReachBearing(side);
        const float force = hd_.slideForce[side] + state_.stiffness * (target_ - state_.farEnd);
        if (!Towards(Opposite(side), increment_)) return EndAtForce(force);
        if (noRollback_) return AtOrBeyond(side, target_, state_.slideStart[side]) ? EndAtForce(force) : Reset();
        const auto line = ElasticBetweenSlides::After(side, state_.deformation, state_.farEnd,
                                                      DivideOr(state_.stiffness, Ke()), ElasticRange());
        state_.farEnd = line.upper;
        state_.anchor.deformation = line.lower;
        return Enter(Bs4Branch::ElasticBetweenSlides, Ke());
    }

    /// The bearing line leads to the yield point, or, once the joint has yielded, to the yield line.
    Step ReachBearing(Side side) {
        const Side other = Opposite(side);
        if (noRollback_)
            return StartLine(side, YieldPoint(side), state_.anchor.deformation, Bs4Branch::LineToSlide, k0_);
        const Line bearing{{hd_.slideForce[side], state_.bearingStart[side]}, Ke()};
        const float inner = state_.bearingStart[side] - Sign(side) * ElasticRange();
        if (!state_.flags.HasAny(HdFlag::ReachedYield)) {
            return StartLine(side, YieldPoint(side), inner, Bs4Branch::LineToSlide, Ke());
        }
        const float joint = MeetingWithYield(bearing, side);
        const HdPoint start{YieldLine(side).ForceAt(joint), joint};
        const float meeting = MeetingWithYield(bearing, other);
        if (Beyond(side, meeting, inner)) return StartLine(side, start, meeting, Bs4Branch::LineFromYield, Ke());
        return StartLine(side, start, inner, Bs4Branch::LineToSlide, Ke());
    }

    /// A straight line that starts at `anchor` on the side and runs towards the other.
    Step StartLine(Side from, HdPoint anchor, float farEnd, Bs4Branch line, float stiffness) {
        state_.anchor = anchor;
        state_.farEnd = farEnd;
        state_.flags.Set(HdFlag::ModelMark, from == Side::Positive);
        return Enter(line, stiffness);
    }

    Step FollowLine(Bs4Branch line) {
        const Side from = state_.flags.Has(HdFlag::ModelMark) ? Side::Positive : Side::Negative;
        const Side towards = Opposite(from);
        if (Beyond(towards, target_, state_.farEnd)) {
            if (noRollback_) {
                // Back along the slide that led to the bearing line.
                state_.anchor.deformation = state_.farEnd;
                state_.farEnd = state_.slideStart[from];
                state_.flags.Clear(HdFlag::ModelMark);
                state_.SetBranch(Stage::Crack, from);
                SetStiffness(state_, SlideStiffness());
                return Step::Continue;
            }
            if (line == Bs4Branch::LineToSlide) return EnterSlide(towards, state_.farEnd);
            return line == Bs4Branch::LineFromYield ? EnterFallingYield(towards) : EnterYield(towards);
        }
        if (!Beyond(from, target_, state_.anchor.deformation)) {
            return EndAtForce(state_.anchor.force + state_.stiffness * (target_ - state_.anchor.deformation));
        }
        return line == Bs4Branch::LineFromFallingYield ? EnterFallingYield(from) : EnterYield(from);
    }

    Step EnterYield(Side side) {
        state_.flags.Clear(HdFlag::ModelMark);
        state_.SetBranch(Stage::Yield, side);
        SetStiffness(state_, YieldLine(side).slope);
        return Step::Continue;
    }

    /// The yield line up to where its force is the slide force; a flat one never gets there.
    Step EnterFallingYield(Side side) {
        const Line yield = YieldLine(side);
        const float never = Sign(side) * kNeverReached;
        state_.farEnd =
            DivideOr(hd_.slideForce[side] - hd_.yieldForce[side], yield.slope, never) + yield.through.deformation;
        state_.flags.Clear(HdFlag::ModelMark);
        Enter(BySide(side, Bs4Branch::FallingYieldPositive, Bs4Branch::FallingYieldNegative), yield.slope);
        state_.flags.Set(HistoryBit(Stage::Yield, side));
        return Step::Continue;
    }

    Step FollowYield(Side side) {
        const Side other = Opposite(side);
        if (!Towards(other, increment_)) return EndAtForce(YieldLine(side).ForceAt(target_));
        if (noRollback_) {
            if (!Beyond(other, target_, state_.yieldDeformation[side]))
                return EndAtForce(YieldLine(side).ForceAt(target_));
            const float slide = DivideOr(hd_.slipDisplacement / 2, 1 - hd_.slideRatio, kNeverReached);
            state_.flags.Clear(HistoryBit(Stage::Yield, side));
            return StartLine(side, YieldPoint(side), state_.slideStart[side] + Sign(side) * slide,
                             Bs4Branch::LineToSlide, k0_);
        }
        Degrade(side);
        // The line at kE from here is the new bearing line of the side, and the play moves with it.
        const HdPoint here = state_.Point();
        state_.bearingStart[side] = here.deformation - here.force / Ke() + state_.slideStart[side];
        state_.bearingStart[other] = state_.bearingStart[side] - Sign(side) * ElasticRange();
        const float inner = state_.bearingStart[other];
        const float meeting = MeetingWithYield({here, Ke()}, other);
        state_.bearingStart[other] -= Sign(side) * hd_.slipDisplacement;
        if (Beyond(side, meeting, inner)) return StartLine(side, here, meeting, Bs4Branch::LineFromYield, Ke());
        return StartLine(side, here, inner, Bs4Branch::LineToSlide, Ke());
    }

    /// Only a reversal at the outermost deformation yet, beyond the yield point, softens the joint.
    void Degrade(Side side) {
        const Side other = Opposite(side);
        const Sided yield = state_.yieldDeformation;
        const float here = state_.deformation;
        if (!Beyond(side, here, yield[side]) || !AtOrBeyond(side, here, state_.PeakDeformation(side))) return;
        const float range = here - Outermost(other, yield[other], state_.PeakDeformation(other));
        state_.elasticStiffness =
            k0_ * std::pow(DivideOr(yield[side] - yield[other], range, 1), hd_.degradationExponent);
        for (Side s : kSides) state_.slideStart[s] = DivideOr(hd_.slideForce[s], Ke());
    }

    Step FollowFallingYield(Side side) {
        const Side other = Opposite(side);
        if (!Towards(other, increment_)) {
            if (!Beyond(side, target_, state_.farEnd)) return EndAtForce(YieldLine(side).ForceAt(target_));
            state_.bearingStart[other] = state_.farEnd - Sign(side) * ElasticRange();
            state_.bearingStart[side] = state_.farEnd + Sign(side) * hd_.slipDisplacement;
            return EnterSlide(side, state_.farEnd);
        }
        const HdPoint here = state_.Point();
        return StartLine(side, here, MeetingWithYield({here, Ke()}, other), Bs4Branch::LineFromFallingYield, Ke());
    }

    /// Between `anchor`, at the negative slide force, and `farEnd`, at the positive one.
    Step FollowElastic() {
        const ElasticBetweenSlides line{state_.anchor.deformation, state_.farEnd};
        const float slideRatio = DivideOr(SlideStiffness(), state_.stiffness);
        for (Side side : kSides) {
            if (Towards(side, increment_) && Beyond(side, target_, line.End(side))) {
                return EnterSlide(side, line.SlideStart(side, state_.deformation, slideRatio));
            }
        }
        return EndAtForce(hd_.slideForce.positive + state_.stiffness * (target_ - state_.farEnd));
    }
};

}  // namespace

HdInitBits Init_BS4(const Bs4Hd& hd, Bs4State& state) {
    const float k0 = state.initialStiffness;
    const float half = hd.slipDisplacement / 2;
    state.yieldDeformation = {DivideOr(hd.yieldForce.positive, k0) + half, DivideOr(hd.yieldForce.negative, k0) - half};
    for (Side side : kSides) state.slideStart[side] = DivideOr(hd.slideForce[side], k0);
    const bool stiff = hd.slideRatio != 0 && hd.postYieldRatio.positive != 0 && hd.postYieldRatio.negative != 0;
    return stiff ? HdInitBits{} : HdInitBit::LosesStiffness;
}

void Rule_BS4(const Bs4Hd& hd, Bs4State& state, const RuleInput& input) {
    Bs4Rule(hd, state, input).Advance();
}

}  // namespace kovra
