#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "formats/model.h"
#include "shared/geometry/vec3.h"

namespace kovra::kv1::test {

/// A value for each component of each node.
using Motion = std::function<double(int node, Dof dof)>;

/// The motion of all nodes when the free and prescribed DOFs move as given. Fails unless every link and term names
/// such a DOF, as the analysis needs it.
inline Motion CoupledMotion(const Model& model, Motion given) {
    const auto independent = [&model, given](int node, Dof dof) {
        EXPECT_TRUE(model.nodes[node].dofWord.FreeOrPrescribed().Has(dof)) << "node " << node << " " << DofIndex(dof);
        return given(node, dof);
    };
    return [&model, independent](int index, Dof dof) {
        if (model.nodes[index].dofWord.Identical().Has(dof)) index = model.nodes[index].MasterNode(dof);
        const NodeRecord& node = model.nodes[index];
        double sum = 0;
        if (node.dofWord.MultiCoupled().Has(dof)) {
            for (const CoupledDofRecord& term : model.CoupledGroup(node.FirstCoupledRecord(dof))) {
                sum += term.coefficient * independent(term.node, term.flags.Component());
            }
        } else if (node.dofWord.SuperCoupled().Has(dof)) {  // to a rigid floor
            const double lever = dof == Dof::TX ? -node.offset[1] : dof == Dof::TY ? node.offset[0] : 0;
            sum = independent(node.supernode, dof) + lever * independent(node.supernode, Dof::RZ);
        } else {
            sum = independent(index, dof);
        }
        return sum;
    };
}

/// Values without any pattern.
inline double ArbitraryMotion(int node, Dof dof) {
    return std::sin(1.0 + 7.3 * node * node + 2.9 * DofIndex(dof) * (node + 1));
}

/// No coupling may resist a motion of the whole model as a rigid body.
inline void ExpectRigidBodyMotionPasses(const Model& model) {
    const Vec3 shift = Vec3(0.3, -0.7, 1.1) / model.header.Units().Metres();
    const Vec3 turn(0.13, -0.29, 0.17);
    const Motion rigid = [&](int node, Dof dof) {
        const Vec3 moved = shift + CrossProduct(turn, model.nodes[node].position);
        return (IsTranslation(dof) ? moved : turn)[DofAxis(dof)];
    };
    const Motion coupled = CoupledMotion(model, rigid);
    for (int node = 0; node < model.header.structuralNodeCount; ++node) {
        for (Dof dof : kSixDofs) {
            if (!model.nodes[node].HasDof(dof)) continue;
            const double tolerance = IsTranslation(dof) ? 1e-5 * Length(shift) : 1e-5;
            EXPECT_NEAR(coupled(node, dof), rigid(node, dof), tolerance) << "node " << node << " " << DofIndex(dof);
        }
    }
}

}  // namespace kovra::kv1::test
