/*
 * Writes a global component of a node as a sum over the three axes of the node's coordinate
 * system, each with its equation and direction cosine. With axes turned 30° in plan, X takes 0.866
 * of the first and -0.5 of the second.
 */
#include "shared/geometry/local_dofs.h"

namespace kovra {

std::array<LocalAxisShare, 3> LocalAxisShares(const Model& model, const NodeRecord& node, Dof component) {
    const ModelHeader& header = model.header;
    const auto& axes = model.coordSystems.at(node.SystemOf(component)).axes;
    std::array<LocalAxisShare, 3> shares;
    for (int axis = 0; axis < 3; ++axis) {
        const Dof local = IsTranslation(component) ? kTranslations[axis] : kRotations[axis];
        // A DOF identical to a master's has its equation there.
        const NodeRecord& owner = node.dofWord.Identical().Has(local) ? model.nodes.at(node.MasterNode(local)) : node;
        const int equation = owner.SystemOf(local) != 0 ? owner.LocalEquation(local) : owner.dofNumbers[local];
        const bool exists =
            owner.dofWord.FreeOrPrescribed().Has(local) && equation >= 0 && equation < header.equationCount;
        // dofCount marks an axis without an equation.
        shares[axis] =
            exists ? LocalAxisShare{equation, axes[axis][DofAxis(component)]} : LocalAxisShare{header.dofCount};
    }
    return shares;
}

}  // namespace kovra
