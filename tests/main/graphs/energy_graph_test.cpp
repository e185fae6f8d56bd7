#include "main/graphs/energy_graph.h"

#include <gtest/gtest.h>

#include <cstring>

#include "main/graphs/graph_settings_draft.h"

namespace kovra::test {
namespace {

TEST(EnergyEdits, RedrawTakesSoundAxesAndSizesWithinTheirLimits) {
    ResultGraphSettings record = ResultGraphs{}.energy;
    record.xAxis = {.axisMax = 10, .tickInterval = 1, .tickCount = 10};
    record.yAxis = {.axisMax = 50, .tickInterval = 10, .tickCount = 5};
    const ResultGraphSettings scaled = record;
    app::EnergyRedraw outcome;

    app::EnergyEdits edits = app::EnergyEdits::Of(record);
    EXPECT_EQ(app::ApplyEnergyEdits(edits, record, outcome), "");
    EXPECT_FALSE(outcome.redraw) << "nothing changed";

    edits.timeUnit = "0.05";
    EXPECT_EQ(app::ApplyEnergyEdits(edits, record, outcome), app::kAxisScaleMessage);
    EXPECT_EQ(std::memcmp(&record, &scaled, sizeof record), 0);
    edits.timeUnit = "0.1";
    EXPECT_EQ(app::ApplyEnergyEdits(edits, record, outcome), "");
    EXPECT_TRUE(outcome.axesChanged);
    EXPECT_NE(record.xAxis.decimals, 0);

    edits.automatic = false;
    record.flags.Clear(GraphOption::AutomaticSizes);
    edits.fontSize = 2;
    edits.axisLine = 15;
    EXPECT_EQ(app::ApplyEnergyEdits(edits, record, outcome), "");
    EXPECT_EQ(record.fontSize, 4);
    EXPECT_EQ(record.axisLineWidth, 10);
    edits.fontSize = -30;
    EXPECT_EQ(app::ApplyEnergyEdits(edits, record, outcome), "");
    EXPECT_EQ(record.fontSize, 30);
}

}  // namespace
}  // namespace kovra::test
