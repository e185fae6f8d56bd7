#include "main/model/node_geometry.h"

#include <optional>
#include <string>

#include "main/model/model_edits.h"
#include "shared/geometry/frame_grid.h"
#include "shared/geometry/joint_panels.h"
#include "shared/geometry/line_members.h"
#include "shared/geometry/shear_geometry.h"
#include "shared/geometry/toggle_geometry.h"
#include "shared/geometry/wall_geometry.h"

namespace kovra::app {
namespace {

/// A node closer to a floor's level than this lies on it.
constexpr double kOnLevelMetres = 0.01;

/// The supernode takes these over from the nodes of its floor.
constexpr DofSet kFloorSupernodeDofs = kFloorPlaneSet;

Flags<NodeFlag> TieOf(const FloorRecord& floor) {
    if (!floor.IsFalse()) return NodeFlag::OnFloor;
    if (floor.flags.Has(FloorFlag::HasMasterFloor)) return {NodeFlag::OnFalseFloor, NodeFlag::HasMasterFloor};
    return NodeFlag::OnFalseFloor;
}

void TieToFloor(NodeRecord& node, const FloorRecord& floor) {
    node.flags.Assign(NodeFlag::TiedToFloor, TieOf(floor));
}

/// Moves a grid node from the crossing where it was to where it is now, by as much as that moved. False when either
/// crossing does not exist.
bool FollowCrossing(NodeRecord& node, const std::optional<Vec3>& before, const std::optional<Vec3>& now) {
    if (!before || !now) return false;
    node.position = Narrow(*now + (Vec3(node.position) - *before));
    node.flags.Set(NodeFlag::Moved);
    return true;
}

template <MemberRecord Member>
bool TouchesMovedNode(Model& model, Member& member) {
    bool moved = false;
    kovra::ForEachNodeRef(member, model.elementData,
                          [&](std::int32_t node) { moved |= model.nodes.at(node).flags.Has(NodeFlag::Moved); });
    return moved;
}

template <typename Member>
void RenewPanelZones(const Model& model, const Member& member, ElementDataOf<Member>& data) {
    if (!member.flags.Has(Member::Flag::PanelZones)) return;
    data.panelZones = JointPanelZones(model, member.nodes[kEnd1], member.nodes[kEnd2], data.endOffsets.offsets);
}

/// Whether the member is well located afterwards.
bool Locate(Model& model, BeamRecord& beam, BeamData& data) {
    RenewPanelZones(model, beam, data);
    return UpdateBeamGeometry(model, beam, data);
}
bool Locate(Model& model, ColumnRecord& column, ColumnData& data) {
    RenewPanelZones(model, column, data);
    return UpdateColumnGeometry(model, column, data);
}
bool Locate(Model& model, WallRecord& wall, WallData& data) {
    return UpdateWallGeometry(model, wall, data);
}
bool Locate(Model& model, ShearElementRecord& element, ShearElementData& data) {
    return UpdateShearElementGeometry(model, element, data).None();
}
bool Locate(Model& model, LinkRecord& link, LinkData& data) {
    RenewPanelZones(model, link, data);
    return LinkGeometry(model, link, data).None();
}
bool Locate(Model& model, CableRecord& cable, CableData& data) {
    return CableGeometry(model, cable, data);
}
bool Locate(Model& model, ToggleRecord& toggle, NoElementData&) {
    return ToggleGeometry(model, toggle).None();
}

template <MemberRecord Member>
bool LocateMovedMembers(Model& model, std::vector<Member>& members) {
    bool sound = true;
    for (Member& stored : members) {
        if (!TouchesMovedNode(model, stored)) continue;
        Member located = stored;
        ElementDataOf<Member> data = model.elementData.Read(stored);
        sound &= Locate(model, located, data);
        // The flags may now announce other sub-records, and so another length of the entry.
        kovra::ReplaceMember(model, stored, located, data);
    }
    return sound;
}

}  // namespace

bool ApplyFloorToNodes(Model& model, std::int32_t floorIndex, float previousLevel, ui::Prompter& prompter) {
    const FloorRecord& floor = model.floors.at(floorIndex);
    for (NodeRecord& node : model.StructuralNodes()) {
        if (node.floor == floorIndex && node.IsTiedToFloor()) TieToFloor(node, floor);
    }

    bool relocated = true;
    bool anyGridNode = false;
    if (!model.frames.empty()) {
        for (NodeRecord& node : model.StructuralNodes()) {
            if (node.floor != floorIndex || node.HasOwnName()) continue;
            anyGridNode = true;
            relocated &=
                FollowCrossing(node, FrameNodePositionAt(model, node, previousLevel), FrameNodePosition(model, node));
        }
    }
    // A supernode takes the new level plus its height above the old one, so one that lies on its floor stays on it
    // whatever the level. Adding the rise instead would lose the level itself to a rise far larger than it: set back,
    // such a supernode would end at 0. A height that a float beside a huge level cannot hold is lost all the same,
    // as are the offsets of the grid nodes.
    for (NodeRecord& supernode : model.Supernodes()) {
        if (supernode.floor != floorIndex) continue;
        supernode.position[2] = static_cast<float>(floor.level + (double{supernode.position[2]} - previousLevel));
        supernode.flags.Set(NodeFlag::Moved);
    }

    const double onLevel = kOnLevelMetres / model.header.Units().Metres();
    for (NodeRecord& node : model.StructuralNodes()) {
        if (node.IsTiedToFloor() || (!model.frames.empty() && !node.HasOwnName())) continue;
        if (std::abs(double{node.position[2]} - floor.level) >= onLevel) continue;
        node.floor = floorIndex;
        TieToFloor(node, floor);
    }

    if (anyGridNode) CheckElementLocations(model, prompter);
    return relocated;
}

bool MoveFrameNodes(Model& model, std::int32_t frame, float previousPosition, std::uint16_t previousCoordSystem,
                    ui::Prompter& prompter) {
    const std::string_view name = model.frames.at(frame).name.View();
    const bool isX = name.starts_with('X');
    if (!isX && !name.starts_with('Y')) return true;
    bool relocated = true;
    bool anyNode = false;
    for (NodeRecord& node : model.StructuralNodes()) {
        if (node.HasOwnName() || (isX ? node.xFrame : node.yFrame) != frame) continue;
        anyNode = true;
        relocated &=
            FollowCrossing(node, FrameOffsetPosition(model, node, frame, previousPosition, previousCoordSystem),
                           FrameNodePosition(model, node));
    }
    if (anyNode) CheckElementLocations(model, prompter);
    return relocated;
}

void AssignFloorSupernodes(Model& model) {
    const std::int32_t structural = model.header.structuralNodeCount;
    for (std::int32_t supernode = structural; supernode < std::ssize(model.nodes); ++supernode) {
        if (!model.nodes[supernode].flags.Has(NodeFlag::WholeFloor)) continue;
        const std::int32_t floor = model.nodes[supernode].floor;
        if (floor < 0 || floor >= std::ssize(model.floors)) continue;
        const DofSet taken = model.nodes[supernode].dofWord.Free() & kFloorSupernodeDofs;
        for (std::int32_t index = 0; index < structural; ++index) {
            if (model.nodes[index].floor != floor || model.nodes[index].supernode == supernode) continue;
            model.nodes[index].supernode = supernode;
            for (Dof dof : kSixDofs) {
                NodeRecord& node = model.nodes[index];
                if (!taken.Has(dof) || !node.dofWord.Present().Without(node.dofWord.SuperCoupled()).Has(dof)) continue;
                // What the node had in that direction has no meaning once the supernode moves it.
                if (node.dofWord.Has(DofKind::MultiCoupled, dof))
                    DeleteCoupledDofGroup(model, node.FirstCoupledRecord(dof));
                DeleteLimitedSupport(model, index, dof);
                model.nodes[index].dofWord.SetKind(DofKind::SuperCoupled, dof);
            }
        }
    }
}

bool CheckElementLocations(Model& model, ui::Prompter& prompter) {
    bool sound = true;
    sound &= LocateMovedMembers(model, model.beams);
    sound &= LocateMovedMembers(model, model.columns);
    sound &= LocateMovedMembers(model, model.walls);
    sound &= LocateMovedMembers(model, model.shearElements);
    sound &= LocateMovedMembers(model, model.links);
    sound &= LocateMovedMembers(model, model.cables);
    sound &= LocateMovedMembers(model, model.toggles);
    for (NodeRecord& node : model.nodes) node.flags.Clear(NodeFlag::Moved);
    UpdateCounts(model);
    if (!sound) prompter.Tell(std::string(kIllLocationMessage));
    return sound;
}

void UpdatePanelNodeFlags(Model& model, std::int32_t panelIndex, bool apply) {
    const PanelRecord& panel = model.panels.at(panelIndex);
    NodeDofWord& dofs = model.nodes.at(panel.node).dofWord;
    dofs.Remove(DofKind::Free, kShearDofSet);
    if (apply) dofs.Add(DofKind::Free, PanelDofs(model, panel));
}

}  // namespace kovra::app
