/*
 * Steps three one-sided force-deformation rules in which compression is positive. Each Rule
 * function builds a walk for one step and runs it: the handler of the current branch either ends
 * the step at a force or enters another branch, which is then handled in turn. AE1 retraces its
 * skeleton, while AS1 and AS2 share the loop in `LoopWalk` and supply their slopes and their way
 * through compression by static dispatch. What lasts between steps, such as the branch, `anchor`,
 * `lineEnd` and the degraded stiffness, lives in the state, so the Init function has to run before
 * the first step.
 */
#include "shared/hysteresis/one_sided/axial_stiffness.h"

#include "shared/hysteresis/branch_walk.h"
#include "shared/hysteresis/skeleton.h"

namespace kovra {
namespace {

using enum AxialStiffnessBranch;

HdInitBits InitTensionSide(const AxialStiffnessHd& hd, BilinearState& state) {
    // The cracked slope is `tensionRatio` times the initial stiffness, which has to be in the
    // state by now. A yield force of -100, a ratio of 0.1 and a stiffness of 1000 give -100 / 100
    // = -1.
    state.yieldDeformation.negative = DivideOr(hd.yieldForce.negative, hd.tensionRatio * state.initialStiffness);
    HdInitBits bits = HdInitBit::AxialStiffness;
    // A flat second slope counts here as well as a descending one.
    bits.Set(HdInitBit::LosesStiffness, hd.tensionYieldRatio <= 0);
    return bits;
}

HdPoint TensionYieldPoint(const AxialStiffnessHd& hd, const BilinearState& state) {
    return {hd.yieldForce.negative, state.yieldDeformation.negative};
}

// The force depends on the target alone, not on the path to it. The comparisons of neighbouring
// branches complement each other, so a target right on a limit ends the step instead of passing
// back and forth: one equal to the tension yield deformation leaves `Tension` and is accepted by
// `TensionYield`.
class Ae1Walk : BranchWalk<AxialStiffnessHd, Ae1State> {
public:
    using BranchWalk::BranchWalk;

    void Run() {
        RunBranches(state_, target_, [this] { return OnBranch(); });
    }

private:
    Step EnterTension() { return Enter(Tension, hd_.tensionRatio * k0_, HdFlag::ReachedCrackNegative); }
    Step EnterTensionYield() { return Enter(TensionYield, hd_.tensionYieldRatio * k0_, HdFlag::ReachedYieldNegative); }

    Step OnBranch() {
        const Sided yield = state_.yieldDeformation;
        switch (state_.Branch<AxialStiffnessBranch>()) {
            case Compression:
                if (target_ < 0) return EnterTension();
                if (target_ > yield.positive) return Enter(CompressionYield, 0, HdFlag::ReachedYieldPositive);
                return EndOnLineThrough({});
            case CompressionYield:
                return target_ < yield.positive ? Enter(Compression, k0_) : EndAtForce(hd_.yieldForce.positive);
            case Tension:
                if (target_ > 0) return Enter(Compression, k0_);
                return target_ > yield.negative ? EndOnLineThrough({}) : EnterTensionYield();
            case TensionYield:
                // A descending slope comes back to zero force. From force -100 at -1 with a slope
                // of -50 that happens at -1 - 100 / 50 = -3, and beyond it the force stays zero.
                if (hd_.tensionYieldRatio < 0 && target_ < state_.zeroForceDeformation) {
                    return Enter(Ruptured, 0, HdFlag::ReachedUltimateNegative);
                }
                return target_ > yield.negative ? EnterTension() : EndOnLineThrough(TensionYieldPoint(hd_, state_));
            case Ruptured: return target_ > state_.zeroForceDeformation ? EnterTensionYield() : EndAtForce(0);
            default: return EndOnUnknownBranch();
        }
    }
};

/// What AS1 and AS2 share: the skeleton, and the loop on the tension side. `Model` supplies the slopes and the way
/// through compression.
template <typename Model, typename Hd, typename State>
class LoopWalk : protected BranchWalk<Hd, State> {
    using Base = BranchWalk<Hd, State>;

public:
    using Base::Base;

