/*
 * Joins the nodes separately for each component. An equation among them takes precedence and its
 * holder becomes the master; otherwise the master is found through a free or an identical node.
 * All joining goes through the holder of a node's DOF, not the node itself.
 */
#include "kv1/dofs/identical_dofs.h"

#include <algorithm>
#include <optional>

#include "kv1/dofs/coupling.h"

namespace kovra::kv1 {
namespace {

// Redirects the holder, so that nodes already identical to it follow. A holder that is the master
// already is skipped, or it would become identical to itself.
void Join(Model& model, int node, Dof dof, int master) {
    const int holder = HolderOf(model, node, dof);
    if (holder != master) MakeIdentical(model.nodes[holder], dof, master);
}

// The holders need not be in `nodes`, and one appears repeatedly when several nodes share it.
std::vector<int> MultiCoupledHolders(Model& model, const std::vector<int>& nodes, Dof dof) {
    std::vector<int> holders;
    for (int node : nodes) {
        const int holder = HolderOf(model, node, dof);
        if (model.nodes[holder].dofWord.MultiCoupled().Has(dof)) holders.push_back(holder);
    }
    return holders;
}

std::optional<int> FirstOfKind(const Model& model, const std::vector<int>& nodes, DofKind kind, Dof dof) {
    const auto found = std::ranges::find_if(nodes, [&](int node) { return model.nodes[node].dofWord.Has(kind, dof); });
    return found == nodes.end() ? std::nullopt : std::optional(*found);
}

bool JoinFreeNodes(Model& model, const std::vector<int>& nodes, Dof dof) {
    auto first = FirstOfKind(model, nodes, DofKind::Free, dof);
    // Without a free node, an identical one leads to the master through its holder.
    if (!first) first = FirstOfKind(model, nodes, DofKind::Identical, dof);
    if (!first) return false;

    const int master = HolderOf(model, *first, dof);
    bool complete = true;
    for (int index : nodes) {
        const NodeRecord& node = model.nodes[index];
        if (!(node.dofWord.Free() | node.dofWord.Identical()).Has(dof)) continue;
        // One component means different directions in different local axes, so such a node is left
        // out while the others are still joined.
        if (node.SystemOf(dof) == model.nodes[master].SystemOf(dof)) {
            Join(model, index, dof, master);
        } else {
            complete = false;
        }
    }
    return complete;
}

bool JoinNodes(Model& model, const std::vector<int>& nodes, Dof dof) {
    const std::vector<int> coupled = MultiCoupledHolders(model, nodes, dof);
    if (coupled.empty()) return JoinFreeNodes(model, nodes, dof);

    const int master = coupled.front();
    const auto hasOtherEquation = [&](int node) {
        return model.nodes[node].FirstCoupledRecord(dof) != model.nodes[master].FirstCoupledRecord(dof);
    };
    // Holders with the same first record share one equation and may be merged. A single different
    // one stops the component before anything is joined.
    if (std::ranges::any_of(coupled, hasOtherEquation)) return false;
    for (int node : nodes) Join(model, node, dof, master);
    return true;
}

}  // namespace

bool MakeDofsIdentical(Model& model, std::vector<int> nodes, DofSet dofs) {
    // A node stays if even one requested component is usable, so the later steps still test each
    // component.
    std::erase_if(nodes, [&](int node) {
        const NodeDofWord word = model.nodes[node].dofWord;
        return !(word.Free() | word.Identical() | word.MultiCoupled()).HasAny(dofs);
    });
    bool complete = true;
    for (Dof dof : kSixDofs) {
        // `&=` evaluates JoinNodes even after a failure, so one refused component does not stop
        // the next.
        if (dofs.Has(dof)) complete &= JoinNodes(model, nodes, dof);
    }
    return complete;
}

}  // namespace kovra::kv1
