#include "shared/hysteresis/slip/slip_reload_skeleton.h"

// SD5: the skeleton of SD4. A reversal on the skeleton at d fixes the side's target, the skeleton point at P2·d, and
// unloads at P1 times the side's k0, but only down to the side's slip force Fs; from there the force slips along the
// line to the other side's slip point (ds, Fs) on its elastic line, and on along that elastic line when the other
// side is undamaged, or reloads from the slip point to the other side's target. When the other side has yielded and
// its target force is no greater than its crack force, the slip ends at zero force instead.
//
//   - A reversal on an unloading reloads at P4 times the side's k0 until it meets the skeleton (or the reload that
//     the unloading interrupted), and follows it from there.
//   - A reversal on a slip at a force already on the side returned to, whose target lies on its crack line, reloads
//     towards that target, at no less than a tenth of the slip's slope; any other reversal on a slip unloads at P1
//     times the slipping side's k0, to the slip force of the other side (zero force when its target is no higher than
//     its crack force), and reloads from there to its target.
//   - A reversal on a reload to the skeleton takes a target interpolated between the side's largest deformation and
//     the point where the reload would meet the skeleton.
//
// Elastic states that cross zero deformation into a damaged side reload along the secant from the origin to its
// target. Fc crack, Fy yield, Fu ultimate force; A, B, G slopes over the side's k0; Fs slip force; P1 unloading
// factor; P2 target factor; P3 negative stiffness factor; P4 reload factor.

namespace kovra {
namespace {

/// The least slope of a reload after a reversal on a slip, over the slope of the slip.
constexpr float kLeastReloadOverSlip = 0.1f;

class Sd5Rule final : public SlipReloadSkeleton {
public:
    Sd5Rule(const SlipReloadHd& hd, Sd5State& state, const RuleInput& input)
        : SlipReloadSkeleton(hd, state, input), sd5_(state) {}

    void Advance() {
        RunBranches(state_, target_, [this] { return FollowBranch(); });
    }

private:
    float& Kr() { return sd5_.reloadStiffness; }
    float& E() { return sd5_.reloadStart; }
    float& Fx() { return state_.lineForce; }
    HdPoint Anchor() const { return {state_.lineForce, state_.lineDeformation}; }
    HdPoint SlipPoint(Side side) const { return {hd_.slipForce[side], sd5_.slipDeformation[side]}; }

    Step FollowBranch() {
        if (const auto step = FollowSkeletonBranch()) return *step;
        switch (const auto code = state_.Branch<Sd5Branch>()) {
            case Sd5Branch::UnloadToSlipForce:
            case Sd5Branch::UnloadFromReload: return FollowUnloading(code, BranchSide());
            case Sd5Branch::ReloadToCrack:
            case Sd5Branch::ReloadToYield:
            case Sd5Branch::ReloadToUltimate:
            case Sd5Branch::ReloadToInterrupted: return FollowReloadToLine(code, BranchSide());
            case Sd5Branch::ReloadToTarget: return FollowReloadToTarget(BranchSide());
            case Sd5Branch::Slip: return FollowSlip(BranchSide());
            case Sd5Branch::UnloadAfterSlip: return FollowUnloadAfterSlip(BranchSide());
        }
        return EndOnUnknownBranch();
    }

    Step CrossIntoDamagedSide(Side into) override {
        return EnterReloadToTarget(into, DivideOr(Target(into).force, Target(into).deformation, K0(into)));
    }

    Step LeaveSkeleton(Side side, Stage /*stage*/) override { return LeaveAt(side, state_.deformation); }

    /// A new target from `deformation`; then down to the slip force, or a slip at once from below it.
    Step LeaveAt(Side side, float deformation) {
        MoveTarget(side, deformation);
        if (!Beyond(side, state_.force, hd_.slipForce[side])) return SlipFrom(side, state_.Point());
        return UnloadToSlipForce(side, Sd5Branch::UnloadToSlipForce);
    }

    Step UnloadToSlipForce(Side side, Sd5Branch code) {
        const float k = hd_.unloadFactor * K0(side);
        Fx() = hd_.slipForce[side];
        Dx() = state_.deformation - DivideOr(state_.force - hd_.slipForce[side], k);
        SetBranchSide(side);
        return Enter(code, k);
    }

