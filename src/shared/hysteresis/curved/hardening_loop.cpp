#include <algorithm>
#include <cmath>

#include "shared/hysteresis/curved/curved_rules.h"
#include "shared/hysteresis/curved/skeleton_loop.h"
#include "shared/hysteresis/skeleton.h"

// RO4: a skeleton that hardens before its plateau, with Ramberg-Osgood loops. On each side, dy = Fy/k0:
//
//     elastic          f = k0·d, up to the yield point
//     yield segment    slope beta·k0 through the side's record, up to eta·dy; falling with "/s" it hands out
//                      0.0001·k0, and it has no zero-force end
//     hardening curve  f = Fu - c·w^m, w = mu·dy - d the way left to its end, up to mu·dy (none when mu = 0);
//                      m <= 1 makes it the straight line of slope c
//     plateau          f = Fu beyond; it hands out 0.0001·k0, or the smaller c of a straight hardening line
//
// c makes the hardening curve meet the yield segment's end: c = (Fu - Fy·(1 + beta·(eta - 1)))/((mu - eta)·dy)^m.
//
// The first reversal on a yield segment, hardening curve or plateau starts a loop to the other side's record: its
// yield point until it has yielded, else the point at which it was last left. The target is moved inwards by s, P1
// times the plastic range between the records, and so are that side's hardening curve and plateau (by the shift sigma
// of the side). A loop that comes back to its own side undoes the move. The loop ends on the stretch of the side that
// it has reached last. With n = 1 or P1 = 1 a straight line of slope k0 through the negative record takes the curves'
// place, and its target is moved as if P1 were 1, so that the line runs through both records.

namespace kovra {
namespace {

class Ro4Rule final : public SkeletonLoopRule {
public:
    Ro4Rule(const Ro4Hd& hd, Ro4State& state, const RuleInput& input)
        : SkeletonLoopRule(hd, state, input, state.curve, state.memory,
                           SkeletonLoopLaw::Of(hd, state.yieldDeformation)),
          hd_(hd),
          words_(state),
          records_(state.records) {}

private:
    HdPoint YieldPoint(Side side) const { return {hd_.yieldForce[side], words_.yieldDeformation[side]}; }
    bool Hardens(Side side) const { return hd_.hardeningEnd[side] != 0; }
    bool IsCurved() const { return hd_.hardeningExponent > 1; }
    /// A corner of the side at `ratio` times its yield deformation, moved by the side's shift.
    float Corner(Side side, float ratio) const {
        return ratio * words_.yieldDeformation[side] - Sign(side) * words_.skeletonShift[side];
    }
    float YieldSegmentEnd(Side side) const { return Corner(side, hd_.yieldSegmentEnd[side]); }
    float HardeningEnd(Side side) const { return Corner(side, hd_.hardeningEnd[side]); }
    bool Outwards(Side side) const { return Towards(side, increment_); }

    void MoveInwards(Side side, float shift) {
        records_.Record(side).deformation -= Sign(side) * shift;
        words_.skeletonShift[side] += shift;
    }

    Step FollowElastic() override {
        for (Side side : {Side::Negative, Side::Positive}) {
            if (!Beyond(side, target_, words_.yieldDeformation[side])) continue;
            records_.Record(side) = YieldPoint(side);
            return EnterYieldSegment(side);
        }
        return EndAtForce(k0_ * target_);
    }

    /// No stretch of this skeleton comes down to zero force.
    Step FollowSkeleton(Stage stage, Side side) override {
        if (state_.flags.Has(HdFlag::StrengthLost)) return EndOnUnknownBranch();
        switch (stage) {
            case Stage::Yield: return FollowYieldSegment(side);
            case Stage::Crack: return FollowHardening(side);
            case Stage::Ultimate: return FollowPlateau(side);
            case Stage::Elastic: break;
        }
        return EndOnUnknownBranch();
    }

    Step EnterYieldSegment(Side side) {
        const float ratio = hd_.yieldRatio[side];
        const bool soft = ratio < 0 && hd_.Has(HdRecordFlag::SoftDescent);
        curve_.breakDeformation = YieldSegmentEnd(side);
        return EnterStage(Stage::Yield, side, (soft ? kSoftStiffnessRatio : ratio) * k0_);
    }

    Step FollowYieldSegment(Side side) {
        if (Beyond(side, target_, YieldSegmentEnd(side))) return EnterHardening(side);
        if (!Outwards(side) && !AtOrBeyond(side, target_, words_.yieldDeformation[side])) return Reset();
        const float ratio = hd_.yieldRatio[side];
        state_.flags.Set(HdFlag::Unbalanced, ratio < 0 && hd_.Has(HdRecordFlag::SoftDescent));
        return EndAtForce(Line{records_.Record(side), ratio * k0_}.ForceAt(target_));
    }

