/*
 * Exercises two parts of the energy graph without drawing it: the spreading of the labels at the
 * curves' ends and the applying of a user's edits. An edit starts as a copy of the graph's record,
 * has its fields changed, and is then applied; an empty message means it was accepted, and the
 * outcome tells what the graph must do. Record and edits live on from one step to the next within
 * a test, so the order of the steps matters.
 */
#include "main/graphs/energy_graph.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "main/graphs/graph_settings_draft.h"

namespace kovra::test {
namespace {

// Labels 10 high, the time axis's labels below 100.
TEST(EnergyEndLabels, ThoseThatWouldMeetStandOneAboveTheOther) {
    struct Case {
        const char* what;
        // Positions grow downwards, so a smaller number stands higher; spread[i] is the place of
        // the label wanted at wanted[i].
        std::vector<double> wanted, spread;
    };
    const Case cases[] = {
        {"apart: as placed", {20, 50, 80}, {20, 50, 80}},
        {"two at one value: the first drawn keeps its place", {40, 40}, {40, 30}},
        {"overlapping: the upper one moves up", {45, 50}, {40, 50}},
        {"at the bottom: above the time axis, the other above it", {98, 95}, {90, 80}},
        {"a moved one pushes the next", {60, 52, 44}, {60, 50, 40}},
        {"near the top: below it, the one drawn first under the other", {5, 5}, {10, 0}},
        {"pushed past the top: the stack moves down as far as needed", {2, 4, 6}, {0, 10, 20}},
        {"more than the frame holds: above the time axis, the top ones beyond",
         {50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50},
         {50, 40, 30, 20, 10, 0, -10, -20, -30, -40, -50}},
    };
    // Height 10 in a frame from 0 to 100 leaves 90 as the lowest place: 98 goes to 90, and 95,
    // which would overlap it, to 80.
    for (const Case& c : cases) EXPECT_EQ(app::SpreadEndLabels(c.wanted, 10, 0, 100), c.spread) << c.what;
}

TEST(EnergyEdits, RedrawTakesSoundAxesAndSizesWithinTheirLimits) {
    ResultGraphSettings record = ResultGraphs{}.energy;
    record.xAxis = {.axisMax = 10, .tickInterval = 1, .tickCount = 10};
    record.yAxis = {.axisMax = 50, .tickInterval = 10, .tickCount = 5};
    // Kept to show that a refused edit leaves the record untouched.
    const ResultGraphSettings scaled = record;
    app::EnergyRedraw outcome;

    app::EnergyEdits edits = app::EnergyEdits::Of(record);
    EXPECT_EQ(app::ApplyEnergyEdits(edits, record, outcome), "");
    EXPECT_FALSE(outcome.redraw) << "nothing changed";

    // 10 / 0.05 would be 200 ticks, which is refused; 0.1 gives 100 and passes.
    edits.timeUnit = "0.05";
    EXPECT_EQ(app::ApplyEnergyEdits(edits, record, outcome), app::kAxisScaleMessage);
    EXPECT_EQ(std::memcmp(&record, &scaled, sizeof record), 0);
    edits.timeUnit = "0.1";
    EXPECT_EQ(app::ApplyEnergyEdits(edits, record, outcome), "");
    EXPECT_TRUE(outcome.axesChanged);
    // Labels at steps of 0.1 can't be told apart as whole numbers.
    EXPECT_NE(record.xAxis.decimals, 0);

    edits.automatic = false;
    // Sizes are set by hand here, in the edits and in the record alike.
    record.flags.Clear(GraphOption::AutomaticSizes);
    edits.fontSize = 2;
    edits.axisLine = 15;
    EXPECT_EQ(app::ApplyEnergyEdits(edits, record, outcome), "");
    EXPECT_EQ(record.fontSize, 4);
    EXPECT_EQ(record.axisLineWidth, 10);
    // A negative size counts by its magnitude, so -30 is stored as 30.
    edits.fontSize = -30;
    EXPECT_EQ(app::ApplyEnergyEdits(edits, record, outcome), "");
    EXPECT_EQ(record.fontSize, 30);
}

TEST(EnergyEdits, TypedEnergyLimitsAreInTheUnitsThatTheAxisShows) {
    ResultGraphSettings record = ResultGraphs{}.energy;
    record.xAxis = {.axisMax = 10, .tickInterval = 1, .tickCount = 10};
    // Energies up to 13 000 shown in hundreds: 0 to 150 in steps of 50.
    record.yAxis = {.dataMax = 13000, .axisMax = 150, .tickInterval = 50, .scaleFactor = 100, .tickCount = 3};
    record.yAxis.scaleLabel = {"100"};
    app::EnergyRedraw outcome;
    app::EnergyEdits edits = app::EnergyEdits::Of(record);

    // A zoom on the first 1 000: 0 to 10 hundreds, whatever the data reach.
    edits.energyMax = 10;
    // 10 / 2 gives the 5 ticks expected below.
    edits.energyUnit = "2";
    EXPECT_EQ(app::ApplyEnergyEdits(edits, record, outcome), "");
    EXPECT_TRUE(outcome.axesChanged);
    EXPECT_EQ(record.yAxis.axisMax, 10);
    // The factor stays at 100, so the typed 10 still means 1 000.
    EXPECT_EQ(record.yAxis.scaleFactor, 100);
    EXPECT_EQ(record.yAxis.scaleLabel, "100");
    EXPECT_EQ(record.yAxis.tickCount, 5);

    edits.energyMax = 1000;
    edits.energyUnit = "100";
    EXPECT_EQ(app::ApplyEnergyEdits(edits, record, outcome), "");
    EXPECT_EQ(record.yAxis.axisMax, 1000);
    EXPECT_EQ(record.yAxis.scaleFactor, 100) << "1000 typed is 100 000";
    EXPECT_EQ(record.yAxis.tickCount, 10);
}

}  // namespace
}  // namespace kovra::test
