/*
 * Runs uniaxial springs along a line of action that converts between nodal motion and spring
 * deformation. Each spring's force ends up in one of two places: grounded springs give reactions,
 * the others story shear and weight. The story methods read the state that Update left and do not
 * deform the springs.
 */
#include "kv2/elements/spring/spring_group.h"

namespace kovra::kv2 {

Spring::Spring(const ElementContext& run, const SpringRecord& spring, const float& initial)
    : context(run),
      record(spring),
      initialForce(initial),
      component(run.hysteresis, spring.spring, true),
      line(LineOfDevice(run, spring.flags, spring.nodes, run.model.elementData.Read(spring))) {}

void Spring::Form(StiffnessMode mode) const {
    line.AddStiffness(StiffnessOf(component.State(), mode), record.dampingCoeff);
}

void Spring::Update() const {
    // The initial force is handed over in the first iteration only; passing it again later would
    // load the spring with it repeatedly.
    const UniaxialResult result = DeformAndLoad(component, line.Deformation().Of(context.vectors.increment),
                                                context.InFirstIteration() ? initialForce : 0.0);
    if (result.stiffnessChanged) line.AddStiffness(result.stiffnessChange, record.dampingCoeff);
}

void Spring::AddToStoryTotals(StoryShearSums& sums, double force) const {
    // The plan position is an arm from the story's centre, so it goes to AddFromCentre; Add would
    // subtract the centre once more. The line's own torsion comes on top of force times arm.
    sums.AddFromCentre(record.story, line.UpperForce(force), OnPlan(record.planPosition));
    sums.AddTorsion(record.story, line.UpperTorsion(force));
}

void SpringElementGroup::AddReactions(NodalForces& forces) const {
    for (const Spring& spring : Elements()) {
        // Opposite in sign to AddForces on the same gradient: a spring force of 50 enters there as
        // 50 and here as -50.
        if (spring.line.IsGrounded()) forces.Add(spring.line.Deformation(), -spring.component.Force());
    }
}

void SpringElementGroup::CollectResponses(StoryShearSums& sums) const {
    for (const Spring& spring : Elements()) {
        if (spring.line.IsGrounded()) continue;
        const double force = spring.component.Force();
        spring.AddToStoryTotals(sums, force);
        if (spring.ActsAsDamper()) {
            sums.AddComponent(StoryComponent::HystereticDamper, spring.record.story, spring.line.UpperForce(force));
        }
    }
}

void SpringElementGroup::AddStoryShear(StoryShearSums& sums) const {
    for (const Spring& spring : Elements()) {
        if (spring.line.IsGrounded()) continue;
        const double deformation = spring.line.Deformation().Of(Context().vectors.increment);
        // An estimate from the secant, with the state untouched: secant 200 and deformation 0.01
        // give a force of 2.
        spring.AddToStoryTotals(sums, SecantStiffness(spring.component.State()) * deformation);
    }
}

void SpringElementGroup::AddStoryWeight(StoryWeightSums& sums) const {
    for (const Spring& spring : Elements()) {
        if (spring.line.IsGrounded()) continue;
        // A downward force at the upper end counts as positive weight: z = -80 gives 80.
        const double weight = -spring.line.UpperForce(spring.component.Force()).z;
        sums.AddFromCentre(spring.record.story, weight, OnPlan(spring.record.planPosition));
    }
}

std::vector<PDeltaMember> SpringElementGroup::PDeltaMembers() const {
    return TwoNodePDeltaMembers(Records());
}

double SpringElementGroup::PDeltaCoefficient(const PDeltaMember& member) const {
    const Spring* spring = ElementOf(member);
    return spring ? spring->line.PDeltaCoefficient(spring->component.Force()) : 0.0;
}

void SpringElementGroup::AccumulateEnergy(DeviceEnergies& energies) {
    for (const Spring& spring : Elements()) {
        // Grounded dampers count here too, although CollectResponses leaves them out of the story
        // components.
        if (spring.ActsAsDamper()) energies.hystereticDamper += spring.component.Energy();
    }
}

}  // namespace kovra::kv2
