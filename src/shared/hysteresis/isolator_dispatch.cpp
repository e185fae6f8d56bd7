/*
 * Advances the springs of a ring by one step and reports what the step changed as events. The
 * ring's increment is shared out, each spring follows its rule, and then the forces and, if a
 * tangent changed, the matrix are gathered again. Limit events come from comparing a spring's
 * flags before and after, so a limit that was already exceeded is not reported again.
 */
#include "shared/hysteresis/isolator.h"
#include "shared/hysteresis/state_manager.h"

namespace kovra {
namespace {

/// The limits that a sliding spring has newly passed.
Flags<IsolatorEvent> SlidingEvents(Flags<HdFlag> before, Flags<HdFlag> after) {
    const Flags<HdFlag> raised = after.Without(before);
    // A spring that lifts off sets the bit of the upper pressure limit, although it has no pressure at all.
    const bool floats = after.Has(HdFlag::SlidingFloats);
    Flags<IsolatorEvent> events;
    events.Set(IsolatorEvent::SlidingBeyondLimit, raised.Has(HdFlag::SlidingBeyondLimit));
    events.Set(IsolatorEvent::PressureAboveLimit, raised.Has(HdFlag::SlidingPressureHigh) && !floats);
    events.Set(IsolatorEvent::PressureBelowLimit, raised.HasAny({HdFlag::SlidingPressureLow, HdFlag::SlidingFloats}));
    events.Set(IsolatorEvent::VelocityAboveLimit, raised.Has(HdFlag::SlidingVelocityHigh));
    return events;
}

// Outside SLD only the bearing models report a limit here; the other springs give no event.
Flags<IsolatorEvent> LimitEvents(HdModel model, Flags<HdFlag> before, Flags<HdFlag> after) {
    if (model == HdModel::SLD) return SlidingEvents(before, after);
    const bool passed = IsBearingModel(model) && !before.HasAny(HdFlag::Ultimate) && after.HasAny(HdFlag::Ultimate);
    return passed ? IsolatorEvent::StrainBeyondLimit : Flags<IsolatorEvent>{};
}

}  // namespace

Flags<IsolatorEvent> HdStateManager::IsolatorRuleDispatch(std::int32_t offset, double x, double y, float normalForce,
                                                          float velocity) {
    const IsolatorComponent isolator = Isolator(offset);
    const HdModel model = isolator.hd.SpringModel();
    // For a force-driven ring x and y are target forces, turned into an increment with the matrix
    // as it stood before this step. Otherwise they are the increment itself.
    const RingVector increment =
        isolator.head.IsForceDriven() ? IncrementTowards(isolator.head, {x, y}) : RingVector{x, y};
    const auto directions = SpringDirections(isolator.hd);
    ShearSpringParameters parameters(isolator.hd);

    Flags<IsolatorEvent> events;
    SpringEvents any;
    for (int i = 0; i < isolator.SpringCount(); ++i) {
        HdStateRecord& spring = isolator.Spring(i);
        // A copy taken before the rule runs, because the spring's flags are updated in place.
        const Flags<HdFlag> before = spring.flags;
        const RuleInput input{SpringIncrement(isolator.hd, i, increment), noRollback_, normalForce, velocity};
        any |= AdvanceSpring(model, parameters.For(directions[i]), spring, input,
                             CommittedState(isolator.SpringOffset(i)), &trace_);
        events |= LimitEvents(model, before, spring.flags);
    }
    SumSpringForces(isolator);

    // Waits for the end of the loop, as the sum needs the new tangent of every spring. On failure
    // the former matrix stays, and both events below are set.
    if (any.stiffnessChanged && !FormIsolatorMatrix(isolator)) events.Set(IsolatorEvent::SingularStiffness);
    if (any.stiffnessChanged || (any.unbalanced && !IsBearingModel(model))) events.Set(IsolatorEvent::StiffnessChanged);
    return events;
}

}  // namespace kovra
