/*
 * Keeps the working values of one supernode apart from the model until OK. The constructor fills
 * the public fields from a source record or from the model's defaults, the floor methods keep
 * floor and level in step while the fields are edited, and Commit checks the values, compares them
 * with loaded_ and writes one node. Supernodes follow the structural nodes in the node array, so
 * the opening's index is shifted by the structural node count before that array is touched.
 */
#include "main/structure/supernode_draft.h"

#include <fmt/format.h>

#include <cmath>

#include "main/model/model_edits.h"
#include "shared/geometry/sizes.h"
#include "shared/names/structure_names.h"
#include "shared/text/text_edit.h"

namespace kovra::app {
SupernodeDraft::SupernodeDraft(CKovraApp& app, RecordOpening opening) : app_(app), opening_(opening) {
    const Model& model = app.store.model;
    const auto supernodes = model.Supernodes();
    const std::optional<std::int32_t> source = opening.Source();
    // A source index outside the supernodes is treated like no source: the draft then starts from
    // the default DOF word and the supernode flag alone.
    if (source && *source >= 0 && *source < std::ssize(supernodes)) {
        loaded_ = supernodes[*source];
    } else {
        loaded_.dofWord.Assign(DofKind::Free, model.header.defaultDofWord.Of(ModelDofs::SupernodeDefault));
        loaded_.flags = NodeFlag::Supernode;
    }
    name = opening.IsNew() ? "R" : loaded_.Name();
    floor = loaded_.flags.Has(NodeFlag::OnFloor) ? loaded_.floor : static_cast<int>(model.floors.size());
    governsFloor = loaded_.flags.Has(NodeFlag::WholeFloor);
    position = loaded_.position;
    weight = loaded_.weight;
    inertia = loaded_.inertia;
    // Free and prescribed components share one set, with prescribed marking a part of it. Commit
    // separates them again.
    dofs = loaded_.dofWord.FreeOrPrescribed() & kSixDofSet;
    prescribed = loaded_.dofWord.Prescribed() & kSixDofSet;
}

std::string SupernodeDraft::Caption() const {
    switch (opening_.mode) {
        case RecordOpening::Mode::Edit: return fmt::format("KOVRA - Supernode Data {}", opening_.index + 1);
        case RecordOpening::Mode::Insert:
            return fmt::format("KOVRA - New Supernode Data to Insert before {}", opening_.index + 1);
        case RecordOpening::Mode::Add: break;
    }
    return "KOVRA - New Supernode Data to Add";
}

void SupernodeDraft::ChooseFloor(int chosen) {
    floor = chosen;
    changed = true;
    // Choosing no floor leaves Z as it stands, since there is no level to take.
    if (HasFloor()) position[2] = app_.store.model.floors[floor].level;
}

void SupernodeDraft::TakeFloorAtLevel() {
    // The supernode must have at least one in-plane component and none of TZ, RX and RY; otherwise
    // its floor stays as chosen.
    const bool inPlane = dofs.HasAny(kFloorPlaneSet) && !dofs.HasAny({Dof::TZ, Dof::RX, Dof::RY});
    if (!inPlane) return;
    const std::vector<FloorRecord>& floors = app_.store.model.floors;
    const double tolerance = app_.store.model.header.LengthTolerance();
    for (int k = 0; k < std::ssize(floors); ++k) {
        // The first floor within the tolerance wins. With a tolerance of 0.01, a Z of 3.005 finds
        // the floor at 3.0, and Z itself is not moved onto it. When no floor matches, the former
        // choice stays.
        if (std::abs(floors[k].level - position[2]) > tolerance) continue;
        if (k != floor) {
            floor = k;
            changed = true;
        }
        return;
    }
}

std::string SupernodeDraft::CheckName() const {
    const std::string_view trimmed = Trim(name);
    if (trimmed.empty()) return "Supernode name is required!";
    if (!IsValidName(StructureItem::Supernode, trimmed)) return "Invalid supernode name!";
    const auto supernodes = app_.store.model.Supernodes();
    for (std::int32_t k = 0; k < std::ssize(supernodes); ++k) {
        // Only an edited supernode may meet its own name. For an insertion, the one at the index
        // is another supernode and its name counts as taken.
        const bool itself = opening_.mode == RecordOpening::Mode::Edit && k == opening_.index;
        if (!itself && supernodes[k].Name() == trimmed) return "The supernode name is in use already!";
    }
    return {};
}

ui::CommitResult SupernodeDraft::Commit() {
    message = CheckName();
    if (!message.empty()) return ui::CommitResult::Stay;
    if (AnyNegativeSize(weight) || AnyNegativeSize(inertia)) {
        message = kNegativeSupernodeWeight;
        return ui::CommitResult::Stay;
    }
    const DofSet free = dofs.Without(prescribed);
    // A prescribed mark counts only within dofs: with dofs TX, TY, RZ and TY prescribed, TX and RZ
    // are free and TY is given.
    const DofSet given = dofs & prescribed;
    const bool governs = governsFloor && HasFloor();
    const bool dofsChanged =
        free != (loaded_.dofWord.Free() & kSixDofSet) || given != (loaded_.dofWord.Prescribed() & kSixDofSet);
    // Edits of the name, place, weights or floor count only through the changed mark, because just
    // the DOFs and the governing of the floor are compared here.
    const bool unchanged = !changed && !dofsChanged && governs == loaded_.flags.Has(NodeFlag::WholeFloor);
    if (unchanged) return ui::CommitResult::Unchanged;

    NodeRecord record = opening_.IsNew() ? NodeRecord{} : loaded_;
    // A new record takes only the DOF word from its source, so that kinds of DOF other than free
    // and prescribed carry over.
    if (opening_.IsNew()) record.dofWord = loaded_.dofWord;
    record.SetName(Trim(name));
    record.dofWord.Remove(DofKind::Free, kSixDofSet);
    record.dofWord.Remove(DofKind::Prescribed, kSixDofSet);
    record.dofWord.Add(DofKind::Free, free);
    record.dofWord.Add(DofKind::Prescribed, given);
    record.flags = record.flags.Without({NodeFlag::OnFloor, NodeFlag::WholeFloor});
    record.flags.Set(NodeFlag::Supernode);
    record.floor = floor;
    record.flags.Set(NodeFlag::OnFloor, HasFloor());
    record.flags.Set(NodeFlag::WholeFloor, governs);
    // The source data file states a place only where it was given; a typed one is. The level of the floor that the
    // supernode governs is the floor's.
    const bool planMoved = position[0] != loaded_.position[0] || position[1] != loaded_.position[1];
    // governs implies a chosen floor, which keeps the index within the floors. If Z went from 3.0
    // to 3.5 and the governed floor lies at 3.5, the level does not count as moved.
    const bool levelMoved =
        position[2] != loaded_.position[2] && !(governs && position[2] == app_.store.model.floors[floor].level);
    if (opening_.IsNew() || planMoved || levelMoved) record.flags.Set(NodeFlag::PlanGiven);
    if (opening_.IsNew() || levelMoved) record.flags.Set(NodeFlag::LevelGiven);
    record.position = position;
    record.weight = weight;
    record.inertia = inertia;

    Model& model = app_.store.model;
    if (opening_.IsNew()) {
        InsertNode(model, NodeIndex(), record);
    } else {
        // Runs before the node is overwritten, with both the former and the new record at hand.
        FollowGovernedFloor(model, NodeIndex(), loaded_, record);
        model.nodes[NodeIndex()] = record;
    }
    app_.store.MarkChanged(Change::ModelData);
    return ui::CommitResult::Written;
}

}  // namespace kovra::app
