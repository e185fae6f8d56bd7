#include "kv1/dofs/p_delta_equation.h"

#include <algorithm>

namespace kovra::kv1 {
namespace {

void Lower(ModelHeader& header, std::int32_t equation) {
    header.firstPDeltaEquation = std::min(header.firstPDeltaEquation, equation);
}

/// A global component of a node with local axes is made of the local ones of its kind.
void TrackMaster(Model& model, std::int32_t dofNumber) {
    const DofFlags flags = model.dofFlags[dofNumber];
    if (!flags.Has(DofFlag::LocalAxes)) return Lower(model.header, dofNumber);
    const NodeRecord& node = model.nodes[model.dofNodes[dofNumber]];
    for (Dof dof : IsTranslation(flags.Component()) ? kTranslations : kRotations) {
        if (node.dofWord.FreeOrPrescribed().Has(dof)) Lower(model.header, node.LocalEquation(dof));
    }
}

}  // namespace

void TrackFirstPDeltaEquation(Model& model, std::int32_t dofNumber) {
    const DofFlags flags = model.dofFlags[dofNumber];
    if (!flags.HasAny({DofFlag::SuperCoupled, DofFlag::MultiCoupled})) return TrackMaster(model, dofNumber);

    const NodeRecord& node = model.nodes[model.dofNodes[dofNumber]];
    const Dof component = flags.Component();
    if (flags.Has(DofFlag::MultiCoupled)) {
        for (const CoupledDofRecord& term : model.CoupledGroup(node.FirstCoupledRecord(component))) {
            TrackMaster(model, term.dofNumber);
        }
        return;
    }
    // A point of a rigid body moves with its translation and with the rotations about the other two axes.
    const NodeRecord& supernode = model.nodes[node.supernode];
    TrackMaster(model, supernode.dofNumbers[component]);
    for (Dof rotation : kRotations) {
        if (DofAxis(rotation) != DofAxis(component)) TrackMaster(model, supernode.dofNumbers[rotation]);
    }
}

}  // namespace kovra::kv1
