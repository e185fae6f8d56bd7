/*
 * Moves a one-sided soil spring through one load step, branch by branch, while counted cycles wear
 * down its stiffness and strength. The walk dispatches on the branch kept in the state; a handler
 * either ends the step at the target deformation or enters another branch, which is handled within
 * the same step. A reversal first counts its force range, then derives the factors from the new
 * cycle count, then lays out the next line with them, and that order matters. Fields such as
 * lineAnchor and gapEnd change meaning with the branch, so whoever enters a branch must set what
 * its handler reads.
 */
#include <algorithm>

#include "shared/hysteresis/branch_walk.h"
#include "shared/hysteresis/one_sided/soil.h"
#include "shared/hysteresis/one_sided/soil_skeleton.h"

namespace kovra {
namespace {

using enum SgaBranch;

/// The stiffness, over k0, with which a gap closes under `SoilSlip`.
constexpr float kGapClosingRatio = 2.5f;

/// More cycles than any S-N relation counts to; it keeps the sum finite.
constexpr float kMostCycles = 1e30f;

/// The factor after so many cycles: 1 up to the first, the limit from `referenceCycles` + 1 on.
float DegradationFactor(const SgaHd& hd, Degradation law, float cycles) {
    // Between the two early returns `remaining` lies between 1 and 0, which keeps the powers in
    // range. With referenceCycles 10, shape 1 and limit 0.6, 6 cycles give (11 - 6) / 10 = 0.5,
    // progress 0.5 and a factor of 1 - 0.4 * 0.5 = 0.8.
    if (cycles <= 1 || law.limit == 1) return 1;
    if (cycles >= hd.referenceCycles + 1) return law.limit;
    const float remaining = (hd.referenceCycles + 1 - cycles) / hd.referenceCycles;
    const float progress = std::pow(1 - std::pow(remaining, law.shape), 1 / law.shape);
    return 1 + (law.limit - 1) * FiniteOr(progress, 0);
}

/// What a reversal after this range of force adds: a quarter cycle, weighted by the damage that the range does.
float EquivalentCycles(const SgaHd& hd, float forceRange) {
    const float ratio = std::abs(forceRange) / hd.countingForce;
    // A zero range has to leave here: its logarithm is not finite, and the form without logarithms
    // would still add cycles for it.
    if (ratio == 0) return 0;
    const float margin = hd.Has(HdRecordFlag::LogLogFatigue) ? std::log10(hd.oneCycleRatio) - std::log10(ratio)
                                                             : hd.oneCycleRatio - ratio;
    // A range right at oneCycleRatio has margin 0 and adds 0.25 * cycleFactor * referenceCycles. A
    // margin of one fatigueSlope divides that amount by ten, so small ranges soon count for next
    // to nothing.
    return DivideOr(0.25f * hd.cycleFactor * hd.referenceCycles, std::pow(10.0f, margin / hd.fatigueSlope),
                    kMostCycles);
}

// An instance serves one call of the rule. Whatever must last until the next step has to be
// written to the state.
class SgaWalk : BranchWalk<SgaHd, SgaState> {
public:
    SgaWalk(const SgaHd& hd, SgaState& state, const RuleInput& input)
        : BranchWalk(hd, state, input), virgin_(SoilSkeleton::Virgin(hd, state)) {}

    void Run() {
        // Entering a branch yields Step::Continue, which brings OnBranch back with the new branch;
        // one large step may therefore cross several corners.
        RunBranches(state_, target_, [this] { return OnBranch(); });
    }

private:
    Step OnBranch() {
        switch (state_.Branch<SgaBranch>()) {
            case Elastic: return OnVirgin(Stage::Elastic);
            case Cracked: return OnVirgin(Stage::Crack);
            case Yielded: return OnVirgin(Stage::Yield);
            case Ultimate: return OnVirgin(Stage::Ultimate);
            // No transition leads out of Failed: the force stays at gapForce whichever way the
            // deformation goes.
            case Failed: return EndAtForce(hd_.gapForce);
            case Gap: return OnGap();
            // The second argument names the branch of the second unloading line. The handlers of
            // that second line pass nothing, so its end opens the gap.
            case Unloading: return OnUnloading(false, UnloadingCracked);
            case UnloadingCracked: return OnUnloading(false, std::nullopt);
            case UnloadingFromTarget: return OnUnloading(true, UnloadingCrackedFromTarget);
            case UnloadingCrackedFromTarget: return OnUnloading(true, std::nullopt);
            // The degraded handlers are given the stretch that comes next, whereas OnVirgin is
            // given the stretch it is on.
            case DegradedElastic: return OnDegraded(Stage::Crack);
            case DegradedCracked: return OnDegraded(Stage::Yield);
            case DegradedYielded: return OnDegraded(Stage::Ultimate);
            case DegradedUltimate: return OnDegradedPlateau();
            case GapClosing: return OnGapClosing();
            case ToPivot: return OnToPivot();
            case ToTarget: return OnToTarget();
            case UnloadingInGap: return OnUnloadingInGap();
        }
        return EndOnUnknownBranch();
    }

