/*
 * Turns each floor load item into forces on nodes and line loads on members, and adds them to a
 * load vector. DistributeFloorLoad takes the panels of the item and gets four corner forces and
 * four edge loads for each. AddAlongGridLine cuts an edge load at the nodes that lie on it, and
 * AddOnSegment hands each piece to the member between two nodes, found in the map that the
 * constructor fills, or else to the nodes. Positions along an edge are fractions from 0 to 1 until
 * the last step maps them to the member's length.
 */
#include "kv1/loads/floor_load.h"

#include <algorithm>
#include <limits>

#include "kv1/loads/line_member_load.h"
#include "kv1/loads/load_paths.h"
#include "kv1/loads/panel_load.h"
#include "shared/geometry/floor_panels.h"
#include "shared/geometry/length_tolerance.h"

namespace kovra::kv1 {
namespace {

constexpr double kFar = std::numeric_limits<double>::infinity();

void AddFloorNodeLoad(int node, double force, LoadVector& vector) {
    vector.AddNodeForces(LoadPart::Both, node, NodeForce::Vertical(force));
}

/// Loads that stand on the rigid arm of a node; `chord` runs from position 0 to position 1.
void AddOnArm(const SpanLoad& load, int node, double nodePosition, const Vec3& chord, LoadVector& vector) {
    // The lever is the distance along the chord from the node to the force. At end 2, where
    // nodePosition is 1, a force at 0.97 on a chord of 6 acts 0.18 back from the node.
    for (const auto& [at, force] : load.AsForces()) {
        vector.AddAtMemberEnd(LoadPart::Both, {node, (at - nodePosition) * chord}, NodeForce::Vertical(force));
    }
}

}  // namespace

FloorLoadDistributor::FloorLoadDistributor(const StructureIndex& index) : index_(index), model_(index.IndexedModel()) {
    const auto enter = [&](const auto& members) {
        for (int i = 0; i < std::ssize(members); ++i) {
            const auto [a, b] = members[i].nodes;
            if (!TakesInitialLoad(model_.header, members[i])) continue;
            // emplace leaves an existing key as it is, so the order of the three calls below
            // decides which member gets the load when several join the same nodes.
            members_.emplace(std::minmax(a, b), std::pair(KindOf(members[i]), i));
        }
    };
    enter(model_.beams);
    enter(model_.columns);
    enter(model_.links);
}

void FloorLoadDistributor::DistributeFloorLoad(const LoadItem& item, UnitScale scale, LoadVector& vector) const {
    for (const PanelCorners& corners : PanelsOfItem(index_, item)) {
        const FloorPanel panel(item, scale, PanelSpans(model_, corners));
        if (!panel.IsLoaded()) continue;
        const PanelReactions reactions = DistributePanelLoad(panel);
        for (int corner = 0; corner < 4; ++corner) AddFloorNodeLoad(corners[corner], reactions.corners[corner], vector);
        for (int side : {0, 1}) {
            // Corners 0 and 1 lie on one side and 2 and 3 on the opposite one, so the edges along
            // the first span join 0-1 and 2-3, and those along the second join 0-2 and 1-3.
            AddAlongGridLine(reactions.edges[0][side].Mapped(0, panel.spans[0], 1), corners[2 * side],
                             corners[2 * side + 1], vector);
            AddAlongGridLine(reactions.edges[1][side].Mapped(0, panel.spans[1], 1), corners[side], corners[side + 2],
                             vector);
        }
    }
}

/// The nodes at the frames that cross the grid line between two of its nodes.
std::vector<int> FloorLoadDistributor::NodesBetween(int from, int to) const {
    std::vector<int> nodes;
    const auto first = index_.GridPointOf(from);
    const auto last = index_.GridPointOf(to);
    if (!first || !last || (first->x != last->x && first->y != last->y)) return nodes;
    const GridAxis along = first->y == last->y ? GridAxis::X : GridAxis::Y;
    // The walk goes only towards higher frames and leaves out both ends. The list stays empty when
    // `to` is not ahead of `from`, and the edge then counts as one segment.
    for (GridPoint point = *first; ++point[along] < (*last)[along];) {
        if (const auto node = index_.FindGridNode(point)) nodes.push_back(*node);
    }
    return nodes;
}

void FloorLoadDistributor::AddAlongGridLine(SpanLoad load, int from, int to, LoadVector& vector) const {
    if (load.IsEmpty()) return;
    const Vec3 origin = model_.nodes[from].position;
    const Vec3 chord = Vec3(model_.nodes[to].position) - origin;
    // Divided by the chord length, because positions here are fractions and not lengths.
    const double tolerance = CoarseLengthTolerance(model_.header) / Length(chord);
    double start = 0;
    for (int node : NodesBetween(from, to)) {
        const double at = Dot(Vec3(model_.nodes[node].position) - origin, chord) / Dot(chord, chord);
        if (at <= start || at >= 1) continue;
        // A point force at the node goes straight to it and leaves the load, so that neither of
        // the adjoining segments takes it again.
        std::erase_if(load.forces, [&](const SpanLoad::Force& force) {
            const bool atNode = std::abs(force.at - at) < tolerance;
            if (atNode) AddFloorNodeLoad(node, force.value, vector);
            return atNode;
        });
        // With a node at 0.4, a position of 0.2 becomes 0.5 on the first segment, and 0.7 becomes
        // 0.5 on the segment from there to the end.
        AddOnSegment(load.Between(start, at).Mapped(start, at, 1), from, node, vector);
        from = node;
        start = at;
    }
    // The open upper bound keeps a force that rounding has put slightly beyond 1.
    AddOnSegment(load.Between(start, kFar).Mapped(start, 1, 1), from, to, vector);
}

void FloorLoadDistributor::AddOnSegment(const SpanLoad& load, int from, int to, LoadVector& vector) const {
    if (load.IsEmpty()) return;
    const auto found = members_.find(std::minmax(from, to));
    if (found == members_.end()) {
        for (const auto& [at, force] : load.AsForces()) {
            // Lever rule: a force of 10 at 0.25 gives 7.5 to `from` and 2.5 to `to`.
            AddFloorNodeLoad(from, (1 - at) * force, vector);
            AddFloorNodeLoad(to, at * force, vector);
        }
        return;
    }

    // The member may run the other way, and its offsets may leave a part of the segment to the nodes.
    const LineMember member = DescribeLineMember(model_, found->second.first, found->second.second);
    const auto& [end1, end2] = member.ends;
    const SpanLoad along = end1.node == from ? load : load.Mapped(1, 0, 1);
    const Vec3 chord = Vec3(model_.nodes[end2.node].position) - model_.nodes[end1.node].position;
    // The offsets are projected on the chord to find where the member itself begins and ends.
    // Offsets of 0.3 inwards at both ends of a chord of 6 give 0.05 and 0.95.
    const double start = Dot(end1.offset, chord) / Dot(chord, chord);
    const double end = 1 + Dot(end2.offset, chord) / Dot(chord, chord);
    AddOnArm(along.Between(-kFar, start), end1.node, 0, chord, vector);
    // Starting at the larger of the two keeps the load before `start`, which end 1 has already
    // received, from being counted again at end 2.
    AddOnArm(along.Between(std::max(start, end), kFar), end2.node, 1, chord, vector);

    LineMemberLoad onMember(member);
    onMember.AddVertical(along.Between(start, end).Mapped(start, end, member.length));
    onMember.Finish(vector);
}

}  // namespace kovra::kv1
