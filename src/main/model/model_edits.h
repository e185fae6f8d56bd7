#pragma once

// Whole edits of a model: each changes the records, the counts and every reference to what moved together, so that
// a model that was sound stays sound. A deletion refuses, and changes nothing, while something that is kept still
// refers to the item; the editors ask the "is used" checks of references.h first to say why.

#include <cstdint>
#include <span>
#include <utility>

#include "formats/member_kinds.h"
#include "formats/model.h"
#include "main/model/model_store.h"
#include "main/model/references.h"
#include "main/model/undeclared_hds.h"

namespace kovra::app {

/// Runs an edit of the store's model, and tells those who listen that the model changed.
template <typename Edit>
auto EditModel(ModelStore& store, Edit&& edit) {
    if constexpr (std::is_void_v<decltype(edit(store.model))>) {
        edit(store.model);
        store.MarkChanged(Change::ModelData);
    } else {
        auto result = edit(store.model);
        store.MarkChanged(Change::ModelData);
        return result;
    }
}

/// Behind the global system, record 0, which a model without systems gets first.
bool InsertCoordSystem(Model& model, std::int32_t index, const CoordSystemRecord& system);
/// The global system, record 0, stays.
bool DeleteCoordSystem(Model& model, std::int32_t index);

void InsertFloor(Model& model, std::int32_t index, const FloorRecord& floor);
bool DeleteFloor(Model& model, std::int32_t index);

/// An X frame goes among the X frames, a Y frame among the Y frames.
bool InsertFrame(Model& model, std::int32_t index, const FrameRecord& frame);
bool DeleteFrame(Model& model, std::int32_t index);

/// A structural node goes among the structural nodes, a supernode behind them. It comes without limited supports
/// and multi-coupled components, whose records belong to the node that has them.
bool InsertNode(Model& model, std::int32_t index, NodeRecord node);
/// Deletes a structural node or a supernode with its multi-coupled equations and limited supports.
bool DeleteNode(Model& model, std::int32_t index);
/// The equation that begins at `first`: the records up to the first one without `CoupledFlag::MoreFollow`.
void DeleteCoupledDofGroup(Model& model, std::int32_t first);
/// The node's records, one for each direction of its limited supports.
void DeleteLimitedSupports(Model& model, std::int32_t node);
/// The node's record of one direction, if it has one.
void DeleteLimitedSupport(Model& model, std::int32_t node, Dof dof);
/// Gives the node a limited support in each direction of `dofs`, with the records in the order TX ... RZ, in the place
/// of those that it had.
void SetLimitedSupports(Model& model, std::int32_t node, DofSet dofs, std::span<const LimitedSupportRecord> records);
/// Makes a component of the node multi-coupled by the equation of these terms, in the place of the equation that it
/// had; without terms it is no longer multi-coupled. The terms are chained by `CoupledFlag::MoreFollow`.
void SetCoupledDofGroup(Model& model, std::int32_t node, Dof dof, std::span<const CoupledDofRecord> terms);

/// The nodes of a floor that a supernode governs follow it for that reason alone, as KV1 reads the floor's name on the
/// supernode's line. So when the supernode leaves the floor, or no longer governs it, they are free of it; when it
/// gains or loses a DOF, they follow it in that DOF where they have it free, or are free in it. `index` is the
/// supernode's node index, `before` and `after` its record.
void FollowGovernedFloor(Model& model, std::int32_t index, const NodeRecord& before, const NodeRecord& after);

/// Moves every HD reference that is not below `from` by `delta`, those of the sections included.
void ShiftHdRefs(Model& model, std::int32_t from, std::int32_t delta);
/// Appends a record to the HD table and returns its offset.
std::int32_t AddHd(Model& model, const HdRecord& record);
/// Puts a record in the place of another, which may have had another length.
void ReplaceHd(Model& model, std::int32_t offset, const HdRecord& record);
bool DeleteHd(Model& model, std::int32_t offset);

void InsertSection(Model& model, std::size_t index, Section section);
void ReplaceSection(Model& model, std::size_t index, Section section);
bool DeleteSection(Model& model, std::size_t index);

/// The block of a slot, or none.
void SetLoadBlock(Model& model, LoadCaseSlot slot, std::optional<LoadBlock> block);

/// Inserts a member record with its element data at `index` among the members of its kind. A damper's head and its
/// sub-element records are inserted one by one, the head first.
template <MemberRecord Member>
void InsertMember(Model& model, std::int32_t index, Member member, const ElementDataOf<Member>& data) {
    if constexpr (requires { member.elementDataOffset; }) {
        if (ElementDataLength(member) != 0) model.elementData.Append(member, data);
    }
    VisitMemberArray(model, KindOf<Member>(), [&](auto& records) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(records[0])>, Member>) {
            records.insert(records.begin() + index, member);
        }
    });
    MakeRoomForUndeclaredHds(model, KindOf<Member>(), index);
    if (const char letter = InfoOf(KindOf<Member>()).loadLetter; letter != 0) {
        RenumberLoadedItem(model, static_cast<LoadTarget>(letter), index, index + 1);
    }
    UpdateCounts(model);
}

/// Puts a changed member and its element data in the place of member `index` of its kind.
template <MemberRecord Member>
void ReplaceMember(Model& model, std::int32_t index, const Member& member, const ElementDataOf<Member>& data) {
    VisitMemberArray(model, KindOf<Member>(), [&](auto& records) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(records[0])>, Member>) {
            kovra::ReplaceMember(model, records.at(index), member, data);
        }
    });
    UpdateCounts(model);
}

/// Puts a damper's records, its head first, in the place of the damper whose head is record `index`, however many
/// records either has; the head takes the element data, and the records behind it the head's word of it.
void ReplaceDamper(Model& model, std::int32_t index, std::span<const DamperRecord> group, const DeviceData& data);
/// Inserts a damper's records, its head first, before record `index`.
void InsertDamper(Model& model, std::int32_t index, std::span<const DamperRecord> group, const DeviceData& data);

/// Deletes a member, with its element data; a damper's head with its sub-element records. Refuses while a static load
/// acts on it.
bool DeleteMember(Model& model, MemberKind kind, std::int32_t index);

}  // namespace kovra::app
