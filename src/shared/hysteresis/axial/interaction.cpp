/*
 * Moves springs along a skeleton whose corners shift with a load. Each rule turns the companion
 * value into that load and hands it to an `InteractionWalk`, which reads the stage from the state,
 * refreshes the corners where the stage allows it, and ends on the elastic, crack or yield line.
 * The corners and the load they were evaluated for stay in the state between calls. For AM1 and
 * AM2, `MoveIfFailed` comes first and takes over the move once the load has left its limits. The
 * initializers evaluate both sides at zero load, so that the corners exist before the first
 * increment.
 */
#include "shared/hysteresis/axial/interaction.h"

#include <type_traits>

#include "shared/hysteresis/axial/interaction_curve.h"
#include "shared/hysteresis/branch_walk.h"

namespace kovra {
namespace {

// The strengths as functions of the "load": the shift for AF1, the axial force itself for AM1 and AM2.

float CrackForceAt(const Af1Hd& hd, Side side, float shift) {
    // A positive shift widens both sides: with a shift of 10, forces of 100 and -100 become 110
    // and -110.
    return hd.crackForce[side] + Sign(side) * shift;
}
float YieldForceAt(const Af1Hd& hd, Side side, float shift) {
    return hd.yieldForce[side] + Sign(side) * shift;
}

// AF1 has the plain overload above, which is preferred to this template. The template keeps the
// concrete type of AM1 or AM2 for the call it makes.
template <typename Hd>
float CrackForceAt(const Hd& hd, Side side, float axialForce) {
    return InteractionCrackForce(hd, side, axialForce);
}
float YieldForceAt(const InteractionHd& hd, Side side, float axialForce) {
    return InteractionYieldForce(hd, side, axialForce);
}

// Lives for one increment only. Whatever must outlast the call is written to the state.
template <typename Hd>
class InteractionWalk : BranchWalk<Hd, InteractionState> {
    using Base = BranchWalk<Hd, InteractionState>;
    using Base::EndOnLineThrough;
    using Base::hd_, Base::state_, Base::k0_, Base::increment_, Base::target_;

    static constexpr bool kIsAm1 = std::is_same_v<Hd, Am1Hd>;
    static constexpr bool kIsAm2 = std::is_same_v<Hd, Am2Hd>;

public:
    InteractionWalk(const Hd& hd, InteractionState& state, const RuleInput& input, float load)
        : Base(hd, state, input), load_(load) {}

    void EvaluateBothSides() {
        for (Side side : kSides) Evaluate(side, load_);
    }

    void Run() {
        const Flags<HdFlag> branch = state_.flags & HdFlag::Branch;
        if (branch.None()) return OnElastic();
        for (Side side : kSides) {
            if (branch == BranchBit(Stage::Crack, side)) return OnCrack(side);
            if (branch == BranchBit(Stage::Yield, side)) return OnYield(side);
        }
        Base::EndOnUnknownBranch();
    }

private:
    bool CracksAt([[maybe_unused]] Side side, [[maybe_unused]] float load) const {
        if constexpr (kIsAm1) {
            // For AM1 the crack line exists only below a limiting load, so a side can gain or lose
            // it as the load changes.
            if (load >= hd_.crackLimit[side]) return false;
        }
        return hd_.Has(HdRecordFlag::HasCrackPoint);
    }
    bool YieldFollowsCrack() const {
        // AM1 has to remember how the yield point was reached, since the present load may give
        // another answer to `CracksAt`.
        return kIsAm1 ? state_.flags.Has(kAm1YieldFollowsCrack) : hd_.Has(HdRecordFlag::HasCrackPoint);
    }
    // False whenever the tolerance is 0, which stops the updates on the crack and yield lines.
    bool HasMoved() const { return hd_.tolerance != 0 && std::abs(load_ - state_.evaluatedFor) > hd_.tolerance; }
    HdPoint CrackPoint(Side side) const { return {state_.crackForce[side], state_.crackDeformation[side]}; }
    HdPoint YieldPoint(Side side) const { return {state_.yieldForce[side], state_.yieldDeformation[side]}; }
    float CrackStiffness(Side side) const { return hd_.postCrackRatio[side] * k0_; }

    void EvaluateCrack(Side side, float load) {
        state_.crackForce[side] = CrackForceAt(hd_, side, load);
        state_.crackDeformation[side] = DivideOr(state_.crackForce[side], k0_);
    }

