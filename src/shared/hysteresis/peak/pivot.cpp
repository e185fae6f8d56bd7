/*
 * Advances a trilinear hysteresis rule by one step; what must last between steps lies in the state
 * record and its PivotLoop. The base class holds the branch logic, while the two derived classes
 * supply the skeleton lines and the pivot parameters. A reversal on the skeleton or on a reload
 * fixes an unloading line by its two ends, the reversal and the turning point. Later steps either
 * pass the turn and reload towards the other side, or come back over the reversal and resume the
 * line that was left. Both sides share one unloading stiffness.
 */
#include <algorithm>
#include <cmath>

#include "shared/hysteresis/loop_rule.h"
#include "shared/hysteresis/materials/material.h"
#include "shared/hysteresis/peak/peak_rules.h"

// ST3, and the steel material SS3: a trilinear skeleton with fat loops. Unloading aims at a pivot on the elastic line
// of the other side, and runs through zero force up to that side's turning force. From there a straight line leads to
// the side's peak, or to its yield point while it has none. After yield the unloading stiffness is that from the yield
// point to the pivot, times
//
//     ((dy+ - dy-)/(dmax - dmin))^exponent,   where a side that has not yielded counts with its yield deformation,
//
// and it never rises again.

namespace kovra {
namespace {

struct PivotParameters {
    Sided turnForce;
    Sided pivotForce;  ///< 0: unloading towards the side starts from k0
    float unloadExponent;
};

class PivotRule : public LoopRule {
protected:
    PivotRule(const PivotParameters& parameters, HdStateRecord& state, PivotLoop& loop, const RuleInput& input)
        : LoopRule(state, input), parameters_(parameters), state_(state), loop_(loop), stands_(input.increment == 0) {}
    ~PivotRule() = default;

private:
    Step LeaveElastic(Side side) override {
        // Sets the starting value that later minimums and the fallback in SlopeToPivot rely on.
        loop_.unloadStiffness = K0();
        return EnterSkeleton(Passes(side, Skeleton(side).yieldStart) ? Stage::Yield : Stage::Crack, side);
    }

    /// On the positive yield line, and only there, standing still already counts as unloading.
    bool ReversesOnSkeleton(Stage stage, Side side) const override {
        return Reverses(side) || (stands_ && stage == Stage::Yield && side == Side::Positive);
    }

    // The pivot belongs to the side the unloading heads for, not to the one it leaves. The
    // stiffness in use serves as the fallback slope.
    float SlopeToPivot(HdPoint from, Side heading) const {
        const float force = parameters_.pivotForce[heading];
        return force == 0 ? K0() : SlopeOr(from, ElasticPoint(force), loop_.unloadStiffness);
    }

    HdPoint ReloadTarget(Side side) const {
        return HasYielded(side) ? state_.Peak(side) : Skeleton(side).yield.through;
    }

    Step LeaveSkeleton(Stage stage, Side side) override {
        const Side other = Opposite(side);
        if (stage == Stage::Crack) {
            // Assigned outright, whereas a reversal on the yield line can only lower the value.
            loop_.unloadStiffness = SlopeToPivot(state_.Point(), other);
            return StartUnloading(PivotBranch::UnloadFromCrack, side);
        }
        // Stored before unloading starts, because a later reload to this side reads it as its
        // target.
        state_.SetPeak(side, state_.Point());
        const HdPoint yield = Skeleton(side).yield.through;
        const float yieldRange = yield.deformation - Skeleton(other).yieldStart;
        const float range = state_.deformation - ReloadTarget(other).deformation;
        // Both ranges run from the other side to this one, so their signs cancel. With yields at
        // +10 and -10, a first reversal at +40 gives 20/50 = 0.4, and an exponent of 0.5 turns
        // that into a factor of about 0.63.
        const float decay = FiniteOr(std::pow(yieldRange / range, parameters_.unloadExponent), 1);
        loop_.unloadStiffness = std::min(loop_.unloadStiffness, SlopeToPivot(yield, other) * decay);
        return StartUnloading(PivotBranch::UnloadFromYield, side);
    }

    Step StartUnloading(PivotBranch branch, Side from) {
        loop_.ReversalDeformation() = state_.deformation;
        // From force 100 at deformation 20, a stiffness of 10 and a turning force of -30 put the
        // turn at 20 - 130/10 = 7.
        loop_.TurnDeformation() =
            LineFromHere(loop_.unloadStiffness).DeformationAt(parameters_.turnForce[Opposite(from)]);
        return Enter(branch, from, loop_.unloadStiffness);
    }

    Step FollowLoop() override {
        switch (const auto branch = state_.Branch<PivotBranch>()) {
            case PivotBranch::UnloadFromReload:
            case PivotBranch::UnloadFromCrack:
            case PivotBranch::UnloadFromYield: return Unload(branch, MarkedSide());
            case PivotBranch::ReloadPositive: return Reload(Side::Positive);
            case PivotBranch::ReloadNegative: return Reload(Side::Negative);
        }
        return UnknownBranch();
    }