    /// From a point of the side, towards the other side's slip point.
    Step SlipFrom(Side side, HdPoint from) {
        const Side other = Opposite(side);
        Fx() = from.force;
        Dx() = from.deformation;
        return EnterSlip(other, SlopeOr(from, SlipPoint(other), state_.stiffness));
    }

    /// `Anchor` lies on the slip line; the slip ends at its zero force, or at the slip point.
    Step EnterSlip(Side heading, float slope) {
        const bool toZero = state_.HasReached(Stage::Yield, heading) &&
                            !Beyond(heading, Target(heading).force, hd_.crackForce[heading]);
        if (toZero) {
            Dx() -= DivideOr(Fx(), slope);
            Fx() = 0;
        } else {
            Fx() = SlipPoint(heading).force;
            Dx() = SlipPoint(heading).deformation;
        }
        SetBranchSide(heading);
        return Enter(Sd5Branch::Slip, slope);
    }

    Step FollowUnloading(Sd5Branch code, Side side) {
        const Side other = Opposite(side);
        if (!Towards(side, increment_)) {
            if (!Beyond(other, target_, Dx())) return EndOnLineThrough(Anchor());
            return EnterSlip(other, SlopeOr(Anchor(), SlipPoint(other), state_.stiffness));
        }
        const float k = hd_.ReloadFactor() * K0(side);
        if (code == Sd5Branch::UnloadToSlipForce) return EnterReloadToSkeleton(side, k);
        const Line reload{state_.Point(), k};
        const float meeting = MeetingAhead(side, reload, {Target(side), Kr()});
        if (AtOrBeyond(side, meeting, Target(side).deformation)) return EnterReloadToSkeleton(side, k);
        Dx() = meeting;
        Fx() = reload.ForceAt(meeting);
        E() = state_.deformation;
        SetBranchSide(side);
        return Enter(Sd5Branch::ReloadToInterrupted, k);
    }

    /// Where a reload towards the side meets a line. Lines that meet only behind its start, like parallel lines,
    /// never meet.
    float MeetingAhead(Side side, const Line& reload, const Line& line) const {
        const float never = Sign(side) * kNeverReached;
        const float meeting = reload.Meets(line).value_or(never);
        return AtOrBeyond(side, meeting, reload.through.deformation) ? meeting : never;
    }

    /// Towards the deepest stretch that the side has reached, and on to the next where it meets that one beyond it.
    Step EnterReloadToSkeleton(Side side, float k) {
        const Line reload{state_.Point(), k};
        const auto meeting = [&](const Line& line) { return MeetingAhead(side, reload, line); };
        Sd5Branch code = Sd5Branch::ReloadToCrack;
        if (HasUltimate(side) && state_.HasReached(Stage::Ultimate, side)) {
            code = Sd5Branch::ReloadToUltimate;
        } else if (state_.HasReached(Stage::Yield, side)) {
            code = Sd5Branch::ReloadToYield;
        }
        if (code == Sd5Branch::ReloadToCrack) {
            Dx() = meeting(CrackLine(side));
            if (AtOrBeyond(side, Dx(), state_.yieldDeformation[side])) code = Sd5Branch::ReloadToYield;
        }
        if (code == Sd5Branch::ReloadToYield) {
            Dx() = meeting(YieldLine(side));
            if (HasUltimate(side) && AtOrBeyond(side, Dx(), state_.ultimateDeformation[side])) {
                code = Sd5Branch::ReloadToUltimate;
            }
        }
        if (code == Sd5Branch::ReloadToUltimate) Dx() = meeting(UltimateLine(side));
        Fx() = reload.ForceAt(Dx());
        E() = state_.deformation;
        SetBranchSide(side);
        return Enter(code, k);
    }

    Step FollowReloadToLine(Sd5Branch code, Side side) {
        if (!Towards(Opposite(side), increment_)) {
            if (!Beyond(side, target_, Dx())) return EndOnLineThrough(Anchor());
            switch (code) {
                case Sd5Branch::ReloadToCrack: return EnterCrack(side);
                case Sd5Branch::ReloadToYield: return EnterYield(side);
                case Sd5Branch::ReloadToUltimate: return EnterUltimate(side);
                default: return EnterReloadToTarget(side, Kr());
            }
        }
        // The interrupted reload keeps its slope for when the state comes back to it.
        if (code == Sd5Branch::ReloadToInterrupted) return UnloadFromReload(side, Kr());
        // The target follows from where the state would be had it come so far along the skeleton.
        const float peak = state_.PeakDeformation(side);
        const float here = state_.deformation;
        return LeaveAt(side, peak + DivideOr((here - E()) * (Dx() - peak), Dx() - E(), here - peak));
    }