    /// The hardening stretch is the `Crack` stage.
    Step EnterHardening(Side side) {
        if (!Hardens(side)) return EnterPlateau(side);
        curve_.breakDeformation = HardeningEnd(side);
        return EnterStage(Stage::Crack, side, words_.hardeningCoefficient[side]);
    }

    Step FollowHardening(Side side) {
        if (Outwards(side) && Beyond(side, target_, HardeningEnd(side))) return EnterPlateau(side);
        const float yieldSegmentEnd = hd_.yieldSegmentEnd[side] * words_.yieldDeformation[side];
        if (!Outwards(side) && Beyond(Opposite(side), target_, yieldSegmentEnd)) {
            state_.flags.Clear(HistoryBit(Stage::Crack, side));
            return EnterYieldSegment(side);
        }
        const float coefficient = words_.hardeningCoefficient[side];
        const float left = std::max(0.0f, Sign(side) * (HardeningEnd(side) - target_));
        float secant = coefficient;
        if (IsCurved()) {
            secant *= std::pow(left, hd_.hardeningExponent - 1);
            SetStiffness(state_, hd_.hardeningExponent * secant);
        }
        return EndAtForce(hd_.ultimateForce[side] - Sign(side) * left * secant);
    }

    /// The plateau is the `Ultimate` stage.
    Step EnterPlateau(Side side) {
        float stiffness = kSoftStiffnessRatio * k0_;
        if (Hardens(side) && !IsCurved()) stiffness = std::min(stiffness, words_.hardeningCoefficient[side]);
        return EnterStage(Stage::Ultimate, side, stiffness);
    }

    Step FollowPlateau(Side side) {
        if (Outwards(side)) return EndAtForce(hd_.ultimateForce[side]);
        if (AtOrBeyond(side, target_, Hardens(side) ? HardeningEnd(side) : YieldSegmentEnd(side))) {
            return EndAtForce(state_.force);
        }
        state_.flags.Clear(HistoryBit(Stage::Ultimate, side));
        return Hardens(side) ? EnterHardening(side) : EnterYieldSegment(side);
    }

    Step LeaveSkeleton(Side side) override {
        const Side other = Opposite(side);
        records_.Record(side) = state_.Point();
        if (!state_.HasReached(Stage::Yield, other)) records_.Record(other) = YieldPoint(other);
        records_.targetShift = TargetShift(records_);
        MoveInwards(other, records_.targetShift);
        return OpenLoop(side, RoBranch::Straight);
    }

    HdPoint OuterTarget(Side start) const override { return records_.Record(Opposite(start)); }

    Step FollowStraight() override { return FollowStraightBetween(records_); }

    Step JoinSkeleton(Side side) override {
        if (side == StartSide()) MoveInwards(Opposite(side), -records_.targetShift);
        CloseLoop();
        if (state_.HasReached(Stage::Ultimate, side)) return EnterPlateau(side);
        return state_.HasReached(Stage::Crack, side) ? EnterHardening(side) : EnterYieldSegment(side);
    }

    const Ro4Hd& hd_;
    Ro4State& words_;
    RecordedLoopState& records_;
};

}  // namespace

HdInitBits Init_RO4(const Ro4Hd& hd, Ro4State& state) {
    const float k0 = state.initialStiffness;
    for (Side side : kSides) {
        const float yield = state.yieldDeformation[side] = DivideOr(hd.yieldForce[side], k0);
        const float hardeningEnd = hd.hardeningEnd[side];
        if (hardeningEnd == 0) continue;
        const float eta = hd.yieldSegmentEnd[side];
        const float segmentEndForce = hd.yieldForce[side] * (1 + hd.yieldRatio[side] * (eta - 1));
        float coefficient = DivideOr(hd.ultimateForce[side] - segmentEndForce, yield * (hardeningEnd - eta));
        if (hd.hardeningExponent > 1) {
            coefficient =
                DivideOr(coefficient, std::pow(std::abs((hardeningEnd - eta) * yield), hd.hardeningExponent - 1));
        }
        state.hardeningCoefficient[side] = coefficient;
    }
    const bool losesStiffness =
        std::ranges::any_of(kSides, [&](Side side) { return HandsOutNoStiffness(hd, hd.yieldRatio[side]); });
    return losesStiffness ? HdInitBit::LosesStiffness : HdInitBits{};
}

void Rule_RO4(const Ro4Hd& hd, Ro4State& state, const RuleInput& input) {
    Ro4Rule(hd, state, input).Advance();
}

}  // namespace kovra
