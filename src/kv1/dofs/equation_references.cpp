/*
 * Rewrites the whole table of equations in two passes. Each equation is first resolved against the
 * old records and set aside; then the table is emptied and filled anew, and the nodes are moved to
 * the new starts.
 */
#include "kv1/dofs/equation_references.h"

#include "kv1/dofs/coupling.h"

namespace kovra::kv1 {

void ClearMcEquationRefs(Model& model) {
    struct Resolved {
        std::int32_t oldStart;
        Flags<CoupledFlag> origin;
        Terms terms;
    };
    std::vector<Resolved> equations;
    TermResolver resolver(model);
    for (std::int32_t first = 0; first < std::ssize(model.coupledDofs); first += model.CoupledGroup(first).size()) {
        const CoupledDofRecord& record = model.coupledDofs[first];
        Terms terms = resolver.ResolveEquation(first);
        // An equation left without terms keeps one with factor 0, so that its nodes still have a
        // record to refer to.
        if (terms.empty()) terms = {{record.node, record.flags.Component(), 0}};
        equations.push_back({first, record.flags & CoupledFlag::FromWallLine, std::move(terms)});
    }

    // Indexed by the old first record, so only the places where a group began are filled.
    std::vector<std::int32_t> newStart(model.coupledDofs.size());
    model.coupledDofs.clear();
    for (const auto& [oldStart, origin, terms] : equations) newStart[oldStart] = AppendEquation(model, terms, origin);
    for (NodeRecord& node : model.StructuralNodes()) {
        for (Dof dof : kSixDofs) {
            if (node.dofWord.MultiCoupled().Has(dof))
                MakeMultiCoupled(node, dof, newStart[node.FirstCoupledRecord(dof)]);
        }
    }
}

}  // namespace kovra::kv1
