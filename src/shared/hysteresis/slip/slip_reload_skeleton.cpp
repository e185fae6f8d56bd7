/*
 * Moves a state along the stretches of the skeleton, one branch at a time. Each Follow method
 * either ends at a force on its own line or enters a neighbouring stretch, which sets the branch
 * and stiffness and returns `Step::Continue` without computing a force. Reversals and crossings
 * into a damaged side leave through the two virtual methods. On a falling ultimate line, `Dx()`
 * and `lineForce` carry data from entry to the later steps.
 */
#include "shared/hysteresis/slip/slip_reload_skeleton.h"

namespace kovra {
namespace {

constexpr std::uint32_t kZeroForce = 0x10000;  ///< with an ultimate stage bit: the falling line has reached zero force

}  // namespace

// The whole branch mask is compared, so a model's own branch matches nothing here and gets
// `nullopt`, which sends the caller on to its own switch. No branch bits at all means elastic.
std::optional<Step> SlipReloadSkeleton::FollowSkeletonBranch() {
    const Flags<HdFlag> branch = state_.flags & HdFlag::Branch;
    if (branch.None()) return FollowElastic(BranchSide());
    for (Side side : kSides) {
        if (branch == BranchBit(Stage::Crack, side)) return FollowCrack(side);
        if (branch == BranchBit(Stage::Yield, side)) return FollowYield(side);
        if (branch == BranchBit(Stage::Ultimate, side)) return FollowUltimate(side);
        if (branch == (BranchBit(Stage::Ultimate, side) | Flags<HdFlag>::FromWord(kZeroForce))) return FollowZero(side);
    }
    return std::nullopt;
}

/// A virgin state has the negative side in force at the stiffness of the positive one: its first step onto the
/// negative side takes the negative stiffness.
Step SlipReloadSkeleton::FollowElastic(Side side) {
    // A target of exactly zero stays on the present side.
    if (!AtOrBeyond(side, target_, 0)) {
        const Side into = Opposite(side);
        SetBranchSide(into);
        return IsDamaged(into) ? CrossIntoDamagedSide(into) : Step::Continue;
    }
    if (state_.stiffness != K0(side)) SetStiffness(state_, K0(side));
    if (Beyond(side, target_, state_.crackDeformation[side])) return EnterCrack(side);
    return EndAtForce(K0(side) * target_);
}

Step SlipReloadSkeleton::EnterElastic(Side side) {
    state_.flags.Clear(HdFlag::Branch);
    SetBranchSide(side);
    SetStiffness(state_, K0(side));
    return Step::Continue;
}

Step SlipReloadSkeleton::EnterCrack(Side side) {
    state_.SetBranch(Stage::Crack, side);
    SetStiffness(state_, hd_.postCrackRatio[side] * K0(side));
    return Step::Continue;
}

Step SlipReloadSkeleton::FollowCrack(Side side) {
    if (Beyond(side, target_, state_.yieldDeformation[side])) return EnterYield(side);
    if (Towards(Opposite(side), increment_)) {
        if (!noRollback_) return LeaveSkeleton(side, Stage::Crack);
        if (Beyond(Opposite(side), target_, state_.crackDeformation[side])) {
            // The assignment drops branch, history and side mark together, so the side must be set
            // after it, and the stiffness change is flagged by hand.
            state_.flags = HdFlag::StiffnessChanged;
            SetBranchSide(side);
            state_.stiffness = K0(side);
            return Step::Continue;
        }
    }
    return EndAtForce(CrackLine(side).ForceAt(target_));
}

Step SlipReloadSkeleton::EnterYield(Side side) {
    state_.SetBranch(Stage::Yield, side);
    SetStiffness(state_, hd_.postYieldRatio[side] * K0(side));
    return Step::Continue;
}

Step SlipReloadSkeleton::FollowYield(Side side) {
    // Without an ultimate force the stored ultimate deformation equals the yield deformation, so
    // the first test keeps such a side on its yield line.
    if (HasUltimate(side) && Beyond(side, target_, state_.ultimateDeformation[side])) return EnterUltimate(side);
    if (Towards(Opposite(side), increment_)) {
        if (!noRollback_) return LeaveSkeleton(side, Stage::Yield);
        if (!AtOrBeyond(side, target_, state_.yieldDeformation[side])) {
            // If the history bit stayed, `HasReached` would still report yield on a state that is
            // back on the crack line.
            state_.flags.Clear(HistoryBit(Stage::Yield, side));
            return EnterCrack(side);
        }
    }
    return EndAtForce(YieldLine(side).ForceAt(target_));
}

Step SlipReloadSkeleton::EnterUltimate(Side side) {
    const float slope = hd_.postUltimateRatio[side] * K0(side);
    if (slope < 0) {
        // `lineForce` holds a slope here, not a force, and `Dx()` the deformation of zero force:
        // 100 at 0.02 with slope -1000 gives 0.02 + 0.1 = 0.12.
        state_.lineForce = slope;
        Dx() = state_.ultimateDeformation[side] - DivideOr(hd_.ultimate[side], slope);
    }
    state_.SetBranch(Stage::Ultimate, side);
    state_.flags.Clear(HdFlag::ModelMark);
    SetStiffness(state_, slope < 0 && Soft() ? kSoftStiffnessRatio * K0(side) : slope);
    return Step::Continue;
}

Step SlipReloadSkeleton::FollowUltimate(Side side) {
    if (Towards(Opposite(side), increment_)) {
        if (!noRollback_) return LeaveSkeleton(side, Stage::Ultimate);
        if (Beyond(Opposite(side), target_, state_.ultimateDeformation[side])) {
            state_.flags.Clear(HistoryBit(Stage::Ultimate, side));
            return EnterYield(side);
        }
    }
    // A flat or rising line must return here, because `EnterUltimate` sets `Dx()` and `lineForce`
    // only for a falling one.
    if (hd_.postUltimateRatio[side] >= 0) return EndAtForce(UltimateLine(side).ForceAt(target_));
    if (AtOrBeyond(side, target_, Dx())) {
        state_.flags.Set(Flags<HdFlag>::FromWord(kZeroForce));
        SetStiffness(state_, 0.0f);
        return EndAtForce(0);
    }
    // The stiffness handed out is not the slope of the line, so the force comes from the slope
    // kept in `lineForce`.
    if (Soft()) state_.flags.Set(HdFlag::Unbalanced);
    return EndAtForce(Line{UltimatePoint(side), state_.lineForce}.ForceAt(target_));
}

Step SlipReloadSkeleton::FollowZero(Side side) {
    // Only under `noRollback` can the force come back; otherwise a reversal here stays at zero and
    // starts no unloading.
    if (noRollback_ && Beyond(Opposite(side), target_, Dx())) {
        state_.flags.Clear(Flags<HdFlag>::FromWord(kZeroForce));
        return EnterUltimate(side);
    }
    return EndAtForce(0);
}

// The stretch is chosen by deformation alone, not by the stages reached, so a target may lie on a
// stretch the state has yet to enter.
float SlipReloadSkeleton::SkeletonForce(Side side, float deformation) const {
    if (HasUltimate(side) && Beyond(side, deformation, state_.ultimateDeformation[side])) {
        const float force = UltimateLine(side).ForceAt(deformation);
        return Beyond(Opposite(side), force, 0) ? 0.0f : force;
    }
    if (Beyond(side, deformation, state_.yieldDeformation[side])) return YieldLine(side).ForceAt(deformation);
    return CrackLine(side).ForceAt(deformation);
}

void SlipReloadSkeleton::MoveTarget(Side side, float deformation) {
    HdPoint& target = state_.target[side];
    // Set before the force, which is read at the new deformation. With a factor of 1.2, a reversal
    // at 0.05 aims at 0.06, on the yield line if yield is at 0.055.
    target.deformation = hd_.targetFactor * deformation;
    target.force = SkeletonForce(side, target.deformation);
}

}  // namespace kovra
