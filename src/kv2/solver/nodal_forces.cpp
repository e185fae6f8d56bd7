/*
 * Collects forces in one double precision table indexed by DOF and turns them into equation loads
 * only when they are read. A nodal load goes into its own DOF's entry or is spread by coefficients
 * over several. Each read passes through `OnEquations`, which changes the table, so reading and
 * adding can alternate in any order.
 */
#include "kv2/solver/nodal_forces.h"

#include <algorithm>
#include <utility>

namespace kovra::kv2 {

void NodalForces::Clear() {
    std::ranges::fill(sums_, 0.0);
}

void NodalForces::AddNodeLoad(const NodeRecord& node, Dof component, double value) {
    if (node.HasDof(component)) {
        sums_[node.dofNumbers[component]] += value;
    } else if (node.SystemOf(component) != 0) {
        for (const DofTerm& term : dofs_.LocalEquations(node, component)) sums_[term.dof] += term.coefficient * value;
    }
}

[[gnu::flatten]] void NodalForces::AddNodeForce3(const NodeRecord& node, const Vec3& force) {
    AddNodeLoad(node, Dof::TX, force.x);
    AddNodeLoad(node, Dof::TY, force.y);
    AddNodeLoad(node, Dof::TZ, force.z);
}

[[gnu::flatten]] void NodalForces::AddNodeMoment3(const NodeRecord& node, const Vec3& moment) {
    AddNodeLoad(node, Dof::RX, moment.x);
    AddNodeLoad(node, Dof::RY, moment.y);
    AddNodeLoad(node, Dof::RZ, moment.z);
}

std::span<const double> NodalForces::OnEquations() {
    for (int dof = dofs_.EquationCount(); dof < dofs_.AbsentDof(); ++dof) {
        // Emptying the entry as it is moved keeps a second read from counting the same force
        // twice.
        const double force = std::exchange(sums_[dof], 0.0);
        for (const DofTerm& term : dofs_.Equations(dof)) sums_[term.dof] += term.coefficient * force;
    }
    return std::span(sums_).first(dofs_.EquationCount());
}

void NodalForces::StoreIn(std::span<float> target) {
    std::ranges::fill(target, 0.0F);
    AddTo(target);
}

void NodalForces::AddTo(std::span<float> target, double scale) {
    const std::span<const double> sums = OnEquations();
    // Each entry is worked out in double and rounded to float once. `target` may be shorter than
    // the equations, never longer.
    for (std::size_t i = 0; i < target.size(); ++i) target[i] = static_cast<float>(target[i] + scale * sums[i]);
}

void NodalForces::AddTo(std::span<double> target, double scale) {
    const std::span<const double> sums = OnEquations();
    for (std::size_t i = 0; i < target.size(); ++i) target[i] += scale * sums[i];
}

}  // namespace kovra::kv2
