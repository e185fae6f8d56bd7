#pragma once

#include "shared/hysteresis/branch_walk.h"
#include "shared/hysteresis/slip/slip_rules.h"

namespace kovra {

/// The skeleton that SD4 and SD5 share: elastic at the side's own k0 to the crack point, then the crack, yield and
/// ultimate lines, and zero force for good where a falling ultimate line has come down to it. Under `noRollback`
/// a reversal runs back along the skeleton, and the state is elastic again inside the crack point. `ModelMark` names
/// the side of a branch. What a reversal on the skeleton starts, and what crossing zero into a damaged side does,
/// belongs to each model.
class SlipReloadSkeleton : public BranchWalk<SlipReloadHd, SlipReloadState> {
public:
    using BranchWalk::BranchWalk;
    virtual ~SlipReloadSkeleton() = default;

protected:
    /// Runs the branch when it is one of the skeleton's.
    std::optional<Step> FollowSkeletonBranch();

    /// A reversal without `noRollback` on a stretch of the skeleton of the side.
    virtual Step LeaveSkeleton(Side side, Stage stage) = 0;
    /// The elastic line crosses zero deformation into a side that has cracked or yielded.
    virtual Step CrossIntoDamagedSide(Side into) = 0;

    Side BranchSide() const { return state_.flags.Has(HdFlag::ModelMark) ? Side::Positive : Side::Negative; }
    void SetBranchSide(Side side) {
        state_.flags.Assign(HdFlag::ModelMark, side == Side::Positive ? HdFlag::ModelMark : Flags<HdFlag>{});
    }
    float K0(Side side) const { return state_.InitialStiffness(side); }
    bool IsDamaged(Side side) const {
        return state_.HasReached(Stage::Crack, side) || state_.HasReached(Stage::Yield, side);
    }
    bool Soft() const { return hd_.Has(HdRecordFlag::SoftDescent); }
    float& Dx() { return state_.lineDeformation; }
    HdPoint Target(Side side) const { return state_.target[side]; }

    HdPoint CrackPoint(Side side) const { return {hd_.crackForce[side], state_.crackDeformation[side]}; }
    HdPoint YieldPoint(Side side) const { return {hd_.yieldForce[side], state_.yieldDeformation[side]}; }
    HdPoint UltimatePoint(Side side) const { return {hd_.ultimate[side], state_.ultimateDeformation[side]}; }
    bool HasUltimate(Side side) const { return hd_.ultimate[side] != 0; }
    Line CrackLine(Side side) const { return {CrackPoint(side), hd_.postCrackRatio[side] * K0(side)}; }
    Line YieldLine(Side side) const { return {YieldPoint(side), hd_.postYieldRatio[side] * K0(side)}; }
    Line UltimateLine(Side side) const { return {UltimatePoint(side), hd_.postUltimateRatio[side] * K0(side)}; }

    /// The skeleton force at a deformation of the side; a falling ultimate line ends at zero force.
    float SkeletonForce(Side side, float deformation) const;
    /// A reversal on the skeleton at d moves the side's target to the skeleton point at P2·d.
    void MoveTarget(Side side, float deformation);

    Step EnterCrack(Side side);
    Step EnterYield(Side side);
    Step EnterUltimate(Side side);
    /// Enters the elastic line of the side, at its stiffness.
    Step EnterElastic(Side side);

private:
    Step FollowElastic(Side side);
    Step FollowCrack(Side side);
    Step FollowYield(Side side);
    Step FollowUltimate(Side side);
    Step FollowZero(Side side);
};

}  // namespace kovra