    void Run() {
        RunBranches(state_, target_, [this] { return OnBranch(); });
    }

protected:
    using Base::Enter, Base::EndAtForce, Base::EndOnLineThrough, Base::Reset;
    using Base::hd_, Base::state_, Base::k0_, Base::increment_, Base::target_, Base::noRollback_;

    bool HasYielded() const { return state_.HasReached(Stage::Yield, Side::Negative); }
    HdPoint ClosingPoint() const { return {hd_.closingForce, state_.closingDeformation}; }
    // The closing point stays where Init put it, so a lower cracked stiffness tilts this line
    // about that point.
    Line ClosingLine() { return {ClosingPoint(), Self().CrackedStiffness()}; }
    Line TensionYieldLine() const { return {TensionYieldPoint(hd_, state_), hd_.tensionYieldRatio * k0_}; }

    /// The line along which tension is reloaded: through the peak in tension, or through the origin before yield.
    Line ReloadingLine() {
        HdPoint peak = HasYielded() ? state_.Peak(Side::Negative) : HdPoint{};
        // On a descending slope the force at the largest deformation is not the largest force, so
        // it is read off the skeleton line instead of the recorded peak. After rupture it is zero.
        if (HasYielded() && hd_.tensionYieldRatio < 0) {
            const bool ruptured = state_.HasReached(Stage::Ultimate, Side::Negative);
            peak.force = ruptured ? 0.0f : TensionYieldLine().ForceAt(peak.deformation);
        }
        return {peak, Self().CrackedStiffness()};
    }

    /// The secant from the current point to the closing point, over that from the tension yield point.
    float SecantLoss() const {
        // With points as (force, deformation), a closing point (50, 0.05) and a yield point (-100,
        // -1) give a secant of 150 / 1.05 = 143. A reversal at (-110, -3) gives 160 / 3.05 = 52,
        // hence a result of 0.37; right at yield it is 1. The current point is read here, so the
        // call must come while the state still stands at the reversal.
        const float atYield = SlopeOr(TensionYieldPoint(hd_, state_), ClosingPoint(), k0_);
        return DivideOr(SlopeOr(state_.Point(), ClosingPoint(), atYield), atYield, 1);
    }

    /// Starts on a straight line that runs from its own point towards `side` until it meets `other`.
    Step EnterLine(AxialStiffnessBranch branch, Line line, Side side, const Line& other) {
        // `anchor` and `lineEnd` mark the two ends of the line for the handlers in later steps. If
        // the lines do not meet, the end is put out of reach on the side of travel, and the branch
        // has no limit there.
        state_.anchor = line.through;
        state_.lineEnd = other.Meets(line).value_or(Sign(side) * kNeverReached);
        return Enter(branch, line.slope);
    }

    // The line starts on the closing line and runs down to the reloading line, so `anchor` is its
    // upper end. In tension unloading `anchor` is the lower end.
    Step LeaveClosing(HdPoint from) {
        return EnterLine(LeavingClosing, {from, Self().TensionUnloadingStiffness()}, Side::Negative, ReloadingLine());
    }

    Step UnloadCompression() {
        return EnterLine(UnloadingCompression, {state_.Point(), Self().CompressionUnloadingStiffness()}, Side::Negative,
                         Self().ReopeningLine());
    }

    Step EnterClosing() { return Enter(Closing, Self().CrackedStiffness()); }
    Step EnterClosed() { return Enter(Closed, Self().ClosedStiffness()); }
    Step EnterTension() { return Enter(Tension, hd_.tensionRatio * k0_, HdFlag::ReachedCrackNegative); }

