/*
 * Carries the ends of a member from their offsets to the faces of the joint panels around its
 * nodes, and tells horizontal faces from vertical ones. JointPanelZones takes the member's
 * direction once, then builds the panel's box for each end and lets ZoneIn follow the line through
 * it. The search runs in the box's axes, while offsets go in and come out in global ones.
 * PanelDofs and OffsetInsidePanel work on the panel's data without the box.
 */
#include "shared/geometry/joint_panels.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kovra {
namespace {

/// A joint panel as a box around the origin of its own axes.
struct Box {
    Axes axes;
    Vec3 centre;  ///< from the node, in `axes`
    Vec3 half;
    double tolerance;

    bool Contains(const Vec3& point) const {
        return std::abs(point.x) < half.x + tolerance && std::abs(point.y) < half.y + tolerance &&
               std::abs(point.z) < half.z + tolerance;
    }
};

Box BoxOf(const Model& model, const PanelRecord& panel) {
    Box box{Axes(), Vec3(), Vec3(panel.size) / 2, model.header.LengthTolerance()};
    if (panel.flags.Has(PanelFlag::OffsetGiven)) box.centre = panel.offset;
    if (panel.coordSystem != 0) {
        // Only the plan part of the system's first axis turns the box, so it stays upright. An
        // axis without a plan part leaves it along global X.
        const Vec3 first = model.coordSystems[panel.coordSystem].axes[0];
        box.axes.x = NormalizeVector({first.x, first.y, 0}).value_or(Vec3::Unit(0));
        box.axes.y = CrossProduct(box.axes.z, box.axes.x);
    }
    return box;
}

struct Zone {
    Vec3 offset;
    bool atHorizontalFace;
};

/// An end outside the box still turns with a face: with the top or bottom if it stands over the node or its line
/// comes from there.
bool BelongsToHorizontalFace(const Box& box, const Vec3& offset, const Vec3& start, const Vec3& heading) {
    if (PlanLength(offset) < box.tolerance) return true;
    // A level line never meets the top or bottom, and an end within the half height lies beside
    // the box.
    if (heading.z == 0 || std::abs(start.z) <= box.half.z) return false;
    // Extends the line, forwards or backwards, to the plane of the nearer horizontal face. With
    // half height 0.3, start z 0.5 and heading z -1 the step is 0.2, which ends at z = 0.3.
    return box.Contains(start + (std::copysign(box.half.z, start.z) - start.z) / heading.z * heading);
}

/// `direction` points from the end into the member.
Zone ZoneIn(const Box& box, const Vec3& offset, const Vec3& direction) {
    const Vec3 start = box.axes.ToLocal(offset) - box.centre;
    const Vec3 heading = WithoutSmallComponents(box.axes.ToLocal(direction), kDirectionTolerance);
    if (!box.Contains(start)) return {offset, BelongsToHorizontalFace(box, offset, start, heading)};

    // The nearest face ahead; through an edge, the horizontal one.
    double distance = std::numeric_limits<double>::infinity();
    int face = 0;
    for (int axis : {2, 1, 0}) {
        if (heading[axis] == 0) continue;
        const double toFace = (std::copysign(box.half[axis], heading[axis]) - start[axis]) / heading[axis];
        // Z is tried first and a later axis must be nearer by more than the tolerance. With the
        // top at 0.3 and a tolerance of 0.001, a side at 0.2995 does not replace it.
        if (toFace < distance - box.tolerance) {
            distance = toFace;
            face = axis;
        }
    }
    // A start within the tolerance beyond a face can give a negative distance, which must not move
    // the end backwards.
    return {offset + std::max(distance, 0.0) * direction, face == 2};
}

}  // namespace

bool OffsetInsidePanel(const Float3& size, const Float3& offset, double tolerance) {
    for (std::size_t axis = 0; axis < size.size(); ++axis) {
        // With size 0.6 and tolerance 0.001 the limit is 0.301, itself excluded. The sign of the
        // size does not matter.
        if (std::abs(offset[axis]) >= std::abs(size[axis]) / 2 + tolerance) return false;
    }
    return true;
}

DofSet PanelDofs(const Model& model, const PanelRecord& panel) {
    DofSet dofs;
    for (int plane : kBothPlanes) {
        if (!IsActive(panel) || !panel.flags.Has(PanelShearFlag(plane))) continue;
        const Vec3 axis =
            panel.coordSystem == 0 ? Vec3::Unit(plane) : model.coordSystems[panel.coordSystem].axes[plane];
        // A plane turned in plan has both components and so gives both DOFs.
        if (axis.x != 0) dofs.Set(Dof::SX);
        if (axis.y != 0) dofs.Set(Dof::SY);
    }
    return dofs;
}

PanelZoneRecord JointPanelZones(const Model& model, std::int32_t nodeA, std::int32_t nodeB, const EndOffsets& offsets) {
    PanelZoneRecord zones{.offsets = offsets};
    const Direction line = NodeDirection(model, nodeA, nodeB, offsets);
    // Without a direction there is no face to look for, so both offsets stay as given.
    if (line.length == 0) return zones;
    for (int end : kBothEnds) {
        const std::int32_t node = end == kEnd1 ? nodeA : nodeB;
        if (!HasPanelDofs(model.nodes[node])) continue;
        // If several panels name the node, the first in the table counts.
        const auto panel = std::ranges::find(model.panels, node, &PanelRecord::node);
        if (panel == model.panels.end()) continue;
        const Zone zone = ZoneIn(BoxOf(model, *panel), offsets[end], end == kEnd1 ? line.unit : -line.unit);
        zones.offsets[end] = Narrow(zone.offset);
        zones.factors[end] = zone.atHorizontalFace ? PanelZoneRecord::kHorizontalFace : PanelZoneRecord::kVerticalFace;
    }
    return zones;
}

}  // namespace kovra
