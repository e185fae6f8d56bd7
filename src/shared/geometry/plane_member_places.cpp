#include "shared/geometry/plane_member_places.h"

#include <algorithm>

#include "formats/model.h"

namespace kovra {
namespace {

/// The four nodes when they all exist.
std::optional<PlaneCorners> Complete(const std::array<std::optional<int>, 4>& nodes) {
    if (std::ranges::find(nodes, std::optional<int>()) != nodes.end()) return std::nullopt;
    return PlaneCorners{*nodes[0], *nodes[1], *nodes[2], *nodes[3]};
}

}  // namespace

std::optional<PlaneCorners> CornersAtFrameLocation(const StructureIndex& index, std::int32_t first, std::int32_t last,
                                                   bool level) {
    const std::optional<GridPoint> a = index.GridPointOf(first);
    const std::optional<GridPoint> b = index.GridPointOf(last);
    if (!a || !b) return std::nullopt;
    // Floors are listed from the top down: the higher index is the lower floor.
    const int upper = std::min(a->floor, b->floor);
    const int lower = std::max(a->floor, b->floor);
    const auto [x1, x2] = std::minmax(a->x, b->x);
    const auto [y1, y2] = std::minmax(a->y, b->y);

    if (level && x1 != x2 && y1 != y2) {
        // One cell of the grid, on one floor or between two: of two nodes above one another, the first in the table.
        const auto at = [&](int x, int y) -> std::optional<int> {
            const auto node = index.FindGridNode({upper, x, y});
            const auto other = index.FindGridNode({lower, x, y});
            if (node && other) return std::min(*node, *other);
            return node ? node : other;
        };
        return Complete({at(x1, y1), at(x2, y1), at(x1, y2), at(x2, y2)});
    }
    if (upper == lower || (x1 == x2 && y1 == y2)) return std::nullopt;

    // Between two pairs the grid points keep the order in which they are named; a pair of one family runs in grid
    // order.
    GridPoint from{0, x1, y1};
    GridPoint to{0, x2, y2};
    if (x1 != x2 && y1 != y2) {
        from = {0, a->x, a->y};
        to = {0, b->x, b->y};
    }
    const auto at = [&](int floor, GridPoint point) { return index.FindGridNode({floor, point.x, point.y}); };
    return Complete({at(lower, from), at(lower, to), at(upper, from), at(upper, to)});
}

bool SourceLineCanPlace(const Model& model, const PlaneCorners& corners, bool level) {
    if (model.frames.empty()) return true;
    StructureIndex index(model);
    index.Rebuild();
    return CornersAtFrameLocation(index, corners.front(), corners.back(), level) == corners;
}

}  // namespace kovra
