/*
 * Applies structural edits to a model whose records refer to each other by index or table offset.
 * An edit typically checks that it is allowed, changes the record array, shifts the references
 * behind the changed place by the same amount, and ends with UpdateCounts so that the header
 * agrees with the arrays. Limited supports and multi-coupled equations lie in shared arrays where
 * a node keeps only the start of its run, so removing one run also corrects the starts held by
 * other nodes.
 */
#include "main/model/model_edits.h"

#include <algorithm>

namespace kovra::app {
namespace {

// The floor index is checked as well as the flag, so a supernode whose floor is negative or past
// the last floor governs nothing.
bool GovernsFloor(const Model& model, const NodeRecord& supernode) {
    return supernode.flags.Has(NodeFlag::WholeFloor) && supernode.floor >= 0 &&
           supernode.floor < std::ssize(model.floors);
}

// The index may equal the size, which appends; it is not checked here, so callers must keep it in
// range.
template <typename Record>
void InsertAt(std::vector<Record>& records, std::int32_t index, const Record& record) {
    records.insert(records.begin() + index, record);
}

// A count of 0 erases nothing, which ReplaceDamper relies on for a damper without sub-elements.
template <typename Record>
void EraseAt(std::vector<Record>& records, std::int32_t index, std::int32_t count = 1) {
    records.erase(records.begin() + index, records.begin() + index + count);
}

// Takes the walker over one sort of reference and hands it the shift: references from `from` on
// move by `to - from`, those below stay. Inserting at 2 passes 2 and 3, so 2 becomes 3 and 4
// becomes 5; deleting 2 passes 3 and 2, so 3 becomes 2.
template <typename ForEach>
void ShiftRefs(ForEach&& forEach, std::int32_t from, std::int32_t to) {
    forEach(Shift{from, to});
}

}  // namespace

bool InsertCoordSystem(Model& model, std::int32_t index, const CoordSystemRecord& system) {
    // 0 names the global system whether or not its record is there yet, so references to it never move.
    if (model.coordSystems.empty()) model.coordSystems.push_back(CoordSystemRecord::Global());
    // Index 0 is refused because a new system there would displace the global one; an index equal
    // to the size appends.
    if (index < 1 || index > static_cast<std::int32_t>(model.coordSystems.size())) return false;
    ShiftRefs([&](auto visit) { ForEachCoordSystemRef(model, visit); }, index, index + 1);
    InsertAt(model.coordSystems, index, system);
    UpdateCounts(model);
    return true;
}

bool DeleteCoordSystem(Model& model, std::int32_t index) {
    if (index == 0 || IsCoordSystemUsed(model, index)) return false;
    EraseAt(model.coordSystems, index);
    ShiftRefs([&](auto visit) { ForEachCoordSystemRef(model, visit); }, index + 1, index);
    UpdateCounts(model);
    return true;
}

void InsertFloor(Model& model, std::int32_t index, const FloorRecord& floor) {
    ShiftRefs([&](auto visit) { ForEachFloorRef(model, visit); }, index, index + 1);
    InsertAt(model.floors, index, floor);
    UpdateCounts(model);
}

bool DeleteFloor(Model& model, std::int32_t index) {
    // With no reference to this floor left, the shift below can start at the next index and
    // nothing is left pointing at the erased record.
    if (IsFloorUsed(model, index)) return false;
    EraseAt(model.floors, index);
    ShiftRefs([&](auto visit) { ForEachFloorRef(model, visit); }, index + 1, index);
    UpdateCounts(model);
    return true;
}

bool InsertFrame(Model& model, std::int32_t index, const FrameRecord& frame) {
    const std::int32_t xFrames = model.header.xFrameCount;
    // X frames fill the indices below xFrameCount and Y frames the rest. With 3 X frames out of 5,
    // an X frame may go to 0 to 3 and a Y frame to 3 to 5; index 3 suits both, as the boundary
    // between them.
    const bool fits = frame.IsXFrame() ? index <= xFrames : index >= xFrames;
    if (!fits || index > static_cast<std::int32_t>(model.frames.size())) return false;
    ShiftRefs([&](auto visit) { ForEachFrameRef(model, visit); }, index, index + 1);
    InsertAt(model.frames, index, frame);
    UpdateCounts(model);
    return true;
}

bool DeleteFrame(Model& model, std::int32_t index) {
    if (IsFrameUsed(model, index)) return false;
    EraseAt(model.frames, index);
    ShiftRefs([&](auto visit) { ForEachFrameRef(model, visit); }, index + 1, index);
    UpdateCounts(model);
    return true;
}

bool InsertNode(Model& model, std::int32_t index, NodeRecord node) {
    const std::int32_t structural = model.header.structuralNodeCount;
    const bool fits = node.IsSupernode() ? index >= structural : index <= structural;
    if (!fits || index > static_cast<std::int32_t>(model.nodes.size())) return false;
    // A node copied from another would still carry that node's support directions and equation
    // starts. Both would then claim the same records, and deleting one node would take them from
    // the other.
    node.flags.SetDofs({});
    node.dofWord.Remove(DofKind::MultiCoupled, node.dofWord.MultiCoupled());
    // The shift runs before the new node is in the array, so references inside `node` are stored
    // as given and must already use the numbering after the insertion.
    ShiftRefs([&](auto visit) { ForEachNodeRef(model, visit); }, index, index + 1);
    InsertAt(model.nodes, index, node);
    UpdateCounts(model);
    return true;
}

// The owner's component stays marked as multi-coupled; the caller must clear or replace that mark,
// since its start no longer names the deleted equation.
void DeleteCoupledDofGroup(Model& model, std::int32_t first) {
    std::int32_t end = first;
    // The increment sits in the condition, so `end` stops one past the last term. If records 5 and
    // 6 have followers and 7 is the last term, `end` is 8 and the count 3, and an equation that
    // began at 8 then begins at 5. The end of the array also stops the search.
    while (end < static_cast<std::int32_t>(model.coupledDofs.size()) && !model.coupledDofs[end++].IsLastTerm()) {
    }
    const std::int32_t count = end - first;
    EraseAt(model.coupledDofs, first, count);
    for (NodeRecord& node : model.nodes) {
        for (Dof dof : kSixDofs) {
            if (node.dofWord.Has(DofKind::MultiCoupled, dof) && node.FirstCoupledRecord(dof) >= end) {
                node.FirstCoupledRecord(dof) -= count;
            }
        }
    }
    UpdateCounts(model);
}

void DeleteLimitedSupports(Model& model, std::int32_t index) {
    NodeRecord& node = model.nodes.at(index);
    const std::int32_t count = CountDofs(node.LimitedDofs());
    if (count == 0) return;
    const std::int32_t first = node.firstLimitedSupport;
    EraseAt(model.limitedSupports, first, count);
    // Cleared before the loop, so that this node no longer counts as having supports and its reset
    // start is left alone.
    node.flags.SetDofs({});
    node.firstLimitedSupport = 0;
    for (NodeRecord& other : model.nodes) {
        if (other.LimitedDofs().Any() && other.firstLimitedSupport >= first + count) other.firstLimitedSupport -= count;
    }
    UpdateCounts(model);
}

void DeleteLimitedSupport(Model& model, std::int32_t index, Dof dof) {
    NodeRecord& node = model.nodes.at(index);
    if (!node.LimitedDofs().Has(dof)) return;
    // The node's records lie together in direction order, so the index depends on its directions
    // and must be read before this one is removed from them.
    const std::int32_t removed = node.LimitedSupportIndex(dof);
    EraseAt(model.limitedSupports, removed);
    node.flags.SetDofs(node.LimitedDofs().Without(dof));
    if (node.LimitedDofs().None()) node.firstLimitedSupport = 0;
    for (NodeRecord& other : model.nodes) {
        // The node's own start is never above `removed`, so it stays. With records 4, 5 and 6,
        // deleting 4 moves the other two to 4 and 5, and the start of 4 is still right.
        if (other.LimitedDofs().Any() && other.firstLimitedSupport > removed) --other.firstLimitedSupport;
    }
    UpdateCounts(model);
}

// `records` needs at least as many entries as `dofs` has directions. It must not view
// model.limitedSupports itself, whose contents move during the deletion and the appends.
void SetLimitedSupports(Model& model, std::int32_t index, DofSet dofs, std::span<const LimitedSupportRecord> records) {
    DeleteLimitedSupports(model, index);
    if (dofs.None()) return;
    NodeRecord& node = model.nodes.at(index);
    // Read after the old records are gone, as the new run begins at the end of the shortened
    // array.
    node.firstLimitedSupport = static_cast<std::int32_t>(model.limitedSupports.size());
    node.flags.SetDofs(dofs);
    std::size_t next = 0;
    for (Dof dof : kSixDofs) {
        if (!dofs.Has(dof)) continue;
        LimitedSupportRecord& record = model.limitedSupports.emplace_back(records[next++]);
        record.flags.SetDofs(dof);
        record.node = index;
    }
    UpdateCounts(model);
}

// `terms` must not view model.coupledDofs, which is erased from and appended to here.
void SetCoupledDofGroup(Model& model, std::int32_t index, Dof dof, std::span<const CoupledDofRecord> terms) {
    if (model.nodes.at(index).dofWord.Has(DofKind::MultiCoupled, dof)) {
        DeleteCoupledDofGroup(model, model.nodes[index].FirstCoupledRecord(dof));
        model.nodes[index].dofWord.Remove(DofKind::MultiCoupled, dof);
    }
    if (terms.empty()) return;
    NodeRecord& node = model.nodes[index];
    node.FirstCoupledRecord(dof) = static_cast<std::int32_t>(model.coupledDofs.size());
    node.dofWord.SetKind(DofKind::MultiCoupled, dof);
    for (std::size_t k = 0; k < terms.size(); ++k) {
        // The flag is set anew whatever the given term carried: of three terms the first two get
        // it and the third does not, which is where DeleteCoupledDofGroup stops.
        model.coupledDofs.emplace_back(terms[k]).flags.Set(CoupledFlag::MoreFollow, k + 1 < terms.size());
    }
    UpdateCounts(model);
}

bool DeleteNode(Model& model, std::int32_t index) {
    if (IsNodeUsed(model, index)) return false;
    // Each deletion moves the starts of the equations behind it, so they are read again every time.
    for (Dof dof : kSixDofs) {
        NodeRecord& node = model.nodes[index];
        if (!node.dofWord.Has(DofKind::MultiCoupled, dof)) continue;
        DeleteCoupledDofGroup(model, node.FirstCoupledRecord(dof));
        node.dofWord.Remove(DofKind::MultiCoupled, dof);
    }
    // The supports are found through the node's own start and directions, so they must go before
    // its record is erased.
    DeleteLimitedSupports(model, index);
    EraseAt(model.nodes, index);
    ShiftRefs([&](auto visit) { ForEachNodeRef(model, visit); }, index + 1, index);
    UpdateCounts(model);
    return true;
}

void ShiftHdRefs(Model& model, std::int32_t from, std::int32_t delta) {
    if (delta == 0) return;
    ShiftRefs([&](auto visit) { ForEachHdRef(model, true, visit); }, from, from + delta);
}

std::int32_t AddHd(Model& model, const HdRecord& record) {
    const std::int32_t offset = model.hdTable.Append(record);
    UpdateCounts(model);
    return offset;
}

void ReplaceHd(Model& model, std::int32_t offset, const HdRecord& record) {
    // The old length is copied before the replacement, because the references to move are those
    // from the old end of the record on.
    const std::int32_t oldLength = model.hdTable.At(offset).length;
    model.hdTable.Replace(offset, record);
    ShiftHdRefs(model, offset + oldLength, record.length - oldLength);
    UpdateCounts(model);
}

bool DeleteHd(Model& model, std::int32_t offset) {
    if (IsHdUsed(model, offset, true)) return false;
    const std::int32_t length = model.hdTable.At(offset).length;
    model.hdTable.Remove(offset);
    ShiftHdRefs(model, offset + length, -length);
    UpdateCounts(model);
    return true;
}

// Sections are referred to by their offset in the section data, not by their index, so the
// references behind move by the section's length. The length is read before the section is moved
// into the array.
void InsertSection(Model& model, std::size_t index, Section section) {
    const std::int32_t offset = model.sectionData.OffsetOf(index);
    ShiftRefs([&](auto visit) { ForEachSectionRef(model, visit); }, offset, offset + section.Length());
    model.sectionData.sections.insert(model.sectionData.sections.begin() + static_cast<std::ptrdiff_t>(index),
                                      std::move(section));
    UpdateCounts(model);
}

void ReplaceSection(Model& model, std::size_t index, Section section) {
    Section& stored = model.sectionData.sections.at(index);
    // Both the old end and the difference must be taken before `stored` is overwritten. A section
    // at offset 10 that grows from 5 to 8 moves references from 15 on by 3; those to its own start
    // stay.
    const std::int32_t end = model.sectionData.OffsetOf(index) + stored.Length();
    const std::int32_t delta = section.Length() - stored.Length();
    stored = std::move(section);
    ShiftRefs([&](auto visit) { ForEachSectionRef(model, visit); }, end, end + delta);
    UpdateCounts(model);
}

bool DeleteSection(Model& model, std::size_t index) {
    if (index >= model.sectionData.sections.size() || IsSectionUsed(model, index)) return false;
    const std::int32_t end = model.sectionData.OffsetOf(index + 1);
    const std::int32_t length = model.sectionData.sections[index].Length();
    model.sectionData.sections.erase(model.sectionData.sections.begin() + static_cast<std::ptrdiff_t>(index));
    ShiftRefs([&](auto visit) { ForEachSectionRef(model, visit); }, end, end - length);
    UpdateCounts(model);
    return true;
}

void SetLoadBlock(Model& model, LoadCaseSlot slot, std::optional<LoadBlock> block) {
    model.loads.blocks.at(slot) = std::move(block);
    UpdateCounts(model);
}

// `group` must hold at least the head and must not view model.dampers, whose records are erased
// and inserted here.
void ReplaceDamper(Model& model, std::int32_t index, std::span<const DamperRecord> group, const DeviceData& data) {
    auto& dampers = model.dampers;
    // The old group: the head and the sub-element records behind it, as many as it counts.
    std::int32_t old = 1;
    while (old < dampers.at(index).RecordCount() && index + old < std::ssize(dampers) &&
           dampers[index + old].IsSubElement()) {
        ++old;
    }
    kovra::ReplaceMember(model, dampers.at(index), group.front(), data);
    // Only the old sub-elements go, as the head was replaced in place. An old damper of 3 records
    // at index 4 loses 5 and 6, and the new sub-elements go in from 5.
    EraseAt(dampers, index + 1, old - 1);
    dampers.insert(dampers.begin() + index + 1, group.begin() + 1, group.end());
    // Copied after the head was replaced, since that may have changed its offset.
    for (std::size_t k = 1; k < group.size(); ++k)
        dampers[index + k].elementDataOffset = dampers[index].elementDataOffset;
    UpdateCounts(model);
}

void InsertDamper(Model& model, std::int32_t index, std::span<const DamperRecord> group, const DeviceData& data) {
    InsertMember(model, index, group.front(), data);
    for (std::size_t k = 1; k < group.size(); ++k) {
        DamperRecord record = group[k];
        // Read from the stored head, as InsertMember sets the offset on its own copy and leaves
        // `group` as it was.
        record.elementDataOffset = model.dampers.at(index).elementDataOffset;
        InsertMember(model, index + static_cast<std::int32_t>(k), record, {});
    }
}

bool DeleteMember(Model& model, MemberKind kind, std::int32_t index) {
    if (IsMemberLoaded(model, kind, index)) return false;
    VisitMemberArray(model, kind, [&](auto& records) {
        const std::int32_t count = [&] {
            // Only record types with a RecordCount can span several records; for the others this
            // branch is not compiled and the count is 1.
            if constexpr (requires { records[0].RecordCount(); }) return records.at(index).RecordCount();
            return 1;
        }();
        // The element data are released through the records, so this comes before they are erased.
        for (std::int32_t k = 0; k < count; ++k) RemoveElementData(model, records.at(index + k));
        EraseAt(records, index, count);
        RemoveUndeclaredHds(model, kind, index, count);
    });
    if (const char letter = InfoOf(kind).loadLetter; letter != 0) {
        RenumberLoadedItem(model, static_cast<LoadTarget>(letter), index + 1, index);
    }
    UpdateCounts(model);
    return true;
}

// Only nodes that already follow this supernode in some direction are touched. If it stays, loses
// TY and gains RZ, they become free in TY, and follow in RZ where they were free without a limited
// support. If it leaves, all their coupled directions become free.
void FollowGovernedFloor(Model& model, std::int32_t index, const NodeRecord& before, const NodeRecord& after) {
    if (!GovernsFloor(model, before)) return;
    const bool stays = GovernsFloor(model, after) && after.floor == before.floor;
    const DofSet had = before.dofWord.FreeOrPrescribed() & kSixDofSet;
    const DofSet has = after.dofWord.FreeOrPrescribed() & kSixDofSet;
    for (NodeRecord& node : model.StructuralNodes()) {
        const DofSet coupled = node.dofWord.SuperCoupled();
        if (node.floor != before.floor || node.supernode != index || coupled.None()) continue;
        const DofSet released = stays ? coupled & had.Without(has) : coupled;
        const DofSet taken = stays ? (node.dofWord.Free() & has.Without(had)).Without(node.LimitedDofs()) : DofSet{};
        node.dofWord.Remove(DofKind::SuperCoupled, released);
        node.dofWord.Add(DofKind::Free, released);
        node.dofWord.Remove(DofKind::Free, taken);
        node.dofWord.Add(DofKind::SuperCoupled, taken);
        // A node that follows in no direction lets go of the supernode, so a DOF that the
        // supernode gains later no longer reaches it here.
        if (node.dofWord.SuperCoupled().None()) node.supernode = 0;
    }
}

}  // namespace kovra::app
