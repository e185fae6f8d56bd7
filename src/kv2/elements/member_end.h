#pragma once

#include <array>

#include "formats/element_data.h"
#include "formats/model.h"
#include "kv2/solver/dof_map.h"
#include "kv2/solver/gradient.h"
#include "kv2/solver/nodal_forces.h"
#include "shared/geometry/vec3.h"

namespace kovra::kv2 {

/// The point where a member ends: on a rigid arm e from its node, and perhaps on a face of the node's joint panel,
/// which turns by the share p of the panel's distortion. With u and θ the node's translation and rotation,
///     the end turns by  φ = θ + p·(SY, SX, 0)  and moves by  u + φ × e.
/// All vectors are in global components. Every row of an element's B is a sum of the two gradients below.
class MemberEnd {
public:
    MemberEnd(const DofMap& dofs, const NodeRecord& node, const Vec3& offset = {}, double panelFactor = 0.0)
        : dofs_(&dofs), node_(&node), offset_(offset), panelFactor_(panelFactor) {}

    const NodeRecord& Node() const { return *node_; }
    const Vec3& Offset() const { return offset_; }
    Vec3 Position() const { return Vec3(node_->position) + offset_; }

    /// n·(u + φ × e). The direction need not be a unit vector.
    Gradient Translation(const Vec3& direction) const;
    /// n·φ
    Gradient Rotation(const Vec3& axis) const;

    /// Adds a force and a moment that act at the end: the node takes F and M + e × F, the panel its share of the
    /// latter.
    void AddForces(NodalForces& forces, const Vec3& force, const Vec3& moment = {}) const;

private:
    const DofMap* dofs_;
    const NodeRecord* node_;
    Vec3 offset_;
    double panelFactor_;
};

using MemberEnds = std::array<MemberEnd, 2>;

/// The two ends of a beam, column or link, with its end offsets or panel zones.
template <MemberOfKind<BeamRecord, ColumnRecord, LinkRecord> Member>
MemberEnds EndsOf(const Model& model, const DofMap& dofs, const Member& member) {
    const ElementDataOf<Member> data = model.elementData.Read(member);
    const auto end = [&](int which) {
        return MemberEnd(dofs, model.nodes.at(member.nodes[which]), EffectiveOffsets(member, data)[which],
                         data.panelZones.factors[which]);
    };
    return {end(kEnd1), end(kEnd2)};
}

/// End 1 less end 2, as all two-node elements measure: along the axis from 1 to 2 this is the shortening.
Gradient RelativeTranslation(const MemberEnds& ends, const Vec3& direction);
Gradient RelativeRotation(const MemberEnds& ends, const Vec3& axis);

/// Half-way between the two ends.
inline Vec3 MiddleOf(const MemberEnds& ends) {
    return (ends[kEnd1].Position() + ends[kEnd2].Position()) / 2.0;
}

/// How far node 2 lies above node 1: the height over which a member's vertical force gives its P-delta stiffness.
inline double Rise(const MemberEnds& ends) {
    return Vec3(ends[kEnd2].Node().position).z - Vec3(ends[kEnd1].Node().position).z;
}

}  // namespace kovra::kv2
