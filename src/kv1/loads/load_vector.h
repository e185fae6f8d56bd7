#pragma once

#include <span>
#include <vector>

#include "formats/member_forces.h"
#include "formats/model.h"
#include "shared/geometry/dof_relations.h"
#include "shared/geometry/vec3.h"

namespace kovra::kv1 {

/// A force and a moment in global axes.
struct NodeForce {
    Vec3 force{};
    Vec3 moment{};

    static NodeForce Vertical(double value) { return {{0, 0, value}}; }
    friend NodeForce operator*(double factor, const NodeForce& load) {
        return {factor * load.force, factor * load.moment};
    }
};

/// How the end of a member is attached to its node.
struct MemberEnd {
    int node{};
    Vec3 offset{};
    double panelFactor{};  ///< the share of a joint panel's distortion that the end turns by
};

/// The parts of a load vector that a nodal load goes to.
enum class LoadPart {
    Direct,  ///< the loads that act on the nodes themselves, on all equations
    Total,   ///< those and the equivalent loads of the members, on the independent equations
    Both,
};

/// One static load while it is collected, in the model's units.
class LoadVector {
public:
    /// Both must outlive the vector, and the equations must be numbered.
    LoadVector(const Model& model, const DofRelations& dofs);
    LoadVector(const LoadVector&) = delete;
    LoadVector& operator=(const LoadVector&) = delete;

    /// Follows local axes, identical and coupled DOFs and rigid floors. What the node cannot take is dropped.
    void AddNodeForces(LoadPart part, int node, const NodeForce& load);
    /// A load on the end of a member, which reaches the node through the offset.
    void AddAtMemberEnd(LoadPart part, const MemberEnd& end, const NodeForce& load);
    /// The forces, eccentric forces and line and area loads of a node or supernode, and its prescribed displacements.
    void AddNodalItem(const LoadItem& item, UnitScale scale);

    /// The fixed-end forces.
    const MemberForceAreas& Members() const { return members_; }
    /// The total load on the independent equations.
    std::span<const double> Total() const { return std::span(total_).first(model_.header.independentDofCount); }
    /// The total load on a node's own free translations, in global components.
    Vec3 TotalForceAt(const NodeRecord& node) const;

    void Scale(double factor);
    /// Adds `factor` times this load to one of the model's load vectors.
    void AddTo(std::span<float> stored, double factor) const;

private:
    void AddComponent(LoadPart part, const NodeRecord& node, Dof component, double value);
    void AddAtEquation(LoadPart part, int equation, double value);
    void SetDisplacements(const NodeRecord& node, const NodalLoad& values, double toLength);

    const Model& model_;
    const DofRelations& dofs_;
    std::vector<double> direct_;
    std::vector<double> total_;  ///< at the prescribed equations it holds their displacements
    std::vector<float> memberValues_;
    MemberForceAreas members_;
};

/// The equation of a node's free or prescribed component, along its local axis if it has local axes.
int OwnEquation(const NodeRecord& node, Dof component);

/// The direction in which a node's translation moves: a global axis, or one of its local axes.
Vec3 TranslationAxis(const Model& model, const NodeRecord& node, Dof translation);

/// The resultant of a line load or an area load about its node.
NodeForce SpreadLoadResultant(const LoadEntry& entry, UnitScale scale);

/// Adds in double precision to a stored value.
inline void Accumulate(float& sum, double value) {
    sum = static_cast<float>(sum + value);
}

}  // namespace kovra::kv1
