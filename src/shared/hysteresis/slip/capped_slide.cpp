#include "shared/hysteresis/branch_walk.h"
#include "shared/hysteresis/slip/slip_rules.h"

// SBC: elastic at k0 up to the yield force Fy at ey, then a yield line of slope r·k0 to the cap Fu at eu, and the cap
// beyond; both sides alike. A reversal from the skeleton at the peak (x, F) unloads at k0 down to the slide force
//
//     fs = -(F - ΔFs) from the positive side,  fs = |F| - ΔFs from the negative side,
//
// and slides at fs until it meets the line of slope k0 through the other side's reversal point, which it follows back
// to that point and on along the skeleton; a side that has reached its cap goes straight back to the cap there. A
// reversal while sliding runs at k0 to the other slide force, and a reversal on a line at k0 turns back along it.
//
// A side that has never been left from its skeleton counts as reversed at its yield point (±ey, ±Fy), so that the first
// slide towards it ends on its elastic line. The yield line of an unreversed side reaches that point only there.
//
// Fy yield force, Fu cap, ΔFs slide offset, r yield slope over k0; with "/s" a yield line hands out 0.0001·k0.

namespace kovra {
namespace {

class SbcRule final : public BranchWalk<SbcHd, SbcState> {
public:
    using BranchWalk::BranchWalk;

    void Advance() {
        RunBranches(state_, target_, [this] { return FollowBranch(); });
    }

private:
    static SbcBranch LineFrom(Side side) {
        return BySide(side, SbcBranch::LineFromPositive, SbcBranch::LineFromNegative);
    }
    /// The slide that follows a reversal on `side`, which heads for the other side.
    static SbcBranch SlideFrom(Side side) { return BySide(side, SbcBranch::SlideDown, SbcBranch::SlideUp); }

    bool Soft() const { return hd_.Has(HdRecordFlag::SoftDescent); }
    float YieldDeformation(Side side) const { return Sign(side) * state_.yieldDeformation; }
    float CapDeformation(Side side) const { return Sign(side) * state_.capDeformation; }
    HdPoint ReversalPoint(Side side) const {
        const float deformation = Outermost(side, state_.PeakDeformation(side), YieldDeformation(side));
        return {state_.reversalForce[side], deformation};
    }
    float SlideForce(Side side) const { return -state_.reversalForce[side] + Sign(side) * hd_.slideOffset; }
    /// From the slide force of the positive reversal to that of the negative one.
    float InnerRange() const { return DivideOr(SlideForce(Side::Negative) - SlideForce(Side::Positive), k0_); }

    Step FollowBranch() {
        const Flags<HdFlag> branch = state_.flags & HdFlag::Branch;
        for (Side side : kSides) {
            if (branch == BranchBit(Stage::Yield, side)) return FollowYield(side);
            if (branch == BranchBit(Stage::Crack, side)) return FollowCap(side);
        }
        switch (state_.Branch<SbcBranch>()) {
            case SbcBranch::Elastic: return FollowElastic();
            case SbcBranch::LineFromPositive: return FollowLine(Side::Positive);
            case SbcBranch::LineFromNegative: return FollowLine(Side::Negative);
            case SbcBranch::SlideDown: return FollowSlide(Side::Positive);
            case SbcBranch::SlideUp: return FollowSlide(Side::Negative);
            case SbcBranch::InnerElastic: return FollowInner();
        }
        return EndOnUnknownBranch();
    }

    Step FollowElastic() {
        for (Side side : kSides) {
            if (!Beyond(side, target_, YieldDeformation(side))) continue;
            state_.reversalForce[Opposite(side)] = -Sign(side) * hd_.yieldForce;
            return EnterYield(side);
        }
        return EndAtForce(k0_ * target_);
    }

    Step EnterYield(Side side) {
        state_.YieldSlope() = hd_.postYieldRatio * k0_;
        return Enter(Stage::Yield, side, Soft() ? kSoftStiffnessRatio * k0_ : state_.YieldSlope());
    }