    void EvaluateYield(Side side, float load, bool cracks) {
        // The yield deformation lies on the line that leads to it, so the crack point must be
        // evaluated first. With k0 = 100, a crack force of 50 and a post-crack ratio of 0.5, a
        // yield force of 75 is reached at 0.5 + 25 / 50 = 1; without a crack line it is at 0.75.
        const Line approach = cracks ? Line{CrackPoint(side), CrackStiffness(side)} : Line{{}, k0_};
        state_.yieldForce[side] = YieldForceAt(hd_, side, load);
        state_.yieldDeformation[side] = approach.DeformationAt(state_.yieldForce[side]);
    }

    /// Returns whether the side has a crack line under this load.
    bool Evaluate(Side side, float load) {
        const bool cracks = CracksAt(side, load);
        if (cracks) EvaluateCrack(side, load);
        EvaluateYield(side, load, cracks);
        return cracks;
    }

    // For the crack and yield lines, where a new corner makes the force jump. The elastic line
    // passes through the origin under any load and needs no such report.
    void TakeLoad() {
        state_.evaluatedFor = load_;
        state_.flags.Set(HdFlag::Unbalanced);
    }

    void EnterStage(Stage stage, Side side, float stiffness) {
        state_.SetBranch(stage, side);
        SetStiffness(state_, stiffness);
    }

    void EndBeyondElastic(Side side, HdPoint corner) {
        // The ratio is made negative for the negative side: a target of -3 with a yield
        // deformation of -2 is stored as -1.5. The yield point must be up to date before this.
        const float ductility = Sign(side) * DivideOr(target_, state_.yieldDeformation[side]);
        state_.ductility[side] = Outermost(side, state_.ductility[side], ductility);
        EndOnLineThrough(corner);
    }

    void EnterYield(Side side, bool followsCrack) {
        if (kIsAm1) state_.flags.Set(kAm1YieldFollowsCrack, followsCrack);
        EnterStage(Stage::Yield, side, hd_.postYieldRatio[side] * k0_);
        EndBeyondElastic(side, YieldPoint(side));
    }

    void ReturnToElastic() {
        EnterStage(Stage::Elastic, Side::Positive, k0_);
        // The same increment is judged again from the elastic line, so a reversal can run through
        // zero and onto the other side's crack or yield line in one call.
        OnElastic();
    }

    /// The side being loaded is evaluated even when the load has not moved: the last evaluation may have been of
    /// the other side.
    void OnElastic() {
        const Side side = SideOf(target_);
        // Only a move away from zero counts as loading. Unloading stays on the elastic line and
        // leaves the corners alone.
        if (target_ != 0 && Towards(side, increment_)) {
            // With a tolerance of 10 and corners evaluated for 100, a load of 106 still uses 100,
            // while 112 replaces it.
            if (hd_.tolerance == 0 || HasMoved()) state_.evaluatedFor = load_;
            if (!Evaluate(side, state_.evaluatedFor)) return EndOnElasticOrYield(side);
            if (Beyond(side, target_, state_.crackDeformation[side])) {
                EnterStage(Stage::Crack, side, CrackStiffness(side));
                return EndOnCrackOrYield(side);
            }
        }
        EndOnLineThrough({});
    }

    /// Without a crack line the elastic line runs up to the yield point.
    void EndOnElasticOrYield(Side side) {
        if (Beyond(side, target_, state_.yieldDeformation[side])) return EnterYield(side, false);
        EndOnLineThrough({});
    }

    /// The load has taken the crack line away: the yield point is that of the elastic line now, whether the spring
    /// moves on or is held where it is.
    void LoseCrackLine(Side side) {
        EnterStage(Stage::Elastic, Side::Positive, k0_);
        EvaluateYield(side, load_, false);
        EndOnElasticOrYield(side);
    }

    /// Until it is reached, the yield point follows the load without a tolerance.
    void EndOnCrackOrYield(Side side) {
        EvaluateYield(side, load_, true);
        if (Beyond(side, target_, state_.yieldDeformation[side])) return EnterYield(side, true);
        EndBeyondElastic(side, CrackPoint(side));
    }

    bool WeakensCrack([[maybe_unused]] Side side) const {
        // AM2 compares the forces themselves, as a lower load does not have to mean a lower force
        // on a curve. A stored 50 against a new 45 is a weakening.
        if constexpr (kIsAm2) return Beyond(side, state_.crackForce[side], CrackForceAt(hd_, side, load_));
        return load_ < state_.evaluatedFor;
    }

