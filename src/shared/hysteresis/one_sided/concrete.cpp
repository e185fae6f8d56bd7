/*
 * Moves a concrete spring through one deformation step. The walk calls the handler of the current
 * branch, which either ends the step with a force or enters another branch that handles the same
 * target. Advance copies the model's words from the state into a Memory, runs the walk on it and
 * copies them back, so that one set of branch rules serves four state layouts. What unloading
 * records, namely the reversal point, the stiffness and the gap, shapes the later reloading, and
 * the Reached flags decide which skeleton branch it rejoins. Init_AC2 must run before Rule_AC2,
 * whose law reads values derived there.
 */
#include "shared/hysteresis/one_sided/concrete.h"

#include <algorithm>

#include "shared/hysteresis/branch_walk.h"
#include "shared/hysteresis/one_sided/concrete_law.h"

namespace kovra {
namespace {

using enum ConcreteBranch;
using Rise = ConcreteLaw::Rise;

/// The model words, which each of the four models stores in an order of its own.
struct Memory {
    // The point reloading aims at, force first: the last reversal on the skeleton, or the first
    // break if the concrete cracked straight from the elastic line.
    HdPoint target{};
    float unloadingStiffness{};
    // Where the current unloading or closing line has zero force; lineEnd is the deformation at
    // which such a line in compression stops.
    float lineZero{};
    float lineEnd{};
    float gap{};
    float tangentZero{};

    /// Tension softening runs to a fixed end, so its word holds the slope instead.
    float& SofteningSlope() { return lineEnd; }
};

// With noRollback_ set, a falling deformation runs back along the skeleton instead of starting an
// unloading loop. The flags of the stages left behind must then be cleared, or RejoinSkeleton
// would later pick a branch that lies too far on.
class ConcreteWalk : BranchWalk<ConcreteLaw, HdStateRecord> {
public:
    ConcreteWalk(const ConcreteLaw& law, HdStateRecord& state, Memory& memory, const RuleInput& input)
        : BranchWalk(law, state, input), memory_(memory) {}

    void Run() {
        RunBranches(state_, target_, [this] { return OnBranch(); });
    }

private:
    Step OnBranch() {
        switch (const auto branch = state_.Branch<ConcreteBranch>()) {
            case Elastic: return OnElastic();
            case Rising: return OnRising();
            case Softening: return OnSoftening();
            case Held: return increment_ < 0 ? UnloadHeld() : EndAtForce(state_.force);
            case Residual: return OnResidual();
            case Crushed: return IsBackOnSoftening() ? ReturnToSoftening() : EndAtForce(0);
            case TensionSoftening: return OnTensionSoftening();
            // CrackedAtOnce lasts from the step that opened the crack to the start of the next,
            // which goes on as Cracked.
            case CrackedAtOnce: state_.SetBranch(Cracked); return Step::Continue;
            case Cracked: return noRollback_ ? RetraceCracked() : OnCracked();
            case UnloadingRising:
            case UnloadingSoftening:
            case Closing: return OnUnloading(branch);
            case UnloadingHeld: return OnUnloadingHeld();
            case Reloading: return OnReloading();
            case Slack: return OnSlack();
            case TowardsCracking: return OnTowardsCracking();
            case UnloadingUncracked: return OnUnloadingUncracked();
            case UnloadingTensionSoftening: return OnUnloadingTensionSoftening();
        }
        return EndOnUnknownBranch();
    }

    bool HasReached(Stage stage) const { return state_.HasReached(stage, Side::Positive); }
    Step EndOnLineThroughZero() { return EndOnLineThrough({0, memory_.lineZero}); }
    // The force comes from the line itself, because the stiffness handed out may be 0 instead of
    // the line's slope.
    Step EndOnSofteningLine(const Line& line) {
        if (hd_.zeroSofteningTangent) state_.flags.Set(HdFlag::Unbalanced);
        return EndAtForce(line.ForceAt(target_));
    }

