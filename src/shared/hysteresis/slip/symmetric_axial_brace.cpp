#include "shared/hysteresis/branch_walk.h"
#include "shared/hysteresis/slip/slip_rules.h"

// BD4: an axial brace that behaves alike in tension and compression. On each side its skeleton is elastic at k0 to
// the crack force Fc at dc, then α1·k0 to the yield force Fy, α2·k0 to the ultimate force Fu and α3·k0 beyond, where a
// falling line breaks the brace at zero force (dz). The negative side is the mirror image through the origin.
//
//   - A reversal on the skeleton at (d, f) fixes the side's target, the skeleton point at P6·d, and unloads at k0 down
//     to the pinch force P4·f; a pinched line then reaches zero force at P5 times the zero force of the k0 line.
//   - From zero force the brace reloads to the other side's target at once when the pinched line ended on that side of
//     the origin. Otherwise it slides through zero force along a soft line to (±s, ±Fs), s = P1·dc and Fs = P1·Fc, a
//     point of the elastic line; from there it reloads to the target, first at P3 times the slope of the straight
//     reload towards the point at P2 times the target deformation when P2 is not 0, or is elastic again on a side
//     that has not cracked. A target beyond dz breaks the brace instead.
//   - A reversal on a pinched line reloads towards a point between the unloading point and the target. A reversal on
//     a reload unloads at k0 and, back past its start, returns to the reload it left; the reversal point on the first
//     reload of the second kind is remembered and aimed at later. A reversal on a slide runs at k0 and either returns
//     to the slide or, past zero force, reloads to the target of the side it heads for.
//
// With "/s" a falling yield or ultimate line hands out 0.0001·k0. Under monotonic loading the skeleton is retraced and
// the brace is elastic again inside its crack deformation.

namespace kovra {
namespace {

class Bd4Rule final : public BranchWalk<AxialBraceHd, Bd4State> {
public:
    using BranchWalk::BranchWalk;

    void Advance() {
        RunBranches(state_, target_, [this] { return FollowBranch(); });
    }

private:
    bool Soft() const { return hd_.Has(HdRecordFlag::SoftDescent); }
    bool Falls() const { return hd_.ultimateRatio < 0; }

    // The corners of a side, with its sign.
    float Dc(Side side) const { return Sign(side) * state_.crackDeformation; }
    float Dy(Side side) const { return Sign(side) * state_.yieldDeformation; }
    float Du(Side side) const { return Sign(side) * state_.ultimateDeformation; }
    float Dz(Side side) const { return Sign(side) * state_.zeroForceDeformation; }
    HdPoint SlideEnd(Side side) const { return {Sign(side) * hd_.gapForce, Sign(side) * state_.stepLength}; }

    Line CrackLine(Side side) const { return {{Sign(side) * hd_.crackForce, Dc(side)}, hd_.crackRatio * k0_}; }
    Line YieldLine(Side side) const { return {{Sign(side) * hd_.yieldForce, Dy(side)}, hd_.yieldRatio * k0_}; }
    Line UltimateLine(Side side) const { return {{Sign(side) * hd_.ultimateForce, Du(side)}, hd_.ultimateRatio * k0_}; }

    HdPoint& Target(Side side) { return side == Side::Positive ? state_.target : state_.targetNegative; }

    // The lines of the loop keep their direction in `ModelMark`: a reload is marked when it heads for the positive
    // side, any other line when it heads for the negative side.
    static bool IsReload(Bd4Branch code) {
        return code == Bd4Branch::ReloadFirst || code == Bd4Branch::ReloadSecond || code == Bd4Branch::ReloadToMid;
    }
    Side Heading() const {
        const bool marked = state_.flags.Has(HdFlag::ModelMark);
        return IsReload(state_.Branch<Bd4Branch>()) == marked ? Side::Positive : Side::Negative;
    }
    Step EnterLine(Bd4Branch code, Side heading, float stiffness) {
        Enter(code, stiffness);
        state_.flags.Set(HdFlag::ModelMark, IsReload(code) == (heading == Side::Positive));
        return Step::Continue;
    }

