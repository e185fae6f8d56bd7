#include "shared/hysteresis/curved/curved_rules.h"
#include "shared/hysteresis/curved/skeleton_loop.h"
#include "shared/hysteresis/skeleton.h"

// RO2 and RO3: a trilinear skeleton with Ramberg-Osgood loops.
//
//     elastic     f = k0·d, up to the crack point (Fc, dc = Fc/k0)
//     crack line  slope r1·k0 through its anchor, up to the yield force Fy
//     yield line  slope r2·k0 through its anchor: flat (r2 = 0, f = Fy), rising, or descending to zero force, which
//                 in cyclic analysis is kept for good
//
// The first reversal on a crack or yield line starts a loop from the reversal point: its outermost curve runs to a
// target on the other side, and the loop ends on a skeleton-parallel line through the point at which it leaves. A side
// without a crack segment (r1 >= 1) goes from the elastic line straight to yield.
//
//     RO2  symmetric (the positive parameters serve both sides). The lines of both sides are anchored at the last
//          reversal (dr, fr) and its mirror image; the target is the mirror image (-dm, -fr), dm = dr - P1·(dr -
//          fr/ku).
//     RO3  each side has its parameters and a record: its crack or yield point while it is virgin, else the point at
//          which it was last left. The target is the other side's record, moved inwards by s = P1 times the plastic
//          range between the records; a curve that would arrive flatter than that side's crack line aims at its
//          yield point instead.
//
// With n = 1 or P1 = 1 a straight line of slope ku = k0 takes the place of the curves. It has to take up the whole
// plastic range, or the force would jump beyond the strength at one of its ends: its target is moved as if P1 were 1
// for RO3, and onto the line from the reversal for RO2. RO3's straight line runs through the negative record,
// whichever side it began on.
//
// The state's words: dy and dc of each side (bytes 52 to 64), the current curve or the end `breakDeformation` of the
// current line (68 to 99), the anchors and targets (from 100) and the memory of the open curves.

namespace kovra {
namespace {

/// The corners of one side, with that side's sign.
struct TrilinearCorners {
    HdPoint crack{};
    HdPoint yield{};
    float crackRatio{};  ///< r1
    float yieldRatio{};  ///< r2

    bool HasCrackLine() const { return crackRatio < 1; }
};

HdPoint Scaled(HdPoint point, float factor) {
    return {factor * point.force, factor * point.deformation};
}

class TrilinearLoopRule : public SkeletonLoopRule {
protected:
    TrilinearLoopRule(const RambergOsgoodHd& hd, TrilinearState& state, const RuleInput& input, LoopCurve& curve,
                      LoopMemory& memory)
        : SkeletonLoopRule(hd, state, input, curve, memory, SkeletonLoopLaw::Of(hd, state.yieldDeformation)),
          softDescent_(hd.Has(HdRecordFlag::SoftDescent)) {}
    ~TrilinearLoopRule() = default;

    virtual TrilinearCorners Corners(Side side) const = 0;
    /// The point that the side's skeleton line runs through.
    virtual HdPoint Anchor(Side side) const = 0;
    virtual void SetAnchor(Side side, HdPoint point) = 0;

    Step EnterCrackLine(Side side) {
        const TrilinearCorners corners = Corners(side);
        const Line line{Anchor(side), corners.crackRatio * k0_};
        curve_.breakDeformation = line.DeformationAt(corners.yield.force);
        return EnterStage(Stage::Crack, side, line.slope);
    }

    /// A descending line ends where its force is 0; with "/s" it hands out a tiny stiffness until then.
    Step EnterYieldLine(Side side) {
        const float ratio = Corners(side).yieldRatio;
        float stiffness = ratio * k0_;
        if (ratio < 0) {
            curve_.breakDeformation = Line{Anchor(side), ratio * k0_}.DeformationAt(0);
            if (softDescent_) stiffness = kSoftStiffnessRatio * k0_;
        }
        return EnterStage(Stage::Yield, side, stiffness);
    }

    /// The loop goes on along a skeleton line: the yield line once either side has yielded, else the crack line.
    Step EnterLineAfterLoop(Side side, bool yielded) {
        CloseLoop();
        return yielded ? EnterYieldLine(side) : EnterCrackLine(side);
    }

private:
    Step FollowElastic() override {
        for (Side side : {Side::Negative, Side::Positive}) {
            const TrilinearCorners corners = Corners(side);
            if (corners.HasCrackLine() && Beyond(side, target_, corners.crack.deformation)) {
                SetAnchor(side, corners.crack);
                return EnterCrackLine(side);
            }
            if (Beyond(side, target_, corners.yield.deformation)) {
                SetAnchor(side, corners.yield);
                return EnterYieldLine(side);
            }
        }
        return EndAtForce(k0_ * target_);
    }

