#include <algorithm>

#include "shared/hysteresis/peak/decaying_peak_rule.h"
#include "shared/hysteresis/peak/peak_rules.h"

// KV7: the skeleton and the reloading targets of KV3, with pinching and a decay that counts the energy absorbed.
//
//   - Unloading from the skeleton, or from a reload at a new peak, aims at the point of the elastic line with the
//     force -P2·Fy; every unloading ends on the axis f = P1·k0·d.
//   - On yielding again, a side has the slope B·k0·(1 - P3·(1 - dy/dpeak)).
//   - Each unloading weakens the side ahead of it, if that has yielded, to
//         fp = Fy·(1 - U1·W/(Fy+·dmax + Fy-·dmin) - U2·(1 - dy/dpeak)²),   W being the energy absorbed,
//     but not below a tenth of Fy, nor below a rising axis.
//   - Reloading to a side that has yielded first slips, G2 times as steeply as a straight reload, to the pinch point
//     at G1 times that side's residual deformation.
//
// A side whose yield force is 0 is slack; the state follows the axis up to the origin on its way there.

namespace kovra {
namespace {

constexpr float kLeastStrengthRatio = 0.1f;

class Kv7Rule final : public DecayingPeakRule<Kv7Hd, Kv7State> {
public:
    Kv7Rule(const Kv7Hd& hd, Kv7State& state, const RuleInput& input) : DecayingPeakRule(hd, state, input) {}

private:
    void ResetUnloadStiffness() override { state_.unloadStiffness = {K0(), K0()}; }

    SkeletonLines Skeleton(Side side) const override {
        SkeletonLines lines = DecayingPeakRule::Skeleton(side);
        if (state_.IsOn(Stage::Yield, side)) {
            lines.yield.slope = state_.stiffness;
        } else if (HasYielded(side)) {
            const float plasticShare = 1 - DivideOr(state_.yieldDeformation[side], state_.PeakDeformation(side), 1);
            lines.yield.slope *= 1 - hd_.stiffnessDecay * plasticShare;
        }
        return lines;
    }

    Line Axis() const { return {{}, hd_.axisRatio * K0()}; }
    HdPoint ReloadStart(Side side) const {
        return {Axis().ForceAt(state_.reloadStart[side]), state_.reloadStart[side]};
    }
    bool IsPinched(Side side) const { return HasYielded(side) && hd_.pinchForce != 0; }
    /// A side's residual deformation is where reloading to the other side starts.
    HdPoint PinchPoint(Side side) const {
        return {state_.pinchForce[side], hd_.pinchPosition * state_.reloadStart[Opposite(side)]};
    }
    /// The line that ends in the side's target.
    Line ReloadLine(Side side) const {
        const HdPoint target = ReloadTarget(side);
        return {target, Slope(IsPinched(side) ? PinchPoint(side) : ReloadStart(side), target)};
    }

    Step LeaveSkeleton(Stage stage, Side side) override {
        RecordPeak(stage, side);
        if (stage == Stage::Yield) state_.peakStrength[side] = hd_.yieldForce[side];
        AimAtPivot(side);
        return StartUnloading(UnloadBranch(stage), side);
    }

    void AimAtPivot(Side from) {
        if (hd_.pivotFactor == 0) return;
        const HdPoint pivot = ElasticPoint(-hd_.pivotFactor * hd_.yieldForce[from]);
        state_.unloadStiffness[from] = SlopeOr(pivot, state_.Point(), state_.unloadStiffness[from]);
    }

    Step StartUnloading(KvBranch branch, Side from) {
        const Side to = Opposite(from);
        Line unloading = LineFromHere(state_.unloadStiffness[from]);
        state_.anchor = state_.Point();
        state_.unloadEnd = Axis().Meets(unloading).value_or(state_.deformation);
        if (hd_.axisRatio != 0) state_.unloadEnd = Outermost(to, state_.unloadEnd, state_.deformation);
        if (!HasStrength(to)) return Enter(branch, from, unloading.slope);

        const bool fromSkeleton = branch == KvBranch::UnloadFromCrack || branch == KvBranch::UnloadFromYield;
        if (fromSkeleton || Beyond(from, state_.unloadEnd, state_.reloadStart[to])) MoveReloadStart(to);
        state_.flags.Clear(kKv7EndsInSlip);
        if (HasYielded(to)) Weaken(to, PeakWork(from));
        if (IsPinched(to)) {
            EndOnPinchedReload(unloading, to);
        } else if (!fromSkeleton) {
            unloading.slope = EndOnStraightReload(unloading, to);
        }
        return Enter(branch, from, unloading.slope);
    }

