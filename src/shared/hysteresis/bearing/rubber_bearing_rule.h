#pragma once

#include "formats/hd/bearing_states.h"
#include "formats/hd/shear_spring_record.h"
#include "shared/hysteresis/branch_walk.h"

// What the rubber bearings share. A spring is elastic up to the strain `elasticLimit`, and then follows a curved
// skeleton up to the limit strain, at which it is held. A reversal on the skeleton fixes the amplitude of a loop
// that is symmetric about the origin: an upper and a lower branch of slope K2, through the reversal point and
// through its mirror image. The skeleton is resumed beyond the amplitude on either side. A model adds its skeleton,
// and the way from one branch to the other.

namespace kovra {

class RubberBearingRule : protected BranchWalk<BearingHd, BearingLoopState> {
public:
    void Advance();

protected:
    RubberBearingRule(const BearingHd& hd, float elasticLimit, BearingLoopState& state, const RuleInput& input)
        : BranchWalk(hd, state, input), elasticLimit_(elasticLimit) {}
    ~RubberBearingRule() = default;

    struct SkeletonPoint {
        float force;
        float tangent;
    };
    /// The spring comes to rest on the skeleton at this strain, a magnitude.
    virtual SkeletonPoint LoadSkeleton(float strain) = 0;
    /// Turns back from the side's skeleton; the amplitude has been taken.
    virtual Step LeaveSkeleton(Side side) = 0;
    /// Turns back on the branch of the loop that leads to the side.
    virtual Step LeaveLoopBranch(Side side) = 0;
    /// Runs the current branch, which is one of the model's own.
    virtual Step FollowUnloading() = 0;
    virtual Step FollowElastic();

    bool IsInElasticRange() const { return std::abs(target_) <= elasticLimit_; }
    Line LoopBranch(Side side) const { return {state_.Tip(side), state_.initialStiffness}; }
    void TakeAmplitude(Side side);
    Step EnterElastic();
    Step EnterSkeleton(Side side);
    Step EnterLoopBranch(Side side);

private:
    Step FollowBranch();
    Step FollowSkeleton(Side side);
    Step FollowLoopBranch(Side side);

    float elasticLimit_;
};

/// The bearings that cross from branch to branch along a straight line.
class BilinearBearingRule : public RubberBearingRule {
protected:
    BilinearBearingRule(const BearingHd& hd, float elasticLimit, BilinearBearingState& state, const RuleInput& input)
        : RubberBearingRule(hd, elasticLimit, state, input), line_(state) {}
    ~BilinearBearingRule() = default;

    /// K1 of the current loop.
    virtual float UnloadStiffness() const = 0;
    /// Whether the very end of an unloading line belongs to the branch that it meets.
    virtual bool JoinsAtCorner() const = 0;

    Step Unload(BearingBranch branch, Side from);
    Step LeaveLoopBranch(Side side) override { return Unload(BearingBranch::UnloadFromLoop, side); }
    Step FollowUnloading() override;

private:
    BilinearBearingState& line_;
};

}  // namespace kovra