    // The skeleton in compression.

    Step OnElastic() {
        // For a curved rise the first break is the origin, so any positive deformation leaves the
        // elastic branch at once.
        if (target_ > hd_.ElasticLimit()) {
            memory_.unloadingStiffness = k0_;
            return hd_.rise == Rise::Linear ? PassPeak() : EnterRising();
        }
        if (target_ >= hd_.cracking.deformation) return EndOnLineThrough({});
        // Nothing has been reversed in compression yet, so reloading after the crack gets the
        // first break as its target and k0 as its closing stiffness.
        memory_.target = hd_.firstBreak;
        memory_.unloadingStiffness = k0_;
        return Crack();
    }

    Step EnterRising() { return Enter(Rising, hd_.RisingAt(target_).slope, HdFlag::ReachedCrackPositive); }

    Step OnRising() {
        if (increment_ < 0 && !noRollback_) return UnloadRising();
        if (increment_ < 0 && target_ < hd_.ElasticLimit()) return Reset();
        if (target_ > hd_.peak.deformation) return PassPeak();
        const Line tangent = hd_.RisingAt(target_);
        // The tangent of the curve changes with each step, whereas the bilinear slope set on entry
        // stays valid.
        if (hd_.rise == Rise::Curve) SetStiffness(state_, tangent.slope);
        return EndAtForce(tangent.through.force);
    }

    Step PassPeak() {
        if (hd_.softeningStiffness == 0) return EnterResidual();
        // EnterSoftening reads the held force at this deformation, so a first hold keeps the peak
        // force.
        memory_.target.deformation = hd_.peak.deformation;
        return EnterSoftening();
    }

    Step EnterSoftening() {
        if (!hd_.holdsAtPeak || noRollback_) {
            return Enter(Softening, hd_.HandedOut(hd_.softeningStiffness), HdFlag::ReachedYieldPositive);
        }
        // After an unloading from a hold, the target lies further down the softening line. The
        // force held next is therefore lower than the one before.
        return Hold(hd_.SofteningLine().ForceAt(memory_.target.deformation));
    }

    Step Hold(float force) {
        Enter(Held, 0, HdFlag::ReachedYieldPositive);
        return EndAtForce(force);
    }

    Step OnSoftening() {
        if (increment_ < 0 && !noRollback_) return UnloadBeyondPeak();
        if (increment_ < 0 && target_ < hd_.peak.deformation) return ReturnBelowPeak();
        if (target_ <= hd_.residual.deformation) return EndOnSofteningLine(hd_.SofteningLine());
        // With no residual force left the concrete is Crushed, a branch that stays at zero force
        // and starts no unloading loop.
        return hd_.residual.force == 0 ? Enter(Crushed, 0, HdFlag::ReachedUltimatePositive) : EnterResidual();
    }

    Step EnterResidual() { return Enter(Residual, 0, HdFlag::ReachedUltimatePositive); }

    Step OnResidual() {
        if (increment_ < 0 && !noRollback_) return UnloadBeyondPeak();
        if (IsBackOnSoftening()) return ReturnToSoftening();
        if (increment_ < 0 && target_ < hd_.peak.deformation) return ReturnBelowPeak();
        return EndAtForce(hd_.residual.force);
    }

    // Without a softening stiffness the residual force follows the peak directly, so there is no
    // softening line to go back to.
    bool IsBackOnSoftening() const {
        return noRollback_ && hd_.softeningStiffness != 0 && target_ < hd_.residual.deformation;
    }

    Step ReturnToSoftening() {
        state_.flags.Clear(HdFlag::ReachedUltimatePositive);
        return EnterSoftening();
    }

    Step ReturnBelowPeak() {
        state_.flags.Clear({HdFlag::ReachedYieldPositive, HdFlag::ReachedUltimatePositive});
        return hd_.rise == Rise::Linear ? Reset() : EnterRising();
    }

