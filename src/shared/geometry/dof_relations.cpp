/*
 * Expresses every DOF through the equations once, at construction, and keeps all the terms in one
 * flat list with a start index for each DOF. AddRelation picks the kind of relation from the DOF's
 * flags, and each kind ends in AddTerm, which filters and merges. Lookups afterwards just slice
 * the list, while LoadedDof and LocalEquations go back to the model.
 */
#include "shared/geometry/dof_relations.h"

#include <algorithm>

#include "shared/geometry/local_dofs.h"

namespace kovra {

DofRelations::DofRelations(const Model& model)
    : model_(model), equationCount_(model.header.equationCount), dofCount_(model.header.dofCount) {
    for (int dof = 0; dof <= dofCount_; ++dof) {
        // The start has to be stored before the terms are added, because AddTerm takes the last
        // start as the beginning of the current DOF. The loop runs one past the last DOF to give
        // the absent DOF an empty range: three DOFs with 1, 1 and 2 terms give the starts 0, 1, 2,
        // 4, 4.
        starts_.push_back(static_cast<std::uint32_t>(terms_.size()));
        if (dof < dofCount_) AddRelation(dof);
    }
    starts_.push_back(static_cast<std::uint32_t>(terms_.size()));
}

void DofRelations::AddRelation(int dof) {
    // The DOFs numbered below the equation count are the equations themselves. One above it
    // without any of the flags below gets no terms.
    if (dof < equationCount_) return AddTerm(dof, 1.0);
    const DofFlags flags = model_.dofFlags.at(dof);
    const NodeRecord& node = model_.nodes.at(model_.dofNodes.at(dof));
    if (flags.Has(DofFlag::SuperCoupled)) {
        AddRigidBodyRelation(node, flags.Component());
    } else if (flags.Has(DofFlag::MultiCoupled)) {
        AddCoupledRelation(node, flags.Component());
    } else if (flags.Has(DofFlag::LocalAxes)) {
        AddLocalRelation(dof, 1.0);
    }
}

/// u = U + Θ × d, with U and Θ the motion of the supernode and d the node's offset from it.
void DofRelations::AddRigidBodyRelation(const NodeRecord& node, Dof component) {
    // A super-coupled rotation is left without terms; LoadedDof redirects its load instead.
    if (!IsTranslation(component)) return;
    const auto& master = model_.nodes.at(node.supernode).dofNumbers;
    const int next = (DofAxis(component) + 1) % 3;
    const int last = (DofAxis(component) + 2) % 3;
    AddTerm(master[component], 1.0);
    // For X this gives u = Ux + Θy·dz - Θz·dy. A supernode DOF that is not an equation drops out
    // in AddTerm.
    AddTerm(master[kRotations[next]], node.offset[last]);
    AddTerm(master[kRotations[last]], -node.offset[next]);
}

void DofRelations::AddCoupledRelation(const NodeRecord& node, Dof component) {
    for (const CoupledDofRecord& term : model_.CoupledGroup(node.FirstCoupledRecord(component))) {
        // A coupled DOF with local axes is no equation itself, so its local equations take its
        // place, scaled by the coefficient: 0.5 with a cosine of 0.8 adds 0.4.
        if (term.dofNumber >= equationCount_ && model_.dofFlags.at(term.dofNumber).Has(DofFlag::LocalAxes)) {
            AddLocalRelation(term.dofNumber, term.coefficient);
        } else {
            AddTerm(term.dofNumber, term.coefficient);
        }
    }
}

void DofRelations::AddLocalRelation(int dof, double scale) {
    const NodeRecord& node = model_.nodes.at(model_.dofNodes.at(dof));
    for (const DofTerm& term : LocalEquations(node, model_.dofFlags.at(dof).Component())) {
        AddTerm(term.dof, scale * term.coefficient);
    }
}

void DofRelations::AddTerm(int equation, double coefficient) {
    if (equation < 0 || equation >= equationCount_) return;
    // The search covers the current DOF's terms alone. Two contributions of 0.5 and 0.25 to one
    // equation become a single term of 0.75, which keeps each equation listed once.
    const auto earlier = std::ranges::find(terms_.begin() + starts_.back(), terms_.end(), equation, &DofTerm::dof);
    if (earlier == terms_.end()) {
        terms_.push_back({equation, coefficient});
    } else {
        earlier->coefficient += coefficient;
    }
}

int DofRelations::LoadedDof(int dof) const {
    // Equations and the absent DOF are returned as they are, before the flags are looked up.
    if (dof < equationCount_ || dof >= dofCount_) return dof;
    const DofFlags flags = model_.dofFlags.at(dof);
    if (!flags.Has(DofFlag::SuperCoupled) || IsTranslation(flags.Component())) return dof;
    const NodeRecord& supernode = model_.nodes.at(model_.nodes.at(model_.dofNodes.at(dof)).supernode);
    const Dof component = flags.Component();
    return supernode.dofWord.FreeOrPrescribed().Has(component) ? supernode.dofNumbers[component] : dofCount_;
}

std::array<DofTerm, 3> DofRelations::LocalEquations(const NodeRecord& node, Dof component) const {
    std::array<DofTerm, 3> terms;
    std::ranges::transform(LocalAxisShares(model_, node, component), terms.begin(), [](LocalAxisShare share) {
        return DofTerm{share.equation, share.cosine};
    });
    return terms;
}

}  // namespace kovra
