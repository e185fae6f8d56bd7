/*
 * Moves springs and dashpots, side by side or in series, through a given deformation. Both are
 * written as force lines, a force at no further deformation and a slope, so that a series pair can
 * be split by equal force before either part moves. The energy calls follow once the states have
 * moved, and return running totals, not a step's share.
 */
#include "kv2/elements/damper/damper_unit.h"

namespace kovra::kv2 {

// The inner part takes the x at which both carry the same force. With an outer force of 10 and
// stiffness of 100, an inner 4 and 50, and a deformation of 0.03, x is (13 - 4) / 150 = 0.06: the
// inner force becomes 4 + 3 and the outer 10 - 3.
double InnerShare(const ForceLine& outer, const ForceLine& inner, double deformation) {
    return DeformationFor(outer.At(deformation) - inner.force, outer.stiffness + inner.stiffness);
}

ForceLine SeriesOf(const ForceLine& outer, const ForceLine& inner) {
    const double innerRate = DeformationFor(outer.stiffness, outer.stiffness + inner.stiffness);
    return {inner.At(InnerShare(outer, inner, 0.0)), inner.stiffness * innerRate};
}

Dashpot::Dashpot(HdStateManager& hysteresis, const ComponentRef& component)
    : hysteresis_(&hysteresis),
      state_(component.hd != kNoHd ? &hysteresis.State(component.state) : nullptr),
      offset_(component.state) {}

ForceLine Dashpot::Linearise(const StepClock& clock) const {
    if (!IsPresent()) return {};
    return {Force() - Coefficient() * VelocityToReplace(clock), Coefficient() / clock.timeStep};
}

UniaxialResult Dashpot::Advance(double deformation, const StepClock& clock, std::optional<double> velocity) const {
    if (!IsPresent()) return {};
    // In a dashpot's state `deformation` is a velocity, and the rule takes its change. When none
    // is given, it is the mean over the step.
    const double change =
        velocity ? *velocity - state_->deformation : deformation / clock.timeStep - VelocityToReplace(clock);
    // The bookmark moves after the states are committed, so a rollback would bring back an old one.
    const float applied = AppliedForce();
    const UniaxialResult result = hysteresis_->UniaxialRuleDispatch(offset_, change, deformation);
    AppliedForce() = applied;
    return result;
}

double Dashpot::AccumulateWork(float deformation) const {
    if (!IsPresent()) return 0.0;
    const double meanForce = (Force() + state_->committedForce) / 2.0;
    Accumulate(state_->energy, meanForce * TakeChange(deformation, state_->committedDeformation));
    state_->committedForce = state_->force;
    return state_->energy;
}

double Dashpot::AccumulateWorkOver(double timeStep) const {
    if (!IsPresent()) return 0.0;
    // The dashpot's own deformation in a series unit is its velocity times the time step: forces
    // of 4 and 6 at 0.2 over 0.01 add 0.01.
    Accumulate(state_->energy, (Force() + state_->committedForce) / 2.0 * state_->deformation * timeStep);
    state_->committedForce = state_->force;
    return state_->energy;
}

DamperUnit::DamperUnit(HdStateManager& hysteresis, const ComponentRef& springRef, const ComponentRef& dashpotRef,
                       bool series)
    : spring(hysteresis, springRef, springRef.hd != kNoHd),
      dashpot(hysteresis, dashpotRef),
      inSeries(series && spring.IsPresent() && dashpot.IsPresent()) {}

ForceLine DamperUnit::Linearise(const StepClock& clock) const {
    return inSeries ? SeriesOf(LineOf(spring), dashpot.Linearise(clock)) : LineOf(spring) + dashpot.Linearise(clock);
}

DamperUnit::Outcome DamperUnit::Advance(double deformation, const StepClock& clock,
                                        std::optional<double> velocity) const {
    if (inSeries) {
        const double flow = InnerShare(LineOf(spring), dashpot.Linearise(clock), deformation);
        spring.Deform(deformation - flow, 0.0);
        dashpot.Advance(flow, clock, std::nullopt);
        // The events stay unset, since a series unit is not in the matrices.
        return {flow};
    }
    const UniaxialResult ofDashpot = dashpot.Advance(deformation, clock, velocity);
    const UniaxialResult ofSpring = spring.IsPresent() ? spring.Deform(deformation, 0.0) : UniaxialResult{};
    return {deformation, {ofSpring.stiffnessChanged, ofDashpot.stiffnessChanged, ofDashpot.buckled}};
}

double DamperUnit::AccumulateEnergy(float deformation, double timeStep) const {
    return spring.Energy() + (inSeries ? dashpot.AccumulateWorkOver(timeStep) : dashpot.AccumulateWork(deformation));
}

}  // namespace kovra::kv2
