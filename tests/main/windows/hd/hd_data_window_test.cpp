#include "main/windows/hd/hd_data_window.h"

#include <QTest>
#include <fstream>
#include <sstream>

#include "main_support/test_app.h"
#include "shared/hysteresis/hd_lookup.h"
#include "support/files.h"
#include "ui_support/gui_test.h"

namespace kovra::test {
namespace {

using app::CHdDataWnd;
using HdDataWindow = GuiTest;

std::string SampleText(std::string_view name) {
    std::ifstream file(SourcePath("data/Sample/" + std::string(name)));
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Delete on the template that a section uses refuses with its message, and the table stays as it was.
TEST_F(HdDataWindow, ListsTheRecordsAndRefusesToDeleteAUsedOne) {
    TestApp app;
    ASSERT_FALSE(app.Open("S12", SampleText("Sample_S12.DAT")).empty()) << app.Log();
    app->store.changes = {};
    app->currentHdName = "U1-Ref";
    const HdTable before = app->store.model.hdTable;
    CHdDataWnd window(*app, {}, nullptr);
    window.show();
    EXPECT_EQ(window.windowTitle(), "KOVRA - HD Data Vewing/Editing");
    const int index = HdIndexOf(before, "U1-Ref");
    EXPECT_EQ(window.Table().SelectedRow(), index);
    EXPECT_EQ(window.Table().model()->rowCount(), window.Draft().RecordCount() + 1);
    QTest::keyClick(&window.Table(), Qt::Key_Delete);
    EXPECT_EQ(app.user.texts, (std::vector<std::string>{"The HD is in use, cannot delete!"}));
    EXPECT_EQ(app->store.model.hdTable, before);
    EXPECT_FALSE(app->store.changes.HasAny(app::Change::Edited));
}

}  // namespace
}  // namespace kovra::test