    /// A reversal on `Reopening` rises with the unloading slope to the line to compression yield, or to the plateau.
    Step ReloadCompression() {
        // With a yield force of 300, a rise from (60, 0.1) with slope 1000 gets there at 0.1 + 240
        // / 1000 = 0.34. If the yield deformation is 0.3, that is on the plateau and stands. If it
        // is 0.5, the closed line lies in the way and the rise ends where the two lines meet.
        const Line rising{state_.Point(), Self().CompressionUnloadingStiffness()};
        float end = rising.DeformationAt(hd_.yieldForce.positive);
        if (end < state_.yieldDeformation.positive) end = ClosedLine().Meets(rising).value_or(end);
        // `UnloadingCompression` expects its upper end in `anchor` and its lower end in `lineEnd`,
        // whichever way it is travelled. Coming from below, the current point is therefore
        // `lineEnd`.
        state_.anchor = {rising.ForceAt(end), end};
        state_.lineEnd = state_.deformation;
        return Enter(UnloadingCompression, rising.slope);
    }

private:
    // The cast holds because each model derives from `LoopWalk` with itself as `Model`.
    Model& Self() { return static_cast<Model&>(*this); }

    Line ClosedLine() {
        return {{hd_.yieldForce.positive, state_.yieldDeformation.positive}, Self().ClosedStiffness()};
    }

    Step OnBranch() {
        // The four kinds of tension unloading move alike and differ in the branch they fall back
        // to, so the branch is passed on.
        switch (const auto branch = state_.template Branch<AxialStiffnessBranch>()) {
            case Compression: return OnElastic();
            case CompressionYield: return OnCompressionYield();
            case Tension: return OnTension();
            case TensionYield: return OnTensionYield();
            case Ruptured: return OnRuptured();
            case Closed: return OnClosed();
            case UnloadingCompression: return OnUnloadingCompression();
            case Reopening: return Self().OnReopening();
            case TowardsTensionPeak: return OnTowardsTensionPeak();
            case Closing: return Self().OnClosing();
            case LeavingClosing: return OnLeavingClosing();
            case UnloadingTension:
            case UnloadingTensionYield:
            case UnloadingTowardsPeak:
            case UnloadingRuptured: return OnUnloadingTension(branch);
        }
        return Base::EndOnUnknownBranch();
    }

    /// The elastic line has no limit; `CompressionYield` only marks a force above the yield force.
    Step OnElastic() {
        // After tension yield the elastic line ends at the closing point, not at the origin, and
        // the way back into tension starts there.
        if (HasYielded() && target_ < state_.closingDeformation) return LeaveClosing(ClosingPoint());
        if (target_ < 0) return EnterTension();
        const float force = state_.stiffness * target_;
        state_.SetBranch(force > hd_.yieldForce.positive ? Stage::Yield : Stage::Elastic, Side::Positive);
        return EndAtForce(force);
    }

    /// The plateau is retraced down to where the reopening line reaches it.
    Step EnterPlateau() {
        // `OnCompressionYield` reads this as the place where a return leaves the plateau.
        state_.lineEnd = Self().ReopeningLine().DeformationAt(hd_.yieldForce.positive);
        // `Enter` serves for its stiffness and flag. The step can end at once, since both callers
        // come with a target already past the compressive yield deformation.
        Enter(CompressionYield, 0, HdFlag::ReachedYieldPositive);
        return EndAtForce(hd_.yieldForce.positive);
    }

    Step OnCompressionYield() {
        // The branch has two meanings. Without a closed line, or before cracking, it is the
        // elastic line above the yield force; otherwise it is the plateau.
        if (!Self().HasClosedLine() || !state_.HasReached(Stage::Crack, Side::Negative)) return OnElastic();
        // If `lineEnd` is 0.8, a reversal at 0.6 drops steeply from there. A reversal at 1.0 keeps
        // the yield force back to 0.8 and then follows the reopening line.
        if (increment_ < 0 && state_.deformation < state_.lineEnd) return UnloadCompression();
        if (increment_ < 0 && target_ < state_.lineEnd) return Self().EnterReopening();
        return EndAtForce(hd_.yieldForce.positive);
    }

