/*
 * Checks the step from the settings dialog's draft to the stored record of a graph. A draft is
 * built from a record, a model header and the two intervals, edited as the dialog would, and
 * committed. Commit returns an empty text or the reason for a refusal, writes accepted values back
 * to the record and the intervals, and reports whether anything changed, whether new scales are
 * needed and whether the data must be read again. One test runs a table of edits, the other the
 * axes that must be refused.
 */
#include "main/graphs/graph_settings_draft.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace kovra::app {
namespace {

/// A node graph's record as the view leaves it: steps 0 to 100 by 20, values -2 to 2 by 1.
ResultGraphSettings ScaledRecord() {
    ResultGraphSettings record = ResultGraphs{}.node;
    record.xAxis.axisMax = 100;
    record.xAxis.tickInterval = 20;
    // The counts agree with the ranges: 100 / 20 = 5 here, and (2 - -2) / 1 = 4 for y.
    record.xAxis.tickCount = 5;
    record.yAxis.axisMax = 2;
    record.yAxis.axisMin = -2;
    record.yAxis.tickInterval = 1;
    record.yAxis.tickCount = 4;
    return record;
}

// Compares every byte, so a change to a field that no case names is noticed as well.
bool SameBytes(const ResultGraphSettings& a, const ResultGraphSettings& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// One row of the table: the edit runs between building the draft and its commit, the check
// afterwards on the record, the outcome and the two intervals.
struct Case {
    const char* name;
    std::function<void(GraphSettingsDraft&)> edit;
    std::function<void(const ResultGraphSettings&, const GraphSettingsOutcome&, std::uint32_t time, std::uint32_t step)>
        check;
};

TEST(GraphSettingsDraft, OkStoresWhatChangedAndTellsTheGraphWhatToDo) {
    ModelHeader header;
    // The last step of the case "to the current step is to the end" must equal this number.
    header.currentStep = 300;
    const Case cases[]{
        {"untouched", [](GraphSettingsDraft&) {},
         [](const ResultGraphSettings& r, const GraphSettingsOutcome& o, std::uint32_t, std::uint32_t) {
             EXPECT_FALSE(o.changed);
             EXPECT_TRUE(SameBytes(r, ScaledRecord()));
         }},
        {"intervals kept within their limits",
         [](GraphSettingsDraft& d) {
             d.timeInterval = 999;
             d.stepInterval = 77;
         },
         [](const ResultGraphSettings& r, const GraphSettingsOutcome& o, std::uint32_t time, std::uint32_t step) {
             EXPECT_EQ(time, 500U);
             EXPECT_EQ(step, 50U);
             // The intervals are held outside the record, so changing them alone doesn't count as
             // a change to it.
             EXPECT_FALSE(o.changed);
             EXPECT_TRUE(SameBytes(r, ScaledRecord()));
         }},
        {"no step interval", [](GraphSettingsDraft& d) { d.stepInterval = 0; },
         [](const ResultGraphSettings&, const GraphSettingsOutcome&, std::uint32_t, std::uint32_t step) {
             // 0 is raised to 1, the least interval.
             EXPECT_EQ(step, 1U);
         }},
        {"a step window the wrong way round",
         [](GraphSettingsDraft& d) {
             // The two ends are exchanged, not refused.
             d.firstStep = 50;
             d.lastStep = 10;
         },
         [](const ResultGraphSettings& r, const GraphSettingsOutcome& o, std::uint32_t, std::uint32_t) {
             EXPECT_EQ(r.firstStep, 10U);
             EXPECT_EQ(r.lastStep, 50U);
             EXPECT_TRUE(o.changed && o.readAgain);
         }},
        {"to the current step is to the end",
         [](GraphSettingsDraft& d) {
             d.firstStep = 20;
             d.lastStep = 300;
         },
         [](const ResultGraphSettings& r, const GraphSettingsOutcome& o, std::uint32_t, std::uint32_t) {
             EXPECT_EQ(r.firstStep, 20U);
             // 300 is the header's current step and is stored as 0, which stands for the end.
             EXPECT_EQ(r.lastStep, 0U);
             EXPECT_TRUE(o.readAgain);
         }},
        {"a tick interval too small",
         [](GraphSettingsDraft& d) {
             d.y.interval = "0.00005";
             // Valid in itself, to show that a refusal of the axis doesn't hold it back.
             d.stepInterval = 7;
         },
         [](const ResultGraphSettings& r, const GraphSettingsOutcome& o, std::uint32_t, std::uint32_t step) {
             EXPECT_FALSE(o.changed);
             EXPECT_TRUE(SameBytes(r, ScaledRecord()));
             EXPECT_EQ(step, 7U) << "taken before the checks";
         }},
        {"no power of ten", [](GraphSettingsDraft& d) { d.noFactor = true; },
         [](const ResultGraphSettings& r, const GraphSettingsOutcome& o, std::uint32_t, std::uint32_t) {
             EXPECT_TRUE(o.changed && o.newScales);
             // 0 in the record stands for an axis without a factor.
             EXPECT_EQ(r.yAxis.scaleFactor, 0);
         }},
        {"a new y range with decimals",
         [](GraphSettingsDraft& d) {
             d.y.max = 0.5F;
             d.y.min = -0.5F;
             d.y.interval = "0.25";
         },
         [](const ResultGraphSettings& r, const GraphSettingsOutcome& o, std::uint32_t, std::uint32_t) {
             // The data are the same, only their scale differs, so nothing is read again.
             EXPECT_TRUE(o.changed && o.newScales && !o.readAgain);
             EXPECT_EQ(r.yAxis.axisMax, 0.5F);
             // 0.5 and 0.25 are exact in binary, so the floats can be compared for equality.
             EXPECT_EQ(r.yAxis.tickInterval, 0.25F);
             EXPECT_NE(r.yAxis.decimals, 0);
         }},
        {"sizes under automatic sizes",
         [](GraphSettingsDraft& d) {
             d.options.Set(GraphOption::AutomaticSizes);
             d.fontSize = 30;
         },
         [](const ResultGraphSettings& r, const GraphSettingsOutcome& o, std::uint32_t, std::uint32_t) {
             // The size is stored even while automatic sizes are on.
             EXPECT_EQ(r.fontSize, 30);
             EXPECT_TRUE(o.changed && o.newScales) << "automatic sizes were switched on";
         }},
        {"a colour",
         [](GraphSettingsDraft& d) {
             d.curveColour = {255, 0, 0};
         },
         [](const ResultGraphSettings& r, const GraphSettingsOutcome& o, std::uint32_t, std::uint32_t) {
             // A colour needs neither new scales nor new data.
             EXPECT_TRUE(o.changed && !o.newScales && !o.readAgain);
             EXPECT_EQ(r.curveColour, (ScreenColor{255, 0, 0}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResultGraphSettings record = ScaledRecord();
        // Both lie within the limits, so a case that leaves them alone sees them unchanged. Commit
        // writes to these variables.
        std::uint32_t time = 64, step = 2;
        GraphSettingsDraft draft(record, GraphOf::Node, header, time, step);
        c.edit(draft);
        GraphSettingsOutcome outcome;
        const std::string refusal = draft.Commit(outcome);
        // The one refusal is recognised by its name: renaming that case means changing the text
        // here too.
        EXPECT_EQ(refusal.empty(), std::string(c.name) != "a tick interval too small") << refusal;
        c.check(record, outcome, time, step);
    }
}

// Each edit breaks one rule on a record that is otherwise sound, and a refusal must leave every
// byte of it as it was.
TEST(GraphSettingsDraft, RefusesAxesOfNoLengthTooManyTicksOrTheWrongSide) {
    ModelHeader header;
    header.currentStep = 300;
    const std::function<void(GraphSettingsDraft::Axis&)> edits[]{
        // On the range of 4, the interval 4 leaves a single tick, 0.039 makes about 102, and 20000
        // is longer than the axis. A text that is no number is refused with the same message.
        [](auto& y) { y.min = y.max = 1; },    [](auto& y) { y.interval = "4"; },
        [](auto& y) { y.interval = "0.039"; }, [](auto& y) { y.interval = "20000"; },
        [](auto& y) { y.interval = "none"; },
    };
    for (const auto& edit : edits) {
        ResultGraphSettings record = ScaledRecord();
        std::uint32_t time = 64, step = 2;
        GraphSettingsDraft draft(record, GraphOf::Node, header, time, step);
        edit(draft.y);
        GraphSettingsOutcome outcome;
        EXPECT_EQ(draft.Commit(outcome), kAxisScaleMessage);
        EXPECT_TRUE(SameBytes(record, ScaledRecord()));
    }
    // An axis wholly below zero takes no minimum of 0 or more.
    ResultGraphSettings record = ScaledRecord();
    // The axis now runs from -2 to 0.
    record.yAxis.axisMax = 0;
    std::uint32_t time = 64, step = 2;
    GraphSettingsDraft draft(record, GraphOf::Node, header, time, step);
    // 0 to 5 by 1 would be 5 ticks, sound in itself, so only the side of zero can cause the
    // refusal.
    draft.y = {5, 0, "1"};
    GraphSettingsOutcome outcome;
    EXPECT_EQ(draft.Commit(outcome), kAxisScaleMessage);
}

}  // namespace
}  // namespace kovra::app
