/*
 * Adds up what the bearings contribute to reactions, story sums, P-delta and energy. Grounded
 * bearings supply the reactions and are left out of the story shears and weights, while the others
 * do the reverse. P-delta and energy take in both sorts.
 */
#include "kv2/elements/isolator/isolator_group.h"

namespace kovra::kv2 {

void IsolatorGroup::AddReactions(NodalForces& forces) const {
    for (const Isolator& isolator : Elements()) {
        // The ground takes the opposite of what the bearing gives its node.
        if (isolator.IsGrounded()) isolator.AddForces(forces, -1.0);
    }
}

void IsolatorGroup::CollectResponses(StoryShearSums& sums) const {
    for (const Isolator& isolator : Elements()) {
        if (isolator.IsGrounded()) continue;
        const IsolatorRecord& record = isolator.record;
        sums.Add(record.story, isolator.ShearForce(), isolator.Position());
        if (record.flags.Has(IsolatorFlag::ActsAsDamper)) {
            // In addition to the story's total above, not in place of it.
            sums.AddComponent(StoryComponent::HystereticDamper, record.story, isolator.ShearForce());
        }
    }
}

void IsolatorGroup::AddStoryShear(StoryShearSums& sums) const {
    for (const Isolator& isolator : Elements()) {
        if (isolator.IsGrounded()) continue;
        // Uses the kind of stiffness that [K] was last formed with, so the shear agrees with the
        // increment solved from it.
        const auto [x, y] =
            isolator.ShearStiffness(LastFormation()) * Deformations(isolator.shear, Context().vectors.increment);
        sums.Add(isolator.record.story, {x, y, 0.0}, isolator.Position());
    }
}

void IsolatorGroup::AddStoryWeight(StoryWeightSums& sums) const {
    for (const Isolator& isolator : Elements()) {
        if (!isolator.IsGrounded()) sums.Add(isolator.record.story, isolator.axial.Force(), isolator.Position());
    }
}

std::vector<PDeltaMember> IsolatorGroup::PDeltaMembers() const {
    std::vector<PDeltaMember> members = TwoNodePDeltaMembers(Records());
    for (PDeltaMember& member : members) {
        const IsolatorRecord& record = Records()[member.index];
        // Replaces the pair of nodes, since a grounded bearing has no moving node 1 to sway
        // against.
        if (record.flags.Has(IsolatorFlag::OneNode)) member.pairs = {{.node = record.nodes[kEnd2]}};
    }
    return members;
}

double IsolatorGroup::PDeltaCoefficient(const PDeltaMember& member) const {
    const Isolator* isolator = ElementOf(member);
    // Members are listed from the records, and a record that is not active has no element.
    if (!isolator) return 0.0;
    const Model& model = Context().model;
    const IsolatorRecord& record = isolator->record;
    // A bearing outside the stories sways over its own thickness. A compression of 1000 over a
    // height of 4 gives -250.
    const double height = IsStory(model, record.story) ? model.stories[record.story].height : record.thickness;
    return SwayStiffness(isolator->axial.Force(), height);
}

void IsolatorGroup::AccumulateEnergy(DeviceEnergies& energies) {
    for (const Isolator& isolator : Elements()) {
        const bool isDamper = isolator.record.flags.Has(IsolatorFlag::ActsAsDamper);
        (isDamper ? energies.hystereticDamper : energies.isolator) += isolator.Energy();
    }
}

}  // namespace kovra::kv2
