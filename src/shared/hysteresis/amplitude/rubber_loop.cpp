/*
 * Walks the force of a rubber layer's hysteretic part from one deformation to the next. Rule_VH1
 * builds a short-lived Vh1Walk for each step; all that lasts is in the state: branch, peak, inner
 * point, slopes, anchor and switch deformation. OnBranch picks the handler of the current branch,
 * which either ends the step on its line or curve or enters another branch. Leaving the skeleton
 * lays out a loop from the new peak, and the unloading, crossing and inner branches then use that
 * layout until the skeleton is left again.
 */
#include <algorithm>

#include "shared/hysteresis/amplitude/rubber_layer.h"
#include "shared/hysteresis/branch_walk.h"

namespace kovra {
namespace {

using enum Vh1Branch;

/// The magnitude of the skeleton force, without the factor of the first loop.
float SkeletonForce(const Vh1Hd& hd, float amplitude) {
    // The amplitude must not be negative, since a fractional power of it would be NaN. At half the
    // thickness with exponent 0.5 the last factor is about 0.707.
    return OptionalFactor(hd.multiplier) * hd.stressCoefficient * hd.Area() *
           std::pow(amplitude / hd.thickness, hd.exponent);
}

// Mirrors a point for the negative side. Applied twice with the same side it gives the point back,
// which Tip relies on.
HdPoint OnSide(Side side, HdPoint point) {
    return {Sign(side) * point.force, Sign(side) * point.deformation};
}

class Vh1Walk : BranchWalk<Vh1Hd, Vh1State> {
public:
    using BranchWalk::BranchWalk;

    void Run() {
        // A zero increment leaves branch and force as they are; it has no direction by which a
        // reversal could be told.
        if (increment_ != 0) RunBranches(state_, target_, [this] { return OnBranch(); });
    }

private:
    Step OnBranch() {
        switch (state_.Branch<Vh1Branch>()) {
            case Linear: return OnLinear();
            case SkeletonPositive: return OnSkeleton(Side::Positive);
            case SkeletonNegative: return OnSkeleton(Side::Negative);
            case FirstUnloadingPositive: return OnFirstUnloading(Side::Positive);
            case FirstUnloadingNegative: return OnFirstUnloading(Side::Negative);
            case UnloadingPositive: return OnUnloading(Side::Positive);
            case UnloadingNegative: return OnUnloading(Side::Negative);
            case CrossingToPositive: return OnCrossing(Side::Positive);
            case CrossingToNegative: return OnCrossing(Side::Negative);
            case InnerLine: return OnInnerLine();
            case NarrowedFromPositive: return OnNarrowedLine(Side::Positive);
            case NarrowedFromNegative: return OnNarrowedLine(Side::Negative);
        }
        return EndOnUnknownBranch();
    }

    float FirstLoopFactor() const {
        return state_.flags.Has(kVh1FirstLoopDone) ? 1.0f : OptionalFactor(hd_.firstLoopFactor);
    }
    HdPoint InnerPoint(Side side) const { return OnSide(side, {state_.innerForce, state_.innerDeformation}); }
    HdPoint Anchor() const { return {state_.anchorForce, state_.anchorDeformation}; }
    void SetAnchor(HdPoint point) {
        state_.anchorForce = point.force;
        state_.anchorDeformation = point.deformation;
    }
    /// The peak of the current loop, or its mirror image.
    HdPoint Tip(Side side) const {
        // The inner OnSide turns the stored peak into magnitudes, the outer one puts them on the
        // wanted side: a negative peak (-50, -2) has the positive tip (50, 2).
        const Side peakSide = state_.flags.Has(kVh1PeakIsPositive) ? Side::Positive : Side::Negative;
        return OnSide(side, OnSide(peakSide, state_.Peak(peakSide)));
    }
    /// Where unloading from the current point meets the full loop's crossing line towards `side`.
    HdPoint UnloadingMeetsCrossing(Side side) const {
        const Line unloading{state_.Point(), state_.unloadingStiffness};
        const Line crossing{InnerPoint(Opposite(side)), state_.crossingStiffness};
        // Lines that do not meet fall back on the deformation of the tip.
        const float deformation = crossing.Meets(unloading).value_or(Tip(side).deformation);
        return {unloading.ForceAt(deformation), deformation};
    }

