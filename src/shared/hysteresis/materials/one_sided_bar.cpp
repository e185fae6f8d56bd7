/*
 * Advances a bar that carries force on one side only and goes slack on the other. It loads along
 * an elastic line, a plateau, a hardening line and an ultimate stretch, unloads with k0 down to
 * zero force, stays slack, and reloads in a straight line towards the peak it last left. The peak,
 * `slackEnd` and `lineZero` in the state tie these branches together: unloading writes them, and
 * the slack and reloading branches depend on them. All comparisons are made in the direction of
 * `kSide`, so one code serves tension and compression.
 */
#include "shared/hysteresis/branch_walk.h"
#include "shared/hysteresis/materials/steel.h"

namespace kovra {
namespace {

/// `Bar` is the parameter struct of SSC or of SST, which differ in their layout only.
template <typename Bar, Side kSide>
class OneSidedBar : BranchWalk<Bar, OneSidedBarState> {
    using Walk = BranchWalk<Bar, OneSidedBarState>;
    using Branch = OneSidedBarBranch;
    using Walk::EndAtForce, Walk::EndOnLineThrough, Walk::Enter, Walk::Reset;
    using Walk::hd_, Walk::increment_, Walk::k0_, Walk::noRollback_, Walk::state_, Walk::target_;

public:
    using Walk::Walk;

    void Advance() {
        RunBranches(state_, target_, [this] { return FollowBranch(); });
    }

private:
    static constexpr Side kOtherSide = Opposite(kSide);

    bool Loads() const { return Towards(kSide, increment_); }
    bool Unloads() const { return Towards(kOtherSide, increment_); }
    // Further out means more negative for a tension bar: -0.003 is beyond -0.002. At equality
    // neither this nor `IsShortOf` holds.
    bool IsBeyond(float deformation) const { return Beyond(kSide, target_, deformation); }
    bool IsShortOf(float deformation) const { return Beyond(kOtherSide, target_, deformation); }

    Step FollowBranch() {
        if (state_.IsOn(Stage::Yield, kSide)) return FollowPlateau();
        if (state_.IsOn(Stage::Crack, kSide)) return FollowHardening();
        if (state_.IsOn(Stage::Ultimate, kSide)) return FollowUltimate();
        if (state_.IsOn(Stage::Yield, kOtherSide)) return FollowOtherSide();
        switch (state_.template Branch<Branch>()) {
            case Branch::Elastic: return FollowElastic();
            case Branch::UnloadFromPlateau: return FollowUnloading(Stage::Yield);
            case Branch::UnloadFromHardening: return FollowUnloading(Stage::Crack);
            case Branch::UnloadFromUltimate: return FollowUnloading(Stage::Ultimate);
            case Branch::Slack: return FollowSlack();
            case Branch::Reload: return FollowReloading();
            case Branch::UnloadFromReload: return FollowInnerUnloading();
        }
        return Walk::EndOnUnknownBranch();
    }

    Step EnterSkeleton(Stage stage, Side side = kSide) {
        state_.SetBranch(stage, side);
        // Marks the side as yielded even when the plateau is skipped. `FollowOtherSide` needs this
        // to tell a bar that returns slack from one that is still elastic.
        state_.flags.Set(HistoryBit(Stage::Yield, side));
        SetStiffness(state_, stage == Stage::Crack ? hd_.hardeningStiffness : 0.0f);
        return Step::Continue;
    }

    Step FollowElastic() {
        if (IsShortOf(0)) {
            state_.slackEnd = 0;
            return EnterSkeleton(Stage::Yield, kOtherSide);
        }
        if (!IsBeyond(hd_.yield.deformation)) return EndOnLineThrough({});
        // With nu above 1 and h equal to 1 there is no plateau, and the elastic line gives way
        // directly to hardening.
        return EnterSkeleton(hd_.nu > 1 && hd_.h == 1 ? Stage::Crack : Stage::Yield);
    }

    Step FollowPlateau() {
        if (Unloads() && !noRollback_) return StartUnloading(Branch::UnloadFromPlateau);
        if (Unloads() && IsShortOf(hd_.yield.deformation)) return Reset();
        if (IsBeyond(hd_.hardeningStart) && hd_.nu != 1) return EnterSkeleton(Stage::Crack);
        return EndAtForce(hd_.yield.force);
    }

