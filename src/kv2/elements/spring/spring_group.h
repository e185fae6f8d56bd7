/*
 * Couples a hysteretic component with the line on which it acts, and groups such springs for the
 * solver. The line supplies the deformation, the component answers with force and stiffness, and
 * the line carries both back to the DOFs. The group adds what depends on the story or the ground.
 */
#pragma once

#include "kv2/elements/axial/action_line.h"
#include "kv2/elements/bending/member_springs.h"
#include "kv2/elements/member_group.h"

namespace kovra::kv2 {

/// One uniaxial component between two nodes, or between a node and the ground, in any direction.
struct Spring {
    Spring(const ElementContext& run, const SpringRecord& spring, const float& initial);

    void Form(StiffnessMode mode) const;
    void Update() const;
    void AddForces(NodalForces& forces) const { forces.Add(line.Deformation(), component.Force()); }

    // The force is a parameter so that current forces and secant estimates reach the story totals
    // by the same route.
    void AddToStoryTotals(StoryShearSums& sums, double force) const;
    bool ActsAsDamper() const { return record.flags.Has(SpringFlag::ActsAsDamper); }

    // The context, the record and the initial force are references, so all three must outlive the
    // spring.
    const ElementContext& context;
    const SpringRecord& record;
    const float& initialForce;
    MemberSpring component;
    ActionLine line;
};

class SpringElementGroup final : public MemberGroup<Spring, SpringRecord> {
public:
    explicit SpringElementGroup(const ElementContext& context)
        : MemberGroup(context, context.model.springs, context.memberForces.springs) {}

    void AddReactions(NodalForces& forces) const override;
    void CollectResponses(StoryShearSums& sums) const override;
    void AddStoryShear(StoryShearSums& sums) const override;
    void AddStoryWeight(StoryWeightSums& sums) const override;
    std::vector<PDeltaMember> PDeltaMembers() const override;
    double PDeltaCoefficient(const PDeltaMember& member) const override;
    void AccumulateEnergy(DeviceEnergies& energies) override;
};

}  // namespace kovra::kv2