    Step FollowBranch() {
        const Flags<HdFlag> branch = state_.flags & HdFlag::Branch;
        for (const Side side : kSides) {
            if (branch == BranchBit(Stage::Crack, side)) return FollowCrack(side);
            if (branch == BranchBit(Stage::Yield, side)) return FollowYield(side);
            if (branch == BranchBit(Stage::Ultimate, side)) return FollowUltimate(side);
        }
        switch (const auto code = state_.Branch<Bd4Branch>()) {
            case Bd4Branch::Virgin: return FollowVirgin();
            case Bd4Branch::BrokenPositive: return FollowBroken(Side::Positive);
            case Bd4Branch::BrokenNegative: return FollowBroken(Side::Negative);
            case Bd4Branch::UnloadFromSkeleton:
            case Bd4Branch::UnloadFromReload: return FollowUnloading(code, Heading());
            case Bd4Branch::Pinched: return FollowPinched(Heading());
            case Bd4Branch::Slide: return FollowSlide(Heading());
            case Bd4Branch::UnloadAfterSlide: return FollowUnloadingAfterSlide(Heading());
            case Bd4Branch::ReloadFirst:
            case Bd4Branch::ReloadSecond:
            case Bd4Branch::ReloadToMid: return FollowReload(code, Heading());
        }
        return EndOnUnknownBranch();
    }

    Step FollowVirgin() {
        for (const Side side : kSides) {
            if (state_.HasReached(Stage::Crack, side) && Beyond(side, target_, SlideEnd(side).deformation)) {
                return ReloadFromSlideEnd(side);
            }
            if (Beyond(side, target_, Dc(side))) return EnterCrack(side);
        }
        return EndAtForce(state_.stiffness * target_);
    }

    Step EnterCrack(Side side) {
        state_.SetBranch(Stage::Crack, side);
        SetStiffness(state_, hd_.crackRatio * k0_);
        return Step::Continue;
    }

    Step FollowCrack(Side side) {
        if (!Towards(Opposite(side), increment_)) {
            return Beyond(side, target_, Dy(side)) ? EnterYield(side) : EndAtForce(CrackLine(side).ForceAt(target_));
        }
        if (!noRollback_) return StartUnloading(side);
        if (AtOrBeyond(side, target_, Dc(side))) return EndAtForce(CrackLine(side).ForceAt(target_));
        return Reset();
    }

    /// A flat line hands out no stiffness; a falling one, with "/s", a tiny positive one.
    float SkeletonStiffness(float ratio) const { return ratio < 0 && Soft() ? kSoftStiffnessRatio * k0_ : ratio * k0_; }

    Step EnterYield(Side side) {
        state_.SetBranch(Stage::Yield, side);
        SetStiffness(state_, SkeletonStiffness(hd_.yieldRatio));
        return Step::Continue;
    }

    Step FollowYield(Side side) {
        const bool away = Towards(Opposite(side), increment_);
        if (away && !noRollback_) return StartUnloading(side);
        if (away && Beyond(Opposite(side), target_, Dy(side))) {
            state_.flags.Clear(HistoryBit(Stage::Yield, side));
            return EnterCrack(side);
        }
        if (Beyond(side, target_, Du(side))) return EnterUltimate(side);
        if (hd_.yieldRatio < 0 && Soft()) state_.flags.Set(HdFlag::Unbalanced);
        return EndAtForce(YieldLine(side).ForceAt(target_));
    }

    Step EnterUltimate(Side side) {
        state_.SetBranch(Stage::Ultimate, side);
        SetStiffness(state_, SkeletonStiffness(hd_.ultimateRatio));
        return Step::Continue;
    }

    Step FollowUltimate(Side side) {
        const bool away = Towards(Opposite(side), increment_);
        if (away && !noRollback_) return StartUnloading(side);
        if (away && Beyond(Opposite(side), target_, Du(side))) {
            state_.flags.Clear(HistoryBit(Stage::Ultimate, side));
            return EnterYield(side);
        }
        if (!Falls()) return EndAtForce(UltimateLine(side).ForceAt(target_));
        if (Beyond(Opposite(side), target_, Dz(side))) {
            if (Soft()) state_.flags.Set(HdFlag::Unbalanced);
            return EndAtForce(UltimateLine(side).ForceAt(target_));
        }
        Target(side).force = 0;
        return Break(side, {});
    }

    /// Zero force for good.
    Step Break(Side side, Flags<HdFlag> history) {
        Enter(BySide(side, Bd4Branch::BrokenPositive, Bd4Branch::BrokenNegative), 0.0f, history);
        return EndAtForce(0);
    }

    Step FollowBroken(Side side) {
        if (noRollback_ && Beyond(Opposite(side), target_, Dz(side))) return EnterUltimate(side);
        return EndAtForce(0);
    }

    /// The skeleton force of a side; 0 beyond the end of a falling last line.
    float SkeletonForce(Side side, float deformation) const {
        if (Falls() && Beyond(side, deformation, Dz(side))) return 0;
        if (Beyond(side, deformation, Du(side))) return UltimateLine(side).ForceAt(deformation);
        if (Beyond(side, deformation, Dy(side))) return YieldLine(side).ForceAt(deformation);
        return CrackLine(side).ForceAt(deformation);
    }