    Step FollowHardening() {
        if (Unloads() && !noRollback_) return StartUnloading(Branch::UnloadFromHardening);
        // Returns to the plateau in the cases where there is one; otherwise the next test leads
        // straight back to the elastic line.
        if (Unloads() && IsShortOf(hd_.hardeningStart) && (hd_.nu == 1 || hd_.h > 1))
            return EnterSkeleton(Stage::Yield);
        if (Unloads() && IsShortOf(hd_.yield.deformation)) return Reset();
        if (IsBeyond(hd_.ultimate.deformation)) return EnterSkeleton(Stage::Ultimate);
        return EndOnLineThrough({hd_.yield.force, hd_.hardeningStart});
    }

    Step FollowUltimate() {
        if (Unloads() && !noRollback_) return StartUnloading(Branch::UnloadFromUltimate);
        if (Unloads() && IsShortOf(hd_.ultimate.deformation)) return EnterSkeleton(Stage::Crack);
        return EndAtForce(hd_.ultimate.force);
    }

    Step FollowOtherSide() {
        if (!IsBeyond(0)) return EndAtForce(0);
        if (noRollback_) return Reset();
        // A bar that never yielded picks up force again right at the origin, while a yielded one
        // first has to take up its slack.
        return state_.HasReached(Stage::Yield, kSide) ? Enter(Branch::Slack, 0) : Enter(Branch::Elastic, k0_);
    }

    Step StartUnloading(Branch branch) {
        // Where the unloading line meets zero force: from 200 at 0.010 with a k0 of 200000 that is
        // 0.009. A slack factor of 0.5 then puts `slackEnd` at 0.0045.
        state_.lineZero = Line{state_.Point(), k0_}.DeformationAt(0);
        // Unloading from a reloading line moves `lineZero` alone. The peak and the slack still
        // belong to the last departure from the skeleton.
        if (branch != Branch::UnloadFromReload) {
            state_.SetPeak(kSide, state_.Point());
            state_.slackEnd = hd_.slackFactor * state_.lineZero;
        }
        return Enter(branch, k0_);
    }

    Step FollowUnloading(Stage left) {
        if (IsShortOf(state_.lineZero)) return Enter(Branch::Slack, 0);
        if (IsShortOf(state_.PeakDeformation(kSide))) return EndOnLineThrough({0, state_.lineZero});
        // Back at the peak, the bar goes on along the stretch it had left.
        return EnterSkeleton(left);
    }

    Step FollowSlack() {
        if (IsShortOf(0)) return EnterSkeleton(Stage::Yield, kOtherSide);
        if (!Loads() || !IsBeyond(state_.slackEnd)) return EndAtForce(0);
        // Reloading starts at the end of the slack, or at the present deformation if that is
        // already further out. With a `slackEnd` of 0.0045, a bar turning at 0.006 starts from
        // 0.006, so its force rises from zero without a jump.
        return StartReloading({0, Outermost(kSide, state_.slackEnd, state_.deformation)});
    }

    Step StartReloading(HdPoint from) {
        const float slope = SlopeOr(from, state_.Peak(kSide), state_.stiffness);
        state_.lineZero = Line{from, slope}.DeformationAt(0);
        return Enter(Branch::Reload, slope);
    }

    Step FollowReloading() {
        if (Unloads()) return StartUnloading(Branch::UnloadFromReload);
        if (IsShortOf(state_.PeakDeformation(kSide))) return EndOnLineThrough(state_.Peak(kSide));
        // The furthest stage reached is asked for first, as the history keeps the earlier ones
        // too.
        if (state_.HasReached(Stage::Ultimate, kSide)) return EnterSkeleton(Stage::Ultimate);
        return EnterSkeleton(state_.HasReached(Stage::Crack, kSide) ? Stage::Crack : Stage::Yield);
    }

    Step FollowInnerUnloading() {
        // A new line is aimed at the same peak from the point of reversal, instead of retracing
        // the old reloading line.
        if (Loads()) return StartReloading(state_.Point());
        return IsShortOf(state_.lineZero) ? Enter(Branch::Slack, 0) : EndOnLineThrough({0, state_.lineZero});
    }
};

}  // namespace

void Rule_SSC(const SpringGroup& group, OneSidedBarState& state, const RuleInput& input) {
    OneSidedBar<CompressionOnlySpring, Side::Positive>(group.compressionOnly, state, input).Advance();
}

void Rule_SST(const SpringGroup& group, OneSidedBarState& state, const RuleInput& input) {
    OneSidedBar<TensionOnlySpring, Side::Negative>(group.tensionOnly, state, input).Advance();
}

}  // namespace kovra
