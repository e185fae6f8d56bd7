#pragma once

#include "kv2/elements/bending/member_springs.h"
#include "kv2/elements/member_group.h"

namespace kovra::kv2 {

/// One axial spring that runs without friction over a chain of nodes; its force is positive in compression.
struct Cable {
    Cable(const ElementContext& run, const CableRecord& cable, const float& initial);

    void Form(StiffnessMode mode) const;
    void Update() const;
    void AddForces(NodalForces& forces) const { forces.Add(shortening, spring.Force()); }

    const ElementContext& context;
    const CableRecord& record;
    const float& initialForce;
    MemberSpring spring;
    Gradient shortening;
};

class CableGroup final : public MemberGroup<Cable, CableRecord> {
public:
    explicit CableGroup(const ElementContext& context)
        : MemberGroup(context, context.model.cables, context.memberForces.cables) {}
};

}  // namespace kovra::kv2