    Step FollowSkeleton(Stage stage, Side side) override {
        const bool strengthLost = state_.flags.Has(HdFlag::StrengthLost);
        if (stage == Stage::Yield) return strengthLost ? FollowZeroForce(side) : FollowYieldLine(side);
        if (stage == Stage::Crack && !strengthLost) return FollowCrackLine(side);
        return EndOnUnknownBranch();
    }

    /// Outwards up to the yield force, where the yield line takes over at (e, Fy); back inside the crack point only
    /// under `noRollback`.
    Step FollowCrackLine(Side side) {
        const TrilinearCorners corners = Corners(side);
        if (Reverses(side) && Beyond(Opposite(side), target_, corners.crack.deformation)) return Reset();
        if (!AtOrBeyond(side, target_, curve_.breakDeformation)) return EndOnLineThrough(Anchor(side));
        SetAnchor(side, {corners.yield.force, curve_.breakDeformation});
        return EnterYieldLine(side);
    }

    Step FollowYieldLine(Side side) {
        const TrilinearCorners corners = Corners(side);
        if (Reverses(side) && Beyond(Opposite(side), target_, corners.yield.deformation)) {
            if (!corners.HasCrackLine()) return Reset();
            // The crack line through the same anchor is the skeleton's crack segment.
            state_.flags.Clear(HistoryBit(Stage::Yield, side));
            return EnterCrackLine(side);
        }
        const float ratio = corners.yieldRatio;
        if (ratio == 0) return EndAtForce(corners.yield.force);
        const Line line{Anchor(side), ratio * k0_};
        if (ratio > 0) return EndAtForce(line.ForceAt(target_));
        if (!AtOrBeyond(side, target_, curve_.breakDeformation)) {
            state_.flags.Set(HdFlag::Unbalanced, softDescent_);
            return EndAtForce(line.ForceAt(target_));
        }
        state_.flags.Set(HdFlag::StrengthLost);
        SetStiffness(state_, 0);
        return EndAtForce(0);
    }

    Step FollowZeroForce(Side side) {
        if (noRollback_ && Beyond(Opposite(side), target_, curve_.breakDeformation)) return EnterYieldLine(side);
        return EndAtForce(0);
    }

    const bool softDescent_;
};

class Ro2Rule final : public TrilinearLoopRule {
public:
    Ro2Rule(const RambergOsgoodHd& hd, Ro2State& state, const RuleInput& input)
        : TrilinearLoopRule(hd, state, input, state.curve, state.memory), hd_(hd), words_(state) {}

private:
    TrilinearCorners Corners(Side side) const override {
        const float sign = Sign(side);
        return {{sign * hd_.crackForce.positive, sign * words_.crackDeformation.positive},
                {sign * hd_.yieldForce.positive, sign * words_.yieldDeformation.positive},
                hd_.postCrackRatio.positive,
                hd_.postYieldRatio.positive};
    }
    HdPoint Anchor(Side side) const override { return Scaled(words_.reversal, Sign(side)); }
    void SetAnchor(Side side, HdPoint point) override { words_.reversal = Scaled(point, Sign(side)); }

    /// The mirror image of the reversal, moved inwards by P1 times its plastic part.
    Step LeaveSkeleton(Side side) override {
        SetAnchor(side, state_.Point());
        const HdPoint reversal = words_.reversal;
        const float plastic = reversal.deformation - reversal.force / curve_.unloadStiffness;
        const float shift = law_.IsStraight() ? 2 * plastic : law_.shiftFactor * plastic;
        words_.mirrorDeformation = reversal.deformation - shift;
        return OpenLoop(side, BySide(side, RoBranch::Ro2StraightFromPositive, RoBranch::Ro2StraightFromNegative));
    }

    HdPoint OuterTarget(Side start) const override {
        return Scaled({words_.reversal.force, words_.mirrorDeformation}, Sign(Opposite(start)));
    }

