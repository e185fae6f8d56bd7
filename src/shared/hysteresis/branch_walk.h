#pragma once

#include "shared/hysteresis/rule.h"

namespace kovra {

/// One increment of a rule that has many branches. The rule derives from it and gives each branch a member function
/// that either ends the increment or enters another branch. Until it ends, the state holds the point it started at.
template <typename Hd, typename State>
class BranchWalk {
public:
    BranchWalk(const Hd& hd, State& state, const RuleInput& input)
        : hd_(hd),
          state_(state),
          k0_(state.initialStiffness),
          increment_(EffectiveIncrement(state, input.increment)),
          target_(state.deformation + input.increment),
          noRollback_(input.noRollback) {}

protected:
    template <typename BranchEnum>
    Step Enter(BranchEnum branch, float stiffness, Flags<HdFlag> history = {}) {
        EnterBranch(state_, branch, stiffness);
        state_.flags.Set(history);
        return Step::Continue;
    }
    Step Reset() {
        ResetToElastic(state_);
        return Step::Continue;
    }
    Step EndAtForce(float force) {
        MoveTo(state_, target_, force);
        return Step::Done;
    }
    /// Ends on the line through `point` that has the current stiffness.
    Step EndOnLineThrough(HdPoint point) { return EndAtForce(Line{point, state_.stiffness}.ForceAt(target_)); }
    Step EndOnUnknownBranch() {
        AdvanceOnUnknownBranch(state_, increment_);
        return Step::Done;
    }
    /// What the models do that leave a state on an unknown branch where it is: it is only traced from then on.
    Step KeepOnUnknownBranch() {
        state_.flags.Set(HdFlag::Trace);
        return Step::Done;
    }

    const Hd& hd_;
    State& state_;
    const float k0_;
    const float increment_;
    const float target_;  ///< the deformation to be reached
    const bool noRollback_;
};

}  // namespace kovra
