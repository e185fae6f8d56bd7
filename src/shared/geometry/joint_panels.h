#pragma once

#include "formats/model.h"
#include "shared/geometry/directions.h"

namespace kovra {

/// Whether the node has a joint panel's DOFs.
inline bool HasPanelDofs(const NodeRecord& node) {
    return node.dofWord.Free().HasAny(kShearDofSet);
}

/// Those of SX and SY that a panel gives its node: the global directions in which its planes shear. None when it is
/// switched off or faulty.
DofSet PanelDofs(const Model& model, const PanelRecord& panel);

/// Whether a node offset keeps the node inside a panel of this size: each component within half the size along it,
/// to the length tolerance.
bool OffsetInsidePanel(const Float3& size, const Float3& offset, double tolerance);

/// Where a member between two nodes, with these end offsets, leaves the joint panels at its ends. An end without a
/// panel, or whose offset already lies outside the panel, stays at its offset.
PanelZoneRecord JointPanelZones(const Model& model, std::int32_t nodeA, std::int32_t nodeB,
                                const EndOffsets& offsets = {});

/// Gives a beam, column or link its panel zones and their flag when either node has a panel's DOFs, and takes them
/// away otherwise. To be called before the member's geometry check.
template <MemberOfKind<BeamRecord, ColumnRecord, LinkRecord> Member>
void SetPanelZones(const Model& model, Member& member, ElementDataOf<Member>& data) {
    const auto [nodeA, nodeB] = member.nodes;
    const bool atPanel = HasPanelDofs(model.nodes[nodeA]) || HasPanelDofs(model.nodes[nodeB]);
    member.flags.Set(Member::Flag::PanelZones, atPanel);
    data.panelZones = atPanel ? JointPanelZones(model, nodeA, nodeB, data.endOffsets.offsets) : PanelZoneRecord{};
}

}  // namespace kovra
