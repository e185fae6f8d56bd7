#include "kv2/solver/dof_map.h"

namespace kovra::kv2 {

Gradient DofMap::Motion(const NodeRecord& node, Dof component) const {
    // The shear DOFs of a supernode are never numbered, so the DOF word decides and not the number.
    if (node.HasDof(component) && node.dofNumbers[component] != AbsentDof())
        return Gradient(node.dofNumbers[component]);

    // A node that slides along one inclined axis has one DOF number, yet it moves in two global directions.
    Gradient motion;
    if (node.SystemOf(component) != 0) {
        for (const DofTerm& term : LocalEquations(node, component)) motion.Add(term.dof, term.coefficient);
    }
    return motion;
}

void DofMap::ExpandDependentDofs(std::span<double> values) const {
    for (int dof = EquationCount(); dof < AbsentDof(); ++dof) {
        double sum = 0.0;
        for (const DofTerm& term : Equations(dof)) sum += term.coefficient * values[term.dof];
        values[dof] = sum;
    }
}

}  // namespace kovra::kv2
