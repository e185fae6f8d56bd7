#pragma once

#include <vector>

#include "kv2/elements/bending/member_springs.h"

namespace kovra::kv2 {

/// The panels of beam-column joints. Each has a spring for the distortion of its x-z and of its y-z plane, which
/// works on the node's DOFs SX and SY.
class PanelGroup final : public ElementGroup {
public:
    explicit PanelGroup(const ElementContext& context);

    MemberKind Kind() const override { return MemberKind::Panel; }

    void AssembleStiffness(LateMembers late, StiffnessMode mode) override;
    void SetElementDampingFromMode(double circularFrequency) override;
    void AddRestoringForces(NodalForces& forces) const override;

private:
    struct Plane {
        const PanelRecord& panel;
        MemberSpring spring;
        Gradient distortion;
    };

    void AddStiffness(const Plane& plane, double stiffness) const;

    ElementContext context_;
    std::vector<Plane> planes_;
};

}  // namespace kovra::kv2
