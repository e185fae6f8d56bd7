/*
 * Follows a soil spring whose force rises along elastic, cracked and yielded lines and rests at a
 * lower limit while a gap is open. InitSoil places these lines so that the initial force acts at
 * zero deformation. Each step then goes through the branch handlers, which end it or pass the same
 * target on. They share limitDeformation, where the current line meets the lower limit, so a
 * branch that can open a gap must have it set beforehand.
 */
#include "shared/hysteresis/one_sided/soil.h"

#include <algorithm>

#include "shared/hysteresis/branch_walk.h"

namespace kovra {
namespace {

using enum Sg3Branch;

class Sg3Walk : BranchWalk<SoilHd, Sg3State> {
public:
    using BranchWalk::BranchWalk;

    void Run() {
        RunBranches(state_, target_, [this] { return OnBranch(); });
    }

private:
    Step OnBranch() {
        // With noRollback_ set, a falling deformation goes back down the skeleton, so the skeleton
        // handlers see negative increments in that case alone.
        const bool unloads = increment_ < 0 && !noRollback_;
        switch (state_.Branch<Sg3Branch>()) {
            case Elastic: return unloads ? Unload() : OnElastic();
            case Cracked: return unloads ? Unload() : OnCracked();
            case Yielded: return unloads ? Unload() : OnYielded();
            case Unloading: return OnUnloading();
            case Reloading: return OnReloading();
            case Gap: return OnGap();
        }
        return EndOnUnknownBranch();
    }

    Step EnterCracked() {
        state_.limitDeformation = CrackedLineStart(hd_, state_, hd_.lowerLimit);
        return Enter(Cracked, hd_.postCrackRatio * k0_, HdFlag::ReachedCrackPositive);
    }

    Step EnterYielded() { return Enter(Yielded, hd_.postYieldRatio * k0_, HdFlag::ReachedYieldPositive); }

    Step EnterGap() {
        state_.GapMinimum() = state_.limitDeformation;
        return Enter(Gap, 0);
    }

    Step Unload() {
        // With k0 = 1000, a lower limit of 0 and a reversal at force 30 and deformation 0.05, the
        // gap opens at 0.02.
        state_.limitDeformation = Line{state_.Point(), k0_}.DeformationAt(hd_.lowerLimit);
        return Enter(Unloading, k0_);
    }

    Step Reload(HdPoint from) {
        // The starting point is kept because later steps on this line need a point it passes
        // through.
        state_.lineAnchor = from;
        return Enter(Reloading, SlopeOr(from, state_.Peak(Side::Positive), state_.stiffness));
    }

    Step OnElastic() {
        const Line line{{0, state_.zeroDeformation}, k0_};
        if (increment_ < 0 && line.ForceAt(target_) < hd_.lowerLimit) {
            state_.limitDeformation = line.DeformationAt(hd_.lowerLimit);
            return EnterGap();
        }
        // Yield is tested before the crack, so a large step can skip the cracked branch.
        if (target_ > state_.yieldDeformation) return EnterYielded();
        return target_ > state_.crackDeformation ? EnterCracked() : EndAtForce(line.ForceAt(target_));
    }

    Step OnCracked() {
        if (increment_ < 0 && target_ < state_.limitDeformation) {
            // If the lower limit is below the crack force, the elastic line still lies between
            // them; otherwise the cracked line itself runs down to the limit.
            if (hd_.lowerLimit < hd_.crackForce) return Reset();
            state_.flags.Clear(HdFlag::ReachedCrackPositive);
            return EnterGap();
        }
        if (target_ > state_.yieldDeformation) return EnterYielded();
        return EndOnLineThrough({hd_.crackForce, state_.crackDeformation});
    }

    Step OnYielded() {
        if (increment_ < 0 && target_ < state_.yieldDeformation) {
            state_.flags.Clear(HdFlag::ReachedYieldPositive);
            return EnterCracked();
        }
        return EndOnLineThrough({hd_.yieldForce, state_.yieldDeformation});
    }

    Step OnUnloading() {
        if (increment_ > 0) return Reload(state_.Point());
        if (target_ < state_.limitDeformation) return EnterGap();
        return EndOnLineThrough({hd_.lowerLimit, state_.limitDeformation});
    }

    Step OnReloading() {
        if (increment_ < 0) return Unload();
        if (target_ <= state_.maxDeformation) return EndOnLineThrough(state_.lineAnchor);
        // Beyond the largest deformation so far, the spring resumes the furthest skeleton stage it
        // has reached.
        if (state_.HasReached(Stage::Yield, Side::Positive)) return EnterYielded();
        return state_.HasReached(Stage::Crack, Side::Positive) ? EnterCracked() : Enter(Elastic, k0_);
    }

    Step OnGap() {
        float& deepest = state_.GapMinimum();
        if (increment_ > 0 && !noRollback_ && state_.maxForce != 0) {
            // A gap that opened at 0.02 and went down to -0.03 has, with a pivot factor of 0.4,
            // its pivot at -0.01. A factor of 0 reloads from the deepest point, and 1 waits until
            // the gap has closed.
            const float pivot = deepest + (state_.limitDeformation - deepest) * hd_.reloadingPivot;
            if (target_ > pivot) return Reload({hd_.lowerLimit, pivot});
        }
        if (increment_ > 0 && target_ > state_.limitDeformation) {
            return hd_.lowerLimit <= hd_.crackForce ? Enter(Elastic, k0_) : EnterCracked();
        }
        deepest = std::min(deepest, target_);
        return EndAtForce(hd_.lowerLimit);
    }
};

}  // namespace

HdInitBits InitSoil(const SoilHd& hd, SoilState& state, float gapForce) {
    const float k0 = state.initialStiffness;
    const bool cracked = hd.initialForce > hd.crackForce;
    state.stiffness = cracked ? hd.postCrackRatio * k0 : k0;
    // An initial force above the crack force puts the crack point at a negative deformation: 60
    // against 40, with a stiffness of 500, gives -0.04.
    state.crackDeformation = DivideOr(hd.crackForce - hd.initialForce, state.stiffness);
    state.yieldDeformation = state.crackDeformation + DivideOr(hd.yieldForce - hd.crackForce, hd.postCrackRatio * k0);
    // The elastic line through the crack point has zero force here; OnElastic measures from it.
    if (hd.initialForce != 0) state.zeroDeformation = state.crackDeformation - DivideOr(hd.crackForce, k0);
    if (cracked) {
        state.SetBranch(Stage::Crack, Side::Positive);
        state.limitDeformation = CrackedLineStart(hd, state, gapForce);
    }
    // A nonzero initial force also counts as the largest so far, which lets OnGap reload towards
    // it.
    state.force = state.maxForce = state.minForce = hd.initialForce;

    HdInitBits bits{HdInitBit::SoilGap, HdInitBit::NoNegativeStrength};
    bits.Set(HdInitBit::LosesStiffness, hd.postYieldRatio <= 0);
    return bits;
}

HdInitBits Init_SG3(const SoilHd& hd, Sg3State& state) {
    return InitSoil(hd, state, hd.lowerLimit);
}

void Rule_SG3(const SoilHd& hd, Sg3State& state, const RuleInput& input) {
    Sg3Walk(hd, state, input).Run();
}

}  // namespace kovra
