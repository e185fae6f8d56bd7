#include "shared/hysteresis/skeleton.h"
#include "shared/hysteresis/slip/slip_reload_skeleton.h"

// SD4: a skeleton of four stretches on each side, elastic at k0 (k0- = P3·k0 on the negative side) to the crack point,
// then A·k0 to the yield point, B·k0 to the ultimate force Fu and G·k0 beyond, where a falling line ends at zero force
// for good. A reversal on the skeleton at d fixes the side's target, the skeleton point at P2·d, and unloads at P1
// times the side's k0 to zero force. From there the state either slips along the line through (0, Fs) of the other
// side, or reloads straight to that side's target, and joins its skeleton beyond the target:
//
//   - a slip begins where the other side's target lies beyond the line from (0, Fs) to it, that is when the unloading
//     reaches zero force short of dz, and Fs is smaller than the target force;
//   - a slip ends on the elastic line of a side that has neither cracked nor yielded; otherwise at P4 times the
//     side's largest deformation, from where the state reloads to the target.
//
// A reversal on a slip or a reload starts a new unloading; one on an unloading reloads at k0 until it meets the line
// that the unloading left (slip, reload or skeleton), which it then follows. Elastic states that cross zero deformation
// into a side that has cracked reload along the secant from the origin to its target.
//
// Ties that are not mirrored: a partial reload after a slip towards the positive side meets the slip line when the
// meeting point is at or short of the slip end, towards the negative side only when it is short of it.
//
// Fc crack, Fy yield, Fu ultimate force; A, B, G slopes over the side's k0; Fs slip force; P1 unloading factor; P2
// target factor; P3 negative stiffness factor; P4 slip end factor. With "/s" a falling ultimate line hands out
// 0.0001 times the side's k0.

namespace kovra {
namespace {

class Sd4Rule final : public SlipReloadSkeleton {
public:
    Sd4Rule(const SlipReloadHd& hd, Sd4State& state, const RuleInput& input)
        : SlipReloadSkeleton(hd, state, input), sd4_(state) {}

    void Advance() {
        RunBranches(state_, target_, [this] { return FollowBranch(); });
    }

private:
    float& Kr() { return sd4_.reloadStiffness; }
    Line SlipLine(Side side) const { return {{hd_.slipForce[side], 0}, sd4_.reloadStiffness}; }

    Step FollowBranch() {
        if (const auto step = FollowSkeletonBranch()) return *step;
        switch (const auto code = state_.Branch<Sd4Branch>()) {
            case Sd4Branch::UnloadAfterSlip:
            case Sd4Branch::UnloadAfterReload:
            case Sd4Branch::UnloadFromCrack:
            case Sd4Branch::UnloadFromYield:
            case Sd4Branch::UnloadFromUltimate: return FollowUnloading(code, BranchSide());
            case Sd4Branch::Reload: return FollowReload(BranchSide());
            case Sd4Branch::PartialReload: return FollowPartialReload(BranchSide());
            case Sd4Branch::Slip: return FollowSlip(BranchSide());
            default: break;
        }
        return EndOnUnknownBranch();
    }

    /// Along the secant to the target, through the point at which the elastic line crosses zero.
    Step CrossIntoDamagedSide(Side into) override {
        Kr() = DivideOr(Target(into).force, Target(into).deformation, K0(into));
        return EnterReload(into);
    }

    /// A reversal on the skeleton fixes the side's new target.
    Step LeaveSkeleton(Side side, Stage stage) override {
        MoveTarget(side, state_.deformation);
        const HdPoint target = Target(side);
        const float slip = hd_.slipForce[side];
        if (Beyond(Opposite(side), slip, target.force)) {
            sd4_.pinchZero[side] = DivideOr(slip * target.deformation, slip - target.force, sd4_.pinchZero[side]);
        }
        switch (stage) {
            case Stage::Crack: return StartUnloading(side, Sd4Branch::UnloadFromCrack);
            case Stage::Yield: return StartUnloading(side, Sd4Branch::UnloadFromYield);
            default: return StartUnloading(side, Sd4Branch::UnloadFromUltimate);
        }
    }

    Step StartUnloading(Side side, Sd4Branch unloading) {
        const float k = hd_.unloadFactor * K0(side);
        Dx() = state_.deformation - DivideOr(state_.force, k);
        SetBranchSide(side);
        return Enter(unloading, k);
    }

