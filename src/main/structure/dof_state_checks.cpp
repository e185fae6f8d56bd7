/*
 * Collects the reasons why a model would be refused after a change of DOFs, without altering it.
 * The first three checks look at the whole model and form a chain, so at most one of them adds a
 * line. The wall and loading point checks then look only at the nodes in `changed` and can add
 * many. An empty result means that none of these checks objected.
 */
#include "main/structure/dof_state_checks.h"

#include <fmt/format.h>

#include <algorithm>

#include "shared/control/loading_point_check.h"
#include "shared/geometry/independent_dofs.h"
#include "shared/geometry/seismic_weight.h"
#include "shared/geometry/wall_dofs.h"
#include "shared/names/dof_names.h"
#include "shared/names/member_names.h"

namespace kovra::app {
namespace {

/// A weight on a component that is free and not a limited support, or that follows another DOF: KV1 counts no mass on
/// a limited support.
bool CarriesMass(const NodeRecord& node) {
    const NodeDofWord word = node.dofWord;
    const DofSet moving =
        word.Free().Without(node.LimitedDofs()) | word.Identical() | word.MultiCoupled() | word.SuperCoupled();
    return std::ranges::any_of(kSixDofs, [&](Dof dof) {
        // Translations are matched with the weight and rotations with the inertia, each by its own
        // axis.
        const float mass = IsTranslation(dof) ? node.weight[DofAxis(dof)] : node.inertia[DofAxis(dof)];
        return moving.Has(dof) && mass != 0;
    });
}

}  // namespace

std::vector<std::string> RefusedDofStates(const Model& model, std::span<const std::int32_t> changed) {
    std::vector<std::string> faults;
    if (IndependentDofCount(model.nodes) == 0) {
        faults.emplace_back("\nno independent DOF is left in the model!");
    } else if ((model.header.IsTimeHistory() || model.header.IsModePushover()) &&
               std::ranges::none_of(model.nodes, CarriesMass)) {
        faults.emplace_back("\nno mass is left on a free DOF for the dynamic analysis!");
    } else {
        // The weight is summed afresh into a copy of the header, because the check reads the total
        // from there and the model is const.
        ModelHeader header = model.header;
        header.totalWeight = SeismicWeights(model.nodes);
        if (LacksSeismicWeight(header)) faults.emplace_back("\nno seismic weight is left in the direction loaded!");
    }
    for (const WallRecord& wall : model.walls) {
        if (!IsActive(wall)) continue;
        const WallData data = model.elementData.Read(wall);
        const DofSet held = WallHeldTranslations(model.header, wall, data);
        DofSet lacked;
        for (const std::int32_t node : WallNodes(wall, data)) {
            // A translation missing at a node outside `changed` is not reported. The lacks are
            // joined over the wall: TX missing at one node and TY at another make one line naming
            // both.
            if (std::ranges::count(changed, node) > 0) lacked |= held.Without(model.nodes[node].dofWord.Present());
        }
        if (lacked.Any()) {
            faults.push_back(
                fmt::format("\n{}: wall requires translational DOFs {}!", WallName(model, wall), DofSetText(lacked)));
        }
    }
    for (const std::int32_t node : changed) {
        for (const LoadingPointRecord& point : PointsFailedBy(model.header, model, node, model.nodes[node].dofWord)) {
            faults.push_back(fmt::format("\ninapplicable loading point {}!", DofText(point.kind.Component())));
        }
    }
    return faults;
}

}  // namespace kovra::app
