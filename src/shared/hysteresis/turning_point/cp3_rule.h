#pragma once

#include "shared/hysteresis/turning_point/nested_loop_rule.h"

namespace kovra {

/// CP3, which CP4 and CP7 extend. It is described in cp3.cpp.
class Cp3Rule : public NestedLoopRule {
public:
    Cp3Rule(const SkeletonHd& hd, UnloadingParameters unloading, Cp3State& state, const RuleInput& input)
        : NestedLoopRule(state, state.loop, input), hd_(hd), unloading_(unloading), state_(state) {}

protected:
    SkeletonLines Skeleton(Side side) const override;
    Step FollowLoop() override;
    Step StartReloading(Side side) override;

    /// Where the force of the side's peak is kept once it has yielded.
    virtual float& YieldedPeakForce(Side side) const { return state_.PeakForce(side); }
    /// Whether a line to the crack force of the side stops early where it meets that side's yield line.
    virtual bool LevelLineStopsAtYieldLine(Side /*side*/) const { return true; }

    /// The line from a yielded side down to the crack force of an uncracked one.
    Step FollowLevelLine(Side to);
    /// Unloads from a turning point with the slope of the line it leaves, but no flatter than the side allows.
    Step StartInnerUnloading(Side from);

private:
    Step LeaveSkeleton(Stage stage, Side side) override;
    Step LeaveCrackLine(Side side);
    Step LeaveYieldedSkeleton(Stage stage, Side side);
    HdPoint LevelLineEnd(const Line& unloading, Side to) const;

    OutermostReload AimAtSkeleton(Side side) const override;
    OutermostReload ResumeToSkeleton(Side side) const override;
    Step PassPeak(Side side) override;

    Step FollowCrackToCrack(Side to);
    Step StartCrackReload(HdPoint from, Side side);
    Step ReloadToYield(Side side);
    Step Reload(Side side);

    HdPoint Crack(Side side) const { return CrackPoint(hd_, state_, side); }
    HdPoint Yield(Side side) const { return YieldPoint(hd_, state_, side); }
    bool PeakIsPastCrack(Side side) const {
        return Beyond(side, state_.PeakDeformation(side), state_.crackDeformation[side]);
    }

    const SkeletonHd& hd_;
    const UnloadingParameters unloading_;
    Cp3State& state_;
};

}  // namespace kovra
