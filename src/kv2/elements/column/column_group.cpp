/*
 * Answers two questions over all columns of the model: how far the stories drift, and whether a
 * column has failed. The failure check only reads flags and spring states that the updates have
 * left behind.
 */
#include "kv2/elements/column/column_group.h"

#include <algorithm>

namespace kovra::kv2 {
namespace {

bool RingHasYielded(const IsolatorComponent& ring) {
    // Strain-dependent rings are never reported as yielded, and the cast below must not be reached
    // for them.
    if (ring.hd.IsStrainDependent()) return false;
    const auto& hd = HdAs<ShearSpringHd>(ring.hd);
    // Each direction is tested alone, not the resultant: with yield forces of 100, shears of 80 in
    // both directions do not count.
    return Reaches(ring.head.forceX.value, hd.xYieldForce) || Reaches(ring.head.forceY.value, hd.yYieldForce);
}

bool HasFailed(const HdStateManager& hysteresis, const ColumnRecord& column) {
    if (column.extraFlags.Has(ColumnExtraFlag::Failed)) return true;
    // Such a column may have no states.
    if (IsFaulty(column) || LacksAnyHd(column)) return false;
    if (column.flags.Has(ColumnFlag::BiaxialShear)) {
        return RingHasYielded(hysteresis.Isolator(column.BiaxialShear().state));
    }
    // Planes that the column lacks are skipped before their state is looked up.
    return column.flags.Has(ColumnFlag::UniaxialShear) && std::ranges::any_of(kBothPlanes, [&](int plane) {
               return column.HasPlane(plane) && SpringHasYielded(hysteresis.Uniaxial(column.shear[plane].state));
           });
}

// A floor may be tied to a master floor: a node on floor 7 with master floor 3 lies on both.
bool LiesOnFloor(const Model& model, const NodeRecord& node, int floor) {
    if (node.floor == floor) return true;
    return node.flags.Has(NodeFlag::HasMasterFloor) && model.floors.at(node.floor).masterFloor == floor;
}

}  // namespace

ColumnGroup::ColumnGroup(const ElementContext& context)
    : FrameGroup(context, context.model.columns, context.memberForces.columns) {}

void ColumnGroup::UpdateDriftExtremes(StoryDriftExtremes& drifts) const {
    const Model& model = Context().model;
    for (const ColumnRecord& column : model.columns) {
        if (!IsActive(column) || !IsStory(model, column.story)) continue;
        const NodeRecord& first = model.nodes[column.nodes[kEnd1]];
        const NodeRecord& second = model.nodes[column.nodes[kEnd2]];
        // The lower node has to be measured first, or the drift would change its sign.
        const bool upsideDown = LiesOnFloor(model, first, model.stories[column.story].upperFloor);
        drifts.Measure(column.story, upsideDown ? first : second, upsideDown ? second : first);
    }
}

bool ColumnGroup::CheckFailure() const {
    return std::ranges::any_of(Context().model.columns,
                               [&](const ColumnRecord& column) { return HasFailed(Context().hysteresis, column); });
}

}  // namespace kovra::kv2