    Step OnLinear() {
        if (std::abs(target_) > hd_.linearLimit) return EndOnSkeleton(SideOf(target_));
        return EndOnLineThrough({});
    }

    Step EndOnSkeleton(Side side) {
        const float force = Sign(side) * FirstLoopFactor() * SkeletonForce(hd_, std::abs(target_));
        // The tangent of a power law is exponent · force / deformation: 0.5 · 100 / 2 = 25. The
        // side must be that of the target, so that force and deformation share a sign.
        Enter(BySide(side, SkeletonPositive, SkeletonNegative), hd_.exponent * force / target_);
        return EndAtForce(force);
    }

    Step OnSkeleton(Side side) {
        if (Towards(side, increment_)) return EndOnSkeleton(side);
        if (!noRollback_) return UnloadFromPeak(side);
        // With rollback allowed, a decrease retraces the skeleton instead of starting a loop, and
        // below the linear limit it resets.
        return Sign(side) * target_ >= hd_.linearLimit ? EndOnSkeleton(side) : Reset();
    }

    /// The first loop is laid out for the peak force without its factor; only its unloading starts at the true peak.
    Step UnloadFromPeak(Side side) {
        state_.SetPeak(side, state_.Point());
        state_.flags.Set(kVh1PeakIsPositive, side == Side::Positive);
        // With a first-loop factor of 1.25, a true peak force of 125 counts as 100 in the layout
        // below.
        const HdPoint peak = OnSide(side, {state_.force / FirstLoopFactor(), state_.deformation});
        // Without a stored ratio it follows from the peak strain: at strain 1 it is 0.94 / 1.01,
        // about 0.93. OnSide has made the deformation positive, as the power requires.
        const float u = hd_.innerDeformationRatio != 0
                            ? hd_.innerDeformationRatio
                            : 0.94f / (1 + 0.01f * std::pow(peak.deformation / hd_.thickness, -0.73f));
        state_.innerDeformation = u * peak.deformation;
        state_.innerForce = hd_.innerForceRatio * std::pow(u, hd_.exponent) * peak.force;
        // Both slopes read the inner point through InnerPoint, so its force and deformation must
        // be stored first. The crossing slope runs from the mirrored inner point to the peak.
        state_.unloadingStiffness = SlopeOr(InnerPoint(Side::Positive), peak, state_.stiffness);
        state_.crossingStiffness = SlopeOr(InnerPoint(Side::Negative), peak, state_.stiffness);

        if (hd_.firstLoopFactor == 0 || state_.flags.Has(kVh1FirstLoopDone)) {
            return Enter(BySide(side, UnloadingPositive, UnloadingNegative), state_.unloadingStiffness);
        }
        // Unloading from the scaled peak misses the inner point, so the end of this branch is
        // where its line cuts the crossing line.
        state_.switchDeformation = UnloadingMeetsCrossing(Opposite(side)).deformation;
        return Enter(BySide(side, FirstUnloadingPositive, FirstUnloadingNegative), state_.unloadingStiffness);
    }

    Step OnFirstUnloading(Side side) {
        if (Beyond(Opposite(side), target_, state_.switchDeformation)) {
            // The order matters: FirstLoopFactor returns 1 once the flag is set, and EnterCrossing
            // takes its anchor from the peak, which must already be without the factor.
            state_.PeakForce(side) /= FirstLoopFactor();
            state_.flags.Set(kVh1FirstLoopDone);
            return EnterCrossing(Opposite(side), state_.crossingStiffness);
        }
        // Reloading past the peak before the switch continues on the skeleton with the first-loop
        // factor still in force.
        if (Beyond(side, target_, state_.PeakDeformation(side))) return EndOnSkeleton(side);
        return EndOnLineThrough(state_.Peak(side));
    }

    Step OnUnloading(Side side) {
        if (Beyond(Opposite(side), target_, InnerPoint(side).deformation)) {
            return EnterCrossing(Opposite(side), state_.crossingStiffness);
        }
        if (Beyond(side, target_, state_.PeakDeformation(side))) return EndOnSkeleton(side);
        return EndOnLineThrough(InnerPoint(side));
    }

