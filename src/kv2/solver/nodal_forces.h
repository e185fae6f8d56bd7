#pragma once

#include <span>
#include <vector>

#include "kv2/solver/dof_map.h"
#include "kv2/solver/gradient.h"
#include "shared/geometry/vec3.h"

namespace kovra::kv2 {

/// A force vector while it is being summed. Forces are given in global components on node DOFs, and go through the
/// constraints once, when the sum is read. Whatever acts on a component that a node does not have is dropped.
class NodalForces {
public:
    explicit NodalForces(const DofMap& dofs) : dofs_(dofs), sums_(dofs.AbsentDof() + 1) {}

    void Clear();

    /// The nodal forces f·g of a force f that works on the deformation g·u.
    void Add(const Gradient& g, double force) {
        for (const DofTerm& term : g.Terms()) sums_[term.dof] += term.coefficient * force;
    }
    /// Bᵀ·f
    template <std::size_t N>
    void Add(const Kinematics<N>& b, const SmallVector<N>& forces) {
        for (std::size_t row = 0; row < N; ++row) Add(b[row], forces[row]);
    }

    /// A load given at a DOF number, as at a loading point.
    void AddDofLoad(int dof, double value) { sums_[dofs_.LoadedDof(dof)] += value; }
    void AddNodeLoad(const NodeRecord& node, Dof component, double value);
    void AddNodeForce3(const NodeRecord& node, const Vec3& force);
    void AddNodeMoment3(const NodeRecord& node, const Vec3& moment);

    /// The sum so far, one value for each equation. More may be added afterwards.
    std::span<const double> OnEquations();

    /// target = the sum, or target += scale·the sum, for as many equations as the target has.
    void StoreIn(std::span<float> target);
    void AddTo(std::span<float> target, double scale = 1.0);
    void AddTo(std::span<double> target, double scale = 1.0);

private:
    const DofMap& dofs_;
    std::vector<double> sums_;  ///< by DOF
};

}  // namespace kovra::kv2
