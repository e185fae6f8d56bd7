/*
 * Edits one DOF set for structural nodes or for supernodes, and either stores it as the default in
 * the model header or applies it to existing nodes. Both ways take the set from Chosen, which
 * leaves out directions the model does not deform in and refuses an empty result. Apply runs
 * ApplySet twice, first on a copy that RefusedDofStates judges and then on the model itself. Rows
 * are offsets from First(), in the order of Lines().
 */
#include "main/structure/default_dof_draft.h"

#include <numeric>

#include "main/model/model_edits.h"
#include "main/structure/dof_state_checks.h"
#include "shared/names/dof_names.h"
#include "shared/names/node_names.h"

namespace kovra::app {
namespace {

/// "TX,TZ".
std::string DofList(DofSet set) {
    std::string text;
    for (Dof dof : kSixDofs) {
        if (!set.Has(dof)) continue;
        if (!text.empty()) text += ',';
        text += DofText(dof);
    }
    return text;
}

// The sets are unions over the nodes: a DOF listed here changed on at least one of them, not
// necessarily on each.
struct AppliedSet {
    DofSet added, removed;
    std::size_t changedNodes = 0;
};

/// Gives the nodes `first + row` the set: what they lack is added as free, what they have beyond it is eliminated
/// with its equation and its limited support. A supernode takes the nodes of the floor it governs along.
AppliedSet ApplySet(Model& model, std::int32_t first, const std::vector<std::int32_t>& rows, DofSet set,
                    bool supernodes) {
    AppliedSet applied;
    for (std::int32_t row : rows) {
        const std::int32_t index = first + row;
        // Limited to the six DOFs, so that any other bit in the word is not taken for a surplus
        // and eliminated. With TX,TY present and TX,TZ wanted, TZ is added and TY dropped.
        const DofSet present = model.nodes[index].dofWord.Present() & kSixDofSet;
        const DofSet adds = set.Without(present);
        const DofSet drops = present.Without(set);
        // A node that already has exactly the set is not counted; a total of zero tells Apply that
        // there is nothing to do.
        if (adds.None() && drops.None()) continue;
        ++applied.changedNodes;
        applied.added |= adds;
        applied.removed |= drops;
        // Groups and limited supports go first, while the word still tells which dropped DOFs are
        // coupled; Eliminate below changes that word.
        for (Dof dof : kSixDofs) {
            if (!drops.Has(dof)) continue;
            if (model.nodes[index].dofWord.MultiCoupled().Has(dof)) SetCoupledDofGroup(model, index, dof, {});
            DeleteLimitedSupport(model, index, dof);
        }
        // Copied between the clean-up above and the change of the word, so that
        // FollowGovernedFloor gets the node as it was and as it is now.
        const NodeRecord before = model.nodes[index];
        NodeRecord& node = model.nodes[index];
        node.dofWord.Eliminate(drops);
        node.dofWord.Add(DofKind::Free, adds);
        if (supernodes) FollowGovernedFloor(model, index, before, node);
    }
    return applied;
}

}  // namespace

DefaultDofDraft::DefaultDofDraft(CKovraApp& app, bool supernodes) : app_(app), supernodes_(supernodes) {
    const ModelDofs kind = supernodes ? ModelDofs::SupernodeDefault : ModelDofs::NodeDefault;
    dofs = app.store.model.header.defaultDofWord.Of(kind) & kSixDofSet;
}

std::string DefaultDofDraft::Caption() const {
    return supernodes_ ? "KOVRA - Default DOFs for supernode" : "KOVRA - Default DOFs for structural node";
}

std::string DefaultDofDraft::ListLabel() const {
    return supernodes_ ? "Select supernode:" : "Select node:";
}

std::int32_t DefaultDofDraft::First() const {
    // Supernodes follow the structural nodes in the one node list: with 40 structural nodes, row 2
    // of the supernodes is node 42.
    return supernodes_ ? app_.store.model.header.structuralNodeCount : 0;
}

std::vector<std::string> DefaultDofDraft::Lines() const {
    const Model& model = app_.store.model;
    const std::int32_t end =
        supernodes_ ? static_cast<std::int32_t>(model.nodes.size()) : model.header.structuralNodeCount;
    std::vector<std::string> lines;
    for (std::int32_t node = First(); node < end; ++node) {
        if (supernodes_) {
            // Drops the first character of the listed name, which must therefore not be empty:
            // substr throws when it starts past the end.
            lines.push_back(NodeName(model, node, NameStyle::Listing).substr(1));
        } else {
            lines.push_back(NodeName(model, node, NameStyle::Located));
        }
    }
    return lines;
}

bool DefaultDofDraft::DofEnabled(Dof dof) const {
    const ModelHeader& header = app_.store.model.header;
    // A rotation goes with the translation in its bending plane, RY with X and RX with Y. A model
    // that deforms in X alone offers TX, TZ and RY.
    switch (dof) {
        case Dof::TX:
        case Dof::RY: return header.DeformsInX();
        case Dof::TY:
        case Dof::RX: return header.DeformsInY();
        case Dof::RZ: return header.DeformsInX() && header.DeformsInY();
        default: return true;
    }
}

std::optional<DofSet> DefaultDofDraft::Chosen() const {
    DofSet set;
    // A DOF that is ticked but disabled stays in `dofs` and is masked out only here.
    for (Dof dof : kSixDofs) set.Set(dof, dofs.Has(dof) && DofEnabled(dof));
    if (set.None()) {
        app_.prompter.Tell("No selected DOFs!");
        return std::nullopt;
    }
    return set;
}

std::string DefaultDofDraft::DefaultNote() const {
    DofSet set;
    // The same mask as in Chosen, repeated because Chosen would show a message for an empty set.
    for (Dof dof : kSixDofs) set.Set(dof, dofs.Has(dof) && DofEnabled(dof));
    const DofSet stored =
        app_.store.model.header.defaultDofWord.Of(supernodes_ ? ModelDofs::SupernodeDefault : ModelDofs::NodeDefault);
    if (set.None() || set == stored) return {};
    return "A default for new nodes: the data file keeps none.";
}

void DefaultDofDraft::Commit() {
    const std::optional<DofSet> set = Chosen();
    if (!set) return;
    app_.store.model.header.defaultDofWord.Assign(supernodes_ ? ModelDofs::SupernodeDefault : ModelDofs::NodeDefault,
                                                  *set);
}

void DefaultDofDraft::ApplyAll() {
    const std::optional<DofSet> set = Chosen();
    // Chosen comes first, so an empty set is reported without the question being asked.
    if (!set || !app_.prompter.Confirm("Do you want to apply the DOFs to all nodes?")) return;
    std::vector<std::int32_t> rows(Lines().size());
    std::iota(rows.begin(), rows.end(), 0);
    Apply(rows, true);
}

void DefaultDofDraft::ApplySelected(const std::vector<std::int32_t>& rows) {
    if (rows.empty()) return app_.prompter.Tell("No select nodes!");
    if (Chosen()) Apply(rows, false);
}

void DefaultDofDraft::Apply(const std::vector<std::int32_t>& rows, bool all) {
    // Callers must have seen Chosen succeed: dereferencing an empty optional is undefined.
    const DofSet set = *Chosen();
    Model& model = app_.store.model;
    // Tried on a copy first: a set that leaves a model the preparation refuses is not applied.
    Model trial = model;
    const AppliedSet tried = ApplySet(trial, First(), rows, set, supernodes_);
    if (tried.changedNodes == 0) {
        app_.prompter.Tell(std::string("No DOFs applied because ") + (all ? "all" : "the selected") +
                           " nodes does not have the specified DOFs");
        return;
    }
    // Compares the whole list and not just the rows, since governed floors and coupled groups can
    // carry a change to nodes outside the selection.
    std::vector<std::int32_t> changed;
    for (std::int32_t node = 0; node < std::ssize(trial.nodes); ++node) {
        if (trial.nodes[node].dofWord != model.nodes[node].dofWord) changed.push_back(node);
    }
    if (const std::vector<std::string> faults = RefusedDofStates(trial, changed); !faults.empty()) {
        std::string text = "The DOFs are not applied:";
        // Each fault begins with its own line break, so plain joining gives one line for each.
        for (const std::string& fault : faults) text += fault;
        app_.prompter.Tell(text, ui::Icon::Error);
        return;
    }
    // Repeats the trial on the real model, which has not changed since the copy was taken, so the
    // outcome is the one just checked.
    const AppliedSet applied = ApplySet(model, First(), rows, set, supernodes_);
    const DofSet added = applied.added, removed = applied.removed;
    const std::size_t changedNodes = applied.changedNodes;
    UpdateCounts(model);
    applied_ = true;
    app_.store.MarkChanged(Change::ModelData);
    // Judged by the nodes changed, not by the button used: 10 changed of 10 listed says "all",
    // while 7 of 10 says "some applicable", even after ApplyAll.
    const std::string scope = std::string(changedNodes == Lines().size() ? "all " : "some applicable ") +
                              (supernodes_ ? "supernodes" : "structural nodes");
    std::string report;
    // At least one of the two lines is written, because a node is counted only when it gains or
    // loses a DOF.
    if (added.Any()) report = DofList(added) + " added to " + scope;
    if (removed.Any()) report += (report.empty() ? "" : "\n") + DofList(removed) + " eliminated from " + scope;
    app_.prompter.Tell(report, ui::Icon::Information);
}

}  // namespace kovra::app