    Step OnClosed() {
        if (increment_ < 0) return UnloadCompression();
        // Either model's anchor lies on the closed line: AS1 gives its lower end, AS2 its end at
        // the yield force.
        return target_ > state_.yieldDeformation.positive ? EnterPlateau() : EndOnLineThrough(Self().ClosedAnchor());
    }

    Step OnUnloadingCompression() {
        if (target_ > state_.anchor.deformation) {
            // A line whose upper end lies past the yield deformation came from the plateau or
            // reaches it; any other one ends on the closed line.
            return state_.yieldDeformation.positive < state_.anchor.deformation ? EnterPlateau() : EnterClosed();
        }
        return target_ >= state_.lineEnd ? EndOnLineThrough(state_.anchor) : Self().EndCompressionUnloading();
    }

    // Both the unloading slope and the closing line are read here, so `Degrade` or
    // `ReverseBeforeYield` must have run first. Those in turn need the point of reversal, which is
    // why they cannot come later.
    Step UnloadTension(AxialStiffnessBranch branch) {
        return EnterLine(branch, {state_.Point(), Self().TensionUnloadingStiffness()}, Side::Positive, ClosingLine());
    }

    Step OnTension() {
        // With `noRollback_` set a rising target is no reversal. It goes back along the skeleton,
        // and past the origin the state is reset.
        if (increment_ > 0 && !noRollback_) {
            Self().ReverseBeforeYield();
            return UnloadTension(UnloadingTension);
        }
        if (increment_ > 0 && target_ > 0) return Reset();
        return target_ > state_.yieldDeformation.negative ? EndOnLineThrough({}) : EnterTensionYield();
    }

    bool DescendsSoftly() const { return hd_.tensionYieldRatio < 0 && hd_.Has(HdRecordFlag::SoftDescent); }

    Step EnterTensionYield() {
        // The peak force has a different source for each slope: the yield force for a flat one,
        // the force at the reversal for a rising one, and the skeleton line in `ReloadingLine` for
        // a descending one.
        if (hd_.tensionYieldRatio == 0) state_.minForce = hd_.yieldForce.negative;
        // In a soft descent the stiffness comes from a substitute ratio, while `OnTensionYield`
        // still takes the force from the descending line and flags the step as unbalanced.
        const float ratio = DescendsSoftly() ? kSoftStiffnessRatio : hd_.tensionYieldRatio;
        return Enter(TensionYield, ratio * k0_, HdFlag::ReachedYieldNegative);
    }

    Step EnterRuptured() { return Enter(Ruptured, 0, HdFlag::ReachedUltimateNegative); }
    // For yield at (-100, -1) and a slope of -50 this holds from -3 on, the point of zero force
    // included.
    bool IsBeyondRupture() const { return hd_.tensionYieldRatio < 0 && target_ <= TensionYieldLine().DeformationAt(0); }

    Step OnTensionYield() {
        if (increment_ > 0 && !noRollback_) {
            if (hd_.tensionYieldRatio > 0) state_.minForce = state_.force;
            state_.minDeformation = state_.deformation;
            Self().Degrade();
            return UnloadTension(UnloadingTensionYield);
        }
        if (increment_ > 0 && target_ > state_.yieldDeformation.negative) return EnterTension();
        if (IsBeyondRupture()) return EnterRuptured();
        if (DescendsSoftly()) state_.flags.Set(HdFlag::Unbalanced);
        return EndAtForce(TensionYieldLine().ForceAt(target_));
    }

    Step OnRuptured() {
        if (increment_ <= 0) return EndAtForce(0);
        // Under `noRollback_` the way back keeps zero force until it meets the descending line
        // again.
        if (noRollback_) return IsBeyondRupture() ? EndAtForce(0) : EnterTensionYield();
        Self().Degrade();
        return UnloadTension(UnloadingRuptured);
    }

