/*
 * Carries one bearing through a run as a vertical spring and a horizontal ring of shear springs.
 * The constructor sets up gradients for the shortening and the two shear displacements, and the
 * other methods measure and load the nodes through these. `Form` puts the stiffness into [K]
 * whole, after which `Update` advances both parts by the current increment and adds just the
 * change in stiffness. The shear rule of a sliding bearing depends on the axial force, so `Update`
 * works that out before it turns to the shear.
 */
#include "kv2/elements/isolator/isolator.h"

#include <cmath>

#include "kv2/elements/member_end.h"
#include "shared/hysteresis/isolator.h"
#include "shared/names/member_names.h"

namespace kovra::kv2 {
namespace {

/// Σ k·n·nᵀ over the springs, each with its secant. All but sliding springs work on the shear strain.
SmallMatrix<2> SecantMatrix(const IsolatorComponent& ring) {
    const bool sliding = ring.hd.SpringModel() == HdModel::SLD;
    const std::span<const SpringDirection> directions = SpringDirections(ring.hd);
    SmallMatrix<2> sum;
    for (int i = 0; i < ring.SpringCount(); ++i) {
        // A copy, so that the replacement below does not reach the stored state. It matters
        // because the secant falls back on the initial stiffness while force or deformation is 0.
        HdStateRecord spring = ring.Spring(i);
        // A sliding spring keeps an energy in the place of its initial stiffness.
        if (sliding) spring.initialStiffness = HdAs<BearingHd>(ring.hd).springStiffness;
        const SpringDirection& n = directions[i];
        // A spring at 45° with a secant of 10 adds 5 to each of the four entries.
        sum = sum + SecantStiffness(spring) * SmallMatrix<2>{n.cosSquared, n.sinCos, n.sinCos, n.sinSquared};
    }
    // Dividing by the height turns stiffness per strain into stiffness per displacement: a sum of
    // 400 over a height of 200 gives 2. Sliding springs work on the displacement itself.
    return sliding ? sum : (1.0 / ring.head.height) * sum;
}

}  // namespace

Isolator::Isolator(const ElementContext& run, const IsolatorRecord& isolator, const IsolatorInitialForce& initialForce)
    : context(run),
      record(isolator),
      initial(initialForce),
      axial(run.hysteresis, isolator.axial, true),
      ring(run.hysteresis.Isolator(isolator.shear.state)) {
    const auto motion = [&](int end, int axis) {
        const double zone = isolator.flags.Has(IsolatorFlag::RigidZones) ? isolator.rigidZones[end] : 0.0;
        // The arm goes up from node 1 and down from node 2, so both ends are measured at the shear
        // plane and a node's rotation adds to the shear.
        const MemberEnd plane(run.dofs, run.Node(isolator.nodes[end]), {0.0, 0.0, end == kEnd1 ? zone : -zone});
        return plane.Translation(Vec3::Unit(axis));
    };
    const auto relative = [&](int axis) {
        // A grounded bearing moves with node 2 alone; node 1 is not looked up.
        return IsGrounded() ? motion(kEnd2, axis) : motion(kEnd2, axis) - motion(kEnd1, axis);
    };
    shear = {relative(DofAxis(Dof::TX)), relative(DofAxis(Dof::TY))};
    // Negated to make compression positive: if node 2 sinks by 2 and node 1 by 0.5, the relative
    // motion is -1.5 and the shortening 1.5.
    shortening = -relative(DofAxis(Dof::TZ));
}

SmallMatrix<2> Isolator::ShearStiffness(StiffnessMode mode) const {
    if (mode == StiffnessMode::Secant) return SecantMatrix(ring);
    const IsolatorMatrix k = ring.head.isolatorMatrix;
    return {k.xx, k.xy, k.xy, k.yy};
}

void Isolator::Form(StiffnessMode mode) const {
    context.assembler.AddStiffness(shortening, StiffnessOf(axial.State(), mode),
                                   {.damping = record.dampingCoeff.axial});
    context.assembler.AddStiffness(shear, ShearStiffness(mode), {.damping = record.dampingCoeff.shear});
}

void Isolator::Update() const {
    const HdStateRecord& state = axial.State();
    double deformation = shortening.Of(context.vectors.increment);
    // The initial force enters as the deformation that causes it, so the spring's own rule takes
    // it up: 300 at a stiffness of 100 adds 3.
    if (context.InFirstIteration()) deformation += DeformationFor(initial.axial, state.stiffness);
    // Along the tangent, so that it turns negative when a bearing that takes no tension lifts off.
    const double normalForce = state.force + state.stiffness * deformation;

    // Has to follow the normal force above, which starts from the state before this deformation.
    const UniaxialResult result = axial.Deform(deformation, 0.0);
    if (result.stiffnessChanged) {
        context.assembler.AddStiffness(shortening, result.stiffnessChange, {.damping = record.dampingCoeff.axial});
    }
    UpdateShear(normalForce);
}

void Isolator::UpdateShear(double normalForce) const {
    // Kept before the rule runs, since the rule works on the state that `ring` reads and the
    // change is found by subtraction.
    const SmallMatrix<2> before = ShearStiffness(StiffnessMode::Tangent);
    auto [x, y] = Deformations(shear, context.vectors.increment);
    if (context.InFirstIteration()) {
        // A tangent that cannot be inverted gives no initial displacement.
        const auto [initialX, initialY] =
            Inverse(before).value_or(SmallMatrix<2>{}) * SmallVector<2>{initial.shearX, initial.shearY};
        x += initialX;
        y += initialY;
    }

    Flags<IsolatorEvent> events;
    if (IsSliding()) {
        const auto [velocityX, velocityY] = Deformations(shear, context.vectors.velocity);
        // The sliding rule takes displacements, the normal force and the speed, which is 5 for
        // velocities of 3 and 4. The other rule takes strains.
        events = context.hysteresis.IsolatorRuleDispatch(record.shear.state, x, y, static_cast<float>(normalForce),
                                                         static_cast<float>(std::hypot(velocityX, velocityY)));
    } else {
        events =
            context.hysteresis.IsolatorRuleDispatch(record.shear.state, x / record.thickness, y / record.thickness);
    }
    if (events.Has(IsolatorEvent::StiffnessChanged)) {
        context.assembler.AddStiffness(shear, ShearStiffness(StiffnessMode::Tangent) - before,
                                       {.damping = record.dampingCoeff.shear});
    }
    Report(events);
}

void Isolator::Report(Flags<IsolatorEvent> events) const {
    const auto report = [&](IsolatorEvent event, Kv2Message message) {
        if (events.Has(event)) context.log.PrintMessage(message, IsolatorName(context.model, record));
    };
    // One step can raise several of the sliding messages, as they are tested independently.
    if (!IsSliding()) return report(IsolatorEvent::StrainBeyondLimit, Kv2Message::MssOverStrainLimit);
    report(IsolatorEvent::SlidingBeyondLimit, Kv2Message::SliderOverDistance);
    report(IsolatorEvent::PressureAboveLimit, Kv2Message::SliderOverPressure);
    report(IsolatorEvent::PressureBelowLimit, Kv2Message::SliderUnderPressure);
    report(IsolatorEvent::VelocityAboveLimit, Kv2Message::SliderOverVelocity);
}

void Isolator::AddForces(NodalForces& forces, double scale) const {
    const Vec3 force = scale * ShearForce();
    forces.Add(shear, {force.x, force.y});
    forces.Add(shortening, scale * axial.Force());
}

// The ring's work is summed over strain unless it slides, so the thickness turns it into work over
// displacement.
double Isolator::Energy() const {
    return axial.Energy() + IsolatorEnergy(ring) * (IsSliding() ? 1.0 : record.thickness);
}

}  // namespace kovra::kv2