    Step FollowUnloading(Sd4Branch code, Side side) {
        if (Towards(side, increment_)) return StartPartialReload(code, side);
        const Side other = Opposite(side);
        if (!Beyond(other, target_, Dx())) return EndAtForce(state_.stiffness * (target_ - Dx()));
        const HdPoint aim = Target(other);
        if (Beyond(side, Dx(), sd4_.pinchZero[other]) && Beyond(side, hd_.slipForce[other], aim.force)) {
            Kr() = DivideOr(-hd_.slipForce[other], Dx(), state_.stiffness);
            return EnterSlip(other);
        }
        Kr() = SlopeOr({0, Dx()}, aim, state_.stiffness);
        return EnterReload(other);
    }

    Step EnterReload(Side heading) {
        SetBranchSide(heading);
        return Enter(Sd4Branch::Reload, Kr());
    }

    Step FollowReload(Side heading) {
        if (Towards(Opposite(heading), increment_)) return StartUnloading(heading, Sd4Branch::UnloadAfterReload);
        const HdPoint aim = Target(heading);
        if (!Beyond(heading, target_, aim.deformation)) return EndOnLineThrough(aim);
        return JoinSkeleton(heading);
    }

    Step JoinSkeleton(Side side) {
        if (state_.HasReached(Stage::Ultimate, side)) return EnterUltimate(side);
        if (state_.HasReached(Stage::Yield, side)) return EnterYield(side);
        return EnterCrack(side);
    }

    /// Where a slip towards the side ends: at the elastic line of an undamaged side.
    float SlipEnd(Side heading) {
        if (IsDamaged(heading)) return hd_.slipEndFactor * state_.PeakDeformation(heading);
        return DivideOr(hd_.slipForce[heading], K0(heading) - Kr(), 0.0f);
    }

    Step EnterSlip(Side heading) {
        Dx() = SlipEnd(heading);
        SetBranchSide(heading);
        return Enter(Sd4Branch::Slip, Kr());
    }

    Step FollowSlip(Side heading) {
        if (Towards(Opposite(heading), increment_)) return StartUnloading(heading, Sd4Branch::UnloadAfterSlip);
        if (!Beyond(heading, target_, Dx())) return EndAtForce(SlipLine(heading).ForceAt(target_));
        if (IsDamaged(heading)) {
            const HdPoint end{SlipLine(heading).ForceAt(Dx()), Dx()};
            Kr() = SlopeOr(end, Target(heading), Kr());
            return EnterReload(heading);
        }
        return EnterElastic(heading);
    }

    /// A reversal on an unloading from `side` reloads at that side's k0 until it meets the line left.
    Step StartPartialReload(Sd4Branch code, Side side) {
        const float k = K0(side);
        const HdPoint from = state_.Point();
        const Line reload{from, k};
        state_.flags.Clear(Flags<HdFlag>::FromWord(static_cast<std::uint32_t>(Sd4Meets::Any)));
        const auto meets = [&](Sd4Meets line, float deformation) {
            Dx() = deformation;
            state_.flags.Set(Flags<HdFlag>::FromWord(static_cast<std::uint32_t>(line)));
        };
        const auto meetingWith = [&](const Line& line) {
            return reload.Meets(line).value_or(Sign(side) * kNeverReached);
        };
        switch (code) {
            case Sd4Branch::UnloadAfterSlip: {
                const float meeting = meetingWith(SlipLine(side));
                const float end = SlipEnd(side);
                const bool onSlip = side == Side::Positive ? meeting <= end : meeting > end;
                if (onSlip) {
                    meets(Sd4Meets::Slip, meeting);
                    break;
                }
                Kr() = SlopeOr({SlipLine(side).ForceAt(end), end}, Target(side), Kr());
                [[fallthrough]];
            }
            case Sd4Branch::UnloadAfterReload: {
                const float meeting = meetingWith(Line{Target(side), Kr()});
                if (Beyond(Opposite(side), meeting, Target(side).deformation)) {
                    meets(Sd4Meets::Reload, meeting);
                    break;
                }
                [[fallthrough]];
            }
            case Sd4Branch::UnloadFromCrack: {
                const float yield = state_.yieldDeformation[side];
                if (!state_.HasReached(Stage::Yield, side) && Beyond(Opposite(side), from.deformation, yield)) {
                    const float meeting = meetingWith(CrackLine(side));
                    if (Beyond(Opposite(side), meeting, yield)) {
                        meets(Sd4Meets::Crack, meeting);
                        break;
                    }
                }
                [[fallthrough]];
            }
            case Sd4Branch::UnloadFromYield: {
                const float ultimate = state_.ultimateDeformation[side];
                if (!HasUltimate(side) ||
                    (!state_.HasReached(Stage::Ultimate, side) && Beyond(Opposite(side), from.deformation, ultimate))) {
                    const float meeting = meetingWith(YieldLine(side));
                    if (!HasUltimate(side) || Beyond(Opposite(side), meeting, ultimate)) {
                        meets(Sd4Meets::Yield, meeting);
                        break;
                    }
                }
                [[fallthrough]];
            }
            default: Dx() = meetingWith(UltimateLine(side));
        }
        state_.lineForce = reload.ForceAt(Dx());
        SetBranchSide(side);
        return Enter(Sd4Branch::PartialReload, k);
    }

