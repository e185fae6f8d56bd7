#include "shared/hysteresis/kinematic/kinematic_rules.h"
#include "shared/hysteresis/loop_rule.h"

// TL3: a trilinear skeleton (C, Y) with one ratio A and one ratio B for both sides. Every reversal unloads with k0
// over the elastic range of force, Fc+ - Fc-. Before yield that ends on the opposite crack line; after yield a
// reloading line of slope A·k0 leads on to the opposite yield line. With A = 1 the model is bilinear, and the line of
// slope k0 runs right up to the opposite yield line.

namespace kovra {
namespace {

/// The record with the ratios of the positive side on both.
SkeletonHd WithOneRatio(SkeletonHd hd) {
    hd.postCrackRatio = Sided::Both(hd.postCrackRatio.positive);
    hd.postYieldRatio = Sided::Both(hd.postYieldRatio.positive);
    return hd;
}

class Tl3Rule final : public LoopRule {
public:
    Tl3Rule(const SkeletonHd& hd, Tl3State& state, const RuleInput& input)
        : LoopRule(state, input), hd_(WithOneRatio(hd)), storedCrackRatio_(hd.postCrackRatio), state_(state) {}

private:
    float CrackRatio() const { return hd_.postCrackRatio.positive; }

    SkeletonLines Skeleton(Side side) const override {
        SkeletonLines lines = SkeletonLines::Trilinear(hd_, state_, side);
        // The way back from a yield line is the one place where the negative side's own ratio counts.
        lines.cracksFirst = state_.IsOn(Stage::Yield, side) ? storedCrackRatio_[side] < 1 : CrackRatio() != 1;
        return lines;
    }

    Step LeaveSkeleton(Stage stage, Side side) override {
        return StartUnloading(stage == Stage::Crack ? Tl3Branch::UnloadFromCrack : Tl3Branch::UnloadFromYield, side);
    }

    Step StartUnloading(Tl3Branch branch, Side from) {
        const Line unloading = LineFromHere(K0());
        const SkeletonLines opposite = Skeleton(Opposite(from));
        float end = state_.deformation - (hd_.crackForce[from] - hd_.crackForce[Opposite(from)]) / K0();
        if (branch == Tl3Branch::UnloadFromCrack) {
            end = opposite.crack->Meets(unloading).value_or(end);
        } else if (CrackRatio() >= 1) {
            end = opposite.yield.Meets(unloading).value_or(end);
        }
        state_.unloadEnd = {unloading.ForceAt(end), end};
        state_.reversalDeformation = state_.deformation;
        return Enter(branch, from, K0());
    }

    Step FollowLoop() override {
        switch (const auto branch = state_.Branch<Tl3Branch>()) {
            case Tl3Branch::UnloadFromReload:
            case Tl3Branch::UnloadFromCrack:
            case Tl3Branch::UnloadFromYield: return Unload(branch, MarkedSide());
            case Tl3Branch::ReloadPositive: return Reload(Side::Positive);
            case Tl3Branch::ReloadNegative: return Reload(Side::Negative);
        }
        return UnknownBranch();
    }

    Step Unload(Tl3Branch branch, Side from) {
        const Side to = Opposite(from);
        if (Reaches(to, state_.unloadEnd.deformation)) {
            if (branch == Tl3Branch::UnloadFromCrack) return EnterSkeleton(Stage::Crack, to);
            return CrackRatio() == 1 ? EnterSkeleton(Stage::Yield, to) : StartReloading(to);
        }
        if (!Passes(from, state_.reversalDeformation)) return SettleThrough(state_.unloadEnd);
        if (branch == Tl3Branch::UnloadFromReload) return EnterReloading(from);
        return EnterSkeleton(branch == Tl3Branch::UnloadFromCrack ? Stage::Crack : Stage::Yield, from);
    }

    Step StartReloading(Side side) {
        const Line reloading{state_.unloadEnd, CrackRatio() * K0()};
        const Line yield = Skeleton(side).yield;
        const float end = yield.Meets(reloading).value_or(state_.unloadEnd.deformation);
        state_.reloadEnd = {yield.ForceAt(end), end};
        state_.flags.Clear(HdFlag::ModelMark);
        return EnterReloading(side);
    }

    Step EnterReloading(Side side) {
        state_.flags.Set(HistoryBit(Stage::Crack, side));
        return Enter(BySide(side, Tl3Branch::ReloadPositive, Tl3Branch::ReloadNegative), CrackRatio() * K0());
    }

    Step Reload(Side side) {
        if (Reverses(side)) return StartUnloading(Tl3Branch::UnloadFromReload, side);
        if (Passes(side, state_.reloadEnd.deformation)) return EnterSkeleton(Stage::Yield, side);
        return SettleThrough(state_.reloadEnd);
    }

    const SkeletonHd hd_;
    const Sided storedCrackRatio_;
    Tl3State& state_;
};

}  // namespace

HdInitBits Init_TL3(const SkeletonHd& hd, Tl3State& state) {
    InitTrilinear(WithOneRatio(hd), state);
    return hd.postYieldRatio.positive == 0 ? HdInitBit::LosesStiffness : HdInitBits{};
}

void Rule_TL3(const SkeletonHd& hd, Tl3State& state, const RuleInput& input) {
    Tl3Rule(hd, state, input).Advance();
}

}  // namespace kovra
