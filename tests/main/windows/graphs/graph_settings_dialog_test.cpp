/*
 * Runs the graph settings dialog on a record and checks both what Run returns and what the record
 * holds afterwards. The dialog takes the record by reference, so its edits are read back from the
 * caller's own variable. While Run is under way, the handler given to WithDialogs acts on the
 * shown dialog and accepts it.
 */
#include <cstring>

#include "main/windows/graphs/graph_settings_dialog.h"
#include "main_support/test_app.h"
#include "ui_support/gui_test.h"

namespace kovra::test {
namespace {

using GraphSettingsDialog = GuiTest;

// The three records that the dialog edits, as the program starts with them: an untouched OK changes no byte.
TEST_F(GraphSettingsDialog, AnUntouchedOkOfEachRecordIsCancel) {
    TestApp app;
    app->Header().currentStep = 40;
    ResultGraphs graphs;
    const std::pair<ResultGraphSettings*, app::GraphOf> records[]{{&graphs.floor, app::GraphOf::FloorStory},
                                                                  {&graphs.node, app::GraphOf::Node},
                                                                  {&graphs.element, app::GraphOf::Element}};
    for (auto [record, graph] : records) {
        // Copied before the dialog is built, so a change made by its constructor is caught too.
        const ResultGraphSettings before = *record;
        app::CGraphSettingsDlg dialog(*app, *record, graph, nullptr);
        // Starts opposite to the expected result, so the check fails if Run's result is never
        // assigned.
        bool accepted = true;
        WithDialogs([&] { accepted = dialog.Run(); }, {[](QDialog& shown) { shown.accept(); }});
        EXPECT_FALSE(accepted);
        EXPECT_EQ(std::memcmp(&before, record, sizeof before), 0);
    }
}

TEST_F(GraphSettingsDialog, AnEditedStepWindowAsksToReadAgain) {
    TestApp app;
    app->Header().currentStep = 40;
    ResultGraphSettings record = ResultGraphs{}.element;
    record.kind = DataKind::Damper;
    record.flags.Set({GraphOption::SecondGraph, static_cast<GraphOption>(0x20)});
    app::CGraphSettingsDlg dialog(*app, record, app::GraphOf::Element, nullptr);
    bool accepted = false;
    WithDialogs([&] { accepted = dialog.Run(); }, {[](QDialog& shown) {
                    EXPECT_TRUE(Find(shown, "2nd Max.").isEnabled());
                    Screenshot(shown, "graph_settings");
                    // Steps typed in reverse, 30 to 10, are stored ascending as 10 and 30.
                    Enter(shown, "Graph data step from", "30");
                    Enter(shown, "to", "10");
                    Enter(shown, "Time interval", "999");
                    shown.accept();
                }});
    EXPECT_TRUE(accepted);
    EXPECT_TRUE(dialog.Outcome().readAgain);
    EXPECT_EQ(record.firstStep, 10U);
    EXPECT_EQ(record.lastStep, 30U);
    // The typed 999 ends as 500, held by the app and not by the record.
    EXPECT_EQ(app->graphTimeInterval, 500U);
}

}  // namespace
}  // namespace kovra::test