    void MoveReloadStart(Side side) {
        state_.reloadStart[side] = state_.unloadEnd;
        if (HasYielded(side)) return;
        const auto crackOnAxis = Axis().Meets(*Skeleton(side).crack);
        if (hd_.crackForce[side] == 0 || (crackOnAxis && AtOrBeyond(side, *crackOnAxis, state_.unloadEnd))) {
            state_.flags.Set(KvAimsAtYieldBit(side));
        }
    }

    /// Fy·dpeak of the side being left, whose peak counts as at least its yield deformation. The positive side tells
    /// that by the deformation, the negative side by its history.
    float PeakWork(Side side) const {
        const float peak = state_.PeakDeformation(side);
        const float yield = state_.yieldDeformation[side];
        return hd_.yieldForce[side] * (BySide(side, peak > yield, HasYielded(side)) ? peak : yield);
    }

    void Weaken(Side side, float otherPeakWork) {
        if (hd_.energyDecay == 0 && hd_.ductilityDecay == 0) return;
        const float peak = state_.PeakDeformation(side);
        const float energyLoss = DivideOr(state_.energy, otherPeakWork + hd_.yieldForce[side] * peak);
        const float ratio = 1 - hd_.energyDecay * energyLoss - hd_.ductilityDecay * DuctilityLoss(side);
        float& strength = state_.peakStrength[side];
        strength = hd_.yieldForce[side] * std::max(ratio, kLeastStrengthRatio);
        if (hd_.axisRatio > 0) strength = Outermost(side, strength, Axis().ForceAt(peak));
    }

    /// Places the pinch point, and ends the unloading line on whichever of the two reloading lines it meets.
    void EndOnPinchedReload(const Line& unloading, Side to) {
        const HdPoint start = ReloadStart(to);
        const HdPoint target = ReloadTarget(to);
        const float rise = start.force + hd_.pinchForce * target.force;
        const Line slip{start, DivideOr(rise, target.deformation - start.deformation)};
        state_.pinchForce[to] = slip.ForceAt(PinchPoint(to).deformation);

        float& end = state_.unloadEnd;
        if (Beyond(to, end, start.deformation)) {
            const Line steep = ReloadLine(to);
            if (const auto steepOnAxis = Axis().Meets(steep); steepOnAxis && AtOrBeyond(to, end, *steepOnAxis)) {
                // A line that passes under the target ends on the yield line, which it would otherwise overshoot.
                const bool misses = Beyond(to, target.force, unloading.ForceAt(target.deformation));
                end = (misses ? Line{target, Skeleton(to).yield.slope} : steep).Meets(unloading).value_or(end);
                return;
            }
            end = slip.Meets(unloading).value_or(end);
        }
        state_.flags.Set(kKv7EndsInSlip);
    }

    /// Returns the slope to unload with: one that would miss the target heads straight for it instead.
    float EndOnStraightReload(const Line& unloading, Side to) {
        const Line reloading = ReloadLine(to);
        const HdPoint target = reloading.through;
        if (Beyond(to, unloading.ForceAt(target.deformation), target.force)) {
            state_.unloadEnd = reloading.Meets(unloading).value_or(state_.unloadEnd);
            return unloading.slope;
        }
        state_.unloadEnd = target.deformation;
        return SlopeOr(unloading.through, target, unloading.slope);
    }