    // A descending yield line changes which force is counted at a reversal, and lets the ultimate
    // corner mean failure.
    bool Descends() const { return hd_.postYieldRatio < 0; }
    float DegradedStiffness() const { return state_.stiffnessFactor * k0_; }

    void SetEndsOn(std::optional<Stage> stage) {
        // Clearing first leaves at most one of these bits set, which EndsOn relies on when it
        // returns the first it finds.
        state_.flags.Clear(kSgaEndsOnBits);
        if (stage) state_.flags.Set(SgaEndsOnBit(*stage));
    }

    std::optional<Stage> EndsOn() const {
        for (Stage stage : {Stage::Elastic, Stage::Crack, Stage::Yield, Stage::Ultimate}) {
            if (state_.flags.Has(SgaEndsOnBit(stage))) return stage;
        }
        return std::nullopt;
    }

    /// Ends on a skeleton, virgin or degraded, and keeps the virgin force at the largest deformation.
    Step EndPressing(float force) {
        // On a degraded stretch the force carried is not the virgin one, so peakForce is read from
        // the virgin skeleton. Together with maxDeformation it gives the peak point from which
        // targets are chosen.
        if (target_ > state_.maxDeformation && target_ > state_.zeroDeformation) {
            state_.peakForce = virgin_.ForceAt(target_);
        }
        return EndAtForce(force);
    }

    // Cycles and degradation.

    void CountReversalAt(float force) {
        const auto branch = state_.Branch<SgaBranch>();
        // On a descending line the force at the reversal is lower than what the soil has carried,
        // so the range is taken from descentForce. Entered at 100 and left at 70, with 20 counted
        // last, the line gives a range of 80 and not 50.
        if (Descends() && (branch == Yielded || branch == DegradedYielded)) force = state_.descentForce;
        state_.cycles = std::min(state_.cycles + EquivalentCycles(hd_, force - state_.countedForce), kMostCycles);
        state_.countedForce = force;
    }

    void DegradeForUnloading() {
        // Without CyclicUnloading the factor is the fixed unloadingRatio. With it, unloadingRatio
        // bounds the cyclic factor on the side towards which the law moves: from above if
        // stiffness grows, from below if it falls. At a limit of 1 the factor is 1 and
        // unloadingRatio has no say.
        float factor = hd_.unloadingRatio;
        if (hd_.Has(HdRecordFlag::CyclicUnloading)) {
            factor = DegradationFactor(hd_, hd_.stiffnessLoss, state_.cycles);
            if (hd_.stiffnessLoss.limit > 1) factor = std::min(factor, hd_.unloadingRatio);
            if (hd_.stiffnessLoss.limit < 1) factor = std::max(factor, hd_.unloadingRatio);
        }
        state_.stiffnessFactor = state_.strengthFactor = factor;
    }

    /// Returns whether any strength is left.
    bool DegradeForReloading() {
        state_.stiffnessFactor = DegradationFactor(hd_, hd_.stiffnessLoss, state_.cycles);
        state_.strengthFactor = DegradationFactor(hd_, hd_.strengthLoss, state_.cycles);
        if (state_.strengthFactor == 0) return false;
        // The highest force the degraded skeleton can reach is the ultimate force if it hardens,
        // and otherwise the yield force. Under SoilSlip the lower limit shrinks with the strength
        // too, so a factor above zero is enough.
        const float strength = hd_.postYieldRatio > 0 ? hd_.ultimateForce : hd_.yieldForce;
        return hd_.Has(HdRecordFlag::SoilSlip) || strength * state_.strengthFactor > hd_.lowerLimit;
    }

