#pragma once

#include "shared/hysteresis/loop_rule.h"
#include "shared/hysteresis/turning_point/turning_point_memory.h"

namespace kovra {

/// The inner loops of CP2, CP3, CP4 and CP7. A reversal on a reloading line leaves a turning point, and unloads to
/// zero force. Reloading aims at the latest turning point of the side ahead. On passing a turning point its loop is
/// closed and forgotten, and the line that it interrupted goes on.
class NestedLoopRule : public LoopRule {
protected:
    NestedLoopRule(HdStateRecord& state, TurningPointLoop& loop, const RuleInput& input)
        : LoopRule(state, input), loop_(loop), memory_(state, loop), record_(state) {}
    ~NestedLoopRule() = default;

    /// A reloading line to a side without turning points.
    struct OutermostReload {
        CpBranch branch;
        HdPoint target;
    };
    virtual OutermostReload AimAtSkeleton(Side side) const = 0;
    /// The same for a line that goes on after its turning point is passed; only the target's deformation counts.
    virtual OutermostReload ResumeToSkeleton(Side side) const { return AimAtSkeleton(side); }
    /// The state has passed the end of its line on a side without turning points.
    virtual Step PassPeak(Side side) = 0;

    /// An unloading line has come to zero force.
    virtual Step StartReloading(Side side);

    Step StartUnloading(CpBranch branch, Side from, float stiffness);
    /// Follows an unloading line. Nothing is returned where the state goes back past the start of the line.
    std::optional<Step> FollowUnloading(Side from);
    Step UnloadFromSkeleton(Stage stage, Side from);
    Step UnloadFromReload(Side from);

    /// Leaves a turning point at the point before the increment.
    void RememberTurningPoint(TurningSlot slot);
    /// The state has passed the end of a line that heads for the side.
    Step CloseLoop(Side side);
    Step JoinSkeleton(Stage stage, Side side);
    Step SettleOnLine() { return SettleThrough(ZeroForceAt(loop_.lineZero)); }

    TurningPointLoop& loop_;
    TurningPointMemory memory_;

private:
    Step Resume(CpBranch branch, SavedLine line, float end);

    HdStateRecord& record_;
};

}  // namespace kovra
