#include "shared/geometry/floor_panels.h"

#include <algorithm>

namespace kovra {

std::array<double, 2> PanelSpans(const Model& model, const PanelCorners& corners) {
    const auto at = [&](int corner, int axis) { return double{model.nodes[corners[corner]].position[axis]}; };
    return {(at(1, 0) - at(0, 0) + at(3, 0) - at(2, 0)) / 2, (at(2, 1) - at(0, 1) + at(3, 1) - at(1, 1)) / 2};
}

bool MarginsFit(const Model& model, const FloorLoadEntry& load, const PanelCorners& corners, double toBlock) {
    const auto side = [&](int from, int to, int axis) {
        return toBlock * (model.nodes[corners[to]].position[axis] - model.nodes[corners[from]].position[axis]);
    };
    const auto& margins = load.margins;
    return margins[0] + margins[1] < std::min(side(0, 1, 0), side(2, 3, 0)) &&
           margins[2] + margins[3] < std::min(side(0, 2, 1), side(1, 3, 1));
}

bool IsPanelLoadable(const Model& model, const FloorLoadEntry& load, const PanelCorners& corners, double toBlock) {
    for (const int corner : corners) {
        if (corner < 0 || corner >= std::ssize(model.nodes)) return false;
    }
    if (std::ranges::min(PanelSpans(model, corners)) <= 0) return false;
    return !load.areaFlags.Has(FloorAreaFlag::Margins) || MarginsFit(model, load, corners, toBlock);
}

}  // namespace kovra
