#pragma once

#include <optional>
#include <string>
#include <vector>

#include "main/loads/static_load_table.h"
#include "shared/geometry/floor_panels.h"
#include "shared/geometry/structure_index.h"

namespace kovra::app {

/// The panels of a floor load on the first of the floors that it loads that has any, as the data preparation finds
/// them; or its four corner nodes, when they are distinct structural nodes.
struct FloorPanels {
    std::int32_t floor;
    std::vector<PanelCorners> panels;
};
std::optional<FloorPanels> FindFloorPanels(const StructureIndex& index, const LoadItem& item);
/// Whether the load has panels, and each panel on every floor that it loads takes it: a panel with area, whose
/// margins, in the block's units, fit inside it.
bool IsAreaAccepted(const StructureIndex& index, const LoadItem& item, UnitPair blockUnits);

/// Where the sketch draws a panel of spans `lx` by `ly` in a picture of `width` by `height` pixels: fitted to half
/// the width, or to half the height when that is the tighter, with a quarter of that side as margin.
struct SketchLayout {
    double scale;  ///< pixels per model length unit
    int planWidth, planHeight, margin;
};
/// None for a panel without area.
std::optional<SketchLayout> LayOutSketch(double lx, double ly, int width, int height);

/// What the floor load sketch shows of a load: its first panel, the title, the frame names and the loaded area.
struct FloorSketch {
    std::string title;
    std::array<std::string, 4> frames;  ///< first and second X side, first and second Y side
    double lx, ly;                      ///< spans in model units
    std::array<double, 4> margins;      ///< X1, X2, Y1, Y2 in model units
};
std::optional<FloorSketch> SketchOf(const StructureIndex& index, const LoadItem& item, UnitPair blockUnits);

/// What the floor load dialog edits: one floor load of the open block, or a new one.
class FloorLoadDraft {
public:
    /// `row` is that of the item in the block, or none for a new one.
    FloorLoadDraft(const Model& model, const LoadBlock& block, const LoadItem& item, std::optional<int> row);

    static constexpr int kNoLastFloor = -1;
    /// The names of the X frames and of the Y frames, in their order.
    std::vector<std::string> XFrameNames() const;
    std::vector<std::string> YFrameNames() const;
    std::vector<std::string> FloorNames() const;
    /// "Unit: kN m".
    std::string UnitText() const;

    /// The entry that the fields give.
    LoadItem Item() const;
    bool IsChanged() const;
    bool IsAccepted() const { return IsAreaAccepted(index_, Item(), units_); }
    /// Why the file would not keep the loads or margins as typed; empty when it keeps them.
    std::string_view ValueFault() const;
    bool IsNew() const { return !row_; }
    /// Whether the fields name more than one floor: the floor separator means nothing for one, and the preparation
    /// reads no separator there.
    bool SpansFloors() const { return lastFloor != kNoLastFloor && lastFloor != firstFloor; }
    /// Whether a margin is given: "Spaced-floor" and "Load offset" tell what the margins are, and mean nothing
    /// without one.
    bool HasMargins() const;
    /// The block with the item stored, or without it.
    LoadBlock Stored(LoadBlock block) const;
    LoadBlock Deleted(LoadBlock block) const;

    // The fields. Separators: 0 the pair, 1 "~", 2 ":"; frames by their position among those of their axis.
    int firstFloor = 0;
    int lastFloor = kNoLastFloor;  ///< or a floor
    int floorSeparator = 1;
    int firstXFrame = 0, xSeparator = 0, lastXFrame = 0;
    int firstYFrame = 0, ySeparator = 0, lastYFrame = 0;
    bool byCornerNodes = false;
    int xSubBeams = 0, ySubBeams = 0;
    float subBeamLoad = 0;
    bool offsets = false;  ///< "Load offset", else "Spaced-floor"
    std::array<float, 4> margins{};
    float areaLoad = 0;
    bool cornerNodesOnly = false;

private:
    /// Whether the frames shown are still those of the stored corners.
    bool ShowsStoredCorners(int floor) const;

    const Model& model_;
    StructureIndex index_;
    LoadItem original_;
    std::optional<int> row_;
    UnitPair units_;
    int xFrameCount_;
    std::array<int, 4> shownFrames_{};  ///< as opened
};

}  // namespace kovra::app