    void OnCrack(Side side) {
        const bool unloading = Towards(Opposite(side), increment_);
        // While unloading, a change that would strengthen the crack point is ignored; while
        // loading, changes both ways are taken.
        if (HasMoved() && (!unloading || WeakensCrack(side))) {
            TakeLoad();
            if (!unloading && !CracksAt(side, load_)) return LoseCrackLine(side);
            EvaluateCrack(side, load_);
        }
        if (!AtOrBeyond(side, target_, state_.crackDeformation[side])) return ReturnToElastic();
        // AM2 does not look at the yield point while unloading. The other models do, so a yield
        // point that the load has brought down can be entered even then.
        if (kIsAm2 && unloading) return EndBeyondElastic(side, CrackPoint(side));
        EndOnCrackOrYield(side);
    }

    bool WeakensYield([[maybe_unused]] Side side) const {
        if constexpr (kIsAm1 || kIsAm2) return Beyond(side, state_.yieldForce[side], YieldForceAt(hd_, side, load_));
        return load_ < state_.evaluatedFor;
    }

    void OnYield(Side side) {
        // An ignored change leaves `evaluatedFor` as it was, so later loads are still compared
        // with the one the present skeleton belongs to.
        if (HasMoved() && WeakensYield(side)) {
            TakeLoad();
            const bool cracks = Evaluate(side, load_);
            if (kIsAm1) state_.flags.Set(kAm1YieldFollowsCrack, cracks);
        }
        // Unloading retraces the skeleton. With the crack at 0.5 and the yield point at 1, a
        // target of 1.2 stays on the yield line, 0.8 goes back to the crack line and 0.3 to the
        // elastic one. Without a crack line, 0.8 is elastic as well.
        if (AtOrBeyond(side, target_, state_.yieldDeformation[side])) return EndBeyondElastic(side, YieldPoint(side));
        if (!YieldFollowsCrack() || !AtOrBeyond(side, target_, state_.crackDeformation[side])) return ReturnToElastic();
        EnterStage(Stage::Crack, side, CrackStiffness(side));
        EndBeyondElastic(side, CrackPoint(side));
    }

    const float load_;
};

/// Returns whether the spring has failed, now or before, and then has made the move.
bool MoveIfFailed(const InteractionHd& hd, InteractionState& state, const RuleInput& input) {
    const float target = state.deformation + input.increment;
    const bool failedBefore = state.flags.HasAny(HdFlag::ReachedUltimate);
    // The limits themselves count as failure. The flag is tested first, so a load that comes back
    // between them does not revive the spring.
    if (!failedBefore && input.companion > hd.tensionLimit && input.companion < hd.compressionLimit) return false;

    if (!failedBefore) state.flags.Set(HdFlag::Unbalanced);
    // At a target of 0 the increment tells the side; if that is 0 too, the negative side is taken.
    const Side side = (target != 0 ? target : input.increment) > 0 ? Side::Positive : Side::Negative;
    // The sides have ratios of their own, so a failed spring changes stiffness when it crosses
    // zero. Stopping exactly at zero keeps the side it had.
    if (!failedBefore || (target != 0 && !state.IsOn(Stage::Ultimate, side))) {
        state.SetBranch(Stage::Ultimate, side);
        SetStiffness(state, hd.postYieldRatio[side] * state.initialStiffness);
    }
    MoveTo(state, target, state.stiffness * target);
    return true;
}

}  // namespace

HdInitBits Init_AF1(const Af1Hd& hd, InteractionState& state) {
    InteractionWalk(hd, state, {}, 0).EvaluateBothSides();
    return HdInitBit::AxialLoadInteraction;
}

void Rule_AF1(const Af1Hd& hd, InteractionState& state, const RuleInput& input) {
    // Compression is positive. A tension of -50 with 0.2 per unit gives a shift of -10, which
    // lowers a strength of 100 to 90.
    const float shift = input.companion * (input.companion > 0 ? hd.shiftPerCompression : hd.shiftPerTension);
    InteractionWalk(hd, state, input, shift).Run();
}

HdInitBits Init_AM1(const Am1Hd& hd, InteractionState& state) {
    InteractionWalk(hd, state, {}, 0).EvaluateBothSides();
    return HdInitBit::AxialMomentInteraction;
}

void Rule_AM1(const Am1Hd& hd, InteractionState& state, const RuleInput& input) {
    // `Run` handles only the elastic, crack and yield stages, so a failed spring must not get that
    // far.
    if (!MoveIfFailed(hd, state, input)) InteractionWalk(hd, state, input, input.companion).Run();
}

HdInitBits Init_AM2(const Am2Hd& hd, InteractionState& state) {
    InteractionWalk(hd, state, {}, 0).EvaluateBothSides();
    return HdInitBit::AxialMomentInteraction;
}

void Rule_AM2(const Am2Hd& hd, InteractionState& state, const RuleInput& input) {
    if (!MoveIfFailed(hd, state, input)) InteractionWalk(hd, state, input, input.companion).Run();
}

}  // namespace kovra
