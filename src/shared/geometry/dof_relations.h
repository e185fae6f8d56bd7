#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "formats/model.h"
#include "shared/geometry/dof_term.h"

namespace kovra {

/// Every DOF as a linear combination of equations, u = T·x: the one place that knows rigid floors, multi-coupled
/// DOFs and local axes. Matrices go to the equations as Tᵀ·K·T, forces as Tᵀ·f, and solutions come back as T·x.
class DofRelations {
public:
    /// The model must outlive the relations.
    explicit DofRelations(const Model& model);

    int EquationCount() const { return equationCount_; }
    /// The DOF count, which is the number of every component that a node does not have.
    int AbsentDof() const { return dofCount_; }

    /// The equations that a DOF stands for, each once; none for the absent DOF. An equation of the relation is listed
    /// even when its coefficient is 0 (a node on the axis of its supernode), because it still takes the DOF's marks.
    std::span<const DofTerm> Equations(int dof) const {
        return {terms_.data() + starts_[dof], terms_.data() + starts_[dof + 1]};
    }

    /// A global component of a node with local axes, in its three local equations. An eliminated local axis has
    /// the absent DOF.
    std::array<DofTerm, 3> LocalEquations(const NodeRecord& node, Dof component) const;

    /// The DOF that a load given at a DOF number acts on. A super-coupled rotation has no relation of its own, yet its
    /// node turns with the supernode, so its load goes to the supernode's rotation about the same axis (the absent
    /// DOF when the supernode has none). Every other DOF takes its own load.
    int LoadedDof(int dof) const;

private:
    void AddRelation(int dof);
    void AddRigidBodyRelation(const NodeRecord& node, Dof component);
    void AddCoupledRelation(const NodeRecord& node, Dof component);
    void AddLocalRelation(int dof, double scale);
    void AddTerm(int equation, double coefficient);

    const Model& model_;
    int equationCount_;
    int dofCount_;
    std::vector<std::uint32_t> starts_;  ///< of each DOF's terms, and their end
    std::vector<DofTerm> terms_;
};

}  // namespace kovra
