/*
 * Spreads each floor's lateral load over its nodes and carries the shares to the independent
 * equations. For each direction `AddDirection` first sums the floor's weights and then divides by
 * that sum, while `AddLoad` follows coupled and rotated DOFs by recursion.
 */
#include "kv2/analysis/floor_loads.h"

#include <algorithm>
#include <vector>

namespace kovra::kv2 {
namespace {

bool TakesFloorLoad(const Model& model, const NodeRecord& node, Dof direction) {
    const DofSet moving = node.dofWord.Free() | node.dofWord.Identical() | node.dofWord.MultiCoupled();
    return node.floor < std::ssize(model.floors) && moving.Has(direction) && !node.LimitedDofs().Has(direction);
}

/// Adds a load in a global direction to the independent equations that its DOF stands for.
void AddLoad(const Model& model, std::span<double> target, int dof, double load) {
    const DofFlags flags = model.dofFlags[dof];
    if (dof < model.header.independentDofCount) {
        if (!flags.Has(DofFlag::LimitedSupport)) target[dof] += load;
        return;
    }
    // `target` has no entry for these DOFs, so their load is dropped.
    if (dof < model.header.equationCount || dof >= model.header.dofCount) return;

    const NodeRecord& node = model.nodes[model.dofNodes[dof]];
    if (flags.Has(DofFlag::MultiCoupled)) {
        for (const CoupledDofRecord& term : model.CoupledGroup(node.FirstCoupledRecord(flags.Component()))) {
            // Passing over terms that are themselves multi-coupled keeps the recursion from going
            // round within the group.
            if (!model.dofFlags[term.dofNumber].Has(DofFlag::MultiCoupled)) {
                AddLoad(model, target, term.dofNumber, term.coefficient * load);
            }
        }
    } else if (flags.Has(DofFlag::LocalAxes)) {
        const auto& axes = model.coordSystems[node.SystemOf(flags.Component())].axes;
        for (Dof local : IsTranslation(flags.Component()) ? kTranslations : kRotations) {
            if (!node.dofWord.Free().Has(local)) continue;
            // The load is projected on each free local axis. With axes turned by 30 degrees about
            // Z, a load of 10 in X gives 8.66 on the first axis and -5 on the second; the part on
            // an axis that is not free is dropped.
            AddLoad(model, target, node.LocalEquation(local), axes[DofAxis(local)][DofAxis(flags.Component())] * load);
        }
    }
}

void AddDirection(const Model& model, std::span<double> target, Dof direction, double factor) {
    const int axis = DofAxis(direction);
    std::vector<double> floorWeights(model.floors.size());
    for (const NodeRecord& node : model.nodes) {
        if (TakesFloorLoad(model, node, direction)) floorWeights[node.floor] += node.weight[axis];
    }
    for (const NodeRecord& node : model.nodes) {
        // The test must match the one in the summing pass, or the shares would not add up to the
        // floor's load. Skipping a zero sum avoids a division by zero.
        if (!TakesFloorLoad(model, node, direction) || floorWeights[node.floor] == 0.0) continue;
        const double floorLoad = factor * model.floors[node.floor].loadFactor;
        // With `factor` 100, a load factor of 0.5 and nodes weighing 30 and 10, the shares are
        // 37.5 and 12.5.
        AddLoad(model, target, node.dofNumbers[direction], floorLoad * node.weight[axis] / floorWeights[node.floor]);
    }
}

}  // namespace

void FormFloorWeightLoad(const Model& model, std::span<double> target, double fx, double fy) {
    std::fill_n(target.begin(), model.header.independentDofCount, 0.0);
    AddDirection(model, target, Dof::TX, fx);
    AddDirection(model, target, Dof::TY, fy);
}

}  // namespace kovra::kv2