    Step OnUnloadingTension(AxialStiffnessBranch branch) {
        if (target_ > state_.lineEnd) {
            // The model gets the point where the two lines meet, not the current point, which lies
            // short of it.
            const float force = Line{state_.anchor, state_.stiffness}.ForceAt(state_.lineEnd);
            return Self().ReachClosingLine({force, state_.lineEnd});
        }
        if (target_ >= state_.anchor.deformation) return EndOnLineThrough(state_.anchor);
        // Below its start the unloading line is used up, and the path goes on along the branch it
        // had left.
        switch (branch) {
            case UnloadingTension: return EnterTension();
            case UnloadingTensionYield: return EnterTensionYield();
            case UnloadingRuptured: return EnterRuptured();
            default: return Enter(TowardsTensionPeak, Self().CrackedStiffness());
        }
    }

    Step OnLeavingClosing() {
        if (target_ < state_.lineEnd) {
            // Before tension yield the reloading line is the cracked line through the origin, so
            // `Tension` can take over directly.
            return HasYielded() ? Enter(TowardsTensionPeak, Self().CrackedStiffness()) : EnterTension();
        }
        if (target_ <= state_.anchor.deformation) return EndOnLineThrough(state_.anchor);
        return Self().ReachClosingLine(state_.anchor);
    }

    Step OnTowardsTensionPeak() {
        // Past the recorded peak the path is on the skeleton again, on whichever part had been
        // reached before.
        if (target_ < state_.minDeformation) {
            if (state_.HasReached(Stage::Ultimate, Side::Negative)) return EnterRuptured();
            return HasYielded() ? EnterTensionYield() : EnterTension();
        }
        return increment_ > 0 ? UnloadTension(UnloadingTowardsPeak) : EndOnLineThrough(ReloadingLine().through);
    }
};

/// Where the line of AS1 from the closing point reaches the compressive yield force.
float As1YieldDeformation(const As1Hd& hd, const As1State& state) {
    // With a closing point (50, 0.05), a ratio of 0.2, a reference stiffness of 1000 and a yield
    // force of 300, the result is 0.05 + 250 / 200 = 1.3. At a ratio of zero the line is flat and
    // has no such point; the branches that read the result are then not entered.
    const Line closed{{hd.closingForce, state.closingDeformation}, hd.closedRatio * state.referenceStiffness};
    return hd.closedRatio == 0 ? 0.0f : closed.DeformationAt(hd.yieldForce.positive);
}

class As1Walk : public LoopWalk<As1Walk, As1Hd, As1State> {
public:
    using LoopWalk::LoopWalk;

    float CrackedStiffness() const { return hd_.tensionRatio * state_.referenceStiffness; }
    float ClosedStiffness() const { return hd_.closedRatio * state_.referenceStiffness; }
    float TensionUnloadingStiffness() const { return state_.referenceStiffness; }
    float CompressionUnloadingStiffness() const { return state_.referenceStiffness; }
    bool HasClosedLine() const { return hd_.closedRatio != 0; }
    HdPoint ClosedAnchor() const { return ClosingPoint(); }
    Line ReopeningLine() { return ReloadingLine(); }

    // Before yield the reference stiffness still equals k0, and AS1 unloads with it as it is.
    void ReverseBeforeYield() {}
    void Degrade() {
        // The loss is applied to k0 each time, so losses do not multiply from one reversal to the
        // next: 1000 * 0.37 gives 370. The yield deformation must follow, because it depends on
        // the closed slope.
        state_.referenceStiffness = k0_ * SecantLoss();
        state_.yieldDeformation.positive = As1YieldDeformation(hd_, state_);
    }

    // The point is not needed, as the closing point and the cracked slope fix the line by
    // themselves.
    Step ReachClosingLine(HdPoint /*point*/) { return EnterClosing(); }

    Step OnClosing() {
        // The elastic line passes through the closing point, since its deformation is Fc / k0, so
        // the full k0 can take over here without a jump in force.
        if (target_ >= state_.closingDeformation) return HasClosedLine() ? EnterClosed() : Enter(Compression, k0_);
        return increment_ >= 0 ? EndOnLineThrough(ClosingPoint()) : LeaveClosing(state_.Point());
    }

