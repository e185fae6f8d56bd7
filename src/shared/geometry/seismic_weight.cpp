/*
 * Adds up node weights per translation, and tells from the totals in the header whether a needed
 * direction has none. The check reads `totalWeight` and sums nothing itself, so the totals must be
 * stored there first.
 */
#include "shared/geometry/seismic_weight.h"

namespace kovra {

std::array<float, 3> SeismicWeights(std::span<const NodeRecord> nodes) {
    std::array<float, 3> weights{};
    for (Dof dof : kTranslations) {
        const int axis = DofAxis(dof);
        // Summed in double and narrowed once, so that rounding does not build up over many nodes.
        double total = 0;
        for (const NodeRecord& node : nodes) {
            if ((node.dofWord.Free() | node.dofWord.Identical()).Has(dof)) total += node.weight[axis];
        }
        weights[axis] = static_cast<float>(total);
    }
    return weights;
}

bool LacksSeismicWeight(const ModelHeader& header) {
    const auto weightless = [&header](Dof dof) { return header.totalWeight[DofAxis(dof)] == 0; };
    for (Dof dof : kTranslations) {
        if (weightless(dof) && header.HasInput(GroundFile(dof))) return true;
    }
    const float degrees = header.loadingDirection;
    if (header.IsModePushover()) {
        // Only exact axis directions are tested: 180 needs weight in X, 270 in Y, and an oblique
        // 45 neither.
        return (weightless(Dof::TX) && (degrees == 0 || degrees == 180)) ||
               (weightless(Dof::TY) && (degrees == 90 || degrees == 270));
    }
    return header.IsAutomaticLoading() && header.autoLoadCode == ControlLetter::BaseShear && weightless(Dof::TX) &&
           weightless(Dof::TY);
}

}  // namespace kovra
