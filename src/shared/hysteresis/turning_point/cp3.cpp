#include <algorithm>
#include <cmath>

#include "shared/hysteresis/turning_point/cp3_rule.h"
#include "shared/hysteresis/turning_point/turning_point_rules.h"

// CP3: a trilinear skeleton (C, Y, A, B). Unloading from a crack line aims at the opposite crack point. After yield it
// has the slope from the yield point to that crack point, times (dy/dpeak)^P1, but never passes inside the crack point.
//
// While the opposite side is uncracked, the line from a crack line goes right to its crack point, and the line from a
// yield line goes down to its crack force and then on to its yield point. Once it has cracked, unloading ends at zero
// force and reloading aims at its peak. An inner loop unloads with the slope of the line it leaves, but at least with
// P2 times the last unloading stiffness of that side.

namespace kovra {

SkeletonLines Cp3Rule::Skeleton(Side side) const {
    return SkeletonLines::Trilinear(hd_, state_, side);
}

Step Cp3Rule::LeaveSkeleton(Stage stage, Side side) {
    memory_.SetNearSide(side);
    return stage == Stage::Crack ? LeaveCrackLine(side) : LeaveYieldedSkeleton(stage, side);
}

Step Cp3Rule::LeaveCrackLine(Side side) {
    const Side other = Opposite(side);
    state_.SetPeak(side, state_.Point());
    float stiffness = Slope(Crack(other), state_.Point());
    if (HasCracked(other) && HasYielded(other)) {
        stiffness = Slope(Crack(other), Yield(side));
    } else if (HasCracked(other) && std::abs(state_.force) < std::abs(state_.PeakForce(other))) {
        stiffness = Slope(Crack(side), state_.Peak(other));
    }
    state_.leastInnerStiffness[side] = unloading_.innerRatio * stiffness;
    if (HasCracked(other)) return StartUnloading(CpBranch::UnloadFromCrack, side, stiffness);
    return Enter(BySide(other, CpBranch::CrackToCrackPositive, CpBranch::CrackToCrackNegative), stiffness);
}

Step Cp3Rule::LeaveYieldedSkeleton(Stage stage, Side side) {
    const Side other = Opposite(side);
    YieldedPeakForce(side) = state_.force;
    state_.PeakDeformation(side) = state_.deformation;
    const float decay = FiniteOr(std::pow(state_.yieldDeformation[side] / state_.deformation, unloading_.exponent), 1);
    const float stiffness = std::max(decay * Slope(Crack(other), Yield(side)), Slope(Crack(other), state_.Point()));
    state_.leastInnerStiffness[side] = unloading_.innerRatio * stiffness;

    using enum CpBranch;
    const bool ultimate = stage == Stage::Ultimate;
    if (HasCracked(other) || PeakIsPastCrack(other)) {
        return StartUnloading(ultimate ? UnloadFromUltimate : UnloadFromYield, side, stiffness);
    }
    loop_.SetLevelPoint(LevelLineEnd(LineFromHere(stiffness), other));
    return Enter(ultimate ? BySide(other, UltimateToCrackLevelPositive, UltimateToCrackLevelNegative)
                          : BySide(other, YieldToCrackLevelPositive, YieldToCrackLevelNegative),
                 stiffness);
}

HdPoint Cp3Rule::LevelLineEnd(const Line& unloading, Side to) const {
    const HdPoint level{hd_.crackForce[to], unloading.DeformationAt(hd_.crackForce[to])};
    const auto meeting = Skeleton(to).yield.Meets(unloading);
    if (!meeting || !LevelLineStopsAtYieldLine(to)) return level;
    const HdPoint onYieldLine{unloading.ForceAt(*meeting), *meeting};
    return Beyond(to, level.deformation, *meeting) && Beyond(to, onYieldLine.force, 0) ? onYieldLine : level;
}

Step Cp3Rule::FollowLoop() {
    switch (state_.Branch<CpBranch>()) {
        case CpBranch::UnloadFromCrack: return UnloadFromSkeleton(Stage::Crack, MarkedSide());
        case CpBranch::UnloadFromYield: return UnloadFromSkeleton(Stage::Yield, MarkedSide());
        case CpBranch::UnloadFromReload: return UnloadFromReload(MarkedSide());
        case CpBranch::CrackToCrackPositive: return FollowCrackToCrack(Side::Positive);
        case CpBranch::CrackToCrackNegative: return FollowCrackToCrack(Side::Negative);
        case CpBranch::YieldToCrackLevelPositive: return FollowLevelLine(Side::Positive);
        case CpBranch::YieldToCrackLevelNegative: return FollowLevelLine(Side::Negative);
        case CpBranch::ReloadPositive:
        case CpBranch::PeakReloadPositive: return Reload(Side::Positive);
        case CpBranch::ReloadNegative:
        case CpBranch::PeakReloadNegative: return Reload(Side::Negative);
        case CpBranch::SkeletonReloadPositive:
        case CpBranch::CrackReloadPositive: return ReloadToYield(Side::Positive);
        case CpBranch::SkeletonReloadNegative:
        case CpBranch::CrackReloadNegative: return ReloadToYield(Side::Negative);
        default: return UnknownBranch();
    }
}

Step Cp3Rule::FollowCrackToCrack(Side to) {
    const Side from = Opposite(to);
    if (Passes(to, state_.crackDeformation[to])) return JoinSkeleton(Stage::Crack, to);
    return Passes(from, state_.PeakDeformation(from)) ? JoinSkeleton(Stage::Crack, from) : SettleThrough(Crack(to));
}

Step Cp3Rule::FollowLevelLine(Side to) {
    const HdPoint end = loop_.LevelPoint();
    if (Passes(to, end.deformation)) return StartCrackReload(end, to);
    const Side back = Opposite(to);
    return Passes(back, state_.PeakDeformation(back)) ? JoinSkeleton(Stage::Yield, back) : SettleThrough(end);
}

Step Cp3Rule::StartCrackReload(HdPoint from, Side side) {
    const Line line{Yield(side), Slope(from, Yield(side))};
    loop_.lineZero = line.DeformationAt(0);
    loop_.lineEnd = line.through.deformation;
    return Enter(BySide(side, CpBranch::CrackReloadPositive, CpBranch::CrackReloadNegative), line.slope);
}

Step Cp3Rule::StartReloading(Side side) {
    Mark(side);
    return NestedLoopRule::StartReloading(side);
}

Cp3Rule::OutermostReload Cp3Rule::AimAtSkeleton(Side side) const {
    using enum CpBranch;
    if (HasYielded(side)) {
        return {BySide(side, ReloadPositive, ReloadNegative), {YieldedPeakForce(side), state_.PeakDeformation(side)}};
    }
    if (PeakIsPastCrack(side)) return {BySide(side, PeakReloadPositive, PeakReloadNegative), state_.Peak(side)};
    return {BySide(side, SkeletonReloadPositive, SkeletonReloadNegative), Yield(side)};
}

Cp3Rule::OutermostReload Cp3Rule::ResumeToSkeleton(Side side) const {
    if (HasYielded(side) || PeakIsPastCrack(side)) return AimAtSkeleton(side);
    return {BySide(side, CpBranch::CrackReloadPositive, CpBranch::CrackReloadNegative), Yield(side)};
}

/// A peak that was left on the way to the yield point lies off the skeleton, and that way goes on from it.
Step Cp3Rule::PassPeak(Side side) {
    if (HasYielded(side)) return JoinSkeleton(Stage::Yield, side);
    if (HasCracked(side)) return JoinSkeleton(Stage::Crack, side);
    memory_.ForgetFrom(TurningSlot::Far1);
    return StartCrackReload(state_.Peak(side), side);
}

Step Cp3Rule::Reload(Side side) {
    if (Passes(side, loop_.lineEnd)) return CloseLoop(side);
    if (!Reverses(side)) return SettleOnLine();
    RememberTurningPoint(memory_.NextFree(side));
    return StartInnerUnloading(side);
}

/// Past the crack deformation this line stands in for the crack line: a reversal on it makes a new peak.
Step Cp3Rule::ReloadToYield(Side side) {
    if (Passes(side, loop_.lineEnd)) return JoinSkeleton(Stage::Yield, side);
    if (!Reverses(side)) return SettleOnLine();

    const auto crossing = Line{{}, K0()}.Meets({Yield(side), state_.stiffness});
    const bool pastElasticLine = crossing && Beyond(side, state_.deformation, *crossing);
    state_.leastInnerStiffness[side] = pastElasticLine ? Slope(Crack(Opposite(side)), state_.Point()) : K0();
    if (PeakIsPastCrack(side) && AtOrBeyond(side, state_.deformation, state_.PeakDeformation(side))) {
        state_.SetPeak(side, state_.Point());
        memory_.SetNearSide(side);
    } else {
        memory_.SetNearSide(Opposite(side));
        RememberTurningPoint(TurningSlot::Far1);
    }
    return StartInnerUnloading(side);
}

Step Cp3Rule::StartInnerUnloading(Side from) {
    return StartUnloading(CpBranch::UnloadFromReload, from,
                          std::max(state_.stiffness, state_.leastInnerStiffness[from]));
}

void Rule_CP3(const CpHd& hd, Cp3State& state, const RuleInput& input) {
    Cp3Rule(hd, hd.unloading, state, input).Advance();
}

}  // namespace kovra
