/*
 * Takes a graph through loading, its texts, scaling, point visits and animation in both
 * directions, with no window. Results are discarded, since only the running of the code matters.
 */
#include "support/viewer_graphs.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kovra::fuzz {

void DrawAndAnimate(viewer::Graph& graph) {
    graph.LoadGraphData();
    static_cast<void>(graph.ErrorTexts());
    static_cast<void>(graph.BuildGraphCaption());
    static_cast<void>(graph.XTitle());
    static_cast<void>(graph.YTitle());
    // The texts above are asked for even when loading left the graph not ready.
    if (!graph.IsReady()) return;
    graph.Rescale();
    const std::size_t records = graph.record.recordCount;
    double sum = 0;
    for (std::size_t curve = 0; curve < graph.record.CurveCount(); ++curve) {
        // The count is unsigned: with 0 records, `records - 1` would wrap round to the largest
        // value.
        if (records > 0) graph.VisitPoints(curve, 0, records - 1, [&](double x, double y) { sum += x + y; });
    }
    static_cast<void>(graph.MarkedIndices());
    graph.StartAnimation(viewer::Direction::Forward);
    // Stops after 100 steps at most, so a long record cannot hold up the run.
    for (int step = 0; step < 100 && graph.StepAnimation(viewer::Direction::Forward); ++step) {
    }
    graph.StartAnimation(viewer::Direction::Backward);
    static_cast<void>(graph.StepAnimation(viewer::Direction::Backward));
    // Keeps the visits from being optimised away.
    if (std::isnan(sum) && sum == 0) std::abort();
}

}  // namespace kovra::fuzz