    Step FollowYield(Side side) {
        if (!Towards(Opposite(side), increment_)) {
            if (Beyond(side, target_, CapDeformation(side))) return EnterCap(side);
            if (Soft()) state_.flags.Set(HdFlag::Unbalanced);
            return EndAtForce(
                Line{{Sign(side) * hd_.yieldForce, YieldDeformation(side)}, state_.YieldSlope()}.ForceAt(target_));
        }
        if (noRollback_) {
            if (AtOrBeyond(side, target_, YieldDeformation(side))) {
                return EndAtForce(
                    Line{{Sign(side) * hd_.yieldForce, YieldDeformation(side)}, state_.YieldSlope()}.ForceAt(target_));
            }
            return Reset();
        }
        state_.reversalForce[side] = state_.force;
        state_.PeakDeformation(side) = state_.deformation;
        return EnterLine(side);
    }

    Step EnterCap(Side side) { return Enter(Stage::Crack, side, 0.0f); }

    Step FollowCap(Side side) {
        const float cap = Sign(side) * hd_.capForce;
        if (!Towards(Opposite(side), increment_)) return EndAtForce(cap);
        if (noRollback_)
            return Beyond(Opposite(side), target_, CapDeformation(side)) ? EnterYield(side) : EndAtForce(cap);
        state_.reversalForce[side] = cap;
        return EnterLine(side);
    }

    /// At k0 from the reversal point of the side down to its slide force.
    Step EnterLine(Side side) {
        const HdPoint reversal = ReversalPoint(side);
        state_.lineEnd = reversal.deformation + DivideOr(SlideForce(side) - reversal.force, k0_);
        return Enter(LineFrom(side), k0_);
    }

    Step FollowLine(Side side) {
        const HdPoint reversal = ReversalPoint(side);
        if (Beyond(side, target_, reversal.deformation)) {
            return state_.HasReached(Stage::Crack, side) ? EnterCap(side) : EnterYield(side);
        }
        if (Beyond(Opposite(side), target_, state_.lineEnd)) return EnterSlide(side);
        return EndAtForce(Line{reversal, k0_}.ForceAt(target_));
    }

    /// At the slide force of the side's reversal, until the line through the other side's reversal point has it.
    Step EnterSlide(Side side) {
        const HdPoint far = ReversalPoint(Opposite(side));
        state_.slideEnd = far.deformation + DivideOr(SlideForce(side) - far.force, k0_);
        return Enter(SlideFrom(side), 0.0f);
    }

    Step FollowSlide(Side side) {
        const Side heading = Opposite(side);
        if (!Towards(side, increment_)) {
            return Beyond(heading, target_, state_.slideEnd) ? EnterLine(heading) : EndAtForce(SlideForce(side));
        }
        if (side == Side::Positive) {
            state_.lineEnd = state_.deformation;
            state_.slideEnd = state_.deformation + InnerRange();
        } else {
            state_.slideEnd = state_.deformation;
            state_.lineEnd = state_.deformation - InnerRange();
        }
        return Enter(SbcBranch::InnerElastic, k0_);
    }

    Step FollowInner() {
        if (target_ < state_.lineEnd) return EnterSlide(Side::Positive);
        if (target_ > state_.slideEnd) return EnterSlide(Side::Negative);
        return EndAtForce(SlideForce(Side::Positive) + k0_ * (target_ - state_.lineEnd));
    }

    Step Enter(Stage stage, Side side, float stiffness) {
        state_.SetBranch(stage, side);
        SetStiffness(state_, stiffness);
        return Step::Continue;
    }
    using BranchWalk::Enter;
};

}  // namespace

HdInitBits Init_SBC(const SbcHd& hd, SbcState& state) {
    const float k0 = state.initialStiffness;
    state.yieldDeformation = DivideOr(hd.yieldForce, k0);
    state.capDeformation = state.yieldDeformation + DivideOr(hd.capForce - hd.yieldForce, hd.postYieldRatio * k0, 0.0f);
    return HdInitBit::LosesStiffness;
}

void Rule_SBC(const SbcHd& hd, SbcState& state, const RuleInput& input) {
    SbcRule(hd, state, input).Advance();
}

}  // namespace kovra
