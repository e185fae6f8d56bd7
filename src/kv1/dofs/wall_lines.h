#pragma once

#include <span>
#include <unordered_map>
#include <vector>

#include "formats/model.h"
#include "shared/geometry/vec3.h"

namespace kovra::kv1 {

/// How a wall runs in plan.
struct WallHeading {
    int axis = 0;  ///< 0 when it is closer to X, 1 when closer to Y
    bool oblique = false;
    Vec3 direction;  ///< a unit vector

    static WallHeading Of(const WallRecord& wall, const WallData& data);

    /// The horizontal translations that have a part in the wall's plane.
    DofSet InPlaneDofs() const { return oblique ? kHorizontalSet : kTranslations[axis]; }
};

/// The base or the top of a wall.
struct WallSide {
    const WallRecord* wall = nullptr;
    WallHeading heading;
    std::vector<int> nodes;  ///< the left corner, the mid nodes, the right corner

    int Corner(int end) const { return end == kEnd1 ? nodes.front() : nodes.back(); }
    std::span<const int> MidNodes() const { return std::span(nodes).subspan(1, nodes.size() - 2); }
};

/// Base and top of each wall that takes part in the calculation.
std::vector<WallSide> ListWallSides(const Model& model);

/// For each node the positions of the sides that hold it, ascending.
std::unordered_map<int, std::vector<int>> SidesByNode(std::span<const WallSide> sides);

/// Parallel wall sides that join one another.
struct WallLine {
    WallHeading heading;     ///< that of its first wall
    std::vector<int> nodes;  ///< by ascending coordinate along the heading's axis
    Vec3 span;               ///< from the first node to the last, in plan; zero across a line that is not oblique
};

/// Wall lines that join one another, typically those of one floor.
struct WallNetwork {
    std::vector<WallLine> lines;
    std::unordered_map<int, std::vector<int>> linesByNode;  ///< positions in `lines`, ascending

    const std::vector<int>& LinesAt(int node) const { return linesByNode.at(node); }
    bool IsJunction(int node) const { return LinesAt(node).size() > 1; }
    /// Whether it is a junction and one of its lines is oblique.
    bool IsObliqueJunction(int node) const;
    /// The number of lines that pass through a junction without ending there; 0 at any other node.
    int PassingLines(int node) const;
};

/// Joins the sides into lines and networks. No two networks share a node.
std::vector<WallNetwork> CollectWallLines(const Model& model, std::span<const WallSide> sides);

}  // namespace kovra::kv1
