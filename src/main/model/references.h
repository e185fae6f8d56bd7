#pragma once

// What refers to what in a model, one visitor for each kind of item that is referred to. A visitor hands over each
// reference as it is stored, with whether it makes the item count as used, so that one walk serves the "is used"
// checks and the renumbering after an insertion or a deletion.

#include <cstdint>

#include "formats/hd/multi_spring_record.h"
#include "formats/member_kinds.h"
#include "formats/model.h"

namespace kovra::app {

enum class RefUse {
    Counts,     ///< the item is in use while the reference names it
    MovesOnly,  ///< renumbered with the item, but no reason to keep it
};

/// Every reference by index to a coordinate system: `visit(std::int32_t&, RefUse)`. Record 0 is the global system.
template <typename Visit>
void ForEachCoordSystemRef(Model& model, Visit&& visit) {
    const auto visit16 = [&](std::uint16_t& ref) {
        std::int32_t value = ref;
        visit(value, RefUse::Counts);
        ref = static_cast<std::uint16_t>(value);
    };
    for (NodeRecord& node : model.StructuralNodes()) {
        visit16(node.translationSystem);
        visit16(node.rotationSystem);
    }
    for (FrameRecord& frame : model.frames) visit16(frame.coordSystem);
    const auto visitDevice = [&](auto& device) {
        if (!device.flags.Has(DeviceFlag::LocalSystem)) return;
        std::int32_t system = CoordSystemOf(device, model.elementData);
        const std::int32_t stored = system;
        visit(system, RefUse::Counts);
        if (system != stored) SetCoordSystem(device, model.elementData, system);
    };
    for (SpringRecord& spring : model.springs) visitDevice(spring);
    for (DamperRecord& damper : model.dampers) {
        if (!damper.IsSubElement()) visitDevice(damper);
    }
    for (PanelRecord& panel : model.panels) visit16(panel.coordSystem);
}

/// Every reference by index to a floor. The floor count stands for none, and moves with the count.
template <typename Visit>
void ForEachFloorRef(Model& model, Visit&& visit) {
    for (NodeRecord& node : model.nodes) visit(node.floor, RefUse::Counts);
    for (StoryRecord& story : model.stories) {
        visit(story.upperFloor, RefUse::Counts);
        visit(story.lowerFloor, RefUse::Counts);
    }
    for (FloorRecord& floor : model.floors) {
        if (floor.flags.Has(FloorFlag::HasMasterFloor)) visit(floor.masterFloor, RefUse::Counts);
    }
    for (auto& block : model.loads.blocks) {
        if (!block) continue;
        for (LoadItem& item : block->items) {
            if (!item.IsFloorLoad()) continue;
            // A last floor below the first means the first alone; one equal to it moves with it.
            const bool hasLast = item.floorLoad.lastFloor >= item.index;
            visit(item.index, RefUse::Counts);
            if (hasLast) visit(item.floorLoad.lastFloor, RefUse::Counts);
        }
    }
}

/// Every reference by index to a frame. Without frames the nodes keep their names in those words, so they are no
/// references then.
template <typename Visit>
void ForEachFrameRef(Model& model, Visit&& visit) {
    if (model.frames.empty()) return;
    for (NodeRecord& node : model.StructuralNodes()) {
        if (node.HasOwnName()) continue;
        visit(node.xFrame, RefUse::Counts);
        visit(node.yFrame, RefUse::Counts);
    }
    for (auto& block : model.loads.blocks) {
        if (!block) continue;
        for (LoadItem& item : block->items) {
            if (!item.IsFloorLoad() || item.floorLoad.IsByCornerNodes()) continue;
            FloorLoadEntry& load = item.floorLoad;
            for (std::int32_t* frame : {&load.firstXFrame, &load.lastXFrame, &load.firstYFrame, &load.lastYFrame}) {
                visit(*frame, RefUse::Counts);
            }
        }
    }
}

/// Every reference by index to a node, structural node or supernode. The node's own limited supports only move with
/// it, and so do the master of a floor that it moves as one and the masters of the stories' ends on such floors.
template <typename Visit>
void ForEachNodeRef(Model& model, Visit&& visit) {
    for (NodeRecord& node : model.nodes) {
        for (Dof dof : kSixDofs) {
            if (node.dofWord.Has(DofKind::Identical, dof)) visit(node.MasterNode(dof), RefUse::Counts);
        }
        if (node.dofWord.SuperCoupled().Any()) visit(node.supernode, RefUse::Counts);
        if (node.flags.Has(NodeFlag::AboveFloorNode)) visit(node.floorNodeBelow, RefUse::MovesOnly);
    }
    const auto movesWithMaster = [&](std::int32_t floor) {
        return floor >= 0 && floor < std::ssize(model.floors) &&
               model.floors[floor].flags.HasAny(FloorFlag::MovesWithMaster);
    };
    for (StoryRecord& story : model.stories) {
        if (movesWithMaster(story.upperFloor)) visit(story.upperMasterNode, RefUse::MovesOnly);
        if (movesWithMaster(story.lowerFloor)) visit(story.lowerMasterNode, RefUse::MovesOnly);
    }
    for (FloorRecord& floor : model.floors) {
        if (floor.flags.HasAny(FloorFlag::MovesWithMaster)) visit(floor.masterNode, RefUse::MovesOnly);
    }
    ForEachMember(model, [&](auto& member) {
        kovra::ForEachNodeRef(member, model.elementData, [&](std::int32_t& node) { visit(node, RefUse::Counts); });
    });
    for (CoupledDofRecord& term : model.coupledDofs) visit(term.node, RefUse::Counts);
    for (LimitedSupportRecord& support : model.limitedSupports) visit(support.node, RefUse::MovesOnly);
    for (LoadingPointRecord& point : model.ldPoints) visit(point.node, RefUse::Counts);
    for (LoadingPointRecord& point : model.multiPoints) visit(point.node, RefUse::Counts);
    for (auto& block : model.loads.blocks) {
        if (!block) continue;
        for (LoadItem& item : block->items) {
            if (item.kind == LoadTarget::Node || item.kind == LoadTarget::Supernode) {
                visit(item.index, RefUse::Counts);
            } else if (item.IsFloorLoad() && item.floorLoad.IsByCornerNodes()) {
                FloorLoadEntry& load = item.floorLoad;
                for (std::int32_t* node : {&load.firstXFrame, &load.lastXFrame, &load.firstYFrame, &load.lastYFrame}) {
                    visit(*node, RefUse::Counts);
                }
            }
        }
    }
}

/// Every reference to a section, by its byte offset in the section data, of the members and of the M-type HD
/// records built from a section; those that are 0 (none) left out.
template <typename Visit>
void ForEachSectionRef(Model& model, Visit&& visit) {
    ForEachMember(model, [&](auto& member) {
        kovra::ForEachSectionRef(member, [&](std::int32_t& section) {
            if (section != 0) visit(section, RefUse::Counts);
        });
    });
    for (const std::int32_t offset : model.hdTable.Offsets()) {
        if (model.hdTable.At(offset).Kind() != HdKind::MultiSpring) continue;
        std::int32_t& section = MutableMultiSpringAt(model.hdTable.Data(), offset).head.sectionOffset;
        if (section != 0) visit(section, RefUse::Counts);
    }
}

/// Every reference to an HD record, by its byte offset in the HD table; those that are 0 (none) left out. Sections
/// are visited only with `withSections`.
template <typename Visit>
void ForEachHdRef(Model& model, bool withSections, Visit&& visit) {
    ForEachMember(model, [&](auto& member) {
        kovra::ForEachHdRef(member, [&](std::int32_t& hd) { visit(hd, RefUse::Counts); });
    });
    if (!withSections) return;
    for (Section& section : model.sectionData.sections) {
        for (std::int32_t* hd : section.MutableHdReferences()) {
            if (*hd != 0) visit(*hd, RefUse::Counts);
        }
    }
}

/// The shift rule: every reference not below `from` moves by `to - from`, compared unsigned. An insertion at k
/// passes (k, k + 1); a deletion of k passes (k + 1, k) once the item is gone.
struct Shift {
    std::int32_t from;
    std::int32_t to;

