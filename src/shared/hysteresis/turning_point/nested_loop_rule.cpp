/*
 * Steers the inner loops by two values in the loop state: lineZero, where the current line crosses
 * zero force, and lineEnd, the deformation that ends it. An unloading line either reaches zero
 * force and becomes a reload towards the opposite side, or goes back past its start. A reload that
 * passes its end closes a loop and takes up the saved line, or moves on to the peak.
 */
#include "shared/hysteresis/turning_point/nested_loop_rule.h"

namespace kovra {
namespace {

CpBranch ReloadBranch(Side side) {
    return BySide(side, CpBranch::ReloadPositive, CpBranch::ReloadNegative);
}

}  // namespace

Step NestedLoopRule::StartReloading(Side side) {
    // A slip may have carried the state past a turning point without closing its loop.
    auto slot = memory_.Latest(side);
    // A line aimed at a point behind lineZero would run backwards: heading positive from 3, a
    // point at 2 is dropped and one at 4 kept.
    for (; slot && !AtOrBeyond(side, memory_.Deformation(*slot), loop_.lineZero); slot = memory_.Latest(side)) {
        memory_.ForgetLoop(*slot);
    }
    const auto [branch, target] =
        slot ? OutermostReload{ReloadBranch(side), memory_.Point(*slot)} : AimAtSkeleton(side);
    loop_.lineEnd = target.deformation;
    return Enter(branch, Slope(ZeroForceAt(loop_.lineZero), target));
}

Step NestedLoopRule::StartUnloading(CpBranch branch, Side from, float stiffness) {
    // Here the end is the line's own start. From force 10 at deformation 5 with stiffness 4,
    // lineEnd is 5 and lineZero is 5 - 10/4 = 2.5.
    loop_.lineEnd = record_.deformation;
    loop_.lineZero = LineFromHere(stiffness).DeformationAt(0);
    return Enter(branch, from, stiffness);
}

std::optional<Step> NestedLoopRule::FollowUnloading(Side from) {
    const bool goesBack = Passes(from, loop_.lineEnd);
    if (!goesBack && !Passes(Opposite(from), loop_.lineZero)) return SettleOnLine();
    record_.flags.Clear(HdFlag::ModelMark);
    if (goesBack) return std::nullopt;
    memory_.Forget(TurningSlot::Overflow);
    return StartReloading(Opposite(from));
}

Step NestedLoopRule::UnloadFromSkeleton(Stage stage, Side from) {
    const auto step = FollowUnloading(from);
    return step ? *step : JoinSkeleton(stage, from);
}

Step NestedLoopRule::UnloadFromReload(Side from) {
    if (const auto step = FollowUnloading(from)) return *step;
    if (!memory_.Holds(TurningSlot::Overflow)) return CloseLoop(from);
    // Forgetting clears only the flag, so the saved line can still be read.
    memory_.Forget(TurningSlot::Overflow);
    return Resume(ReloadBranch(from), memory_.InterruptedLine(TurningSlot::Overflow),
                  memory_.Deformation(memory_.Inner(from)));
}

// Must run before StartUnloading, which overwrites lineZero.
void NestedLoopRule::RememberTurningPoint(TurningSlot slot) {
    memory_.Remember(slot, record_.deformation, {record_.stiffness, loop_.lineZero});
}

Step NestedLoopRule::CloseLoop(Side side) {
    const auto slot = memory_.Latest(side);
    if (!slot) return PassPeak(side);
    memory_.ForgetLoop(*slot);
    const SavedLine line = memory_.InterruptedLine(*slot);
    // If the outer point is still held, the loop just closed was the inner one.
    if (memory_.Holds(memory_.Outer(side))) {
        return Resume(ReloadBranch(side), line, memory_.Deformation(memory_.Outer(side)));
    }
    const auto [branch, target] = ResumeToSkeleton(side);
    return Resume(branch, line, target.deformation);
}

Step NestedLoopRule::Resume(CpBranch branch, SavedLine line, float end) {
    loop_.lineZero = line.zero;
    loop_.lineEnd = end;
    return Enter(branch, line.stiffness);
}

Step NestedLoopRule::JoinSkeleton(Stage stage, Side side) {
    memory_.ForgetFrom(TurningSlot::Far1);
    return EnterSkeleton(stage, side);
}

}  // namespace kovra
