#pragma once

#include "shared/hysteresis/branch_walk.h"
#include "shared/hysteresis/curved/ramberg_osgood.h"

// The frame of RO2, RO3 and RO4: a piecewise skeleton that a first reversal leaves for a loop of Ramberg-Osgood curves
// (or, with n = 1 or P1 = 1, for a straight line of the initial slope), and that the loop joins again at either end.
// Under `noRollback` no loop opens: the state runs back along the skeleton.

namespace kovra {

/// The parameters of the loops.
struct SkeletonLoopLaw {
    float shiftFactor{};      ///< P1: how far the outermost curve's target moves towards the origin
    float exponent{};         ///< n
    float memoryThreshold{};  ///< P3
    float tolerance{};        ///< of the iteration, as a deformation

    bool IsStraight() const { return exponent == 1 || shiftFactor == 1; }

    /// The iteration of a curve stops within 0.0001 of the range between the two yield deformations.
    template <typename Hd>
    static SkeletonLoopLaw Of(const Hd& hd, Sided yieldDeformation) {
        constexpr float kTolerance = 0.0001f;
        const float range = yieldDeformation.positive - yieldDeformation.negative;
        return {hd.targetShiftFactor, hd.curveExponent, hd.memoryThreshold, kTolerance * range};
    }
};

class SkeletonLoopRule : protected BranchWalk<UniaxialHd, HdStateRecord> {
public:
    void Advance() {
        if (increment_ != 0) RunBranches(state_, target_, [this] { return FollowBranch(); });
    }

protected:
    SkeletonLoopRule(const UniaxialHd& hd, HdStateRecord& state, const RuleInput& input, LoopCurve& curve,
                     LoopMemory& memory, SkeletonLoopLaw law)
        : BranchWalk(hd, state, input), curve_(curve), memory_(memory), law_(law) {}
    ~SkeletonLoopRule() = default;

    virtual Step FollowElastic() = 0;
    /// Runs a stretch of the skeleton outwards, or back along it under `noRollback`.
    virtual Step FollowSkeleton(Stage stage, Side side) = 0;
    /// The first reversal on a stretch of the side: chooses the target and opens the loop. The tangent at the start
    /// of the loop is the initial stiffness, which `curve_.unloadStiffness` holds by then.
    virtual Step LeaveSkeleton(Side side) = 0;
    /// The target of the outermost curve of a loop that began on `start`.
    virtual HdPoint OuterTarget(Side start) const = 0;
    virtual Step FollowStraight() = 0;
    /// Ends the loop on the skeleton of `side`.
    virtual Step JoinSkeleton(Side side) = 0;

    bool Reverses(Side side) const { return Towards(Opposite(side), increment_); }
    Side StartSide() const { return state_.flags.Has(HdFlag::ModelMark) ? Side::Positive : Side::Negative; }

    Step EnterStage(Stage stage, Side side, float stiffness) {
        state_.SetBranch(stage, side);
        SetStiffness(state_, stiffness);
        return Step::Continue;
    }

    /// Opens the loop from the current point; `straight` is the branch that takes the curves' place.
    Step OpenLoop(Side from, RoBranch straight) {
        state_.flags.Set(HdFlag::ModelMark, from == Side::Positive);
        if (law_.IsStraight()) return Enter(straight, k0_);
        Loop(from).Open(from);
        return Step::Continue;
    }

    /// Leaves the loop's marks behind, for a stretch of the skeleton.
    void CloseLoop() { state_.flags.Clear({HdFlag::ModelMark, kLoopLevelBits}); }

    /// RO3 and RO4: s = P1·((dP - dN) - (fP - fN)/ku), the share P1 of the plastic range between the two records. A
    /// straight line takes the whole range, so that it runs through both records and the force does not jump.
    float TargetShift(const RecordedLoopState& records) const {
        const HdPoint high = records.positiveRecord;
        const HdPoint low = records.negativeRecord;
        const float range = (high.deformation - low.deformation) - (high.force - low.force) / curve_.unloadStiffness;
        return (law_.IsStraight() ? 1.0f : law_.shiftFactor) * range;
    }

    /// RO3 and RO4: the straight line runs through the negative record, whichever side it began on.
    Step FollowStraightBetween(const RecordedLoopState& records) {
        if (state_.Branch<RoBranch>() != RoBranch::Straight) return EndOnUnknownBranch();
        if (Beyond(Side::Positive, target_, records.positiveRecord.deformation)) return JoinSkeleton(Side::Positive);
        if (Beyond(Side::Negative, target_, records.negativeRecord.deformation)) return JoinSkeleton(Side::Negative);
        return EndOnLineThrough(records.negativeRecord);
    }

    LoopCurve& curve_;
    LoopMemory& memory_;
    const SkeletonLoopLaw law_;

private:
    RambergOsgoodLoop Loop(Side start) {
        const CurveLaw law{law_.exponent, law_.memoryThreshold, law_.tolerance};
        return {state_, curve_, memory_, law, OuterTarget(start)};
    }

    Step FollowBranch() {
        switch (state_.Branch<RoBranch>()) {
            case RoBranch::TowardsNegative:
            case RoBranch::TowardsPositive: return FollowCurves();
            case RoBranch::Ro2StraightFromPositive:
            case RoBranch::Ro2StraightFromNegative:
            case RoBranch::Straight: return FollowStraight();
        }
        const Flags<HdFlag> branch = state_.flags & HdFlag::Branch;
        if (branch.None()) return FollowElastic();
        for (Side side : kSides) {
            for (Stage stage : {Stage::Crack, Stage::Yield, Stage::Ultimate}) {
                // A stretch that has come down to zero force keeps its code; the rule says whether it has one.
                const Flags<HdFlag> code = BranchBit(stage, side);
                if (branch != code && branch != (code | HdFlag::StrengthLost)) continue;
                const bool opensLoop = Reverses(side) && !noRollback_ && !state_.flags.Has(HdFlag::StrengthLost);
                if (!opensLoop) return FollowSkeleton(stage, side);
                curve_.unloadStiffness = k0_;
                return LeaveSkeleton(side);
            }
        }
        return EndOnUnknownBranch();
    }

    Step FollowCurves() {
        const std::optional<Side> joined = Loop(StartSide()).Follow(increment_);
        return joined ? JoinSkeleton(*joined) : Step::Done;
    }
};

}  // namespace kovra