    Step EnterCrossing(Side towards, float stiffness) {
        // The crossing aims at the tip on its own side, which OnCrossing takes as the point where
        // the skeleton resumes.
        SetAnchor(Tip(towards));
        return Enter(BySide(towards, CrossingToPositive, CrossingToNegative), stiffness);
    }

    Step OnCrossing(Side side) {
        // A zero threshold stands for loops that are not narrowed.
        if (!Towards(side, increment_)) return hd_.innerLoops.threshold != 0 ? Narrow(side) : EnterInnerLine(side);
        if (Beyond(side, target_, state_.anchorDeformation)) return EndOnSkeleton(side);
        return EndOnLineThrough(Anchor());
    }

    /// The anchor is the upper end of the line, the switch its lower end.
    Step EnterInnerLine(Side from) {
        // A reversal on the way to positive starts at the upper end of the line, one on the way to
        // negative at the lower end.
        const HdPoint far = UnloadingMeetsCrossing(Opposite(from));
        SetAnchor(BySide(from, state_.Point(), far));
        state_.switchDeformation = BySide(from, far.deformation, state_.deformation);
        return Enter(InnerLine, state_.unloadingStiffness);
    }

    Step OnInnerLine() {
        if (target_ < state_.switchDeformation) return EnterCrossing(Side::Negative, state_.crossingStiffness);
        if (target_ > state_.anchorDeformation) return EnterCrossing(Side::Positive, state_.crossingStiffness);
        return EndOnLineThrough(Anchor());
    }

    /// The line stops short of the opposite crossing line by (1 - r)/2 of the force drop from peak to inner point.
    /// The factors of r are chosen by the largest amplitude reached on either side, not by this loop's.
    Step Narrow(Side from) {
        // The anchor is still the tip set by EnterCrossing, so it has to be read before SetAnchor
        // replaces it.
        const HdPoint tip = OnSide(from, Anchor());
        const float largest = std::max(state_.maxDeformation, -state_.minDeformation);
        const float reduction = InnerLoopReduction(hd_.innerLoops, state_.deformation, tip.deformation, largest);
        // With a tip force of 100, an inner force of 20 and a reduction of 0.5, the line stops 80
        // · 0.5 / 2 = 20 short.
        const float shortfall = Sign(from) * (tip.force - state_.innerForce) * (1 - reduction) / 2;
        const HdPoint far = UnloadingMeetsCrossing(Opposite(from));
        // Shifting the deformation by the same force over the slope keeps the end on the unloading
        // line.
        SetAnchor({far.force + shortfall, far.deformation + DivideOr(shortfall, state_.unloadingStiffness)});
        // A loop that is narrower already turns at the reversal itself.
        if (Beyond(from, state_.anchorDeformation, state_.deformation)) SetAnchor(state_.Point());
        state_.switchDeformation = state_.deformation;
        // Kept because the interrupted crossing may have had a slope of its own; turning back past
        // the switch resumes it.
        state_.interruptedStiffness = state_.stiffness;
        return Enter(BySide(from, NarrowedFromPositive, NarrowedFromNegative), state_.unloadingStiffness);
    }

    Step OnNarrowedLine(Side from) {
        const Side ahead = Opposite(from);
        if (Beyond(from, target_, state_.switchDeformation)) return EnterCrossing(from, state_.interruptedStiffness);
        if (Beyond(ahead, target_, state_.anchorDeformation)) {
            // The shortened end lies off the full loop's crossing line, so a new slope to the tip
            // is needed. It is computed before EnterCrossing moves the anchor.
            return EnterCrossing(ahead, SlopeOr(Anchor(), Tip(ahead), state_.stiffness));
        }
        return EndOnLineThrough(Anchor());
    }
};

}  // namespace

HdInitBits Init_VH1(const Vh1Hd& hd, Vh1State& state) {
    // Includes the first-loop factor, so the initial line meets the scaled skeleton at the linear
    // limit without a jump in force.
    const float force = OptionalFactor(hd.firstLoopFactor) * SkeletonForce(hd, hd.linearLimit);
    state.stiffness = state.initialStiffness = DivideOr(force, hd.linearLimit);
    return HdInitBit::Damping;
}

void Rule_VH1(const Vh1Hd& hd, Vh1State& state, const RuleInput& input) {
    Vh1Walk(hd, state, input).Run();
}

}  // namespace kovra
