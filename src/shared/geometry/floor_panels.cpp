/*
 * Turns a floor load entry into four-cornered panels between grid nodes and tests whether a panel
 * can carry the load. PanelsOfItem walks the item's floors, LoadsFloor filters them, and
 * PanelsOnFloor pairs X frames and cuts each strip at the Y frames. Corners run left and right on
 * the first Y frame, then left and right on the next, and the span and margin checks rely on that
 * order.
 */
#include "shared/geometry/floor_panels.h"

#include <algorithm>
#include <optional>

#include "shared/geometry/grid_lines.h"
#include "shared/names/name_order.h"

namespace kovra {
namespace {

std::vector<int> FramesOf(const StructureIndex& index, const FloorLoadEntry& load, GridAxis axis) {
    const bool x = axis == GridAxis::X;
    const int first = x ? load.firstXFrame : load.firstYFrame;
    const int last = x ? load.lastXFrame : load.lastYFrame;
    Join join = Join::ByName;
    if (load.areaFlags.Has(x ? FloorAreaFlag::XFramesByColon : FloorAreaFlag::YFramesByColon)) join = Join::ByPosition;
    // The dash is tested last and so wins over the colon when both flags are set.
    if (load.areaFlags.Has(x ? FloorAreaFlag::XFramesByDash : FloorAreaFlag::YFramesByDash)) join = Join::Ends;
    // Where SelectLines gives nothing, the two end frames stand alone.
    return SelectLines(index, axis, first, last, join).value_or(std::vector{first, last});
}

/// The panels between two X frames: from each Y frame that has a node on both to the next that has.
std::vector<PanelCorners> PanelsBetween(const StructureIndex& index, int floor, int left, int right,
                                        const std::vector<int>& yFrames) {
    std::vector<PanelCorners> panels;
    std::optional<std::array<int, 2>> previous;
    for (int y : yFrames) {
        const auto a = index.FindGridNode({floor, left, y});
        const auto b = index.FindGridNode({floor, right, y});
        // A Y frame lacking a node on either side is passed over and `previous` stays, so the
        // panel reaches across it: with nodes on frames 1 and 3 but not on 2, there is one panel
        // from 1 to 3.
        if (!a || !b) continue;
        if (previous) panels.push_back({(*previous)[0], (*previous)[1], *a, *b});
        previous = {*a, *b};
    }
    return panels;
}

}  // namespace

bool LoadsFloor(const Model& model, const LoadItem& item, int floor) {
    const FloorLoadEntry& load = item.floorLoad;
    // The two end floors are loaded whatever the flags say. For the others the ampersand excludes,
    // the colon includes, and without either the floor's name must compare with both end names.
    // The range itself is kept by the loop in PanelsOfItem.
    if (floor == item.index || floor == load.lastFloor) return true;
    if (load.areaFlags.Has(FloorAreaFlag::FloorsByAmpersand)) return false;
    if (load.areaFlags.Has(FloorAreaFlag::FloorsByColon)) return true;
    const auto isLike = [&](int other) {
        return FindNameDifference(model.floors[floor].name.View(), model.floors[other].name.View()).has_value();
    };
    return isLike(item.index) && isLike(load.lastFloor);
}

std::vector<PanelCorners> PanelsOnFloor(const StructureIndex& index, const FloorLoadEntry& load, int floor) {
    // A load given by corner nodes is one panel, and the floor number is not consulted.
    if (load.IsByCornerNodes()) return {load.CornerNodes()};
    const std::vector<int> xFrames = FramesOf(index, load, GridAxis::X);
    const std::vector<int> yFrames = FramesOf(index, load, GridAxis::Y);
    std::vector<PanelCorners> panels;
    for (std::size_t left = 0; left < xFrames.size();) {
        // A frame is paired with the first one behind it that gives any panel.
        std::size_t next = left + 1;
        for (std::size_t right = left + 1; right < xFrames.size(); ++right) {
            const auto strip = PanelsBetween(index, floor, xFrames[left], xFrames[right], yFrames);
            if (strip.empty()) continue;
            panels.insert(panels.end(), strip.begin(), strip.end());
            next = right;
            break;
        }
        // The next strip starts at the frame just paired, so strips don't overlap. If A and B
        // share no panel but A and C do, the walk goes on from C and B is left out; if A pairs
        // with none, it moves on to B.
        left = next;
    }
    return panels;
}

std::vector<PanelCorners> PanelsOfItem(const StructureIndex& index, const LoadItem& item) {
    std::vector<PanelCorners> panels;
    // A last floor below the first gives no panels.
    for (int floor = item.index; floor <= item.floorLoad.lastFloor; ++floor) {
        if (!LoadsFloor(index.IndexedModel(), item, floor)) continue;
        const auto onFloor = PanelsOnFloor(index, item.floorLoad, floor);
        panels.insert(panels.end(), onFloor.begin(), onFloor.end());
    }
    return panels;
}

std::array<double, 2> PanelSpans(const Model& model, const PanelCorners& corners) {
    const auto at = [&](int corner, int axis) { return double{model.nodes[corners[corner]].position[axis]}; };
    // Each span is the mean of two opposite sides, so sides of 6 and 8 give 7. The sign is kept:
    // corners in reverse order give a negative span, which IsPanelLoadable refuses.
    return {(at(1, 0) - at(0, 0) + at(3, 0) - at(2, 0)) / 2, (at(2, 1) - at(0, 1) + at(3, 1) - at(1, 1)) / 2};
}

bool MarginsFit(const Model& model, const FloorLoadEntry& load, const PanelCorners& corners, double toBlock) {
    const auto side = [&](int from, int to, int axis) {
        // `toBlock` scales the coordinate difference to the unit in which the margins are
        // compared.
        return toBlock * (model.nodes[corners[to]].position[axis] - model.nodes[corners[from]].position[axis]);
    };
    const auto& margins = load.margins;
    // The shorter of the two opposite sides decides, and something must remain between the
    // margins: 2 + 2 does not fit sides of 4 and 5.
    return margins[0] + margins[1] < std::min(side(0, 1, 0), side(2, 3, 0)) &&
           margins[2] + margins[3] < std::min(side(0, 2, 1), side(1, 3, 1));
}

bool IsPanelLoadable(const Model& model, const FloorLoadEntry& load, const PanelCorners& corners, double toBlock) {
    for (const int corner : corners) {
        // The corner numbers must be checked first, because PanelSpans and MarginsFit index the
        // nodes with them directly.
        if (corner < 0 || corner >= std::ssize(model.nodes)) return false;
    }
    if (std::ranges::min(PanelSpans(model, corners)) <= 0) return false;
    return !load.areaFlags.Has(FloorAreaFlag::Margins) || MarginsFit(model, load, corners, toBlock);
}

}  // namespace kovra
