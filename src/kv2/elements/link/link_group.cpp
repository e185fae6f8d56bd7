/*
 * Models links as single axial springs along a line between two member ends, and gathers their
 * story sums, P-delta and energy. Loads along a link are split: the spring takes up the mean axial
 * force in the first iteration, and the ends hold the rest as fixed-end forces. Anything that
 * needs the full force at an end has to add the two. Slanted links count towards story shear, and
 * links that rise at all count towards story weight.
 */
#include "kv2/elements/link/link_group.h"

#include "shared/names/member_names.h"

namespace kovra::kv2 {

Link::Link(const ElementContext& run, const LinkRecord& link, const LinkInitialForce& initialForce)
    : context(run),
      record(link),
      initial(initialForce),
      spring(run.hysteresis, link.axial, true),
      line(run, EndsOf(run.model, run.dofs, link),
           {.force = link.axisVector, .oblique = link.flags.Has(LinkFlag::Skew)}) {}

void Link::Form(StiffnessMode mode) const {
    line.AddStiffness(StiffnessOf(spring.State(), mode), record.dampingCoeff);
}

void Link::Update() const {
    const double shortening = line.Deformation().Of(context.vectors.increment);
    const double extraForce =
        InitialLoadForce(context, InitialForceStiffness(), shortening, EndPair(initial.axial).Mean());
    // The shortening drives the spring's rule, while the extra force of the initial load is passed
    // beside it and is no part of the deformation.
    const UniaxialResult result = DeformAndLoad(spring, shortening, extraForce);
    if (result.buckled) context.log.PrintBucklingMessage(LinkName(context.model, record));
    if (result.stiffnessChanged) line.AddStiffness(result.stiffnessChange, record.dampingCoeff);
}

void Link::AddForces(NodalForces& forces) const {
    forces.Add(line.Deformation(), spring.Force());
    // Without static loads there are no fixed-end forces to hand to the nodes.
    if (!context.Header().HasStaticLoads()) return;
    for (int end : kBothEnds) line.Ends()[end].AddForces(forces, FixedEndForce(end));
}

Vec3 Link::FixedEndForce(int end) const {
    // With axial forces of 10 and 6 at the ends, the spring has the mean of 8 and half the
    // difference, 2 in size, is left here. That term is the same vector at both ends.
    return Vec3(initial.nodeForce[end]) + EndPair(initial.axial).HalfDifference() * Vec3(record.axisVector);
}

void LinkGroup::AddInitialForceStiffness(double factor) {
    for (const Link& link : Elements()) {
        // The same condition as in `InitialForceStiffness`, which `Update` uses for the matching
        // force; the two must stay in step.
        if (!link.IsVertical() || !TakesInitialForceStiffness(Context().Header(), link.record)) continue;
        // No damping coefficient goes with this stiffness, unlike that of `Form`.
        link.line.AddStiffness(factor * link.InitialForceStiffness());
    }
}

void LinkGroup::CollectResponses(StoryShearSums& sums) const {
    for (const Link& link : Elements()) {
        if (!link.IsBrace()) continue;
        const LinkRecord& record = link.record;
        const Vec3 force = link.line.UpperForce(link.spring.Force()) + link.FixedEndForce(link.line.UpperEnd());
        const bool isDamper = record.flags.Has(LinkFlag::ActsAsDamper);
        sums.AddFromCentre(record.story, force, OnPlan(record.planPosition));
        // The total above takes every brace; this splits it between dampers and plain links.
        sums.AddComponent(isDamper ? StoryComponent::HystereticDamper : StoryComponent::Link, record.story, force);
    }
}

void LinkGroup::AddStoryShear(StoryShearSums& sums) const {
    for (const Link& link : Elements()) {
        if (!link.IsBrace()) continue;
        // The secant serves here whatever the last pass formed, unlike the isolators' shear, and
        // fixed-end forces are left out.
        const double force =
            SecantStiffness(link.spring.State()) * link.line.Deformation().Of(Context().vectors.increment);
        sums.AddFromCentre(link.record.story, link.line.UpperForce(force), OnPlan(link.record.planPosition));
    }
}

/// At mid-height.
void LinkGroup::AddStoryWeight(StoryWeightSums& sums) const {
    for (const Link& link : Elements()) {
        if (!link.record.flags.Has(LinkFlag::AlongZ)) continue;
        const int upper = link.line.UpperEnd();
        // Half the difference of the end loads moves the force from the upper end to the middle.
        // Equal loads at both ends cancel, as does the axial term that the ends share.
        const Vec3 loads = (link.FixedEndForce(upper) - link.FixedEndForce(upper == kEnd1 ? kEnd2 : kEnd1)) / 2.0;
        // Negated so that a downward force counts as positive weight.
        sums.Add(link.record.story, -(link.line.UpperForce(link.spring.Force()) + loads).z, link.line.Middle());
    }
}

std::vector<PDeltaMember> LinkGroup::PDeltaMembers() const {
    return TwoNodePDeltaMembers(Records());
}

double LinkGroup::PDeltaCoefficient(const PDeltaMember& member) const {
    const Link* link = ElementOf(member);
    // A record without an active element gives 0.
    return link ? SwayStiffness(link->spring.Force(), link->record.clearLength) : 0.0;
}

void LinkGroup::AccumulateEnergy(DeviceEnergies& energies) {
    for (const Link& link : Elements()) {
        // Energy of links that do not act as dampers is not counted in any total here.
        if (link.record.flags.Has(LinkFlag::ActsAsDamper)) energies.hystereticDamper += link.spring.Energy();
    }
}

}  // namespace kovra::kv2
