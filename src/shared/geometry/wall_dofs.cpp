/*
 * Works out which translations a wall restrains and lists the nodes along its two sides.
 */
#include "shared/geometry/wall_dofs.h"

namespace kovra {

DofSet WallHeldTranslations(const ModelHeader& header, const WallRecord& wall, const WallData& data) {
    const bool alongX = wall.flags.HasAny({WallFlag::AlongX, WallFlag::SkewedX});
    const bool skewed = wall.flags.HasAny({WallFlag::SkewedX, WallFlag::SkewedY});
    // The skew flag alone is not enough: with both plan components of the local x axis zero, the
    // wall holds only its main direction.
    const bool oblique = skewed && (data.localAxes.axes[0][0] != 0 || data.localAxes.axes[0][1] != 0);
    DofSet held = oblique ? kHorizontalSet : DofSet(alongX ? Dof::TX : Dof::TY);
    held.Set(Dof::TZ);
    return held & header.DeformationDofs() & kTranslationSet;
}

std::vector<std::int32_t> WallNodes(const WallRecord& wall, const WallData& data) {
    std::vector<std::int32_t> nodes;
    for (int end : kBothEnds) {
        nodes.push_back(wall.nodes[end == kEnd1 ? kLowerLeft : kUpperLeft]);
        // Mid-nodes keep their stored order between the left and right corners.
        nodes.insert(nodes.end(), data.midNodes[end].begin(), data.midNodes[end].end());
        nodes.push_back(wall.nodes[end == kEnd1 ? kLowerRight : kUpperRight]);
    }
    return nodes;
}

}  // namespace kovra