    void operator()(std::int32_t& ref, RefUse = RefUse::Counts) const {
        if (static_cast<std::uint32_t>(ref) >= static_cast<std::uint32_t>(from)) ref += to - from;
    }
};

/// Whether a reference that counts names the item.
struct Names {
    std::int32_t item;
    bool& found;

    void operator()(const std::int32_t& ref, RefUse use) const { found |= use == RefUse::Counts && ref == item; }
};

// The "is used" checks: whether something that is kept names the item.

bool IsCoordSystemUsed(Model& model, std::int32_t system);
bool IsFloorUsed(Model& model, std::int32_t floor);
bool IsFrameUsed(Model& model, std::int32_t frame);
/// Of a node by its index among all nodes, supernodes included. The master-displacement node is used by itself.
bool IsNodeUsed(Model& model, std::int32_t node);
/// Of a section by its index; references hold its offset.
bool IsSectionUsed(Model& model, std::size_t section);
/// Of the HD record at an offset. The sections are asked only with `withSections`.
bool IsHdUsed(Model& model, std::int32_t hd, bool withSections);
/// Whether a static load acts on the member.
bool IsMemberLoaded(const Model& model, MemberKind kind, std::int32_t member);

/// Moves the load items of one kind by the shift rule, in every block.
void RenumberLoadedItem(Model& model, LoadTarget kind, std::int32_t from, std::int32_t to);

}  // namespace kovra::app