    Step EndCompressionUnloading() { return EnterReopening(); }

    /// From where unloading from the closing point would meet this line, a reversal goes back by way of `Closing`.
    Step EnterReopening() {
        const Line fromClosingPoint{ClosingPoint(), state_.referenceStiffness};
        // Without an intersection the limit is out of reach, and the path stays on `Reopening`
        // until it reverses.
        state_.lineEnd = ReloadingLine().Meets(fromClosingPoint).value_or(-kNeverReached);
        return Enter(Reopening, CrackedStiffness());
    }

    Step OnReopening() {
        if (increment_ > 0) return ReloadCompression();
        if (target_ >= (HasYielded() ? state_.lineEnd : 0.0f)) return EndOnLineThrough(ReloadingLine().through);
        // The path stays on the same line with the slope it already has, so the branch changes
        // without `Enter`. Before yield this works because the reference stiffness is still k0,
        // which makes the two cracked slopes equal.
        state_.SetBranch(HasYielded() ? TowardsTensionPeak : Tension);
        return Step::Continue;
    }
};

class As2Walk : public LoopWalk<As2Walk, As2Hd, As2State> {
public:
    using LoopWalk::LoopWalk;

    float CrackedStiffness() const { return state_.crackedStiffness; }
    // This is set at each reversal on the tension skeleton. A reversal on the way to the peak
    // reuses the last value.
    float TensionUnloadingStiffness() const { return state_.aimingStiffness; }
    float CompressionUnloadingStiffness() const {
        // Dividing the cracked slope by its ratio gives k0 with the loss applied: 37 / 0.1 = 370.
        return hd_.Has(HdRecordFlag::DegradingUnloading) ? DivideOr(CrackedStiffness(), hd_.tensionRatio, k0_) : k0_;
    }
    /// Without a ratio the line aims from the closing line at zero deformation to the target point.
    float ClosedStiffness() {
        // With a closing point (50, 0.05), a cracked slope of 40 and a target point (200, 0.2),
        // the line starts at 50 - 40 * 0.05 = 48 and gets a slope of (200 - 48) / 0.2 = 760.
        if (hd_.closedRatio != 0) return hd_.closedRatio * CompressionUnloadingStiffness();
        return SlopeOr(ClosingLineAtZero(), TargetPoint(), k0_);
    }
    // Unlike in AS1, a ratio of zero still gives a closed line, because its slope is then aimed at
    // the target point. From a ratio of 1 on, the path returns to the elastic line.
    bool HasClosedLine() const { return hd_.closedRatio < 1; }
    HdPoint ClosedAnchor() const { return {hd_.yieldForce.positive, state_.yieldDeformation.positive}; }
    Line ReopeningLine() { return ClosingLine(); }

    void ReverseBeforeYield() {
        const float slope = SlopeOr(state_.Point(), TargetPoint(), k0_);
        // Zero means that no reversal has set the slope yet; after that the lowest one is kept.
        // Towards (200, 0.2), turning at (-50, -0.5) gives 250 / 0.7 = 357 and turning at (-80,
        // -0.8) gives 280 / 1 = 280. Another turn at -0.5 then still unloads with 280.
        if (state_.aimingStiffness == 0 || slope < state_.aimingStiffness) state_.aimingStiffness = slope;
    }
    void Degrade() {
        // Beyond yield the latest reversal counts, with no comparison to the earlier slope.
        state_.aimingStiffness = SlopeOr(state_.Point(), TargetPoint(), k0_);
        state_.crackedStiffness = hd_.tensionRatio * k0_ * SecantLoss();
    }

    Step ReachClosingLine(HdPoint point) {
        // Unloading that meets the closing line in positive deformation has passed the place where
        // the closed line would otherwise begin, so that line starts at the meeting point.
        return point.deformation > 0 && HasClosedLine() ? StartClosedLine(point) : EnterClosing();
    }

