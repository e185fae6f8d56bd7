#pragma once

#include "formats/model.h"

namespace kovra::kv2 {

/// The component along a DOF of the header's `groundValues` or `groundIncrements`. The ground moves in global
/// directions, so an equation in local axes takes a share of all three; the distortion of a panel takes none.
inline double GroundComponent(const Model& model, int dof, const DofArray<float>& ground) {
    const DofFlags flags = model.dofFlags[dof];
    const Dof component = flags.Component();
    if (kShearDofSet.Has(component)) return 0.0;
    if (!flags.Has(DofFlag::LocalAxes) || dof >= model.header.equationCount) return ground[component];

    const int system = model.nodes[model.dofNodes[dof]].SystemOf(component);
    const auto& axis = model.coordSystems[system].axes[DofAxis(component)];
    double sum = 0.0;
    for (Dof global : IsTranslation(component) ? kTranslations : kRotations) {
        sum += double{axis[DofAxis(global)]} * ground[global];
    }
    return sum;
}

}  // namespace kovra::kv2
