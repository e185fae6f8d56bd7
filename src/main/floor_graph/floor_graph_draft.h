#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/model.h"
#include "formats/view_settings.h"
#include "main/results/graph_results.h"

// What the floor/story graph shows, as numbers: which floors or stories are chosen, which item, its range over the
// step window, the frames and the curves in data units. The window paints these.

namespace kovra::app {

/// The items of the floor/story record's low 16 bits, one at a time.
namespace floor_item {
inline constexpr std::uint32_t kLateralForce = 0x1, kOverturningMoment = 0x2, kDisplacement = 0x4, kAcceleration = 0x8,
                               kVelocity = 0x10, kShear = 0x100, kDrift = 0x200, kShearAngle = 0x400, kRotation = 0x800,
                               kShearDrift = 0x1000, kFactorDrift = 0x2000, kShearAngleShear = 0x4000,
                               kFactorShearAngle = 0x8000, kItemBits = 0xFFFF, kX = 0x10000, kY = 0x20000;
}  // namespace floor_item

/// 1 for floors, 2 for stories, as the record's `kind` holds them.
inline constexpr std::uint32_t kFloorList = 1, kStoryList = 2;

/// Which floors and which stories the graph shows. The window's own, kept for the model they were made for.
struct FloorGraphMarks {
    std::vector<bool> floors, stories;

    /// Sized to the model; marks of another model are dropped.
    void Fit(const Model& model);
    std::vector<bool>& Of(std::uint32_t list) { return list == kStoryList ? stories : floors; }
    const std::vector<bool>& Of(std::uint32_t list) const { return list == kStoryList ? stories : floors; }
};

struct FloorGraphItem {
    std::uint32_t bit;
    std::string_view text;
};

/// The kinds list: "Overtuning moment" only while a floor other than the top one is marked (the top floor has no
/// floors above it, and so no overturning moment), the averages of acceleration and velocity in dynamic analyses.
std::vector<FloorGraphItem> OfferedItems(const ModelHeader& header, std::uint32_t list, const FloorGraphMarks& marks);
bool IsXYItem(std::uint32_t item);
/// "2F (Z=3.0)" or "2F-1F (h=3.0)".
std::string ListText(const Model& model, std::uint32_t list, int index);
std::string FloorGraphCaption(const Model& model, std::uint32_t list, const FloorGraphMarks& marks);

/// The record's list kind; stories only in a model that has them.
std::uint32_t ListOf(const Model& model, const ResultGraphSettings& record);
/// After the list's choice changed: the marks, `itemIndex` and `itemAux`. An empty choice keeps the one before.
/// Returns whether a mark changed.
bool ChooseEntries(ResultGraphSettings& record, FloorGraphMarks& marks, std::uint32_t list,
                   const std::vector<int>& chosen);
/// The first mark, when none is set yet: that of `itemIndex`, held within the list.
void MarkDefault(ResultGraphSettings& record, FloorGraphMarks& marks, std::uint32_t list);
/// The record's item when it is offered, else the list's first; stored in the record.
std::uint32_t ChooseItem(ResultGraphSettings& record, const std::vector<FloorGraphItem>& offered);

/// One curve: of one floor or story in one direction.
struct FloorCurve {
    int frame = 0;
    int item = 0;
    int direction = 0;  ///< among the directions of the results, X first
    int colour = 0;     ///< 0 the first marked, 1 the last, 2 the others
    std::vector<double> x, y;
    bool fromOrigin = false;  ///< a floor history from the file's first record begins at the X origin
};

/// The graph of the record's item over the marked floors or stories.
struct FloorGraphPlot {
    int frames = 1;
    bool sideBySide = false;
    std::vector<FloorCurve> curves;
    std::vector<std::uint32_t> steps;  ///< of the records drawn, for the step label
    AxisScale xAxis{}, yAxis{};
};

/// Scans the file of the record's list and sets up both axes. Nothing when the file lacks what the record asks for.
std::optional<FloorGraphPlot> BuildFloorGraph(const Model& model, ResultGraphSettings& record,
                                              const FloorGraphMarks& marks, const LevelHistory& levels);

/// With automatic sizes the labels are this share of the frame's width and height together: a thirtieth for the
/// X-Y items, a forty-second for the histories.
inline int FloorFontShare(std::uint32_t item) {
    return IsXYItem(item) ? 30 : 42;
}

/// The frames for a client area: from the margins of the record, which `reset` derives from the size first.
void LayoutFloorFrames(ResultGraphSettings& record, const ModelHeader& header, int width, int height, bool reset);
/// The number of frames and their arrangement by the record's components and item.
int FloorFrameCount(const ResultGraphSettings& record, const ModelHeader& header);

/// The texts of the titles.
std::string FloorGraphXTitle(std::uint32_t item, const ModelHeader& header, const AxisScale& axis);
std::string FloorGraphYTitle(std::uint32_t item, const ModelHeader& header, const AxisScale& axis);

}  // namespace kovra::app