    Step FollowLoop() override {
        switch (const auto branch = state_.Branch<KvBranch>()) {
            case KvBranch::UnloadFromSlip:
            case KvBranch::UnloadFromReload:
            case KvBranch::UnloadFromCrack:
            case KvBranch::UnloadFromYield: return Unload(branch, MarkedSide());
            case KvBranch::ReloadPositive: return Reload(Side::Positive);
            case KvBranch::ReloadNegative: return Reload(Side::Negative);
            case KvBranch::Slip: return Slip(Opposite(MarkedSide()));
            case KvBranch::SlackPositive: return Slacken(Side::Positive);
            case KvBranch::SlackNegative: return Slacken(Side::Negative);
            case KvBranch::Axis: return FollowAxis(MarkedSide());
        }
        return UnknownBranch();
    }

    Step Unload(KvBranch branch, Side from) {
        if (Passes(from, state_.anchor.deformation)) return Resume(branch, from);
        const Side to = Opposite(from);
        if (!Reaches(to, state_.unloadEnd)) return SettleThrough(state_.anchor);
        if (!HasStrength(to)) return StartSlack(to);
        return state_.flags.Has(kKv7EndsInSlip) ? StartSlip(to) : StartReloading(to);
    }

    Step Resume(KvBranch branch, Side side) {
        if (!HasStrength(side)) return StartSlack(side);
        if (branch == KvBranch::UnloadFromSlip) return StartSlip(side);
        if (branch == KvBranch::UnloadFromReload) return StartReloading(side);
        return EnterSkeleton(branch == KvBranch::UnloadFromCrack ? Stage::Crack : Stage::Yield, side);
    }

    Step StartSlip(Side side) {
        return Enter(KvBranch::Slip, Opposite(side), Slope(ReloadStart(side), PinchPoint(side)));
    }

    Step Slip(Side side) {
        if (Reverses(side)) return StartUnloading(KvBranch::UnloadFromSlip, side);
        const HdPoint pinch = PinchPoint(side);
        return Passes(side, pinch.deformation) ? StartReloading(side) : SettleThrough(pinch);
    }

    Step StartReloading(Side side) {
        const Line line = ReloadLine(side);
        state_.anchor = line.through;
        state_.flags.Clear(HdFlag::ModelMark);
        return Enter(ReloadBranch(side), line.slope);
    }

    Step Reload(Side side) {
        if (Reverses(side)) {
            // The extremes already hold the point reached, so a reversal at a new peak is one at the extreme.
            if (AtOrBeyond(side, state_.deformation, state_.PeakDeformation(side))) AimAtPivot(side);
            return StartUnloading(KvBranch::UnloadFromReload, side);
        }
        if (!Reaches(side, state_.anchor.deformation)) return SettleThrough(state_.anchor);
        return EnterSkeleton(HasYielded(side) || AimsAtYield(side) ? Stage::Yield : Stage::Crack, side);
    }

    Step StartSlack(Side side) {
        return hd_.axisRatio == 0 ? EnterSlack(SlackBranch(side), side) : Enter(KvBranch::Axis, side, Axis().slope);
    }

    Step FollowAxis(Side side) {
        if (Reverses(side)) return TakeUpSlack(Opposite(side));
        return Reaches(side, 0) ? EnterSlack(SlackBranch(side), side) : SettleThrough({});
    }

    Step Slacken(Side side) {
        if (Reaches(side, 0)) return SettleAt(0);
        return NoRollback() ? Reset() : TakeUpSlack(Opposite(side));
    }

    /// Reloading follows the secant from the origin; a state beyond the origin climbs onto it with ku.
    Step TakeUpSlack(Side side) {
        if (HasYielded(side)) Weaken(side, 0);
        if (!Beyond(side, state_.deformation, 0)) {
            return LoadsAlongSkeleton(side) ? ResumeElastic() : StartReloading(side);
        }
        state_.anchor = {Axis().ForceAt(state_.deformation), state_.deformation};
        const Line climb{state_.anchor, state_.unloadStiffness[side]};
        state_.unloadEnd = ReloadLine(side).Meets(climb).value_or(state_.deformation);
        return Enter(KvBranch::UnloadFromReload, Opposite(side), climb.slope);
    }
};

}  // namespace

void Rule_KV7(const Kv7Hd& hd, Kv7State& state, const RuleInput& input) {
    Kv7Rule(hd, state, input).Advance();
}

}  // namespace kovra