    Step StartUnloading(Side side) {
        HdPoint& target = Target(side);
        target.deformation = state_.deformation * hd_.targetFactor;
        target.force = SkeletonForce(side, target.deformation);
        state_.flags.Clear(kSecondLineSaved);
        EnterLine(Bd4Branch::UnloadFromSkeleton, Opposite(side), k0_);
        return StartK0Line();
    }

    /// Down from the point before the increment at k0, to the pinch force.
    Step StartK0Line() {
        StartAxialBraceK0Line(hd_, state_, k0_);
        return Step::Continue;
    }

    Step FollowUnloading(Bd4Branch code, Side heading) {
        const Side from = Opposite(heading);
        if (Beyond(heading, target_, state_.pinchDeformation)) {
            if (hd_.pinchForceFactor == 0) return ReachZeroForce(heading);
            const float slope = DivideOr(state_.aim.force * hd_.pinchForceFactor,
                                         state_.pinchDeformation - state_.pinchZeroDeformation, state_.stiffness);
            return EnterLine(Bd4Branch::Pinched, heading, slope);
        }
        if (!Beyond(from, target_, state_.aim.deformation)) return EndOnLineThrough(state_.aim);
        if (code == Bd4Branch::UnloadFromReload) {
            state_.aim = state_.saved.aim;
            const auto kind = state_.flags.Has(kSecondLineSaved) ? Bd4Branch::ReloadSecond : Bd4Branch::ReloadFirst;
            return EnterLine(kind, from, state_.saved.stiffness);
        }
        return JoinSkeleton(from, state_.aim.deformation);
    }

    Step JoinSkeleton(Side side, float at) {
        if (Beyond(side, at, Du(side))) return EnterUltimate(side);
        if (Beyond(side, at, Dy(side))) return EnterYield(side);
        return EnterCrack(side);
    }

    Step FollowPinched(Side heading) {
        const Side from = Opposite(heading);
        const HdPoint here = state_.Point();
        if (!Towards(from, increment_)) {
            if (Beyond(from, target_, state_.pinchZeroDeformation)) {
                return EndOnLineThrough({0, state_.pinchZeroDeformation});
            }
            return ReachZeroForce(heading);
        }
        // A remembered reversal behind the point reached is not aimed at.
        if (state_.flags.Has(kSecondLineSaved) && Beyond(from, state_.savedSecond.aim.deformation, here.deformation)) {
            state_.aim = state_.savedSecond.aim;
        } else {
            // From the unloading point, when the reversal is at the pinch point, to the target, when it is at zero.
            const float inverse = 1 / hd_.targetFactor;
            const float share = DivideOr(state_.pinchDeformation - here.deformation,
                                         state_.pinchDeformation - state_.pinchZeroDeformation);
            state_.aim.deformation = ((1 - inverse) * share + inverse) * Target(from).deformation;
            state_.aim.force = SkeletonForce(from, state_.aim.deformation);
        }
        return EnterLine(Bd4Branch::ReloadFirst, from, SlopeOr(here, state_.aim, state_.stiffness));
    }

    /// The end of a pinched or k0 line, heading for a side: broken, reloading at once, or sliding.
    Step ReachZeroForce(Side heading) {
        const HdPoint zero{0, state_.pinchZeroDeformation};
        const HdPoint target = Target(heading);
        state_.flags.Clear(HdFlag::ModelMark);
        if (state_.zeroForceDeformation != 0 && Beyond(heading, target.deformation, Dz(heading))) {
            return Break(heading, HistoryBit(Stage::Ultimate, heading));
        }
        if (Beyond(heading, zero.deformation, 0)) {
            state_.aim = target;
            return EnterLine(Bd4Branch::ReloadSecond, heading, SlopeOr(zero, target, state_.stiffness));
        }
        return EnterSlide(heading);
    }

    /// From the zero force of the pinched line to the end of the slide zone.
    Step EnterSlide(Side heading) {
        const HdPoint zero{0, state_.pinchZeroDeformation};
        return EnterLine(Bd4Branch::Slide, heading, SlopeOr(zero, SlideEnd(heading), state_.stiffness));
    }

    Step FollowSlide(Side heading) {
        if (!Towards(Opposite(heading), increment_)) {
            if (Beyond(heading, target_, SlideEnd(heading).deformation)) return ReloadFromSlideEnd(heading);
            return EndOnLineThrough({0, state_.pinchZeroDeformation});
        }
        state_.aim = state_.Point();
        state_.pinchDeformation = state_.deformation - state_.force / k0_;
        return EnterLine(Bd4Branch::UnloadAfterSlide, Opposite(heading), k0_);
    }