    // Unloading from compression.

    Step Unload(ConcreteBranch branch) {
        memory_.lineEnd = state_.deformation;
        // Callers set the unloading stiffness first. From a force of 20 at 0.002 with a stiffness
        // of 20000, the line reaches zero force at 0.001.
        memory_.lineZero = Line{state_.Point(), memory_.unloadingStiffness}.DeformationAt(0);
        return Enter(branch, memory_.unloadingStiffness);
    }

    // The unloading line points at a focus on the elastic line in tension. With k0 = 1000 and a
    // focal force of 10 the focus lies at -0.01; a reversal at force 20 and deformation 0.03 then
    // unloads with 30 / 0.04 = 750.
    Step UnloadRising() {
        const HdPoint focus{-hd_.focalForce, -hd_.focalForce / k0_};
        memory_.target = state_.Point();
        memory_.unloadingStiffness = hd_.focalForce == 0 ? k0_ : SlopeOr(focus, state_.Point(), k0_);
        if (hd_.rise == Rise::Curve) {
            const float tangent = hd_.RisingAt(state_.deformation).slope;
            // Where the tangent at the reversal would reach zero force. WidenGap uses it as a
            // bound on the gap.
            memory_.tangentZero = state_.deformation - DivideOr(state_.force, tangent, kNeverReached);
        }
        return Unload(UnloadingRising);
    }

    void DegradeUnloading() {
        // With the peak at 0.002, a reversal at 0.008 and an exponent of 0.5, the factor is
        // 0.25^0.5 = 0.5. A result that is not finite leaves the stiffness undegraded.
        const float loss = std::pow(hd_.peak.deformation / state_.deformation, hd_.unloadingExponent);
        memory_.unloadingStiffness = hd_.unloadingStiffness * FiniteOr(loss, 1);
    }

    Step UnloadBeyondPeak() {
        memory_.target = state_.Point();
        DegradeUnloading();
        return Unload(UnloadingSoftening);
    }

    Step OnUnloading(ConcreteBranch branch) {
        if (target_ < memory_.lineZero) {
            // Only concrete that has not cracked, yielded or reached its residual force still has
            // tension strength to head for; the rest goes slack.
            const bool whole = !state_.flags.HasAny(
                {HdFlag::ReachedCrackNegative, HdFlag::ReachedYield, HdFlag::ReachedUltimatePositive});
            return whole && hd_.cracking.force != 0 ? HeadForCracking({0, memory_.lineZero}) : Enter(Slack, 0);
        }
        if (target_ <= memory_.lineEnd) return EndOnLineThroughZero();
        // Closing stops at the reloading line and goes on along it. The other two lines stop at
        // their own reversal point, which lies on the skeleton.
        return branch == Closing ? EnterReloading() : RejoinSkeleton();
    }

    /// The strength that was held back is lost now: reloading ends where this line crosses the skeleton.
    Step UnloadHeld() {
        DegradeUnloading();
        const Line line{state_.Point(), memory_.unloadingStiffness};
        // Tells whether the line crosses the softening line or the residual plateau. Take a peak
        // of 30 at 0.002, softening at -5000 to 10 at 0.006, and unloading at 10000. A hold of 30
        // left at 0.005 has 40 at 0.006, so it crosses the softening line at 0.004 with force 20.
        // Left at 0.010 it has -10 there, and crosses the plateau at 0.008.
        if (hd_.residual.force <= line.ForceAt(hd_.residual.deformation)) {
            const float crossing = line.Meets(hd_.SofteningLine()).value_or(state_.deformation);
            memory_.target = {hd_.SofteningLine().ForceAt(crossing), crossing};
        } else {
            memory_.target = {hd_.residual.force, line.DeformationAt(hd_.residual.force)};
            // Makes RejoinSkeleton choose the residual branch, since the target now lies on the
            // plateau.
            state_.flags.Set(HdFlag::ReachedUltimatePositive);
        }
        return Unload(UnloadingHeld);
    }