    /// Scales the degraded skeleton so that, started at this force, it yields at the degraded yield force. From a
    /// force above that it has no height.
    void ScaleSkeletonFrom(float force) {
        // With yieldForce 100, strengthFactor 0.8 and a start at 20, the scale is 1 - 20 / 80 =
        // 0.75. The skeleton then rises by 0.75 * 0.8 * 100 = 60 and yields at 80, the degraded
        // yield force.
        state_.skeletonScale = std::max(1 - DivideOr(force, state_.strengthFactor * hd_.yieldForce), 0.0f);
    }

    // The virgin skeleton.

    Step EnterVirgin(Stage stage, float force) {
        if (stage == Stage::Crack) state_.limitDeformation = CrackedLineStart(hd_, state_, hd_.gapForce);
        // `force` is read here alone, which is why callers entering other stretches may pass 0.
        if (stage == Stage::Yield && Descends()) state_.descentForce = force;
        if (stage == Stage::Ultimate) {
            // A descending line that levels out at or below the gap force has nothing left to
            // carry, so its end is failure and not a plateau.
            if (Descends() && hd_.ultimateForce <= hd_.gapForce)
                return Enter(Failed, 0, HdFlag::ReachedUltimatePositive);
            state_.peakForce = hd_.ultimateForce;
        }
        state_.SetBranch(stage, Side::Positive);
        SetStiffness(state_, virgin_.LineOf(stage).slope);
        return Step::Continue;
    }

    Step OnVirgin(Stage stage) {
        if (increment_ < 0) return noRollback_ ? Retrace(stage) : Unload();
        // Yield is tested before cracking, so a step that passes both corners goes straight to the
        // yield line.
        if (stage < Stage::Yield && target_ > state_.yieldDeformation) return EnterVirgin(Stage::Yield, hd_.yieldForce);
        if (stage == Stage::Elastic && target_ > state_.crackDeformation) return EnterVirgin(Stage::Crack, 0);
        if (stage == Stage::Yield && target_ > state_.UltimateDeformation()) return EnterVirgin(Stage::Ultimate, 0);
        return EndPressing(virgin_.LineOf(stage).ForceAt(target_));
    }

    /// Monotonic loading goes back along the skeleton, and forgets the stretches it leaves.
    Step Retrace(Stage stage) {
        const Line& line = virgin_.LineOf(stage);
        // The start is the lowest deformation at which this stretch still applies. On the cracked
        // line it is the limitDeformation that EnterVirgin stored, which lies beyond the crack
        // point when the gap opens above crackForce.
        const float start = stage == Stage::Elastic ? line.DeformationAt(hd_.gapForce)
                            : stage == Stage::Crack ? state_.limitDeformation
                                                    : line.through.deformation;
        if (target_ >= start) return EndAtForce(line.ForceAt(target_));
        state_.flags.Clear(HistoryBit(stage, Side::Positive));
        if (stage == Stage::Ultimate) return EnterVirgin(Stage::Yield, hd_.yieldForce);
        if (stage == Stage::Yield) return EnterVirgin(Stage::Crack, 0);
        // If the gap force is not below crackForce, the gap opens on the cracked line and the
        // elastic stretch is skipped.
        if (stage == Stage::Crack && hd_.gapForce < hd_.crackForce) return EnterVirgin(Stage::Elastic, 0);
        state_.limitDeformation = state_.gapMinimum = start;
        return EnterGap();
    }

    // Unloading.

    Step Unload() {
        // Must be read before Enter replaces the branch. It decides whether a later reversal may
        // need a new target.
        const bool fromTarget = state_.Branch<SgaBranch>() == ToTarget;
        CountReversalAt(state_.force);
        DegradeForUnloading();
        // The first line drops by crackForce * (force / yieldForce + strengthFactor). With
        // crackForce 40, yieldForce 100, force 100 and a factor of 1, the scale is 2 and the drop
        // 80, so the line ends at 20, or at gapForce if that is higher.
        state_.skeletonScale = DivideOr(state_.force, state_.strengthFactor * hd_.yieldForce) + 1;
        const float drop = state_.skeletonScale * state_.strengthFactor * hd_.crackForce;
        const float end = std::max(state_.force - drop, hd_.gapForce);
        state_.lineAnchor = {end, Line{state_.Point(), DegradedStiffness()}.DeformationAt(end)};
        SetEndsOn(std::nullopt);
        return Enter(fromTarget ? UnloadingFromTarget : Unloading, DegradedStiffness());
    }