    Step FollowUnloadingAfterSlide(Side heading) {
        if (Beyond(Opposite(heading), target_, state_.aim.deformation)) return EnterSlide(Opposite(heading));
        if (!Beyond(heading, target_, state_.pinchDeformation)) return EndOnLineThrough(state_.aim);
        const HdPoint start{0, state_.pinchDeformation};
        const SavedReload& second = state_.savedSecond;
        const float secondStart = second.aim.deformation - DivideOr(second.aim.force, second.stiffness);
        if (state_.flags.Has(kSecondLineSaved) && Beyond(heading, start.deformation, secondStart)) {
            state_.aim = second.aim;
        } else {
            state_.flags.Clear(kSecondLineSaved);
            state_.aim = Target(heading);
        }
        return EnterLine(Bd4Branch::ReloadSecond, heading, SlopeOr(start, state_.aim, state_.stiffness));
    }

    /// At the end of a slide zone the brace reloads on a side that has cracked, and is elastic again on one that has
    /// not.
    Step ReloadFromSlideEnd(Side side) {
        state_.flags.Clear(kSecondLineSaved);
        if (!state_.HasReached(Stage::Crack, side)) {
            state_.flags.Clear(HdFlag::ModelMark);
            return Enter(Bd4Branch::Virgin, k0_);
        }
        const HdPoint start = SlideEnd(side);
        const HdPoint target = Target(side);
        const float straight = SlopeOr(start, target, state_.stiffness);
        if (hd_.MidFactor() == 0) {
            state_.aim = target;
            return EnterLine(Bd4Branch::ReloadSecond, side, straight);
        }
        return EnterMidLine(side, hd_.MidStiffness() * straight);
    }

    /// From the end of the slide zone towards the intermediate target, at `slope`.
    Step EnterMidLine(Side side, float slope) {
        const HdPoint start = SlideEnd(side);
        const float at = Target(side).deformation * hd_.MidFactor();
        state_.aim = {Line{start, slope}.ForceAt(at), at};
        return EnterLine(Bd4Branch::ReloadToMid, side, slope);
    }

    Step FollowReload(Bd4Branch kind, Side heading) {
        if (Towards(Opposite(heading), increment_)) {
            state_.saved = {state_.aim, state_.stiffness};
            if (!state_.flags.Has(kSecondLineSaved) && kind != Bd4Branch::ReloadFirst) {
                state_.savedSecond = {state_.Point(), state_.stiffness};
                state_.flags.Set(kSecondLineSaved);
                state_.flags.Set(kSecondLineWasMid, kind == Bd4Branch::ReloadToMid);
            }
            EnterLine(Bd4Branch::UnloadFromReload, Opposite(heading), k0_);
            return StartK0Line();
        }
        if (!Beyond(heading, target_, state_.aim.deformation)) return EndOnLineThrough(state_.aim);
        const HdPoint target = Target(heading);
        if (kind == Bd4Branch::ReloadToMid) {
            const float slope = SlopeOr(state_.aim, target, state_.stiffness);
            state_.aim = target;
            return EnterLine(Bd4Branch::ReloadSecond, heading, slope);
        }
        if (!state_.flags.Has(kSecondLineSaved)) return JoinSkeleton(heading, state_.aim.deformation);
        // Back on the remembered reload: its reversal point, its intermediate line or its target. The line starts
        // from the aim just passed, so that the force does not jump where that aim lies off the remembered line.
        const HdPoint passed = state_.aim;
        if (Beyond(heading, state_.savedSecond.aim.deformation, passed.deformation)) {
            state_.aim = state_.savedSecond.aim;
            return EnterLine(Bd4Branch::ReloadSecond, heading, SlopeOr(passed, state_.aim, state_.saved.stiffness));
        }
        state_.flags.Clear(kSecondLineSaved);
        const float midAt = target.deformation * hd_.MidFactor();
        // Short of the intermediate target the remembered line was the one towards it, however far this step goes.
        if (state_.flags.Has(kSecondLineWasMid) && Beyond(heading, midAt, passed.deformation)) {
            const float straight = SlopeOr(SlideEnd(heading), target, state_.stiffness);
            return EnterMidLine(heading, hd_.MidStiffness() * straight);
        }
        state_.aim = target;
        return EnterLine(Bd4Branch::ReloadSecond, heading, SlopeOr(passed, target, state_.savedSecond.stiffness));
    }
};

}  // namespace

HdInitBits Init_BD4(const AxialBraceHd& hd, Bd4State& state) {
    return InitAxialBrace(hd, state);
}

void Rule_BD4(const AxialBraceHd& hd, Bd4State& state, const RuleInput& input) {
    Bd4Rule(hd, state, input).Advance();
}

}  // namespace kovra