    /// A reversal on a reload through the target, whose slope `interrupted` is kept; below the slip force the state
    /// slips at once.
    Step UnloadFromReload(Side side, float interrupted) {
        if (!Beyond(side, state_.force, hd_.slipForce[side])) return SlipFrom(side, state_.Point());
        Kr() = interrupted;
        return UnloadToSlipForce(side, Sd5Branch::UnloadFromReload);
    }

    Step EnterReloadToTarget(Side side, float k) {
        SetBranchSide(side);
        return Enter(Sd5Branch::ReloadToTarget, k);
    }

    Step FollowReloadToTarget(Side side) {
        if (Towards(Opposite(side), increment_)) return UnloadFromReload(side, state_.stiffness);
        const HdPoint aim = Target(side);
        if (!Beyond(side, target_, aim.deformation)) return EndOnLineThrough(aim);
        if (HasUltimate(side) && AtOrBeyond(side, aim.deformation, state_.ultimateDeformation[side])) {
            return EnterUltimate(side);
        }
        if (AtOrBeyond(side, aim.deformation, state_.yieldDeformation[side])) return EnterYield(side);
        return EnterCrack(side);
    }

    Step FollowSlip(Side heading) {
        const Side back = Opposite(heading);
        if (!Towards(back, increment_)) {
            if (!Beyond(heading, target_, Dx())) return EndOnLineThrough(Anchor());
            if (!IsDamaged(heading)) return EnterElastic(heading);
            return EnterReloadToTarget(heading, SlopeOr(Anchor(), Target(heading), state_.stiffness));
        }
        Kr() = state_.stiffness;
        const HdPoint here = state_.Point();
        const HdPoint aim = Target(back);
        if (AtOrBeyond(back, here.force, 0) && !Beyond(back, aim.force, hd_.crackForce[back])) {
            const float k = SlopeOr(here, aim, Kr());
            if (k < kLeastReloadOverSlip * Kr()) return EnterReloadToSkeleton(back, kLeastReloadOverSlip * Kr());
            return EnterReloadToTarget(back, k);
        }
        return EnterUnloadAfterSlip(heading);
    }

    /// The force at which an unloading after a slip gives way to the reload to the other side's target.
    float UnloadingEndForce(Side back) const {
        return Beyond(back, Target(back).force, hd_.crackForce[back]) ? hd_.slipForce[back] : 0.0f;
    }

    Step EnterUnloadAfterSlip(Side heading) {
        const float k = hd_.unloadFactor * K0(heading);
        Fx() = state_.force;
        Dx() = state_.deformation;
        E() = state_.deformation - DivideOr(state_.force - UnloadingEndForce(Opposite(heading)), k);
        SetBranchSide(heading);
        return Enter(Sd5Branch::UnloadAfterSlip, k);
    }

    Step FollowUnloadAfterSlip(Side heading) {
        const Side back = Opposite(heading);
        if (Beyond(back, target_, E())) {
            const HdPoint end{UnloadingEndForce(back), E()};
            return EnterReloadToTarget(back, SlopeOr(end, Target(back), state_.stiffness));
        }
        if (!Beyond(heading, target_, Dx())) return EndOnLineThrough(Anchor());
        return EnterSlip(heading, Kr());
    }

    Sd5State& sd5_;
};

}  // namespace

HdInitBits Init_SD5(const SlipReloadHd& hd, Sd5State& state) {
    const HdInitBits bits = InitSlipReload(hd, state);
    for (Side side : kSides) {
        state.slipDeformation[side] = DivideOr(hd.slipForce[side], state.InitialStiffness(side));
    }
    return bits;
}

void Rule_SD5(const SlipReloadHd& hd, Sd5State& state, const RuleInput& input) {
    Sd5Rule(hd, state, input).Advance();
}

}  // namespace kovra
