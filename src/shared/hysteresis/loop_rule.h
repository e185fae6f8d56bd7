#pragma once

#include <optional>

#include "formats/hd/peak_models.h"
#include "shared/hysteresis/rule.h"
#include "shared/hysteresis/skeleton.h"

// What the rules with straight-line loops share: the way out along the skeleton, branch by branch, the way back under
// `noRollback`, and the loss of strength at the end of a descending line. A rule adds its loop. Unlike on a
// `SkeletonSide`, the branch does not follow from the deformation here: a loop may join the yield line without ever
// having cracked, or move the lines about.

namespace kovra {

/// The lines of one side of a skeleton as they lie now, and the deformations at which one gives way to the next.
struct SkeletonLines {
    std::optional<Line> crack;
    bool cracksFirst{};  ///< whether the elastic line ends at `crackStart`, and not at `yieldStart`
    float crackStart{};
    float crackEnd{};
    bool yieldsAtCorner{};  ///< whether `crackEnd` itself belongs to the yield line

    Line yield;
    float yieldStart{};

    std::optional<Line> ultimate;  ///< begins just beyond its own point

    std::optional<float> failure;       ///< from here on, the last line having descended, the force is 0
    Stage failureStage = Stage::Yield;  ///< the branch that marks the failure
    bool softDescent{};

    static SkeletonLines Bilinear(const SkeletonHd& hd, const BilinearState& state, Side side);
    static SkeletonLines Trilinear(const SkeletonHd& hd, const TrilinearState& state, Side side);

    /// Lets a descending yield line end at `zeroForceDeformation`.
    void AddFailure(const SkeletonHd& hd, float zeroForceDeformation);
    /// Adds the line beyond the `UltimatePoint`, where the side has one, and the failure.
    void AddUltimate(const QuadrilinearHd& hd, Side side, HdPoint point, float initialStiffness);
};

/// The ultimate point of a side. Without one, where a descending yield line reaches zero force; else the origin.
HdPoint UltimatePoint(const QuadrilinearHd& hd, const TrilinearState& state, Side side);
HdInitBits QuadrilinearInitBits(const QuadrilinearHd& hd);
/// A quadrilinear start: `InitTrilinear`, and the `UltimatePoint` of each side kept in `ultimate`.
HdInitBits InitQuadrilinear(const QuadrilinearHd& hd, TrilinearState& state, UltimatePoints& ultimate);

inline HdPoint CrackPoint(const SkeletonHd& hd, const TrilinearState& state, Side side) {
    return {hd.crackForce[side], state.crackDeformation[side]};
}
inline HdPoint YieldPoint(const SkeletonHd& hd, const BilinearState& state, Side side) {
    return {hd.yieldForce[side], state.yieldDeformation[side]};
}
/// The point of the deformation axis.
inline HdPoint ZeroForceAt(float deformation) {
    return {0, deformation};
}

/// One advance of a state. Until a branch function answers `Done`, the state's force and deformation are still those
/// before the increment, which is where any reversal takes place.
class LoopRule {
public:
    void Advance();

protected:
    LoopRule(HdStateRecord& state, const RuleInput& input)
        : head_(state),
          increment_(input.increment),
          target_(state.deformation + input.increment),
          noRollback_(input.noRollback) {}
    ~LoopRule() = default;

    virtual SkeletonLines Skeleton(Side side) const = 0;
    /// Opens a loop at a reversal on the skeleton.
    virtual Step LeaveSkeleton(Stage stage, Side side) = 0;
    /// Runs the current branch, which is not one of the skeleton.
    virtual Step FollowLoop() = 0;
    /// The deformation has passed the elastic range.
    virtual Step LeaveElastic(Side side);
    /// The deformation has passed the yield point, coming along the skeleton.
    virtual Step PassYieldPoint(Side side) { return EnterSkeleton(Stage::Yield, side); }
    virtual bool ReversesOnSkeleton(Stage /*stage*/, Side side) const { return Reverses(side); }

    float Target() const { return target_; }
    bool NoRollback() const { return noRollback_; }
    float K0() const { return head_.initialStiffness; }

    /// Whether the increment turns back on a line that heads for the side.
    bool Reverses(Side heading) const { return Towards(Opposite(heading), increment_); }
    bool Passes(Side heading, float deformation) const { return Beyond(heading, target_, deformation); }
    bool Reaches(Side heading, float deformation) const { return AtOrBeyond(heading, target_, deformation); }

    bool HasCracked(Side side) const { return head_.HasReached(Stage::Crack, side); }
    bool HasYielded(Side side) const { return head_.HasReached(Stage::Yield, side); }

    /// The side that `ModelMark` stands for.
    Side MarkedSide() const { return head_.flags.Has(HdFlag::ModelMark) ? Side::Positive : Side::Negative; }
    void Mark(Side side) { head_.flags.Set(HdFlag::ModelMark, side == Side::Positive); }

    /// The slope between two points; the current stiffness where they give none.
    float Slope(HdPoint from, HdPoint to) const { return SlopeOr(from, to, head_.stiffness); }
    /// The point of the elastic line that has this force.
    HdPoint ElasticPoint(float force) const { return {force, DivideOr(force, K0())}; }
    /// The line through the point before the increment.
    Line LineFromHere(float slope) const { return {head_.Point(), slope}; }

    Step EnterSkeleton(Stage stage, Side side);
    template <typename BranchEnum>
    Step Enter(BranchEnum branch, float stiffness) {
        EnterBranch(head_, branch, stiffness);
        return Step::Continue;
    }
    /// The same for a branch whose side `ModelMark` tells.
    template <typename BranchEnum>
    Step Enter(BranchEnum branch, Side side, float stiffness) {
        Mark(side);
        return Enter(branch, stiffness);
    }
    /// Ends the advance on a stretch without force or stiffness, which counts as yielded.
    template <typename BranchEnum>
    Step EnterSlack(BranchEnum branch, Side side) {
        head_.flags.Clear(HdFlag::ModelMark);
        head_.flags.Set(HistoryBit(Stage::Yield, side));
        EnterBranch(head_, branch, 0);
        return SettleAt(0);
    }
    /// Back to the elastic line, with the history wiped.
    Step Reset();
    /// Back to the elastic line, with the history kept.
    Step ResumeElastic();

    /// Ends the advance with this force.
    Step SettleAt(float force);
    /// Ends the advance on the line that has the current stiffness and goes through the point.
    Step SettleThrough(HdPoint point) { return SettleAt(Line{point, head_.stiffness}.ForceAt(target_)); }
    Step UnknownBranch();

private:
    Step FollowBranch();
    Step FollowElastic();
    Step FollowCrack(const SkeletonLines& lines, Side side);
    Step FollowYield(const SkeletonLines& lines, Side side);
    Step FollowUltimate(const SkeletonLines& lines, Side side);
    Step FollowLastLine(const SkeletonLines& lines, const Line& line, Side side);
    Step FollowFailure(const SkeletonLines& lines, Side side);
    /// Whether the deformation runs back along the skeleton to inside `corner`.
    bool FallsBack(Side side, float corner) const { return Reverses(side) && Passes(Opposite(side), corner); }

    HdStateRecord& head_;
    float increment_;
    float target_;
    bool noRollback_;
};

}  // namespace kovra
