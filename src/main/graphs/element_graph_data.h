#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>

#include "formats/view_settings.h"
#include "main/graphs/element_graph.h"
#include "main/results/graph_results.h"

// The element graph's data and the layout of its frames, which the graph's record keeps.

namespace kovra::app {

/// The records of one member that the step window takes, and the graphs that plot them.
struct ElementGraphData {
    MemberKind kind{};
    int index = 0;
    ElementComponent component{};
    int subElement = 0;
    ElementPlot plot;
    StepHistory records;
    int first = 0;  ///< the records in the step window: [first, end)
    int end = 0;

    /// The abscissa of a time history: the step, or its time in a dynamic analysis.
    double Abscissa(const ModelHeader& header, int record) const;
    /// Whether the second graph has an axis of its own.
    bool HasSecondAxis() const { return plot.second && (plot.second->xOnSecond || plot.second->yOnSecond); }
};

/// The step window of the record against the results: a first step at or beyond the last calculated is 0, and so is a
/// last step beyond it (to the end). A last step below the first stays, and the window then takes no record.
std::pair<std::uint32_t, std::uint32_t> GraphStepWindow(const ResultGraphSettings& record, const ModelHeader& header);

/// Scales the record's x axis over its step window, in seconds for a time history: a last step of 0 is the last
/// calculated, an end of 0 becomes 10, and a window of one step, or none, still spans a step.
void ScaleStepAxis(ResultGraphSettings& record, const ModelHeader& header);

/// Reads the member's file and takes the records of the step window. Nothing when the file does not hold the values
/// of that member, or the component is not one of it.
std::optional<ElementGraphData> ReadElementGraph(std::string_view path, const Model& model,
                                                 const ResultGraphSettings& record);

/// Sets the ranges of the record's axes from the data, and scales them.
void ScaleElementAxes(const ElementGraphData& data, const ModelHeader& header, ResultGraphSettings& record);

/// The margins with which a result graph lays its frames out anew in a view of this size: a thirtieth of the width at
/// the top and the right and a twelfth below, but at least room for the tick numbers and the title under the lowest
/// frame, the step label's strip and half the top number above and half a number of four digits at the right. With
/// automatic sizes the labels are estimated as (width + height) / `fontShare`, the graph's own share of its frames'
/// size; else the record's.
void ResetGraphMargins(ResultGraphSettings& record, int width, int height, int fontShare);

/// The strip at the top of a result graph that its animation's step label takes: a line of the 22-pixel label face.
inline constexpr int kStepLabelStrip = 26;

/// The top edge of a graph's frames in a view of this size: the record's top margin, but at least far enough down
/// that the top tick number, half a line above the frame (estimated as in `ResetGraphMargins`), stands under the
/// step label's strip. The margin itself is kept.
int FramesTop(const ResultGraphSettings& record, int width, int height, int fontShare);

/// An axis whose tick numbers stand left of a graph's frames, with the places they keep behind the point.
struct LeftNumbers {
    const AxisScale& axis;
    int decimals = 4;
};

/// The left edge of a graph's frames in a view of this size: the record's left margin, but where that leaves too
/// little room, far enough in for the widest of the numbers and, left of them, the turned y title at the labels' size
/// (estimated as in `ResetGraphMargins`), with the gaps at which they are drawn, in the labels' face or the wider one
/// that stands in for it. The margin itself is kept.
int FramesLeft(const ResultGraphSettings& record, int width, int height, int fontShare,
               std::initializer_list<LeftNumbers> numbers);

/// Sets the record's component, with the second-graph flag when the component has a second graph. True when the
/// frames must be laid out anew with reset margins: the change is one between a time history and a loop or between
/// one graph and two, or the frames have not been laid out yet.
bool SelectElementComponent(ResultGraphSettings& record, ElementComponent component, bool secondGraph);

/// Lays out the one or two frames in a view of this size: stacked for time histories, side by side otherwise. With
/// `resetMargins` the margins are taken anew from the view's size.
void LayoutElementFrames(ResultGraphSettings& record, bool timeHistory, int width, int height, bool resetMargins);

/// The margins and the gap that the frames, as the user has left them, give.
void TakeMarginsFromFrames(ResultGraphSettings& record, bool timeHistory, int width, int height);

/// Font height, axis pen and curve pen: by the plot's size with automatic sizes, else the record's.
struct GraphSizes {
    int font = 0;
    int axisLine = 0;
    int curveLine = 0;
};
GraphSizes SizesOf(const ResultGraphSettings& record);

}  // namespace kovra::app
