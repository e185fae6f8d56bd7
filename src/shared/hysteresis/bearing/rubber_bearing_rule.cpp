/*
 * Walks a rubber bearing's spring from branch to branch until the target strain of the step is
 * reached. Each Follow method either ends the step on its branch or enters another one, which then
 * takes up the same target. A reversal on the skeleton stores the amplitude, from which the loop
 * branches and their tips are drawn, and the virtual methods let a model choose the way between
 * them.
 */
#include "shared/hysteresis/bearing/rubber_bearing_rule.h"

#include <algorithm>

namespace kovra {

using enum BearingBranch;

void RubberBearingRule::Advance() {
    RunBranches(state_, target_, [this] { return FollowBranch(); });
}

Step RubberBearingRule::FollowBranch() {
    switch (state_.Branch<BearingBranch>()) {
        case Elastic: return FollowElastic();
        case SkeletonPositive:
        case HeldPositive: return FollowSkeleton(Side::Positive);
        case SkeletonNegative:
        case HeldNegative: return FollowSkeleton(Side::Negative);
        case Upper: return FollowLoopBranch(Side::Positive);
        case Lower: return FollowLoopBranch(Side::Negative);
        default: return FollowUnloading();
    }
}

Step RubberBearingRule::FollowElastic() {
    return IsInElasticRange() ? EndOnLineThrough({}) : EnterSkeleton(SideOf(target_));
}

Step RubberBearingRule::FollowSkeleton(Side side) {
    // Counted outwards from the origin, so that one code serves both sides: on the negative side a
    // target of -1.2 is a strain of 1.2.
    const float strain = Sign(side) * target_;
    if (Towards(Opposite(side), increment_)) {
        if (!noRollback_) {
            // Must precede LeaveSkeleton, which builds the loop from the amplitude.
            TakeAmplitude(side);
            return LeaveSkeleton(side);
        }
        if (strain < elasticLimit_) {
            state_.flags = {};
            return EnterElastic();
        }
    }
    // A step that does not move the spring, as when the bearing moves at right angles to it, keeps it held.
    const bool staysHeld =
        increment_ == 0 && state_.Branch<BearingBranch>() == BySide(side, HeldPositive, HeldNegative);
    // Overwrites the held branch, so `staysHeld` has to be worked out before it.
    state_.SetBranch(BySide(side, SkeletonPositive, SkeletonNegative));
    if (strain > hd_.limit || staysHeld) {
        state_.flags.Set(BranchBit(Stage::Ultimate, side) | HistoryBit(Stage::Ultimate, side));
    }
    // Beyond the limit both strain and force stay put: with a limit of 3, a target of 3.4 comes to
    // rest at 3.
    const float held = std::min(strain, hd_.limit);
    const SkeletonPoint point = LoadSkeleton(held);
    SetStiffness(state_, point.tangent);
    MoveTo(state_, Sign(side) * held, Sign(side) * point.force);
    return Step::Done;
}

Step RubberBearingRule::FollowLoopBranch(Side side) {
    const float strain = Sign(side) * target_;
    // A loop opened inside the elastic range can have an amplitude below the elastic limit, and
    // then leads back to the elastic line.
    if (strain >= state_.amplitude) return strain < elasticLimit_ ? EnterElastic() : EnterSkeleton(side);
    return Towards(Opposite(side), increment_) ? LeaveLoopBranch(side) : EndOnLineThrough(state_.Tip(side));
}

void RubberBearingRule::TakeAmplitude(Side side) {
    state_.amplitude = Sign(side) * state_.deformation;
    state_.amplitudeForce = Sign(side) * state_.force;
}

Step RubberBearingRule::EnterElastic() {
    state_.flags.Clear(HdFlag::ModelMark);
    return Enter(Elastic, hd_.springStiffness);
}

Step RubberBearingRule::EnterSkeleton(Side side) {
    state_.flags.Clear(HdFlag::ModelMark);
    // Sets no stiffness, since FollowSkeleton takes the tangent at the strain it reaches.
    state_.SetBranch(BySide(side, SkeletonPositive, SkeletonNegative));
    return Step::Continue;
}

Step RubberBearingRule::EnterLoopBranch(Side side) {
    state_.flags.Clear(HdFlag::ModelMark);
    return Enter(BySide(side, Upper, Lower), state_.initialStiffness);
}

Step BilinearBearingRule::Unload(BearingBranch branch, Side from) {
    const Side to = Opposite(from);
    const Line unloading{state_.Point(), UnloadStiffness()};
    line_.reversalDeformation = state_.deformation;
    line_.reversalForce = state_.force;
    // From a strain of 2 and a force of 10, with K1 = 9 and K2 = 1, the line meets the lower
    // branch at strain 0 and force -8. Without a meeting point the opposite tip serves as the end.
    line_.unloadEnd = unloading.Meets(LoopBranch(to)).value_or(state_.Tip(to).deformation);
    // The unloading branches do not tell the sides apart, so this mark keeps the side for
    // FollowUnloading.
    state_.flags.Set(HdFlag::ModelMark, from == Side::Positive);
    return Enter(branch, unloading.slope);
}

Step BilinearBearingRule::FollowUnloading() {
    const auto branch = state_.Branch<BearingBranch>();
    if (branch != UnloadFromElastic && branch != UnloadFromLoop && branch != UnloadFromSkeleton) {
        return EndOnUnknownBranch();
    }
    const Side from = state_.flags.Has(HdFlag::ModelMark) ? Side::Positive : Side::Negative;
    const Side to = Opposite(from);
    if (Beyond(to, target_, line_.unloadEnd) || (JoinsAtCorner() && target_ == line_.unloadEnd)) {
        return EnterLoopBranch(to);
    }
    if (!Beyond(from, target_, line_.reversalDeformation)) {
        return EndOnLineThrough({line_.reversalForce, line_.reversalDeformation});
    }
    // Past the reversal point the spring returns to the kind of branch it came from.
    if (branch == UnloadFromElastic) return EnterElastic();
    return branch == UnloadFromSkeleton ? EnterSkeleton(from) : EnterLoopBranch(from);
}

}  // namespace kovra