    Step Unload(PivotBranch branch, Side from) {
        const Side to = Opposite(from);
        const HdPoint turn{parameters_.turnForce[to], loop_.TurnDeformation()};
        if (Passes(to, turn.deformation)) {
            // The line starts at the stored turn rather than at the present state, so the amount
            // by which a step overshoots the turn does not alter its slope.
            loop_.reloadStiffness = Slope(turn, ReloadTarget(to));
            return EnterReloading(to);
        }
        if (!Passes(from, loop_.ReversalDeformation())) return stands_ ? SettleAt(state_.force) : SettleThrough(turn);
        // The reload stiffness is still that of the interrupted reload, since only passing a turn
        // rewrites it.
        if (branch == PivotBranch::UnloadFromReload) return EnterReloading(from);
        return EnterSkeleton(branch == PivotBranch::UnloadFromCrack ? Stage::Crack : Stage::Yield, from);
    }

    Step EnterReloading(Side side) {
        loop_.target = ReloadTarget(side);
        // The reload branches name their side themselves; the mark serves the unloading branches,
        // which read it through MarkedSide.
        state_.flags.Clear(HdFlag::ModelMark);
        return Enter(BySide(side, PivotBranch::ReloadPositive, PivotBranch::ReloadNegative), loop_.reloadStiffness);
    }

    Step Reload(Side side) {
        const SkeletonLines lines = Skeleton(side);
        if (Reverses(side)) {
            // Without yield but beyond the crack start, the reversal point itself may soften the
            // unloading. In the other cases the stiffness of the last reversal is used again.
            if (!HasYielded(side) && Beyond(side, state_.deformation, lines.crackStart)) {
                loop_.unloadStiffness = std::min(loop_.unloadStiffness, SlopeToPivot(state_.Point(), Opposite(side)));
            }
            return StartUnloading(PivotBranch::UnloadFromReload, side);
        }
        const float end = loop_.target.deformation;
        const bool yields = lines.yieldsAtCorner ? Reaches(side, end) : Passes(side, end);
        // The target is a peak or the yield point, so the reload leads onto the yield line even on
        // a side that had not yielded before.
        return yields ? EnterSkeleton(Stage::Yield, side) : SettleThrough(loop_.target);
    }

    // Held by value, because both derived classes pass a temporary that a reference would outlive.
    const PivotParameters parameters_;
    HdStateRecord& state_;
    PivotLoop& loop_;
    const bool stands_;
};

class St3Rule final : public PivotRule {
public:
    St3Rule(const St3Hd& hd, St3State& state, const RuleInput& input)
        : PivotRule({hd.turnForce, hd.pivotForce, hd.unloadExponent}, state, state.loop, input),
          hd_(hd),
          state_(state) {}

private:
    SkeletonLines Skeleton(Side side) const override {
        SkeletonLines lines = SkeletonLines::Trilinear(hd_, state_, side);
        lines.cracksFirst = hd_.postCrackRatio[side] < 1;
        return lines;
    }

    const St3Hd& hd_;
    const St3State& state_;
};

/// A material's positive side is compression.
class Ss3Rule final : public PivotRule {
public:
    Ss3Rule(const TrilinearSteelSpring& steel, Ss3State& state, const RuleInput& input)
        : PivotRule(ParametersOf(steel), state, state.loop, input), steel_(steel) {}

private:
    static PivotParameters ParametersOf(const TrilinearSteelSpring& steel) {
        // Compression comes first in each pair, as the positive side. A phi of 0 makes the pivot
        // forces 0, and SlopeToPivot then returns k0.
        return {{steel.unloadingEndForce.compression, steel.unloadingEndForce.tension},
                {steel.phi * steel.compression.yield.force, steel.phi * steel.tension.yield.force},
                steel.gamma};
    }

    SkeletonLines Skeleton(Side side) const override {
        const TrilinearSpringSide corners = BySide(side, steel_.compression, steel_.tension);
        const HdPoint yield = PointOf(corners.yield);
        SkeletonLines lines;
        // The crack line is anchored at the yield point, so it meets the yield line there whatever
        // the first break is.
        lines.crack = Line{yield, On(side, steel_.breakStiffness)};
        lines.cracksFirst = corners.firstBreak.force != 0;
        lines.crackStart = corners.firstBreak.deformation;
        lines.crackEnd = lines.yieldStart = yield.deformation;
        lines.yieldsAtCorner = true;
        lines.yield = {yield, On(side, steel_.postYieldRatio) * K0()};
        return lines;
    }

    const TrilinearSteelSpring& steel_;
};

}  // namespace

void Rule_ST3(const St3Hd& hd, St3State& state, const RuleInput& input) {
    // The rule object lives for this one call, so anything a later step needs must be written to
    // the state.
    St3Rule(hd, state, input).Advance();
}

void Rule_SS3(const SpringGroup& group, Ss3State& state, const RuleInput& input) {
    Ss3Rule(group.trilinear, state, input).Advance();
}

}  // namespace kovra
