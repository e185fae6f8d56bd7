#pragma once

#include "kv2/elements/bending/member_springs.h"

namespace kovra::kv2 {

/// A bearing: a vertical spring, and a ring of shear springs in a horizontal plane that lies on rigid arms above node 1
/// and below node 2. The axial force is positive in compression, the shear when node 2 has moved the positive way.
struct Isolator {
    Isolator(const ElementContext& run, const IsolatorRecord& isolator, const IsolatorInitialForce& initialForce);

    void Form(StiffnessMode mode) const;
    void Update() const;
    void AddForces(NodalForces& forces, double scale = 1.0) const;

    bool IsGrounded() const { return record.flags.Has(IsolatorFlag::OneNode); }
    bool IsSliding() const { return record.flags.Has(IsolatorFlag::Sliding); }
    Vec3 Position() const { return context.Node(record.nodes[kEnd2]).position; }
    Vec3 ShearForce() const { return {ring.head.forceX.value, ring.head.forceY.value, 0.0}; }
    /// Of force over displacement, in X and Y.
    SmallMatrix<2> ShearStiffness(StiffnessMode mode) const;
    double Energy() const;

    const ElementContext& context;
    const IsolatorRecord& record;
    const IsolatorInitialForce& initial;
    MemberSpring axial;
    IsolatorComponent ring;
    Gradient shortening;
    Kinematics<2> shear;

private:
    void UpdateShear(double normalForce) const;
    void Report(Flags<IsolatorEvent> events) const;
};

}  // namespace kovra::kv2
