/*
 * Tests a model's counts, indices and offsets before other code follows them, and reports the
 * first fault as a short text. The checks call `Require`, which throws; the `Find...Fault`
 * functions run them inside `FirstFault`, which turns the exception into the result. The order
 * matters, since later checks subscript and walk data that earlier ones have bounded. The
 * numbering of the DOFs is tested only for prepared data, or when an analysis is about to start.
 */
#include "formats/model_check.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "formats/member_kinds.h"
#include "formats/member_state_check.h"

namespace kovra {
namespace {

// Throwing ends the whole chain of checks at the first fault, so the statements after a `Require`
// may rely on its condition.
void Require(bool condition, const char* fault) {
    if (!condition) throw std::out_of_range(fault);
}

// Catches only `std::out_of_range`. One thrown by the library, as by `vector::at`, is therefore
// reported as a fault too, with the library's text; other exceptions pass through to the caller.
template <typename Checks>
ModelFault FirstFault(Checks&& checks) {
    try {
        checks();
        return std::nullopt;
    } catch (const std::out_of_range& fault) {
        return fault.what();
    }
}

// Signed on both sides, so that a negative index is refused instead of turning into a huge one.
// With 5 records it accepts 0 to 4, while `IsIndexOrNone` also accepts 5.
template <typename Records>
bool IsIndexOf(std::int64_t index, const Records& records) {
    return index >= 0 && index < std::ssize(records);
}

/// For references that say "none" by the number of records.
template <typename Records>
bool IsIndexOrNone(std::int64_t index, const Records& records) {
    return index >= 0 && index <= std::ssize(records);
}

// System 0 needs no record and passes even when the list is empty; other numbers must index
// `coordSystems`.
bool IsSystem(std::int32_t system, const DataBlock& block) {
    return system == 0 || IsIndexOf(system, block.coordSystems);
}

/// For references by byte offset, where 0 means none.
bool IsOffsetOrNone(std::int32_t offset, const std::vector<std::int32_t>& sortedOffsets) {
    // The search needs ascending offsets. An offset that points inside a record, not at its start,
    // is not in the list and so is refused.
    return offset == 0 || std::ranges::binary_search(sortedOffsets, offset);
}

// The list must not be empty, as `std::min` has no result for one.
bool NoneNegative(std::initializer_list<std::int32_t> values) {
    return std::min(values) >= 0;
}

// Reads nothing but the header, so it can run before any block exists.
void CheckHeader(const ModelHeader& h) {
    const MemberSectionUnits& sections = h.memberSectionUnits;
    for (UnitPair units : {h.Units(), h.hdUnits, sections.beam.units, sections.column.units, sections.wall.units,
                           sections.panel.units, sections.link.units, sections.isolator.units}) {
        Require(units.IsValid(), "unknown unit");
    }
    Require(NoneNegative({h.namesLength, h.autoLoadWords, h.dataLength, h.ldPointCount, h.multiPointCount,
                          h.sectionDataLength, h.materialDataLength, h.loadDataLength, h.loadVectorLength}),
            "negative length of a block");
    // The length is in bytes and must hold whole floats: 12 passes, 10 does not.
    Require(h.loadVectorLength % std::int32_t{sizeof(float)} == 0, "length of the load vectors");
    Require(NoneNegative({h.dofCount, h.independentDofCount, h.equationCount, h.prescribedDofCount, h.supernodeDofCount,
                          h.outputNodeDofCount, h.masterDispDof, h.masterDispDof2, h.skylineLength, h.factorLength,
                          h.firstChangedEquation, h.firstPDeltaEquation, h.pDeltaMemberCount}),
            "negative count of DOFs");
    const FloorStoryLayout& layout = h.floorStoryLayout;
    // Only the sum is tested here, so the extra may be negative: a peak of 100 with an extra of
    // -40 passes, with -120 it fails. Adding in 64 bits keeps two large values from overflowing.
    Require(std::int64_t{h.outputSizes.peakElementBytes} + h.outputSizes.extremeExtraBytes >= 0, "size of results");
    Require(NoneNegative({h.loadVectorPart, h.workWords, h.singleWords, h.doubleWords, h.outputSizes.stepElementBytes,
                          h.outputSizes.peakElementBytes, layout.floorStoryFloats, layout.floorSlotBase,
                          layout.componentSlotBase, layout.directionBlockFloats, layout.floorStoryPairFloats}),
            "negative size of work memory or output");
    Require(NoneNegative({h.currentStep, h.stepCount, h.forceDestinationWords, h.destinationIndex, h.ldChannels,
                          std::ranges::min(h.inputChannels), h.inputSampleIndex, std::ranges::min(h.inputPositions)}),
            "negative step or input position");
}

void CheckNode(const NodeRecord& node, const DataBlock& block) {
    // A node that is not tied to a floor may hold a number past the last floor, but not a negative
    // one. With 4 floors, 4 passes for such a node and fails for a tied one.
    Require(IsIndexOf(node.floor, block.floors) || (node.floor >= 0 && !node.IsTiedToFloor()), "floor of a node");
    // A grid node needs a real floor even when it is not tied to it. Both frame numbers index the
    // one list that holds X and Y frames.
    if (!block.frames.empty() && node.IsOnGrid()) {
        Require(IsIndexOf(node.xFrame, block.frames) && IsIndexOf(node.yFrame, block.frames) &&
                    IsIndexOf(node.floor, block.floors),
                "grid location of a node");
    }
    Require(IsSystem(node.translationSystem, block) && IsSystem(node.rotationSystem, block),
            "coordinate system of a node");
    if (node.dofWord.SuperCoupled().Any()) {
        // The index is tested before `nodes` is subscripted with it; the two conditions must keep
        // this order.
        Require(IsIndexOf(node.supernode, block.nodes) && block.nodes[node.supernode].IsSupernode(),
                "supernode of a node");
    }
    // A node's limited supports are consecutive records, one for each limited DOF. The second test
    // takes the index just past the run, which may equal the number of records: of 6 records, a
    // run of 2 may start at 4 (4 + 2 = 6) but not at 5.
    if (node.LimitedDofs().Any()) {
        Require(IsIndexOf(node.firstLimitedSupport, block.limitedSupports) &&
                    IsIndexOrNone(node.firstLimitedSupport + CountDofs(node.LimitedDofs()), block.limitedSupports),
                "limited supports of a node");
    }
    // The master node and the first coupled record are tested only for DOFs whose flags call for
    // them; for other DOFs their values do not matter.
    for (Dof dof : kSixDofs) {
        if (node.dofWord.Identical().Has(dof))
            Require(IsIndexOf(node.MasterNode(dof), block.nodes), "master of an identical DOF");
        if (node.dofWord.MultiCoupled().Has(dof)) {
            Require(IsIndexOf(node.FirstCoupledRecord(dof), block.coupledDofs), "equation of a multi-coupled DOF");
        }
    }
}

void CheckStructure(const DataBlock& block) {
    // False sorts before true, so the list counts as sorted only if no structural node follows a
    // supernode. `StructuralNodes` and `Supernodes` depend on this when they cut the list in two.
    Require(std::ranges::is_sorted(block.nodes, {}, &NodeRecord::IsSupernode),
            "a supernode among the structural nodes");
    for (const NodeRecord& node : block.nodes) CheckNode(node, block);
    for (const FloorRecord& floor : block.floors) {
        Require(!floor.flags.Has(FloorFlag::HasMasterFloor) || IsIndexOf(floor.masterFloor, block.floors),
                "master floor");
    }
    for (const FrameRecord& frame : block.frames)
        Require(IsSystem(frame.coordSystem, block), "coordinate system of a frame");
    for (const StoryRecord& story : block.stories) {
        Require(IsIndexOf(story.upperFloor, block.floors) && IsIndexOf(story.lowerFloor, block.floors),
                "floors of a story");
    }
    for (const CoupledDofRecord& term : block.coupledDofs)
        Require(IsIndexOf(term.node, block.nodes), "node of a coupled DOF");
    // With the last record marked as a last term, `CoupledGroup` finds an end from any valid
    // start.
    Require(block.coupledDofs.empty() || block.coupledDofs.back().IsLastTerm(),
            "an equation of coupled DOFs has no end");
    for (const auto* points : {&block.ldPoints, &block.multiPoints}) {
        for (const LoadingPointRecord& point : *points) {
            Require(IsIndexOf(point.node, block.nodes) && point.kind.HasOneComponent(), "loading point");
        }
    }
}

/// Every damper is followed by just the sub-element records that it counts.
void CheckDamperGroups(std::span<const DamperRecord> dampers) {
    // Each pass takes one damper with its sub-elements off the front of the span.
    while (!dampers.empty()) {
        const DamperRecord& head = dampers.front();
        // The search starts behind the head, so `records` is at least 1 and the loop always
        // advances, even if the head is itself a sub-element.
        const auto records =
            std::find_if_not(dampers.begin() + 1, dampers.end(), std::mem_fn(&DamperRecord::IsSubElement)) -
            dampers.begin();
        const bool hasSubElements = head.Type() == DamperType::Composite || head.Type() == DamperType::MultiDirection;
        // A composite damper followed by 2 sub-elements has `records` = 3, and its `RecordCount`
        // must be 3 as well. A `RecordCount` below 1 is taken as 1, the head alone. Later groups
        // start at the record where the search stopped, which is no sub-element, so only the first
        // record of the list can fail the first condition.
        Require(!head.IsSubElement() && (!hasSubElements || (head.SubCount() >= 0 && head.SubCount() <= records)) &&
                    std::max(head.RecordCount(), 1) == records,
                "sub-elements of a damper");
        dampers = dampers.subspan(records);
    }
}

void CheckMembers(const DataBlock& block) {
    // The table must be valid before its offsets are collected.
    Require(block.hdTable.IsValid(), "HD table");
    const std::vector<std::int32_t> hdOffsets = block.hdTable.Offsets();
    CheckDamperGroups(block.dampers);
    for (const CableRecord& cable : block.cables) Require(cable.nodeCount >= kMinCableNodes, "nodes of a cable");
    ForEachMember(block, [&](const auto& member) {
        // Comes before the calls below, which look up a member's nodes and coordinate system with
        // the help of the element data.
        Require(block.elementData.Holds(member), "element data of a member");
        ForEachNodeRef(member, block.elementData,
                       [&](std::int32_t node) { Require(IsIndexOf(node, block.nodes), "node of a member"); });
        ForEachHdRef(member, [&](std::int32_t hd) { Require(IsOffsetOrNone(hd, hdOffsets), "HD of a member"); });
        Require(IsSystem(CoordSystemOf(member, block.elementData), block), "coordinate system of a member");
        // Kinds of members without such a field skip the test. There is no upper limit, because a
        // number not below the story count stands for no story.
        if constexpr (requires { member.story; }) Require(member.story >= 0, "story of a member");
        if constexpr (requires { member.stories; }) Require(std::ranges::min(member.stories) >= 0, "story of a member");
    });
}

// `pointers` has one entry more than there are equations, and each difference is a column's
// height. Pointers 0, 1, 3, 4 describe three columns of heights 1, 2 and 1 and a `skylineLength`
// of 4.
void CheckSkyline(const ModelHeader& header, const std::vector<std::int32_t>& pointers) {
    Require(std::ssize(pointers) - 1 == header.equationCount && pointers.front() == 0, "column pointers");
    for (std::int32_t column = 0; column < header.equationCount; ++column) {
        const std::int64_t height = std::int64_t{pointers[column + 1]} - pointers[column];
        // A column holds at least its diagonal and at most all rows from the first down to it,
        // which makes `column + 1` entries.
        Require(height >= 1 && height <= column + 1, "height of a skyline column");
    }
    // The independent equations come first, so the pointer behind their last column is the length
    // of their part of the matrix. With 2 independent equations in the example above,
    // `factorLength` must be 3.
    Require(pointers.back() == header.skylineLength && pointers[header.independentDofCount] == header.factorLength,
            "length of the skyline");
}

void CheckNodeNumbers(const NodeRecord& node, const ModelHeader& header, const DataBlock& block) {
    // The number of DOFs itself stands for "none", hence the looser test.
    for (std::int32_t number : node.dofNumbers) Require(IsIndexOrNone(number, block.dofNodes), "DOF number of a node");
    for (Dof dof : kSixDofs) {
        // A local equation is looked at only for a DOF that is free or prescribed and refers to a
        // coordinate system other than 0.
        if (node.SystemOf(dof) == 0 || !node.dofWord.FreeOrPrescribed().Has(dof)) continue;
        Require(node.LocalEquation(dof) >= 0 && node.LocalEquation(dof) < header.equationCount,
                "local equation of a node");
    }
    Require(!node.flags.Has(NodeFlag::AboveFloorNode) || IsIndexOf(node.floorNodeBelow, block.nodes),
            "floor node below a node");
}

void CheckNumbering(const ModelHeader& header, const DataBlock& block) {
    // For example, 10 DOFs with 8 equations, 6 of them independent, need 2 prescribed ones, 10
    // entries in `dofNodes` and 11 in `dofFlags`, whose extra entry belongs to the number for
    // "none".
    Require(header.equationCount - header.independentDofCount == header.prescribedDofCount &&
                header.equationCount <= header.dofCount && std::ssize(block.dofNodes) == header.dofCount &&
                block.dofFlags.size() == block.dofNodes.size() + 1,
            "counts of DOFs");
    CheckSkyline(header, block.columnPointers);
    for (std::int32_t node : block.dofNodes) Require(IsIndexOf(node, block.nodes), "node of a DOF");
    for (const NodeRecord& node : block.nodes) CheckNodeNumbers(node, header, block);
    for (const auto& term : block.coupledDofs) Require(IsIndexOrNone(term.dofNumber, block.dofNodes), "coupled DOF");
    // Unlike a coupled term or a loading point, a limited support must name a real DOF; "none" is
    // refused.
    for (const LimitedSupportRecord& support : block.limitedSupports) {
        Require(IsIndexOf(support.node, block.nodes) && IsIndexOf(support.dofNumber, block.dofNodes),
                "limited support");
    }
    for (const auto* points : {&block.ldPoints, &block.multiPoints}) {
        for (const auto& point : *points)
            Require(IsIndexOrNone(point.dofNumber, block.dofNodes), "DOF of a loading point");
    }
    // The master node counts only for a floor that is rigid or moves with its master, whereas
    // every story below needs both of its master nodes.
    for (const FloorRecord& floor : block.floors) {
        Require(!floor.flags.HasAny({FloorFlag::MovesWithMaster, FloorFlag::Rigid}) ||
                    IsIndexOf(floor.masterNode, block.nodes),
                "master node of a floor");
    }
    for (const StoryRecord& story : block.stories) {
        Require(IsIndexOf(story.upperMasterNode, block.nodes) && IsIndexOf(story.lowerMasterNode, block.nodes),
                "master nodes of a story");
    }
}

void CheckDataBlock(const ModelHeader& header, const DataBlock& block) {
    CheckHeader(header);
    CheckStructure(block);
    CheckMembers(block);
    // Without prepared data, or with no DOFs at all, the numbering is left untested and its blocks
    // may be empty.
    if (header.Has(StatusFlag::PreparedData) && header.dofCount != 0) CheckNumbering(header, block);
}

void CheckSections(const Model& model) {
    const std::vector<std::int32_t> hdOffsets = model.hdTable.Offsets();
    std::vector<std::int32_t> sectionOffsets;
    // Sections are stored without their offsets, so these are rebuilt by adding up the lengths.
    // With lengths of 40 and 60 bytes, the second section starts 40 bytes after the first. The
    // list grows in ascending order, as the binary search in `IsOffsetOrNone` requires.
    std::int32_t offset = kFirstSectionOffset;
    for (const Section& section : model.sectionData.sections) {
        sectionOffsets.push_back(offset);
        offset += section.Length();
        for (std::int32_t hd : section.HdReferences()) Require(IsOffsetOrNone(hd, hdOffsets), "HD of a section");
    }
    ForEachMember(model, [&](const auto& member) {
        ForEachSectionRef(member, [&](std::int32_t section) {
            Require(IsOffsetOrNone(section, sectionOffsets), "section of a member");
        });
    });
    for (const MaterialRecord& material : model.materialPart.materials)
        Require(IsMaterialModel(material.model), "model of a material");
}

void CheckFloorLoad(const LoadItem& item, const DataBlock& block) {
    const FloorLoadEntry& load = item.floorLoad;
    Require(IsIndexOf(item.index, block.floors) && IsIndexOf(load.lastFloor, block.floors), "floors of a floor load");
    // The same four corner values index either nodes or frames, depending on how the load gives
    // its area.
    for (std::int32_t corner : load.CornerNodes()) {
        Require(load.IsByCornerNodes() ? IsIndexOf(corner, block.nodes) : IsIndexOf(corner, block.frames),
                "area of a floor load");
    }
}

void CheckMemberLoad(const LoadItem& item, MemberKind kind, const DataBlock& block) {
    // The kind selects the array that the item's index refers to.
    VisitMemberArray(block, kind,
                     [&](const auto& members) { Require(IsIndexOf(item.index, members), "member of a load"); });
    for (const LoadEntry& entry : item.entries) {
        // Direction and panel count are tested only for entries that act along the member; the
        // panel count, 1 to 9, only for `Triangles`.
        if (!entry.IsAlongMember()) continue;
        Require(entry.DirectionAxis() >= 0 && entry.DirectionAxis() <= 2, "direction of a member load");
        Require(entry.type != LoadType::Triangles || (entry.PanelCount() >= 1 && entry.PanelCount() <= 9),
                "panels of a member load");
    }
}

void CheckLoads(const Model& model) {
    for (const auto& block : model.loads.blocks) {
        // A load block may be absent, which is no fault.
        if (!block) continue;
        for (const LoadItem& item : block->items) {
            // The order decides what `index` refers to: floor loads first, then letters that name
            // a kind of member. An item that is neither counts as a load on a node.
            if (item.IsFloorLoad()) {
                CheckFloorLoad(item, model);
            } else if (const auto kind = MemberKindOfLoadLetter(static_cast<char>(item.kind))) {
                CheckMemberLoad(item, *kind, model);
            } else {
                Require(IsIndexOf(item.index, model.nodes), "node of a load");
            }
        }
    }
}

}  // namespace

ModelFault FindHeaderFault(const ModelHeader& header) {
    return FirstFault([&] { CheckHeader(header); });
}

ModelFault FindDataBlockFault(const ModelHeader& header, const DataBlock& block) {
    return FirstFault([&] { CheckDataBlock(header, block); });
}

ModelFault FindModelFault(const Model& model) {
    // The data block goes first, because the sections are compared with the offsets of an HD table
    // that must already be known to be valid, and the loads refer to its nodes, floors, frames and
    // members.
    return FirstFault([&] {
        CheckDataBlock(model.header, model);
        CheckSections(model);
        CheckLoads(model);
    });
}

// Holds the extra conditions for starting an analysis. The numbering is tested here whatever the
// header's status says, but the signs of the header's fields, the structure and the members'
// references are left to `FindDataBlockFault`.
ModelFault FindAnalysisFault(const ModelHeader& header, const DataBlock& block) {
    return FirstFault([&] {
        Require(header.independentDofCount > 0, "no independent DOFs");
        CheckNumbering(header, block);
        // KV2 keeps a coefficient for each of them.
        std::int64_t members = 0;
        ForEachMemberArray(block, [&](const auto& records) { members += std::ssize(records); });
        Require(header.pDeltaMemberCount <= members, "count of the members that span a story");
        Require(MemberStatesAreSound(block), "state of a member");
        Require(MemberStatesNameTheirHds(block), "HD that a member's state names");
        // An analysis of fixed load needs no mass. Any other needs a value for each equation; more
        // values than equations are accepted.
        Require(header.IsFixedLoad() || std::ssize(block.equationMass) >= header.equationCount, "no mass");
    });
}

}  // namespace kovra
