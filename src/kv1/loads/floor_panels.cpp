/*
 * Divides the area of a floor load into panels of four corner nodes. PanelsOfItem walks the floors
 * of the item and asks LoadsFloor which of them count; PanelsOnFloor then pairs X frames, and
 * PanelsBetween cuts the strip between two of them at the Y frames. Corners are ordered left and
 * right on the nearer Y frame, then left and right on the next, and DistributeFloorLoad relies on
 * that order to find the edges.
 */
#include "kv1/loads/floor_panels.h"

#include "kv1/source/location_selector.h"
#include "kv1/source/name_order.h"

namespace kovra::kv1 {
namespace {

std::vector<int> FramesOf(const StructureIndex& index, const FloorLoadEntry& load, GridAxis axis) {
    const bool x = axis == GridAxis::X;
    const int first = x ? load.firstXFrame : load.firstYFrame;
    const int last = x ? load.lastXFrame : load.lastYFrame;
    Join join = Join::ByName;
    if (load.areaFlags.Has(x ? FloorAreaFlag::XFramesByColon : FloorAreaFlag::YFramesByColon)) join = Join::ByPosition;
    // Tested last, so the dash wins if both flags are set.
    if (load.areaFlags.Has(x ? FloorAreaFlag::XFramesByDash : FloorAreaFlag::YFramesByDash)) join = Join::Ends;
    // When the frames can't be selected, the first and last ones alone bound the area.
    return SelectLines(index, axis, first, last, join).value_or(std::vector{first, last});
}

/// The panels between two X frames: from each Y frame that has a node on both to the next that has.
std::vector<PanelCorners> PanelsBetween(const StructureIndex& index, int floor, int left, int right,
                                        const std::vector<int>& yFrames) {
    std::vector<PanelCorners> panels;
    std::optional<NodePair> previous;
    for (int y : yFrames) {
        const auto a = index.FindGridNode({floor, left, y});
        const auto b = index.FindGridNode({floor, right, y});
        // `previous` stays as it is when a node is missing, so the panel reaches across the gap:
        // with Y1, Y2 and Y3 and no node at Y2, one panel runs from Y1 to Y3.
        if (!a || !b) continue;
        if (previous) panels.push_back({(*previous)[0], (*previous)[1], *a, *b});
        previous = {*a, *b};
    }
    return panels;
}

bool LoadsFloor(const Model& model, const LoadItem& item, int floor) {
    const FloorLoadEntry& load = item.floorLoad;
    // The first and last floors are loaded whatever the flags say; the tests below only decide
    // about the floors between them.
    if (floor == item.index || floor == load.lastFloor) return true;
    if (load.areaFlags.Has(FloorAreaFlag::FloorsByAmpersand)) return false;
    if (load.areaFlags.Has(FloorAreaFlag::FloorsByColon)) return true;
    const auto isLike = [&](int other) {
        return FindNameDifference(model.floors[floor].name.View(), model.floors[other].name.View()).has_value();
    };
    // Without a flag, a floor between must have a name comparable with those of both end floors.
    return isLike(item.index) && isLike(load.lastFloor);
}

}  // namespace

std::vector<PanelCorners> PanelsOnFloor(const StructureIndex& index, const FloorLoadEntry& load, int floor) {
    // Four given corner nodes make up one panel by themselves, and neither the frames nor `floor`
    // play a part.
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
            // Frames that were passed over don't start a strip of their own. If X1 gives no panel
            // with X2 but does with X3, the next strip starts at X3.
            next = right;
            break;
        }
        left = next;
    }
    return panels;
}

std::vector<PanelCorners> PanelsOfItem(const StructureIndex& index, const LoadItem& item) {
    std::vector<PanelCorners> panels;
    for (int floor = item.index; floor <= item.floorLoad.lastFloor; ++floor) {
        if (!LoadsFloor(index.IndexedModel(), item, floor)) continue;
        const auto onFloor = PanelsOnFloor(index, item.floorLoad, floor);
        panels.insert(panels.end(), onFloor.begin(), onFloor.end());
    }
    return panels;
}

}  // namespace kovra::kv1
