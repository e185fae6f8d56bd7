/*
 * Turns requested ties between components into identical links or multi-coupled equations in the
 * model. Couple and Follow first go to the holder of a component and leave it alone when it is not
 * open. AlongLine only builds terms, which the caller passes on to Couple.
 */
#include "kv1/dofs/wall_equations.h"

#include <algorithm>

#include "kv1/dofs/line_slopes.h"
#include "shared/names/node_names.h"

namespace kovra::kv1 {
namespace {

/// Stored coefficients are floats.
constexpr double kRounding = 0.00001;

auto IsTermOf(int node, Dof dof) {
    return [=](const Term& term) { return term.node == node && term.dof == dof; };
}

}  // namespace

// Judged on the model as it is now, so the answer can change with each coupling. For a component
// with an identical link it is the master that counts.
bool WallEquations::IsOpen(int node, Dof dof) const {
    const NodeRecord& holder = model_.nodes[HolderOf(model_, node, dof)];
    return holder.dofWord.Free().Has(dof) && !holder.LimitedDofs().Has(dof);
}

void WallEquations::Couple(int node, Dof dof, const Terms& terms) {
    const int holder = HolderOf(model_, node, dof);
    const auto isSameDof = [&](const Term& term) {
        return term.dof == dof && HolderOf(model_, term.node, dof) == holder;
    };
    if (!IsOpen(holder, dof) || std::ranges::any_of(terms, isSameDof)) return;

    // Where the terms lead back to the component, u = c·u + rest is solved for it.
    Terms resolved = resolver_.Resolve(terms);
    // For example, u = 0.25·u + 0.75·v leaves a remainder of 0.75, and v gets the factor 0.75 /
    // 0.75 = 1. With a factor of u near 1 the division would fail, so u then stays as it is.
    if (const auto own = std::ranges::find_if(resolved, IsTermOf(holder, dof)); own != resolved.end()) {
        const double remainder = 1 - own->factor;
        if (std::abs(remainder) < kRounding) return;
        resolved.erase(own);
        for (Term& term : resolved) term.factor /= remainder;
    }
    if (resolved.empty()) return;
    MakeMultiCoupled(model_.nodes[holder], dof, AppendEquation(model_, resolved, CoupledFlag::FromWallLine));
}

// Prefers a link, then the leader's existing equation, and makes a new equation only when that one
// contains the holder or the leader is in some other state.
void WallEquations::Follow(int node, Dof dof, int leader) {
    const int holder = HolderOf(model_, node, dof);
    const int master = HolderOf(model_, leader, dof);
    if (!IsOpen(holder, dof) || holder == master) return;

    const NodeRecord& record = model_.nodes[master];
    const Terms same{{master, dof}};
    if (record.dofWord.FreeOrPrescribed().Has(dof)) {
        MakeIdentical(model_.nodes[holder], dof, master);
    } else if (record.dofWord.MultiCoupled().Has(dof) &&
               std::ranges::none_of(resolver_.Resolve(same), IsTermOf(holder, dof))) {
        // Both nodes now refer to the same equation record, so a change to it affects both.
        MakeMultiCoupled(model_.nodes[holder], dof, record.FirstCoupledRecord(dof));
    } else {
        Couple(holder, dof, same);
    }
}

bool WallEquations::AreApart(int a, int b, int axis) const {
    return std::abs(model_.nodes[a].position[axis] - model_.nodes[b].position[axis]) >= model_.header.LengthTolerance();
}

std::optional<Terms> WallEquations::AlongLine(const WallLine& line, const std::vector<int>& references, int node,
                                              Dof dof) {
    if (references.size() == 1) return Terms{{references.front(), dof}};
    const int axis = line.heading.axis;
    const auto coordinate = [&](int index) { return model_.nodes[index].position[axis]; };
    // The first and last references are kept out of the search, so that after[-1] and *after both
    // exist. With references at 0, 4 and 10, a node at 2 uses 0 and 4, and one at 12 is
    // extrapolated from 4 and 10. The references must not be empty.
    const auto after =
        std::ranges::upper_bound(references.begin() + 1, references.end() - 1, coordinate(node), {}, coordinate);
    if (AreApart(after[-1], *after, axis)) return LinearBetween(model_, node, dof, after[-1], *after, axis);
    ReportFailure(line);
    return std::nullopt;
}

void WallEquations::ReportFailure(const WallLine& line) {
    // Lines are collected anew for different steps, so the end nodes identify a line where its
    // address could not.
    const std::pair ends(line.nodes.front(), line.nodes.back());
    if (std::ranges::count(failedLines_, ends) > 0) return;
    failedLines_.push_back(ends);
    log_.PrintText("\nWarning!! multi-coupled DOFs failed in wall line" + NodeName(model_, ends.first, NameStyle{' '}) +
                   NodeName(model_, ends.second, NameStyle{'~'}));
}

}  // namespace kovra::kv1