    Step FollowStraight() override {
        const auto branch = state_.Branch<RoBranch>();
        if (branch == RoBranch::Straight) return EndOnUnknownBranch();
        const Side from = branch == RoBranch::Ro2StraightFromPositive ? Side::Positive : Side::Negative;
        if (Beyond(from, target_, Anchor(from).deformation)) return JoinSkeleton(from);
        if (Beyond(Opposite(from), target_, OuterTarget(from).deformation)) return JoinSkeleton(Opposite(from));
        return EndOnLineThrough(Anchor(from));
    }

    /// A loop that ends on the far side goes on through its target; one that comes back, through its reversal.
    Step JoinSkeleton(Side side) override {
        if (side != StartSide()) words_.reversal.deformation = words_.mirrorDeformation;
        return EnterLineAfterLoop(side, state_.flags.HasAny(HdFlag::ReachedYield));
    }

    const RambergOsgoodHd& hd_;
    Ro2State& words_;
};

class Ro3Rule final : public TrilinearLoopRule {
public:
    Ro3Rule(const RambergOsgoodHd& hd, Ro3State& state, const RuleInput& input)
        : TrilinearLoopRule(hd, state, input, state.curve, state.memory), hd_(hd), words_(state) {}

private:
    TrilinearCorners Corners(Side side) const override {
        return {{hd_.crackForce[side], words_.crackDeformation[side]},
                {hd_.yieldForce[side], words_.yieldDeformation[side]},
                hd_.postCrackRatio[side],
                hd_.postYieldRatio[side]};
    }
    HdPoint Anchor(Side side) const override { return words_.records.Record(side); }
    void SetAnchor(Side side, HdPoint point) override { words_.records.Record(side) = point; }

    void MoveInwards(Side side, float shift) { words_.records.Record(side).deformation -= Sign(side) * shift; }

    Step LeaveSkeleton(Side side) override {
        const Side other = Opposite(side);
        const TrilinearCorners far = Corners(other);
        HdPoint& target = words_.records.Record(other);
        words_.records.Record(side) = state_.Point();
        if (!state_.HasReached(Stage::Crack, other) && far.crack.force != 0) {
            target = far.crack;
        } else if (!state_.HasReached(Stage::Yield, other) && far.crack.force == 0) {
            target = far.yield;
        }
        const float shift = words_.records.targetShift = TargetShift(words_.records);
        MoveInwards(other, shift);

        // A curve that would arrive flatter than the crack line it joins goes on to the yield point.
        const bool mayAimAtYield =
            !law_.IsStraight() && !state_.HasReached(Stage::Yield, other) && far.crack.force != 0;
        if (mayAimAtYield &&
            EndTangent(state_.Point(), target, curve_.unloadStiffness, law_.exponent) < far.crackRatio * k0_) {
            target = far.yield;
            MoveInwards(other, shift);
        }
        return OpenLoop(side, RoBranch::Straight);
    }

    HdPoint OuterTarget(Side start) const override { return words_.records.Record(Opposite(start)); }

    Step FollowStraight() override { return FollowStraightBetween(words_.records); }

    /// A loop that comes back to the side it began on leaves the other side's record as it found it.
    Step JoinSkeleton(Side side) override {
        if (side == StartSide()) MoveInwards(Opposite(side), -words_.records.targetShift);
        return EnterLineAfterLoop(side, state_.HasReached(Stage::Yield, side));
    }

    const RambergOsgoodHd& hd_;
    Ro3State& words_;
};

}  // namespace

HdInitBits Init_RO2(const RambergOsgoodHd& hd, Ro2State& state) {
    const float k0 = state.initialStiffness;
    const float crack = DivideOr(hd.crackForce.positive, k0);
    const float yield =
        crack + DivideOr(hd.yieldForce.positive - hd.crackForce.positive, hd.postCrackRatio.positive * k0);
    state.crackDeformation = Sided::Mirrored(crack);
    state.yieldDeformation = Sided::Mirrored(yield);
    return HandsOutNoStiffness(hd, hd.postYieldRatio.positive) ? HdInitBit::LosesStiffness : HdInitBits{};
}

HdInitBits Init_RO3(const RambergOsgoodHd& hd, Ro3State& state) {
    return InitTrilinear(hd, state);
}

void Rule_RO2(const RambergOsgoodHd& hd, Ro2State& state, const RuleInput& input) {
    Ro2Rule(hd, state, input).Advance();
}

void Rule_RO3(const RambergOsgoodHd& hd, Ro3State& state, const RuleInput& input) {
    Ro3Rule(hd, state, input).Advance();
}

}  // namespace kovra
