/*
 * Stores linear couplings between node components in the model and reduces combinations of
 * components towards free or prescribed DOFs. Equations lie as runs of records in coupledDofs; a
 * node refers to a run by its first record, or to another node by an identical link. A
 * TermResolver reads each run once, brings the equations that it refers to up to date, and then
 * substitutes them into the one that waits. The call number tells results of the current call from
 * older ones, which are substituted again because couplings may have been added in between.
 */
#include "kv1/dofs/coupling.h"

#include <algorithm>
#include <utility>

#include "shared/geometry/vec3.h"

namespace kovra::kv1 {
namespace {

void AddTerm(Terms& sum, const Term& term) {
    const auto like =
        std::ranges::find_if(sum, [&](const Term& other) { return other.node == term.node && other.dof == term.dof; });
    if (like == sum.end()) {
        sum.push_back(term);
    } else {
        like->factor += term.factor;
    }
}

/// A super-coupled node moves by u + θ × offset, and turns by θ, of its supernode.
void AddRigidBodyTerms(Terms& sum, const Model& model, const NodeRecord& node, Dof dof, double factor) {
    // Components that the supernode lacks contribute nothing. With a factor of 2 and an offset of
    // (0, 0, 3), TX becomes 2 TX + 6 RY of the supernode: the unit vector along y crossed with the
    // offset is (3, 0, 0), while RX and RZ have no lever in x.
    const DofSet present = model.nodes[node.supernode].dofWord.FreeOrPrescribed();
    if (present.Has(dof)) AddTerm(sum, {node.supernode, dof, factor});
    if (!IsTranslation(dof)) return;
    for (Dof rotation : kRotations) {
        const double lever = CrossProduct(Vec3::Unit(DofAxis(rotation)), node.offset)[DofAxis(dof)];
        if (present.Has(rotation) && lever != 0) AddTerm(sum, {node.supernode, rotation, factor * lever});
    }
}

// A combination whose factors are all zero keeps its terms, so it does not become empty here;
// AppendEquation needs at least one term.
void DropZeros(Terms& terms) {
    const auto isZero = [](const Term& term) { return term.factor == 0; };
    if (!std::ranges::all_of(terms, isZero)) std::erase_if(terms, isZero);
}

}  // namespace

std::int32_t AppendEquation(Model& model, const Terms& terms, Flags<CoupledFlag> flags) {
    const auto first = static_cast<std::int32_t>(model.coupledDofs.size());
    for (const Term& term : terms) {
        model.coupledDofs.push_back({.flags = {term.dof, flags | CoupledFlag::MoreFollow},
                                     .node = term.node,
                                     .coefficient = static_cast<float>(term.factor)});
    }
    // Every new record was marked as followed by another. Clearing the mark on the last one ends
    // the group, so that it does not run on into the next equation.
    model.coupledDofs.back().flags.Clear(CoupledFlag::MoreFollow);
    model.header.coupledDofRecordCount = static_cast<std::int32_t>(model.coupledDofs.size());
    return first;
}

void MakeMultiCoupled(NodeRecord& node, Dof dof, std::int32_t firstRecord) {
    node.dofWord.SetKind(DofKind::MultiCoupled, dof);
    node.FirstCoupledRecord(dof) = firstRecord;
}

void MakeIdentical(NodeRecord& node, Dof dof, int master) {
    node.dofWord.SetKind(DofKind::Identical, dof);
    node.MasterNode(dof) = master;
}

int HolderOf(Model& model, int node, Dof dof) {
    // With links from 7 to 5 to 2, the first loop finds 2 and the second points both 7 and 5 at
    // it. The links must not form a ring, since the walk ends only at a component that is not
    // identical.
    int holder = node;
    while (model.nodes[holder].dofWord.Identical().Has(dof)) holder = model.nodes[holder].MasterNode(dof);
    while (node != holder) node = std::exchange(model.nodes[node].MasterNode(dof), holder);
    return holder;
}

void ShortenIdenticalLinks(Model& model) {
    for (int node = 0; node < model.header.structuralNodeCount; ++node) {
        for (Dof dof : kSixDofs) HolderOf(model, node, dof);
    }
}

Terms TermResolver::Resolve(const Terms& terms) {
    ++call_;
    Equation combination{terms};
    BringUpToDate(combination);
    return combination.terms;
}

Terms TermResolver::ResolveEquation(std::int32_t firstRecord) {
    ++call_;
    Equation& equation = EquationAt(firstRecord);
    BringUpToDate(equation);
    return equation.terms;
}

TermResolver::Equation& TermResolver::EquationAt(std::int32_t firstRecord) {
    // References to elements of an unordered_map stay valid when others are inserted, which
    // BringUpToDate relies on for the pointers in its path.
    const auto [entry, isNew] = equations_.try_emplace(firstRecord);
    if (isNew) {
        for (const CoupledDofRecord& record : model_.CoupledGroup(firstRecord)) {
            entry->second.terms.push_back({record.node, record.flags.Component(), record.coefficient});
        }
    }
    return entry->second;
}

/// Null unless the term's component is multi-coupled.
TermResolver::Equation* TermResolver::EquationOf(const Term& term) {
    const NodeRecord& holder = model_.nodes[HolderOf(model_, term.node, term.dof)];
    return holder.dofWord.MultiCoupled().Has(term.dof) ? &EquationAt(holder.FirstCoupledRecord(term.dof)) : nullptr;
}

/// Depth first, on a stack of its own: a chain of equations may be of any length.
void TermResolver::BringUpToDate(Equation& start) {
    std::vector<Equation*> path{&start};
    while (!path.empty()) {
        Equation& equation = *path.back();
        equation.open = true;
        // An open equation already waits further down the path, so it is passed over; pushing it
        // again would follow a circle for ever.
        const auto waiting = std::ranges::find_if(equation.terms, [this](const Term& term) {
            const Equation* other = EquationOf(term);
            return other != nullptr && !other->open && other->resolvedInCall != call_;
        });
        if (waiting != equation.terms.end()) {
            path.push_back(EquationOf(*waiting));
            continue;
        }
        // The assignment also closes the equation. It is still open while its terms are
        // substituted, so a term that refers back to it stays as a plain component.
        equation = {.terms = Substitute(equation.terms), .resolvedInCall = call_};
        path.pop_back();
    }
}

Terms TermResolver::Substitute(const Terms& terms) {
    Terms sum;
    for (const Term& term : terms) {
        const int holder = HolderOf(model_, term.node, term.dof);
        const NodeRecord& node = model_.nodes[holder];
        // The other equation is already resolved, so one multiplication is enough: a factor of 2
        // on an equation with the factors 0.5 and 1 adds terms with 1 and 2.
        if (const Equation* equation = EquationOf(term); equation != nullptr && !equation->open) {
            for (const Term& inner : equation->terms) AddTerm(sum, {inner.node, inner.dof, term.factor * inner.factor});
        } else if (node.dofWord.SuperCoupled().Has(term.dof)) {
            AddRigidBodyTerms(sum, model_, node, term.dof, term.factor);
        } else if (node.HasDof(term.dof)) {
            AddTerm(sum, {holder, term.dof, term.factor});
        }
    }
    DropZeros(sum);
    return sum;
}

}  // namespace kovra::kv1