    Step OnUnloading(bool fromTarget, std::optional<SgaBranch> secondLine) {
        // A reference, so assigning to `end` below moves the stored anchor to the foot of the
        // second line.
        HdPoint& end = state_.lineAnchor;
        if (increment_ > 0) return ReverseUnloading(fromTarget);
        if (target_ >= end.deformation) return EndOnLineThrough(end);
        if (secondLine && end.force > hd_.gapForce) {
            const Line line{end, DegradedStiffness() * hd_.postCrackRatio};
            end = {hd_.gapForce, line.DeformationAt(hd_.gapForce)};
            return Enter(*secondLine, line.slope);
        }
        // limitDeformation can only grow here. When it does, the record of how far the gap has
        // opened starts afresh at the new edge; a smaller excursion keeps the old edge and the old
        // minimum.
        if (end.deformation > state_.limitDeformation) state_.limitDeformation = state_.gapMinimum = end.deformation;
        return EnterGap();
    }

    /// Whether an unloading that has left a line to a target is still inside the gap that this line was closing, or
    /// above the virgin skeleton: a degraded skeleton from here would come too early.
    bool NeedsNewTarget() const {
        const float d = state_.deformation;
        const bool bounded =
            d <= state_.yieldDeformation || (hd_.postYieldRatio > 0 && d < state_.UltimateDeformation());
        if (bounded && virgin_.IsBelow(state_.Point())) return true;
        // state_.stiffness is still the slope of the line being left, while stiffnessFactor has
        // already been replaced for reloading. On the second line the anchor is itself at
        // gapForce, so the slope no longer affects the result.
        const Line secondLine{state_.lineAnchor, hd_.postCrackRatio * state_.stiffness};
        return secondLine.DeformationAt(hd_.gapForce) < state_.limitDeformation;
    }

    Step ReverseUnloading(bool fromTarget) {
        CountReversalAt(state_.force);
        // The factors must be renewed from the cycles just counted before ReloadFrom or
        // ChooseTarget scales the skeleton with them.
        if (!DegradeForReloading()) return Enter(Failed, 0);
        if (!fromTarget || !NeedsNewTarget()) return ReloadFrom(state_.Point());
        ChooseTarget();
        return Enter(ToTarget, SlopeOr(state_.Point(), state_.target, state_.stiffness));
    }

    // The gap.

    Step EnterGap() {
        state_.SetBranch(Gap);
        CountReversalAt(hd_.gapForce);
        // The call comes first in the condition so that the factors are renewed in monotonic
        // loading as well, where lost strength does not lead to failure.
        if (!DegradeForReloading() && !noRollback_) return Enter(Failed, 0);
        // Beyond this deformation the gap is too wide for contact to begin. With limitDeformation
        // 10, ultimate deformation 6 and zero deformation 1, that is below 10 - 2 * 5 = 0.
        state_.gapEnd = state_.limitDeformation - 2 * (state_.UltimateDeformation() - state_.zeroDeformation);
        return Enter(Gap, 0, HdFlag::ReachedCrackNegative);
    }

    Step OnGap() {
        // Monotonic loading leaves the gap only once it is past the edge at which the gap opened.
        if (increment_ <= 0 || target_ < state_.gapEnd || (noRollback_ && target_ <= state_.limitDeformation)) {
            state_.gapMinimum = std::min(state_.gapMinimum, target_);
            return EndAtForce(hd_.gapForce);
        }
        if (noRollback_) return Reset();

        PlaceOrigin();
        // Already past the origin, so there is no gap left to cross. The origin moves along to
        // here, and the degraded skeleton starts at once.
        if (state_.deformation >= state_.origin) {
            state_.origin = state_.deformation;
            return ReloadFrom({hd_.gapForce, state_.deformation});
        }
        const float start = std::max(state_.gapEnd, state_.deformation);
        return hd_.Has(HdRecordFlag::SoilSlip) ? EnterGapClosing(start) : HeadForTarget({hd_.lowerLimit, start});
    }

    /// The wider the gap has been, the more soil has fallen into it and the earlier the degraded skeleton starts.
    void PlaceOrigin() {
        const float virginStart = virgin_.LineOf(Stage::Elastic).DeformationAt(hd_.lowerLimit);
        const float set = state_.limitDeformation - virginStart;
        const float opening = DivideOr(state_.limitDeformation - state_.gapMinimum, state_.maxDeformation + set, 1);
        // With virginStart 0, set 12 and gapRecovery 0.5, a gap that has hardly opened puts the
        // origin at 12, the edge of the gap, and one with an opening ratio of 1 or more puts it at
        // 12 / 1.5 = 8.
        state_.origin = virginStart + DivideOr(set, 1 + hd_.gapRecovery * std::min(opening, 1.0f), set);
    }

