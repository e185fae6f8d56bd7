#pragma once

#include "kv2/elements/axial/action_line.h"
#include "kv2/elements/bending/member_springs.h"
#include "kv2/elements/member_group.h"

namespace kovra::kv2 {

/// A bar with one axial spring, whose force is positive in compression.
struct Link {
    Link(const ElementContext& run, const LinkRecord& link, const LinkInitialForce& initialForce);

    void Form(StiffnessMode mode) const;
    void Update() const;
    void AddForces(NodalForces& forces) const;

    bool IsVertical() const { return !record.flags.HasAny({LinkFlag::AlongX, LinkFlag::AlongY}); }
    /// The axial stiffness that the initial force factor multiplies; 0 unless the link is vertical.
    double InitialForceStiffness() const { return IsVertical() ? spring.State().initialStiffness : 0.0; }
    /// Whether it rises at a slant, and so carries story shear.
    bool IsBrace() const { return record.flags.Has(LinkFlag::AlongZ) && !IsVertical(); }
    /// What an end holds of the loads along the link. The spring has taken up their mean axial force.
    Vec3 FixedEndForce(int end) const;

    const ElementContext& context;
    const LinkRecord& record;
    const LinkInitialForce& initial;
    MemberSpring spring;
    ActionLine line;
};

class LinkGroup final : public MemberGroup<Link, LinkRecord> {
public:
    explicit LinkGroup(const ElementContext& context)
        : MemberGroup(context, context.model.links, context.memberForces.links) {}

    void AddInitialForceStiffness(double factor) override;
    void CollectResponses(StoryShearSums& sums) const override;
    void AddStoryShear(StoryShearSums& sums) const override;
    void AddStoryWeight(StoryWeightSums& sums) const override;
    std::vector<PDeltaMember> PDeltaMembers() const override;
    double PDeltaCoefficient(const PDeltaMember& member) const override;
    void AccumulateEnergy(DeviceEnergies& energies) override;
};

}  // namespace kovra::kv2
