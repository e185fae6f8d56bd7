#include <cmath>

#include "shared/hysteresis/turning_point/cp3_rule.h"
#include "shared/hysteresis/turning_point/turning_point_rules.h"

// CP7: CP3 with pinching. Where reloading to a side that has yielded starts on the other side of the origin, the state
// first slips with
//
//     ks = (slope of a straight reload to the peak)·(dy/dpeak)^P3
//
// until it meets the secant from the origin to that peak, and then climbs the secant. P3 = 1 switches the slip off.

namespace kovra {
namespace {

class Cp7Rule final : public Cp3Rule {
public:
    Cp7Rule(const Cp7Hd& hd, Cp7State& state, const RuleInput& input)
        : Cp3Rule(hd, hd.unloading, state, input), hd_(hd), state_(state) {}

private:
    bool LevelLineStopsAtYieldLine(Side /*side*/) const override { return false; }

    Line Secant(Side side) const { return {{}, Slope({}, state_.Peak(side))}; }

    Step StartReloading(Side side) override {
        const bool slips = HasYielded(side) && Beyond(Opposite(side), loop_.lineZero, 0) && hd_.slipExponent < 1;
        if (!slips) return Cp3Rule::StartReloading(side);
        const HdPoint peak = state_.Peak(side);
        const float decay = FiniteOr(std::pow(state_.yieldDeformation[side] / peak.deformation, hd_.slipExponent), 1);
        state_.slipStiffness = Slope(ZeroForceAt(loop_.lineZero), peak) * decay;
        return EnterSlip(side);
    }

    Step EnterSlip(Side side) {
        const Line slip{ZeroForceAt(loop_.lineZero), state_.slipStiffness};
        loop_.lineEnd = slip.Meets(Secant(side)).value_or(state_.PeakDeformation(side));
        return Enter(CpBranch::Slip, side, slip.slope);
    }

    Step FollowLoop() override {
        switch (state_.Branch<CpBranch>()) {
            case CpBranch::Slip: return Slip(MarkedSide());
            case CpBranch::UnloadFromSlip: return UnloadFromSlip(MarkedSide());
            case CpBranch::Secant: return ClimbSecant(MarkedSide());
            default: return Cp3Rule::FollowLoop();
        }
    }

    /// A reversal on the slip line leaves no turning point: the overflow slot only keeps the line for the way back.
    Step Slip(Side side) {
        if (Reverses(side)) {
            loop_.InterruptedLine(TurningSlot::Overflow) = {state_.stiffness, loop_.lineZero};
            const Step step = StartUnloading(CpBranch::UnloadFromSlip, side, state_.leastInnerStiffness[side]);
            ForgetNarrowerLoops(Opposite(side));
            return step;
        }
        if (!Passes(side, loop_.lineEnd)) return SettleOnLine();
        loop_.lineZero = 0;
        return Enter(CpBranch::Secant, side, Secant(side).slope);
    }

    /// Forgets the turning points ahead whose lines start no further back than the next reloading line will.
    void ForgetNarrowerLoops(Side side) {
        for (TurningSlot slot : {memory_.Inner(side), memory_.Outer(side)}) {
            const bool narrower = AtOrBeyond(side, memory_.InterruptedLine(slot).zero, loop_.lineZero);
            if (slot != TurningSlot::Far1 && memory_.Holds(slot) && narrower) memory_.ForgetLoop(slot);
        }
    }

    Step UnloadFromSlip(Side from) {
        if (const auto step = FollowUnloading(from)) return *step;
        loop_.lineZero = loop_.InterruptedLine(TurningSlot::Overflow).zero;
        return EnterSlip(from);
    }

    Step ClimbSecant(Side side) {
        if (Reverses(side)) {
            const TurningSlot slot = SlotOnSecant(side);
            memory_.ForgetFrom(slot);
            RememberTurningPoint(slot);
            return StartInnerUnloading(side);
        }
        return Passes(side, state_.PeakDeformation(side)) ? JoinSkeleton(Stage::Yield, side) : SettleOnLine();
    }

    /// The secant passes turning points without closing their loops, so a new one replaces any that it lies beyond.
    TurningSlot SlotOnSecant(Side side) const {
        for (TurningSlot slot : {memory_.Outer(side), memory_.Inner(side)}) {
            if (!memory_.Holds(slot) || Beyond(side, state_.deformation, memory_.Deformation(slot))) return slot;
        }
        return TurningSlot::Overflow;
    }

    const Cp7Hd& hd_;
    Cp7State& state_;
};

}  // namespace

void Rule_CP7(const Cp7Hd& hd, Cp7State& state, const RuleInput& input) {
    Cp7Rule(hd, state, input).Advance();
}

}  // namespace kovra