    Step OnUnloadingHeld() {
        if (increment_ > 0 && target_ > memory_.target.deformation) {
            // If the force had not yet come down to the crossing, it is held where it stands;
            // otherwise it is held at the skeleton's force there.
            return Hold(state_.deformation < memory_.target.deformation ? memory_.target.force : state_.force);
        }
        return target_ < memory_.lineZero ? Enter(Slack, 0) : EndOnLineThroughZero();
    }

    Step OnSlack() {
        // Slack concrete picks up force from wherever the deformation turns, while Cracked waits
        // until the gap has closed.
        if (increment_ > 0) return EnterClosing(state_.deformation);
        if (target_ >= memory_.gap) return EndAtForce(0);
        state_.SetBranch(Stage::Yield, Side::Negative);
        return Step::Continue;
    }

    // Tension.

    Step HeadForCracking(HdPoint from) { return Enter(TowardsCracking, SlopeOr(from, hd_.cracking, k0_)); }

    Step UnloadTension(ConcreteBranch branch) {
        memory_.lineZero = Line{state_.Point(), k0_}.DeformationAt(0);
        return Enter(branch, k0_);
    }

    Step OnTowardsCracking() {
        if (target_ <= hd_.cracking.deformation) return Crack();
        return increment_ > 0 ? UnloadTension(UnloadingUncracked) : EndOnLineThrough(hd_.cracking);
    }

    Step OnUnloadingUncracked() {
        if (target_ > memory_.lineZero) return EnterClosing(memory_.lineZero);
        // A second turn towards tension draws a new line from the current point to the cracking
        // point, so its slope generally differs from k0.
        return increment_ < 0 ? HeadForCracking(state_.Point()) : EndOnLineThroughZero();
    }

    Step Crack() {
        if (!hd_.CracksAtOnce()) return EnterTensionSoftening(hd_.cracking);
        // Both flags are set together because the tension softening stage is skipped.
        Enter(CrackedAtOnce, 0, {HdFlag::ReachedCrackNegative, HdFlag::ReachedYieldNegative});
        return EndAtForce(0);
    }

    Step EnterTensionSoftening(HdPoint from) {
        // The slope is computed anew on each entry, as a reload starts from a point other than the
        // cracking point. From -2 at -0.0001 to an end at -0.0005 it is -5000.
        memory_.SofteningSlope() = SlopeOr(from, {0, hd_.tensionEnd}, 0);
        return Enter(TensionSoftening, hd_.HandedOut(memory_.SofteningSlope()), HdFlag::ReachedCrackNegative);
    }

    Step EnterCracked() { return Enter(Cracked, 0, HdFlag::ReachedYieldNegative); }

    Step OnTensionSoftening() {
        if (target_ < hd_.tensionEnd) return EnterCracked();
        if (increment_ > 0 && !noRollback_) {
            // The gap must be updated before unloading, because OnUnloadingTensionSoftening
            // compares the zero-force point with it.
            WidenGap(state_.deformation);
            return UnloadTension(UnloadingTensionSoftening);
        }
        if (increment_ > 0 && target_ > hd_.cracking.deformation) return Reset();
        return EndOnSofteningLine({{0, hd_.tensionEnd}, memory_.SofteningSlope()});
    }

    /// On the rising curve, reloading must not be flatter than the tangent at its target.
    void WidenGap(float opening) {
        // Openings and the limit are negative, so max keeps the gap from passing the limit. With a
        // factor of 0.5 and a limit of -0.001, an opening of -0.0008 leaves -0.0004. One of -0.003
        // leaves -0.001, and from then on the gap stays put.
        if (hd_.gapLimit == 0 || memory_.gap <= hd_.gapLimit) return;
        memory_.gap = std::max(hd_.gapFactor * opening, hd_.gapLimit);
        if (hd_.rise == Rise::Curve && !HasReached(Stage::Yield)) {
            memory_.gap = std::max(memory_.gap, memory_.tangentZero);
        }
    }

