/*
 * Looks up grid crossings in the structure index and joins the nodes found there into lists, pairs
 * and quads. The public methods mostly choose axes for a few private loops: Chains links
 * neighbours along one axis, PairsInEach joins the two named points while one or two axes are
 * swept, and the cell builders gather four corners at a time. A crossing without a node is stepped
 * over by a chain, while a pair or quad that needs it is dropped. Results come in the order of the
 * loops, outer axis first.
 */
#include "shared/geometry/location_expander.h"

#include <algorithm>

namespace kovra {
namespace {

using enum GridAxis;

// Lets the callers look up all four corners without checking them: one missing corner drops the
// whole quad, so the values are read only when all of them exist.
void AddIfComplete(std::vector<NodeQuad>& quads, const std::array<std::optional<int>, 4>& corners) {
    if (std::ranges::find(corners, std::optional<int>()) != corners.end()) return;
    quads.push_back({*corners[0], *corners[1], *corners[2], *corners[3]});
}

}  // namespace

std::vector<int> LocationExpander::Nodes() const {
    std::vector<int> nodes;
    for (int floor : location_.floor.selected) {
        for (int x : location_.x.selected) {
            for (int y : location_.y.selected) {
                if (const auto node = index_.FindGridNode({floor, x, y})) nodes.push_back(*node);
            }
        }
    }
    // The loops go floor by floor, which need not be ascending node order.
    std::ranges::sort(nodes);
    return nodes;
}

std::vector<NodePair> LocationExpander::PairsAcrossXFrames() const {
    return Chains(Y, Floor, X);
}

std::vector<NodePair> LocationExpander::PairsAcrossYFrames() const {
    return Chains(X, Floor, Y);
}

std::vector<NodePair> LocationExpander::PairsAcrossFloors() const {
    // Floors are listed from the top down, and a column begins at its foot.
    std::vector<NodePair> pairs = Chains(X, Y, Floor);
    // Only the two ends of each pair change places; the pairs themselves keep the order in which
    // Chains found them.
    for (NodePair& pair : pairs) std::swap(pair[0], pair[1]);
    return pairs;
}

std::vector<NodePair> LocationExpander::PairsOnEachFloor() const {
    return PairsInEach(Floor);
}

std::vector<NodePair> LocationExpander::PairsBetweenXFrames() const {
    // The sweep sets Y and floor alike for both ends, so the pair differs in X alone. A second Y
    // or floor name widens the sweep and does not slant the pair.
    return PairsInEach(Y, Floor);
}

std::vector<NodePair> LocationExpander::PairsBetweenYFrames() const {
    return PairsInEach(X, Floor);
}

std::vector<NodePair> LocationExpander::PairsBetweenFloors() const {
    return PairsInEach(X, Y);
}

std::vector<NodePair> LocationExpander::DiagonalPairsInYFrames() const {
    // Only Y is swept, so floor and X both go from the line named first to the one named second.
    return PairsInEach(Y);
}

std::vector<NodePair> LocationExpander::DiagonalPairsInXFrames() const {
    return PairsInEach(X);
}

std::vector<NodePair> LocationExpander::SingleGridPair() const {
    std::vector<NodePair> pairs;
    AddPair(pairs, FirstNamed(), SecondNamed());
    return pairs;
}

std::vector<NodeQuad> LocationExpander::QuadsBetweenGridPoints() const {
    std::vector<NodeQuad> quads;
    // Only x and y of the two points count here, since AddVerticalCells takes its floors from the
    // selected ones.
    AddVerticalCells(quads, {FirstNamed(), SecondNamed()});
    return quads;
}

std::vector<NodeQuad> LocationExpander::QuadsInYFrames() const {
    return QuadsInFrames(Y, X);
}

std::vector<NodeQuad> LocationExpander::QuadsInXFrames() const {
    return QuadsInFrames(X, Y);
}

std::vector<NodeQuad> LocationExpander::QuadsOnFloors() const {
    std::vector<NodeQuad> quads;
    // With the same floor passed twice, both lookups agree and a corner is simply the node on that
    // floor.
    for (int floor : location_.floor.selected) AddFloorCells(quads, floor, floor);
    return quads;
}

std::vector<NodeQuad> LocationExpander::QuadsBetweenFloors() const {
    std::vector<NodeQuad> quads;
    const std::vector<int>& floors = location_.floor.selected;
    // A single selected floor stands in for both, and floors after the second are ignored. The
    // check guards `floors[0]` when no floor was given.
    if (!floors.empty()) AddFloorCells(quads, floors[0], floors[floors.size() > 1 ? 1 : 0]);
    return quads;
}

GridPoint LocationExpander::FirstNamed() const {
    return {location_.floor.first, location_.x.first, location_.y.first};
}

GridPoint LocationExpander::SecondNamed() const {
    return {location_.floor.second, location_.x.second, location_.y.second};
}

// The three axes must differ, because each loop sets its own coordinate of the one shared point.
std::vector<NodePair> LocationExpander::Chains(GridAxis outer, GridAxis inner, GridAxis along) const {
    std::vector<NodePair> pairs;
    GridPoint point;
    for (int outerLine : location_[outer].selected) {
        point[outer] = outerLine;
        for (int innerLine : location_[inner].selected) {
            point[inner] = innerLine;
            // Starts empty for each inner line, so a chain never runs over from one line to the
            // next.
            std::optional<int> previous;
            for (int line : location_[along].selected) {
                point[along] = line;
                const auto node = index_.FindGridNode(point);
                if (!node) continue;
                if (previous) pairs.push_back({*previous, *node});
                previous = node;
            }
        }
    }
    return pairs;
}

std::vector<NodePair> LocationExpander::PairsInEach(GridAxis axis) const {
    std::vector<NodePair> pairs;
    GridPoint from = FirstNamed();
    GridPoint to = SecondNamed();
    for (int line : location_[axis].selected) {
        // The axes that are not swept keep their named ends, and these give the pair its
        // direction.
        from[axis] = to[axis] = line;
        AddPair(pairs, from, to);
    }
    return pairs;
}

std::vector<NodePair> LocationExpander::PairsInEach(GridAxis outer, GridAxis inner) const {
    std::vector<NodePair> pairs;
    GridPoint from = FirstNamed();
    GridPoint to = SecondNamed();
    for (int outerLine : location_[outer].selected) {
        from[outer] = to[outer] = outerLine;
        for (int innerLine : location_[inner].selected) {
            from[inner] = to[inner] = innerLine;
            AddPair(pairs, from, to);
        }
    }
    return pairs;
}

void LocationExpander::AddPair(std::vector<NodePair>& pairs, GridPoint from, GridPoint to) const {
    const auto first = index_.FindGridNode(from);
    const auto second = index_.FindGridNode(to);
    if (first && second) pairs.push_back({*first, *second});
}

std::vector<NodeQuad> LocationExpander::QuadsInFrames(GridAxis plane, GridAxis along) const {
    std::vector<NodeQuad> quads;
    for (int frame : location_[plane].selected) {
        // Begun anew for each frame, so that no cell joins verticals of two frames. Their floor
        // stays unset because AddVerticalCells supplies it.
        std::vector<GridPoint> verticals;
        for (int line : location_[along].selected) {
            GridPoint& vertical = verticals.emplace_back();
            vertical[plane] = frame;
            vertical[along] = line;
        }
        AddVerticalCells(quads, verticals);
    }
    return quads;
}

void LocationExpander::AddVerticalCells(std::vector<NodeQuad>& quads, const std::vector<GridPoint>& verticals) const {
    const auto nodeAt = [&](int floor, GridPoint vertical) {
        return index_.FindGridNode({floor, vertical.x, vertical.y});
    };
    const std::vector<int>& floors = location_.floor.selected;
    for (auto f = floors.begin(); f != floors.end(); ++f) {
        const std::size_t countBefore = quads.size();
        // The count is compared only between floors, so all bays are tried on `g` before the
        // search stops. If floors 0, 1 and 2 are selected and 1 has no nodes here, floor 0 finds
        // nothing on 1 and gets its cells from 2. One complete bay is enough to end the search for
        // all of them.
        for (auto g = f + 1; g != floors.end() && quads.size() == countBefore; ++g) {
            for (std::size_t i = 1; i < verticals.size(); ++i) {
                const GridPoint a = verticals[i - 1];
                const GridPoint b = verticals[i];
                AddIfComplete(quads, {nodeAt(*g, a), nodeAt(*g, b), nodeAt(*f, a), nodeAt(*f, b)});
            }
        }
    }
}

void LocationExpander::AddFloorCells(std::vector<NodeQuad>& quads, int floor, int otherFloor) const {
    const auto nodeAt = [&](int x, int y) -> std::optional<int> {
        const auto node = index_.FindGridNode({floor, x, y});
        const auto other = index_.FindGridNode({otherFloor, x, y});
        // With nodes 12 and 7 on the two floors the corner is 7. If just one floor has a node,
        // that one is taken, and if neither has, the empty corner drops the cell.
        if (node && other) return std::min(*node, *other);
        return node ? node : other;
    };
    const std::vector<int>& xs = location_.x.selected;
    const std::vector<int>& ys = location_.y.selected;
    // Both loops begin at 1 and look back, so three X frames and two Y frames give two cells, and
    // a single line on either axis gives none.
    for (std::size_t i = 1; i < xs.size(); ++i) {
        for (std::size_t j = 1; j < ys.size(); ++j) {
            AddIfComplete(quads, {nodeAt(xs[i - 1], ys[j - 1]), nodeAt(xs[i], ys[j - 1]), nodeAt(xs[i - 1], ys[j]),
                                  nodeAt(xs[i], ys[j])});
        }
    }
}

}  // namespace kovra
