#pragma once

#include <vector>

#include "formats/model.h"
#include "shared/geometry/vec3.h"

namespace kovra::kv2 {

/// Builds a small prepared model by hand. The test adds its member records to `model` itself, and may set anything
/// in the header, which starts as that of a nonlinear 3D analysis under external loading.
///
///     TestStructure s;
///     const int base = s.AddSupport({0, 0, 0});
///     const int top = s.AddNode({0, 0, 3});
///     s.model.links.push_back({.flags = LinkFlag::AlongZ, .nodes = {base, top}, .axial = s.Bilinear(100, 2), ...});
///     ExpectElementProperties(s.Finish());
class TestStructure {
public:
    struct Master {
        int node;
        Dof component;
        float coefficient;
    };

    TestStructure();

    /// These return the node's index. Components that are neither free nor prescribed do not exist.
    int AddNode(const Vec3& position, DofSet free = kSixDofSet, DofSet prescribed = {});
    /// A node whose six components are prescribed, so that its reactions can be read.
    int AddSupport(const Vec3& position) { return AddNode(position, {}, kSixDofSet); }
    /// After all structural nodes.
    int AddSupernode(const Vec3& position, DofSet free = kFloorPlaneSet);

    void CoupleToSupernode(int node, int supernode, DofSet components = kFloorPlaneSet);
    void CoupleToMasters(int node, Dof component, const std::vector<Master>& masters);
    void MakeIdentical(int node, Dof component, int masterNode);
    /// The node's free and prescribed components, translations and rotations, are then those along these axes.
    void SetLocalAxes(int node, const Axes& axes);
    /// Returns the index of the coordinate system.
    int AddCoordSystem(const Axes& axes);

    /// A story between two new floors. Returns its index.
    int AddStory(float height, const Vec3& centre = {});

    /// Each adds an HD record and a virgin state for it. The state's stiffness is divided by a non-zero `divisor`.
    ComponentRef Uniaxial(const HdRecord& hd, float divisor = 0);
    ComponentRef Elastic(float stiffness);
    ComponentRef Bilinear(float stiffness, float yieldForce, float postYieldRatio = 0.1F);

    /// The model with its DOFs numbered in node order, a full profile, zero masses and all counts.
    Model Finish() const;

    Model model;
};

/// Gives a finished model's equation a lumped mass.
void SetMass(Model& model, int equation, float mass);

}  // namespace kovra::kv2