    /// Whether there is a point in compression to reload to; if not, the skeleton starts afresh at the origin.
    bool HasTarget() const {
        if (hd_.rise == Rise::Curve) return HasReached(Stage::Crack);
        return hd_.gapLimit != 0 || HasReached(Stage::Crack) || HasReached(Stage::Yield);
    }

    Step OnUnloadingTensionSoftening() {
        if (target_ < memory_.lineZero) {
            return increment_ < 0 ? EnterTensionSoftening(state_.Point()) : EndOnLineThroughZero();
        }
        // If the force vanishes before the gap has closed, the crack stays at zero force until it
        // has. If it vanishes beyond the gap, a closing line leads up to the reloading line.
        if (hd_.gapLimit == 0 || !HasTarget() || memory_.lineZero < memory_.gap) return EnterCracked();
        return memory_.lineZero == memory_.gap ? EnterReloading() : EnterClosing(memory_.lineZero);
    }

    Step OnCracked() {
        // A new largest opening must move the gap before the target is compared with it.
        if (increment_ <= 0 && target_ < state_.minDeformation) WidenGap(target_);
        if (increment_ <= 0 || target_ <= memory_.gap) return EndAtForce(0);
        return HasTarget() ? EnterReloading() : Enter(Elastic, k0_);
    }

    Step RetraceCracked() {
        // Retracing keeps zero force up to the tension end and then takes up the softening line
        // from the original cracking point. Concrete that cracked at once has no such line and
        // goes straight to Reset.
        if (hd_.CracksAtOnce() || target_ <= hd_.tensionEnd) {
            return target_ <= hd_.cracking.deformation ? EndAtForce(0) : Reset();
        }
        state_.flags.Clear(HdFlag::ReachedYieldNegative);
        return EnterTensionSoftening(hd_.cracking);
    }

    // Back into compression.

    Line ReloadingLine() const {
        const HdPoint start{0, memory_.gap};
        return {start, SlopeOr(start, memory_.target, state_.stiffness)};
    }

    Step EnterClosing(float from) {
        const Line closing{{0, from}, memory_.unloadingStiffness};
        memory_.lineZero = from;
        // The closing line ends where it meets the reloading line, at the target at the latest.
        // With a gap of 0, a target of 20 at 0.004 and a closing stiffness of 20000 from 0.0015,
        // they meet at 0.002 with force 10.
        memory_.lineEnd = std::min(ReloadingLine().Meets(closing).value_or(kNeverReached), memory_.target.deformation);
        return Enter(Closing, closing.slope);
    }

    Step EnterReloading() { return Enter(Reloading, ReloadingLine().slope); }

    Step OnReloading() {
        if (target_ > memory_.target.deformation) return RejoinSkeleton();
        // The target and the unloading stiffness are kept, so inner loops still aim at the last
        // skeleton reversal.
        return increment_ < 0 ? Unload(Closing) : EndOnLineThrough({0, memory_.gap});
    }

    Step RejoinSkeleton() {
        // Flags of earlier stages stay set, so the furthest stage has to be tested first.
        if (HasReached(Stage::Ultimate)) return EnterResidual();
        return HasReached(Stage::Yield) ? EnterSoftening() : EnterRising();
    }