    Step FollowPartialReload(Side side) {
        const auto meets = [&](Sd4Meets line) {
            return state_.flags.Has(Flags<HdFlag>::FromWord(static_cast<std::uint32_t>(line)));
        };
        if (Towards(Opposite(side), increment_)) {
            Sd4Branch unloading = Sd4Branch::UnloadFromUltimate;
            if (meets(Sd4Meets::Slip)) unloading = Sd4Branch::UnloadAfterSlip;
            if (meets(Sd4Meets::Reload)) unloading = Sd4Branch::UnloadAfterReload;
            if (meets(Sd4Meets::Crack)) unloading = Sd4Branch::UnloadFromCrack;
            if (meets(Sd4Meets::Yield)) unloading = Sd4Branch::UnloadFromYield;
            return StartUnloading(side, unloading);
        }
        if (!Beyond(side, target_, Dx())) return EndOnLineThrough({state_.lineForce, Dx()});
        if (meets(Sd4Meets::Slip)) return EnterSlip(side);
        if (meets(Sd4Meets::Reload)) return EnterReload(side);
        if (meets(Sd4Meets::Crack)) return EnterCrack(side);
        if (meets(Sd4Meets::Yield)) return EnterYield(side);
        return EnterUltimate(side);
    }

    Sd4State& sd4_;
};

}  // namespace

HdInitBits InitSlipReload(const SlipReloadHd& hd, SlipReloadState& state) {
    const float k0 = state.initialStiffness;
    state.negativeInitialStiffness = k0 * hd.negativeStiffnessFactor;
    for (Side side : kSides) {
        const float k = state.InitialStiffness(side);
        state.crackDeformation[side] = DivideOr(hd.crackForce[side], k);
        state.yieldDeformation[side] = state.crackDeformation[side] +
                                       DivideOr(hd.yieldForce[side] - hd.crackForce[side], hd.postCrackRatio[side] * k);
        state.ultimateDeformation[side] = state.yieldDeformation[side];
        if (hd.ultimate[side] != 0) {
            state.ultimateDeformation[side] +=
                DivideOr(hd.ultimate[side] - hd.yieldForce[side], hd.postYieldRatio[side] * k);
        }
        state.target[side] = {hd.crackForce[side], state.crackDeformation[side]};
    }
    // The parser keeps the yield lines rising, so only the lines beyond the ultimate points are judged.
    return LosesStiffnessBeyondUltimate(hd) ? HdInitBit::LosesStiffness : HdInitBits{};
}

HdInitBits Init_SD4(const SlipReloadHd& hd, Sd4State& state) {
    const HdInitBits bits = InitSlipReload(hd, state);
    for (Side side : kSides) {
        const float crack = hd.crackForce[side];
        state.pinchZero[side] = DivideOr(state.crackDeformation[side] * hd.slipForce[side], hd.slipForce[side] - crack);
    }
    return bits;
}

void Rule_SD4(const SlipReloadHd& hd, Sd4State& state, const RuleInput& input) {
    Sd4Rule(hd, state, input).Advance();
}

}  // namespace kovra
