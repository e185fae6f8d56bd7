/*
 * Groups the base and top sides of active walls into lines, and lines that share nodes into
 * networks. A line grows from one node through nearly parallel sides, and a network grows through
 * the nodes of the lines it already has. The marks for used sides last across all networks of a
 * collector, so a side enters one line at most.
 */
#include "kv1/dofs/wall_lines.h"

#include <algorithm>
#include <optional>
#include <set>

namespace kovra::kv1 {
namespace {

// Lets directions differ by about 8 degrees.
constexpr double kParallelCosine = 0.99;

// Keeps a view of the sides, not a copy, so the caller's list must outlive it.
class LineCollector {
public:
    LineCollector(const Model& model, std::span<const WallSide> sides)
        : model_(model), sides_(sides), sidesByNode_(SidesByNode(sides)), used_(sides.size()) {}

    /// Empty when all sides at the node are in earlier networks.
    WallNetwork NetworkFrom(int start) {
        WallNetwork network;
        AddLinesFrom(start, network);
        // AddLinesFrom appends to the lines while this loop runs, so the size is read anew each
        // time. The nodes are copied because an append can move the lines in memory.
        for (std::size_t source = 0; source < network.lines.size(); ++source) {
            const std::vector<int> nodes = network.lines[source].nodes;
            for (int node : nodes) AddLinesFrom(node, network);
        }
        return network;
    }

private:
    void AddLinesFrom(int node, WallNetwork& network) {
        for (int side : sidesByNode_.at(node)) {
            if (used_[side]) continue;
            WallLine line = LineFrom(node, sides_[side].heading);
            // A side whose nodes are all the same gives a single node. It is dropped but stays
            // marked as used, so it is not tried again.
            if (line.nodes.size() < 2) continue;
            // The line is not stored yet, so the current size is the position it is about to get.
            for (int member : line.nodes) network.linesByNode[member].push_back(static_cast<int>(network.lines.size()));
            network.lines.push_back(std::move(line));
        }
    }

    WallLine LineFrom(int start, const WallHeading& heading) {
        WallLine line{.heading = heading, .nodes = {start}};
        std::set<int> held{start};
        // The node list is also the work queue: nodes appended below are visited in turn until no
        // further side joins.
        for (std::size_t next = 0; next < line.nodes.size(); ++next) {
            for (int index : sidesByNode_.at(line.nodes[next])) {
                const WallSide& side = sides_[index];
                // Compared with the starting side, not the neighbour, so a gradual bend cannot
                // carry the line along: after sides at 0 and 5 degrees, one at 10 is refused. The
                // absolute value accepts walls drawn in the opposite direction.
                if (used_[index] || std::abs(Dot(side.heading.direction, heading.direction)) < kParallelCosine)
                    continue;
                used_[index] = true;
                for (int node : side.nodes) {
                    if (held.insert(node).second) line.nodes.push_back(node);
                }
            }
        }
        std::ranges::stable_sort(line.nodes, {}, [&](int node) { return model_.nodes[node].position[heading.axis]; });
        line.span = Vec3(model_.nodes[line.nodes.back()].position) - model_.nodes[line.nodes.front()].position;
        line.span.z = 0;
        // Drops a small offset across the line: ends at (0, 0) and (10, 0.02) give a span of (10,
        // 0).
        if (!heading.oblique) line.span[1 - heading.axis] = 0;
        return line;
    }

    const Model& model_;
    std::span<const WallSide> sides_;
    std::unordered_map<int, std::vector<int>> sidesByNode_;
    std::vector<bool> used_;
};

}  // namespace

WallHeading WallHeading::Of(const WallRecord& wall, const WallData& data) {
    const int axis = wall.flags.HasAny({WallFlag::AlongX, WallFlag::SkewedX}) ? 0 : 1;
    const Vec3 base(data.localAxes.axes[0][0], data.localAxes.axes[0][1], 0);
    // A skewed wall whose first local axis has no part in plan is treated as straight, which also
    // avoids a division by zero below.
    const bool oblique = wall.flags.HasAny({WallFlag::SkewedX, WallFlag::SkewedY}) && base != Vec3();
    return {axis, oblique, oblique ? base / Length(base) : Vec3::Unit(axis)};
}

std::vector<WallSide> ListWallSides(const Model& model) {
    std::vector<WallSide> sides;
    for (const WallRecord& wall : model.walls) {
        if (!IsActive(wall)) continue;
        const WallData data = model.elementData.Read(wall);
        for (int end : kBothEnds) {
            // Both corners are added even without mid nodes, so there are at least two entries, as
            // Corner and MidNodes need. The sides point into model.walls, which must stay in place
            // while they are used.
            std::vector<int> nodes{wall.nodes[end == kEnd1 ? kLowerLeft : kUpperLeft]};
            nodes.insert(nodes.end(), data.midNodes[end].begin(), data.midNodes[end].end());
            nodes.push_back(wall.nodes[end == kEnd1 ? kLowerRight : kUpperRight]);
            sides.push_back({&wall, WallHeading::Of(wall, data), std::move(nodes)});
        }
    }
    return sides;
}

std::unordered_map<int, std::vector<int>> SidesByNode(std::span<const WallSide> sides) {
    std::unordered_map<int, std::vector<int>> byNode;
    for (int side = 0; side < std::ssize(sides); ++side) {
        for (int node : sides[side].nodes) byNode[node].push_back(side);
    }
    return byNode;
}

bool WallNetwork::IsObliqueJunction(int node) const {
    return IsJunction(node) &&
           std::ranges::any_of(LinesAt(node), [this](int line) { return lines[line].heading.oblique; });
}

// Where one line ends against the middle of another the result is 1, at a crossing 2, and at a
// plain corner 0. The node must belong to the network, or the lookup throws.
int WallNetwork::PassingLines(int node) const {
    if (!IsJunction(node)) return 0;
    const auto passes = [&](int line) { return node != lines[line].nodes.front() && node != lines[line].nodes.back(); };
    return static_cast<int>(std::ranges::count_if(LinesAt(node), passes));
}

std::vector<WallNetwork> CollectWallLines(const Model& model, std::span<const WallSide> sides) {
    // Each side has corners, so starting from these reaches all sides. The set makes the order of
    // the networks follow the node numbers, not the walls.
    std::set<int> corners;
    for (const WallSide& side : sides) corners.insert({side.Corner(kEnd1), side.Corner(kEnd2)});

    std::vector<WallNetwork> networks;
    LineCollector collector(model, sides);
    for (int corner : corners) {
        WallNetwork network = collector.NetworkFrom(corner);
        if (!network.lines.empty()) networks.push_back(std::move(network));
    }
    return networks;
}

}  // namespace kovra::kv1