    Memory& memory_;
};

template <typename State>
void Advance(const ConcreteLaw& law, State& state, const RuleInput& input) {
    Memory memory{state.target, state.unloadingStiffness, state.lineZero, state.lineEnd};
    // A state without this word starts each call with 0 there, and what the walk writes to it is
    // dropped.
    if constexpr (requires { state.gap; }) memory.gap = state.gap;
    if constexpr (requires { state.tangentZero; }) memory.tangentZero = state.tangentZero;

    ConcreteWalk(law, state, memory, input).Run();

    state.target = memory.target;
    state.unloadingStiffness = memory.unloadingStiffness;
    state.lineZero = memory.lineZero;
    state.lineEnd = memory.lineEnd;
    if constexpr (requires { state.gap; }) state.gap = memory.gap;
    if constexpr (requires { state.tangentZero; }) state.tangentZero = memory.tangentZero;
}

/// The line from the crack point to the peak, carried back to zero force, sets the scale of the gap.
void InitCrackLine(const Ac2Hd& hd, Ac2State& state) {
    float& peak = state.yieldDeformation.positive;
    // Turns the elastic yield deformation into that of the peak. The lines below and the softening
    // stiffness in Init_AC2 rely on the new value.
    peak *= hd.yieldDuctility;
    state.crackDeformation = DivideOr(hd.crackForce, state.initialStiffness);
    // This is the slope from the focus to the peak, so unloading stays continuous there: a focal
    // factor of 2 and a ductility of 2 give 3/4 of k0.
    if (hd.focalFactor != 0)
        state.baseUnloadingStiffness *= (hd.focalFactor + 1) / (hd.focalFactor + hd.yieldDuctility);
    if (hd.gapFactor != 0 && hd.gapLimitFactor != 0) {
        // With a peak at 0.002, a crack at 0.0004 and a crack factor of 0.5, the line reaches zero
        // force at 0.002 - 0.0016 / 0.5 = -0.0012.
        state.gapLimit = hd.gapLimitFactor * (peak - DivideOr(peak - state.crackDeformation, 1 - hd.crackFactor));
    }
}

}  // namespace

HdInitBits Init_AC2(const Ac2Hd& hd, Ac2State& state) {
    for (Side side : kSides) state.yieldDeformation[side] = DivideOr(hd.yieldForce[side], state.initialStiffness);
    state.baseUnloadingStiffness = state.initialStiffness;
    if (hd.yieldDuctility != 0 && hd.crackFactor != 0) InitCrackLine(hd, state);
    if (hd.residualFactor < 1 && hd.ultimateDuctility != 0) {
        // A residual factor of 0.2, a yield force of 30, an ultimate ductility of 5 and a peak at
        // 0.002 give -24 / 0.008 = -3000.
        state.softeningStiffness = DivideOr((hd.residualFactor - 1) * hd.yieldForce.positive,
                                            (hd.ultimateDuctility - 1) * state.yieldDeformation.positive);
    }
    HdInitBits bits{HdInitBit::AxialStiffness, HdInitBit::LosesStiffness};
    bits.Set(HdInitBit::NoNegativeStrength, hd.yieldForce.negative == 0);
    return bits;
}

void Rule_AC2(const Ac2Hd& hd, Ac2State& state, const RuleInput& input) {
    Advance(ConcreteLaw::Of(hd, state), state, input);
}

void Rule_CS2(const SpringGroup& group, Cs2State& state, const RuleInput& input) {
    Advance(ConcreteLaw::Of(group, state.initialStiffness), state, input);
}

void Rule_CS3(const SpringGroup& group, Cs3State& state, const RuleInput& input) {
    Advance(ConcreteLaw::Of(group, state.initialStiffness), state, input);
}

void Rule_CS4(const SpringGroup& group, Cs4State& state, const RuleInput& input) {
    Advance(ConcreteLaw::Of(group, state.initialStiffness), state, input);
}

void AdvanceConcrete(const ConcreteLaw& law, Cs2State& state, const RuleInput& input) {
    Advance(law, state, input);
}

void AdvanceConcrete(const ConcreteLaw& law, Cs3State& state, const RuleInput& input) {
    Advance(law, state, input);
}

void AdvanceConcrete(const ConcreteLaw& law, Cs4State& state, const RuleInput& input) {
    Advance(law, state, input);
}

}  // namespace kovra