    Step EnterGapClosing(float start) {
        const Line line{{0, start}, kGapClosingRatio * k0_};
        // The line stops at the degraded lower limit or at the origin, whichever comes first;
        // OnGapClosing tells the two apart by comparing the end with the origin.
        const float end = std::min(line.DeformationAt(state_.strengthFactor * hd_.lowerLimit), state_.origin);
        // From here on gapEnd is the foot of the closing line. Going back below it reopens the
        // gap, and EnterGap then computes gapEnd anew.
        state_.gapEnd = start;
        state_.lineAnchor = {line.ForceAt(end), end};
        return Enter(GapClosing, line.slope);
    }

    Step OnGapClosing() {
        const HdPoint end = state_.lineAnchor;
        if (target_ < state_.gapEnd) return EnterGap();
        if (target_ <= end.deformation) return EndOnLineThrough({0, state_.gapEnd});
        return end.deformation >= state_.origin ? ReloadFrom(end) : HeadForTarget(end);
    }

    // The lines to a target.

    void ChooseTarget() {
        // Comes before the choice, which builds the degraded skeleton from this scale, the two
        // factors and the origin.
        ScaleSkeletonFrom(hd_.gapForce);
        const SoilTarget target = ChooseSoilTarget(hd_, state_);
        state_.target = target.point;
        state_.flags.Set(kSgaTargetIsVirgin, target.virgin);
        SetEndsOn(target.stage);
    }

    /// Two lines that meet at the pivot; the slope of the first is a given part of that of the second.
    Step HeadForTarget(HdPoint start) {
        ChooseTarget();
        const HdPoint target = state_.target;
        const float pivot = start.deformation + hd_.reloadingPivot * (state_.limitDeformation - start.deformation);
        // The first part of the way counts at its reduced slope. From (0, 0) to force 100 at 10
        // with the pivot at 5 and a ratio of 0.25, run is 5 + 1.25 = 6.25 and the second slope 16;
        // the first slope is 4, the pivot force 20, and 20 + 5 * 16 = 100.
        const float run = (target.deformation - pivot) + (pivot - start.deformation) * hd_.gapStiffnessRatio;
        state_.targetStiffness = DivideOr(target.force - start.force, run, state_.stiffness);
        state_.lineAnchor = {Line{target, state_.targetStiffness}.ForceAt(pivot), pivot};
        return EnterToPivot();
    }

    Step EnterToPivot() { return Enter(ToPivot, hd_.gapStiffnessRatio * state_.targetStiffness); }

    Step OnToPivot() {
        if (increment_ < 0) {
            // The first line then runs flat at zero force, so there is nothing to unload and the
            // gap takes over directly.
            if (hd_.gapStiffnessRatio == 0 && hd_.lowerLimit == 0) return EnterGap();
            CountReversalAt(state_.force);
            // gapEnd now marks where this unloading began. lineAnchor and targetStiffness are left
            // alone, so that EnterToPivot can take up the same line again.
            state_.gapEnd = state_.deformation;
            state_.dropDeformation = Line{state_.Point(), DegradedStiffness()}.DeformationAt(hd_.gapForce);
            return Enter(UnloadingInGap, DegradedStiffness());
        }
        if (target_ <= state_.lineAnchor.deformation) return EndOnLineThrough(state_.lineAnchor);
        // Adds no cycles; it only makes the next range start from the pivot force.
        state_.countedForce = state_.lineAnchor.force;
        return Enter(ToTarget, state_.targetStiffness);
    }

    Step OnUnloadingInGap() {
        if (target_ > state_.gapEnd) return EnterToPivot();
        if (target_ < state_.dropDeformation) return EnterGap();
        return EndOnLineThrough({hd_.gapForce, state_.dropDeformation});
    }

