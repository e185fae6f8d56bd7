/*
 * Carries a state along its skeleton, and leaves to the derived rule what lies off it:
 * FollowBranch picks a handler from the branch flags, and LeaveSkeleton and FollowLoop cover the
 * model's own loops. A handler either settles the state at the target deformation and returns
 * Step::Done, or only switches branch and returns Step::Continue, so that the new branch judges
 * the same target. The handlers read their lines from a SkeletonLines, which the builders here
 * fill from the record and the state.
 */
#include "shared/hysteresis/loop_rule.h"

namespace kovra {
namespace {

struct SkeletonPlace {
    Stage stage;
    Side side;
};

// The match is exact: a branch with further bits is not on the skeleton and goes to FollowLoop.
std::optional<SkeletonPlace> FindSkeletonPlace(Flags<HdFlag> branch) {
    for (Stage stage : {Stage::Crack, Stage::Yield, Stage::Ultimate}) {
        for (Side side : kSides) {
            if (branch == BranchBit(stage, side)) return SkeletonPlace{stage, side};
        }
    }
    return std::nullopt;
}

// Empty where the skeleton lacks the stage. FollowBranch turns that into an unknown branch, while
// EnterSkeleton would throw on it.
std::optional<Line> LineOf(const SkeletonLines& lines, Stage stage) {
    if (stage == Stage::Crack) return lines.crack;
    return stage == Stage::Ultimate ? lines.ultimate : lines.yield;
}

}  // namespace

SkeletonLines SkeletonLines::Bilinear(const SkeletonHd& hd, const BilinearState& state, Side side) {
    SkeletonLines lines;
    lines.yield = {YieldPoint(hd, state, side), hd.postYieldRatio[side] * state.initialStiffness};
    lines.yieldStart = state.yieldDeformation[side];
    return lines;
}

SkeletonLines SkeletonLines::Trilinear(const SkeletonHd& hd, const TrilinearState& state, Side side) {
    SkeletonLines lines = Bilinear(hd, state, side);
    lines.crack = Line{CrackPoint(hd, state, side), hd.postCrackRatio[side] * state.initialStiffness};
    lines.cracksFirst = true;
    lines.crackStart = state.crackDeformation[side];
    lines.crackEnd = lines.yieldStart;
    return lines;
}

// Only the last line decides, so `ultimate` must be set before this call: a flat one after a
// descending yield line means no failure.
void SkeletonLines::AddFailure(const SkeletonHd& hd, float zeroForceDeformation) {
    softDescent = hd.Has(HdRecordFlag::SoftDescent);
    if (ultimate.value_or(yield).slope < 0) failure = zeroForceDeformation;
}

// With no ultimate value the yield line stays the last one, and `point` supplies its zero-force
// deformation.
void SkeletonLines::AddUltimate(const QuadrilinearHd& hd, Side side, HdPoint point, float initialStiffness) {
    if (hd.ultimate[side] != 0) ultimate = Line{point, hd.postUltimateRatio[side] * initialStiffness};
    AddFailure(hd, ultimate ? ultimate->DeformationAt(0) : point.deformation);
    failureStage = Stage::Ultimate;
}

// A zero value marks a skeleton without ultimate point. As a ratio, 4 with a yield deformation of
// 2 gives deformation 8, and the yield line gives the force there.
HdPoint UltimatePoint(const QuadrilinearHd& hd, const TrilinearState& state, Side side) {
    const Line yield = SkeletonLines::Bilinear(hd, state, side).yield;
    const float ultimate = hd.ultimate[side];
    if (ultimate == 0) return ZeroForceAt(yield.slope < 0 ? yield.DeformationAt(0) : 0.0f);
    if (!hd.Has(HdRecordFlag::UltimateAsRatio)) return {ultimate, yield.DeformationAt(ultimate)};
    const float deformation = ultimate * state.yieldDeformation[side];
    return {yield.ForceAt(deformation), deformation};
}

HdInitBits QuadrilinearInitBits(const QuadrilinearHd& hd) {
    return LosesStiffnessBeyondUltimate(hd) ? HdInitBit::LosesStiffness : SkeletonInitBits(hd);
}

HdInitBits InitQuadrilinear(const QuadrilinearHd& hd, TrilinearState& state, UltimatePoints& ultimate) {
    // Comes first, since UltimatePoint reads the yield deformation and stiffness from the state.
    InitTrilinear(hd, state);
    for (Side side : kSides) ultimate.Set(side, UltimatePoint(hd, state, side));
    return QuadrilinearInitBits(hd);
}

void LoopRule::Advance() {
    RunBranches(head_, target_, [this] { return FollowBranch(); });
}

Step LoopRule::FollowBranch() {
    const Flags<HdFlag> branch = head_.flags & HdFlag::Branch;
    if (branch.None()) return FollowElastic();
    const auto place = FindSkeletonPlace(branch.Without(HdFlag::StrengthLost));
    if (!place) return FollowLoop();

    const auto [stage, side] = *place;
    const SkeletonLines lines = Skeleton(side);
    // Tested before the line lookup, because a failed branch can bear the Ultimate stage on a
    // skeleton without ultimate line.
    if (branch.Has(HdFlag::StrengthLost)) return lines.failure ? FollowFailure(lines, side) : UnknownBranch();
    if (!LineOf(lines, stage)) return UnknownBranch();
    // While noRollback_ is set, a reversal stays on the skeleton and runs back along its lines.
    if (!noRollback_ && ReversesOnSkeleton(stage, side)) return LeaveSkeleton(stage, side);
    if (stage == Stage::Crack) return FollowCrack(lines, side);
    return stage == Stage::Yield ? FollowYield(lines, side) : FollowUltimate(lines, side);
}

Step LoopRule::FollowElastic() {
    const Side side = SideOf(target_);
    const SkeletonLines lines = Skeleton(side);
    if (Passes(side, lines.cracksFirst ? lines.crackStart : lines.yieldStart)) return LeaveElastic(side);
    return SettleThrough({});
}

Step LoopRule::LeaveElastic(Side side) {
    return Skeleton(side).cracksFirst ? EnterSkeleton(Stage::Crack, side) : PassYieldPoint(side);
}

Step LoopRule::FollowCrack(const SkeletonLines& lines, Side side) {
    if (FallsBack(side, lines.crackStart)) return Reset();
    const bool yields = lines.yieldsAtCorner ? Reaches(side, lines.crackEnd) : Passes(side, lines.crackEnd);
    return yields ? PassYieldPoint(side) : SettleAt(lines.crack->ForceAt(target_));
}

Step LoopRule::FollowYield(const SkeletonLines& lines, Side side) {
    if (FallsBack(side, lines.yieldStart)) {
        if (!lines.cracksFirst) return Reset();
        head_.flags.Clear(HistoryBit(Stage::Yield, side));
        return EnterSkeleton(Stage::Crack, side);
    }
    // The point an ultimate line passes through doubles as its start, so Skeleton must place it
    // there.
    if (lines.ultimate && Passes(side, lines.ultimate->through.deformation)) {
        return EnterSkeleton(Stage::Ultimate, side);
    }
    return FollowLastLine(lines, lines.yield, side);
}

Step LoopRule::FollowUltimate(const SkeletonLines& lines, Side side) {
    if (FallsBack(side, lines.ultimate->through.deformation)) {
        head_.flags.Clear(HistoryBit(Stage::Ultimate, side));
        return EnterSkeleton(Stage::Yield, side);
    }
    return FollowLastLine(lines, *lines.ultimate, side);
}

// For a line through force 100 at deformation 1 with slope -10, failure lies at 11. A target of 10
// settles at force 10; a target of 12 settles at 0, where the line itself would give -10.
Step LoopRule::FollowLastLine(const SkeletonLines& lines, const Line& line, Side side) {
    if (line.slope < 0 && lines.failure && Reaches(side, *lines.failure)) {
        head_.SetBranch(lines.failureStage, side);
        // StrengthLost is one of the Branch bits, so it is added after SetBranch.
        head_.flags.Set(HdFlag::StrengthLost);
        SetStiffness(head_, 0);
        return SettleAt(0);
    }
    if (line.slope < 0 && lines.softDescent) head_.flags.Set(HdFlag::Unbalanced);
    return SettleAt(line.ForceAt(target_));
}

// Without noRollback_ the lost strength never returns, whichever way the deformation goes.
Step LoopRule::FollowFailure(const SkeletonLines& lines, Side side) {
    if (!noRollback_ || Reaches(side, *lines.failure)) return SettleAt(0);
    head_.flags.Clear(HistoryBit(Stage::Ultimate, side));
    return EnterSkeleton(lines.ultimate ? Stage::Ultimate : Stage::Yield, side);
}

Step LoopRule::EnterSkeleton(Stage stage, Side side) {
    const SkeletonLines lines = Skeleton(side);
    const float slope = LineOf(lines, stage).value().slope;
    head_.flags.Clear(HdFlag::ModelMark);
    head_.SetBranch(stage, side);
    // Only the stiffness is replaced on a soft descent; the force still follows the descending
    // line.
    SetStiffness(head_, slope < 0 && lines.softDescent ? kSoftStiffnessRatio * K0() : slope);
    return Step::Continue;
}

Step LoopRule::Reset() {
    ResetToElastic(head_);
    return Step::Continue;
}

// Unlike Reset, this drops the Branch bits alone and keeps the other flags.
Step LoopRule::ResumeElastic() {
    head_.flags.Clear(HdFlag::Branch);
    SetStiffness(head_, K0());
    return Step::Continue;
}

Step LoopRule::SettleAt(float force) {
    MoveTo(head_, target_, force);
    return Step::Done;
}

Step LoopRule::UnknownBranch() {
    AdvanceOnUnknownBranch(head_, increment_);
    return Step::Done;
}

}  // namespace kovra