    Step OnClosing() {
        // With a closed line the change comes at zero deformation, before the closing point;
        // without one the branch runs up to the closing point.
        if (target_ >= (HasClosedLine() ? 0.0f : state_.closingDeformation)) {
            return HasClosedLine() ? StartClosedLine(ClosingLineAtZero()) : Enter(Compression, k0_);
        }
        return increment_ >= 0 ? EndOnLineThrough(ClosingPoint()) : LeaveClosing(state_.Point());
    }

    Step EndCompressionUnloading() {
        // At or below the closing point no closing line is left to follow down, so the path turns
        // towards tension right where the unloading line ends.
        if (state_.lineEnd > state_.closingDeformation) return EnterReopening();
        return LeaveClosing({Line{state_.anchor, state_.stiffness}.ForceAt(state_.lineEnd), state_.lineEnd});
    }

    Step EnterReopening() { return Enter(Reopening, CrackedStiffness()); }

    Step OnReopening() {
        if (increment_ > 0) return ReloadCompression();
        return target_ >= state_.closingDeformation ? EndOnLineThrough(ClosingPoint()) : LeaveClosing(ClosingPoint());
    }

private:
    HdPoint TargetPoint() const { return {hd_.targetForce, state_.targetDeformation}; }
    HdPoint ClosingLineAtZero() { return {ClosingLine().ForceAt(0), 0}; }

    Step StartClosedLine(HdPoint from) {
        // The closed line has a new start each time, so its yield deformation is computed anew.
        // This must precede `EnterClosed`, whose branch is anchored at that point. From (48, 0)
        // with slope 760 and a yield force of 300 it is 252 / 760 = 0.33.
        state_.yieldDeformation.positive = Line{from, ClosedStiffness()}.DeformationAt(hd_.yieldForce.positive);
        return EnterClosed();
    }
};

}  // namespace

float StiffnessFactor_AE1(const AxialStiffnessHd& hd) {
    // A factor of zero is read as 1.
    return hd.stiffnessFactor == 0 ? 1.0f : hd.stiffnessFactor;
}

HdInitBits Init_AE1(const AxialStiffnessHd& hd, Ae1State& state) {
    // This comes first because the zero-force deformation below is measured from the tension yield
    // point, which this call sets.
    const HdInitBits bits = InitTensionSide(hd, state);
    state.yieldDeformation.positive = DivideOr(hd.yieldForce.positive, state.initialStiffness);
    state.zeroForceDeformation =
        ZeroForceDeformation(TensionYieldPoint(hd, state), hd.tensionYieldRatio, state.initialStiffness);
    return bits;
}

void Rule_AE1(const AxialStiffnessHd& hd, Ae1State& state, const RuleInput& input) {
    Ae1Walk(hd, state, input).Run();
}

HdInitBits Init_AS1(const As1Hd& hd, As1State& state) {
    // `As1YieldDeformation` reads both the reference stiffness and the closing deformation, so the
    // two must be set before it.
    state.referenceStiffness = state.initialStiffness;
    state.closingDeformation = DivideOr(hd.closingForce, state.initialStiffness);
    state.yieldDeformation.positive = As1YieldDeformation(hd, state);
    return InitTensionSide(hd, state);
}

void Rule_AS1(const As1Hd& hd, As1State& state, const RuleInput& input) {
    As1Walk(hd, state, input).Run();
}

// The compressive yield deformation is not set here. `StartClosedLine` does that when a closed
// line begins, and until then the elastic line is compared by force.
HdInitBits Init_AS2(const As2Hd& hd, As2State& state) {
    state.crackedStiffness = hd.tensionRatio * state.initialStiffness;
    state.closingDeformation = DivideOr(hd.closingForce, state.initialStiffness);
    state.targetDeformation = DivideOr(hd.targetForce, state.initialStiffness);
    return InitTensionSide(hd, state);
}

void Rule_AS2(const As2Hd& hd, As2State& state, const RuleInput& input) {
    As2Walk(hd, state, input).Run();
}

}  // namespace kovra