    Step OnToTarget() {
        if (increment_ < 0) return Unload();
        if (target_ <= state_.target.deformation) return EndOnLineThrough(state_.target);
        const Stage stage = EndsOn().value_or(Stage::Elastic);
        if (state_.flags.Has(kSgaTargetIsVirgin)) return EnterVirgin(stage, state_.lineAnchor.force);
        if (stage == Stage::Ultimate) return EnterDegradedPlateau(state_.target);
        // Enters at the corner where the stretch starts and not at the target, because
        // EnterDegraded adds the full height of the stretch to the start it is given. From the
        // target, the stretch would end too high.
        return EnterDegraded(stage, SoilSkeleton::Degraded(hd_, state_).Start(stage));
    }

    // The degraded skeleton.

    Step ReloadFrom(HdPoint start) {
        ScaleSkeletonFrom(start.force);
        return EnterDegraded(Stage::Elastic, start);
    }

    Step EnterDegraded(Stage stage, HdPoint start) {
        // The ultimate stretch must leave here, since the tables below hold three stretches. A
        // flat yield line has no height to climb and is treated as the plateau.
        if (stage == Stage::Ultimate || (stage == Stage::Yield && hd_.postYieldRatio == 0)) {
            return EnterDegradedPlateau(start);
        }
        static constexpr std::array kBranches{DegradedElastic, DegradedCracked, DegradedYielded};
        const std::array heights{hd_.crackForce, hd_.yieldForce - hd_.crackForce, hd_.ultimateForce - hd_.yieldForce};
        const auto index = static_cast<std::size_t>(stage);
        if (stage == Stage::Yield && Descends()) state_.descentForce = start.force;

        const float slope = state_.stiffnessFactor * virgin_.LineOf(stage).slope;
        const float endForce = start.force + heights[index] * state_.skeletonScale * state_.strengthFactor;
        state_.lineAnchor = {endForce, Line{start, slope}.DeformationAt(endForce)};
        SetEndsOn(std::nullopt);
        if (hd_.Has(HdRecordFlag::BoundedByVirginCurve)) {
            // A stretch that would rise through the virgin skeleton is cut at the crossing. The
            // stage noted there makes OnDegraded continue on the virgin curve.
            if (const auto clipped = ClipToVirginSkeleton(virgin_, {state_.lineAnchor, slope}, start.deformation)) {
                state_.lineAnchor = clipped->point;
                SetEndsOn(clipped->stage);
            }
        }
        return Enter(kBranches[index], slope, HistoryBit(stage, Side::Positive));
    }

    Step OnDegraded(Stage next) {
        const HdPoint end = state_.lineAnchor;
        if (increment_ < 0) return Unload();
        if (target_ <= end.deformation) return EndPressing(Line{end, state_.stiffness}.ForceAt(target_));
        const auto virginStage = EndsOn();
        return virginStage ? EnterVirgin(*virginStage, end.force) : EnterDegraded(next, end);
    }

    /// It ends only where a descending virgin line comes down to it.
    Step EnterDegradedPlateau(HdPoint start) {
        // If the virgin line levels out at or above this force, the two do not meet and the
        // plateau has no end.
        const bool ends = hd_.Has(HdRecordFlag::BoundedByVirginCurve) && Descends() && hd_.ultimateForce < start.force;
        state_.lineAnchor = {start.force,
                             ends ? virgin_.PointAt(Stage::Yield, start.force).deformation : kNeverReached};
        SetEndsOn(std::nullopt);
        return Enter(DegradedUltimate, 0, HdFlag::ReachedUltimatePositive);
    }

    Step OnDegradedPlateau() {
        const HdPoint end = state_.lineAnchor;
        if (increment_ < 0) return Unload();
        return target_ <= end.deformation ? EndPressing(end.force) : EnterVirgin(Stage::Yield, end.force);
    }

    // Built once per call from the corners in the state, so a walk must not move those corners.
    const SoilSkeleton virgin_;
};

}  // namespace

HdInitBits Init_SGA(const SgaHd& hd, SgaState& state) {
    // InitSoil has to run first: the line below needs the yield deformation and the initial
    // stiffness.
    const HdInitBits bits = InitSoil(hd, state, hd.gapForce);
    const Line yielded{{hd.yieldForce, state.yieldDeformation}, hd.postYieldRatio * state.initialStiffness};
    state.UltimateDeformation() = yielded.DeformationAt(hd.ultimateForce);
    // The first range is thus measured from the initial force and not from zero.
    state.countedForce = state.peakForce = hd.initialForce;
    return bits;
}

void Rule_SGA(const SgaHd& hd, SgaState& state, const RuleInput& input) {
    SgaWalk(hd, state, input).Run();
}

}  // namespace kovra
