/*
 * Brings a spring, or a ring of shear springs, back to its former force after its parameters were
 * rebuilt. The force is kept aside, the state reset, and the skeleton climbed with the usual
 * stepping rules until the force is met; that point then starts a new history.
 */
#include "shared/hysteresis/rebuild.h"

#include <cmath>

#include "shared/hysteresis/isolator.h"
#include "shared/hysteresis/spring.h"

namespace kovra {
namespace {

/// Each pass gets past one corner of the skeleton.
constexpr int kMaxPasses = 11;
constexpr float kUniaxialTolerance = 0.001f;
constexpr double kRingTolerance = 0.005;

/// The state has come to its point by no path, so that it has no extremes and the next step's work starts here.
void StartHistoryHere(HdStateRecord& state) {
    for (Side side : kSides) state.SetPeak(side, state.Point());
    state.committedForce = state.force;
    state.committedDeformation = state.deformation;
}

// With a ratio of 0 the yield force itself still passes: for a yield force of 50, 50 is carried
// and 51 is not.
bool CanCarry(const SkeletonHd& hd, float force) {
    const Side side = SideOf(force);
    const bool twoSided = hd.yieldForce.positive != 0 && hd.yieldForce.negative != 0;
    return twoSided && (hd.postYieldRatio[side] > 0 || !Beyond(side, force, hd.yieldForce[side]));
}

/// False, with a virgin state, when the skeleton turns flat below the force.
bool LoadTo(const UniaxialComponent& component, float force, bool noRollback) {
    const auto& [hd, state] = component;
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        const float residual = force - state.force;
        // The tolerance scales with the force, so a target of 0 needs an exact match.
        if (std::abs(residual) <= kUniaxialTolerance * std::abs(force)) break;
        if (state.stiffness == 0) {
            ResetSpring(hd.Model(), HdParameters(hd), state);
            return false;
        }
        // The step follows the current tangent and misses the force when a corner lies in between.
        // With stiffness 100, yield at 50 and a slope of 10 beyond, a force of 60 first takes a
        // step of 0.6 to 51, then one of 0.9 to 60. An unchanged stiffness means that the step was
        // straight and has landed.
        const RuleInput input{residual / state.stiffness, noRollback};
        if (!AdvanceSpring(hd.Model(), HdParameters(hd), state, input, nullptr, nullptr).stiffnessChanged) break;
    }
    return true;
}

void LoadTo(const IsolatorComponent& isolator, RingVector force, bool noRollback) {
    const IsolatorHead& head = isolator.head;
    const double tolerance = kRingTolerance * (std::abs(force.x) + std::abs(force.y));
    const auto directions = SpringDirections(isolator.hd);
    ShearSpringParameters parameters(isolator.hd);
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        if (std::abs(force.x - head.forceX.value) + std::abs(force.y - head.forceY.value) <= tolerance) return;
        const RingVector increment = IncrementTowards(head, force);
        for (int i = 0; i < isolator.SpringCount(); ++i) {
            AdvanceSpring(isolator.hd.SpringModel(), parameters.For(directions[i]), isolator.Spring(i),
                          {SpringIncrement(isolator.hd, i, increment), noRollback}, nullptr, nullptr);
        }
        // All springs take the same increment before the head is brought up to date, as the next
        // pass measures its residual there.
        SumSpringForces(isolator);
        FormIsolatorMatrix(isolator);
    }
}

}  // namespace

bool ReinitUniaxialState(const UniaxialComponent& component, bool noRollback) {
    using enum HdModel;
    const auto& [hd, state] = component;
    if (hd.IsUserDefined() || IsOneOf(hd.Model(), EL1, AF1, AM1, AM2)) return true;

    const float force = state.force;
    ResetSpring(hd.Model(), HdParameters(hd), state);
    if (IsOneOf(hd.Model(), EL0, EM0)) {
        state.force = force;  // a gap has no deformation that goes with a force
        return true;
    }
    // The check comes first, so a force beyond a flat skeleton leaves the reset state unmoved.
    const bool carried = CanCarry(UniaxialHdBuffer::CopyOf(hd), force) && LoadTo(component, force, noRollback);
    StartHistoryHere(state);
    return carried && !state.flags.HasAny(HdFlag::Yield);
}

bool ReinitIsolatorState(const IsolatorComponent& isolator, bool noRollback) {
    IsolatorHead& head = isolator.head;
    if (isolator.hd.IsUserDefined()) return true;
    if (!head.IsForceDriven()) return false;

    const RingVector force{head.forceX.value, head.forceY.value};
    InitShearSprings(isolator);
    SumSpringForces(isolator);
    LoadTo(isolator, force, noRollback);

    head.forceX.ResetExtremes();
    head.forceY.ResetExtremes();
    for (int i = 0; i < isolator.SpringCount(); ++i) StartHistoryHere(isolator.Spring(i));
    return !IsolatorStateBits(isolator).Has(IsolatorStateBit::Yielded);
}

}  // namespace kovra
