/*
 * Runs the HD data window under real key presses, row clicks and a context menu event, and checks
 * what its table, panels and tools then show. The tests on the sample load the model through one
 * helper, which also wipes the change marks, and then build the window on that same app, so the
 * helper has to outlive the window. Whether the window altered anything is read from the app's
 * store, either by comparing the table with an earlier copy or by asking for the Edited mark.
 */
#include "main/windows/hd/hd_data_window.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QTest>
#include <QToolBar>
#include <fstream>
#include <sstream>

#include "formats/hd/shear_spring_record.h"
#include "main/windows/hd/hd_graph_panel.h"
#include "main/windows/hd/hd_text_panel.h"
#include "main_support/test_app.h"
#include "shared/hysteresis/hd_lookup.h"
#include "support/files.h"
#include "ui_support/gui_test.h"

namespace kovra::test {
namespace {

using app::CHdDataWnd;
using HdDataWindow = GuiTest;

// A file that cannot be opened gives an empty string here, with no error of its own.
std::string SampleText(std::string_view name) {
    std::ifstream file(SourcePath("data/Sample/" + std::string(name)));
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class HdWindowOnSample {
public:
    // A constructor cannot use ASSERT, which returns from its function, so a failed load is
    // reported and the test runs on.
    HdWindowOnSample() {
        EXPECT_FALSE(app.Open("S12", SampleText("Sample_S12.DAT")).empty()) << app.Log();
        // The marks are cleared after loading, so a later check for Edited speaks only of what the
        // window did.
        app->store.changes = {};
    }
    int IndexOf(std::string_view name) { return HdIndexOf(app->store.model.hdTable, name); }
    // Counts rows in the order of Offsets(), since an offset locates a record in the table and is
    // not its row number. Gives -1 when no record has the kind.
    int FirstOf(HdKind kind) {
        int row = 0;
        for (const std::int32_t offset : app->store.model.hdTable.Offsets()) {
            if (app->store.model.hdTable.At(offset).Kind() == kind) return row;
            ++row;
        }
        return -1;
    }
    // The click goes to the viewport because visualRect answers in the viewport's coordinates. The
    // window must be shown first, so that the rows are laid out.
    void ClickRow(CHdDataWnd& window, int row) {
        ui::RecordTable& table = window.Table();
        const QRect cell = table.visualRect(table.model()->index(row, 0));
        QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, cell.center());
    }

    TestApp app;
};

// Delete on the template that a section uses refuses with its message, and the table stays as it was.
TEST_F(HdDataWindow, ListsTheRecordsAndRefusesToDeleteAUsedOne) {
    HdWindowOnSample sample;
    TestApp& app = sample.app;
    // The name is set before the window is built, because the window takes its first selection
    // from it.
    app->currentHdName = "U1-Ref";
    const HdTable before = app->store.model.hdTable;
    CHdDataWnd window(*app, {}, nullptr);
    window.show();
    EXPECT_EQ(window.windowTitle(), "KOVRA - HD Data Vewing/Editing");
    const int index = HdIndexOf(before, "U1-Ref");
    EXPECT_EQ(window.Table().SelectedRow(), index);
    // The table shows one row more than there are records.
    EXPECT_EQ(window.Table().model()->rowCount(), window.Draft().RecordCount() + 1);
    QTest::keyClick(&window.Table(), Qt::Key_Delete);
    EXPECT_EQ(app.user.texts, (std::vector<std::string>{"The HD is in use, cannot delete!"}));
    EXPECT_EQ(app->store.model.hdTable, before);
    EXPECT_FALSE(app->store.changes.HasAny(app::Change::Edited));
}

// The text panel lists the selected record; an M-type record brings its tools, which name the next view.
TEST_F(HdDataWindow, ShowsTheSelectedRecordAndTheToolsOfAMultiSpringRecord) {
    HdWindowOnSample sample;
    sample.app->currentHdName = "U1-Ref";
    CHdDataWnd window(*sample.app, {}, nullptr);
    window.resize(1200, 700);
    window.show();
    std::vector<std::string> texts = window.TextPanel().Sheet().Texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0], "C(0,0)") << "the template has no strengths yet";
    EXPECT_TRUE(window.MultiSpringTools().isHidden());
    Screenshot(window, "hd_window_u1_ref");

    const int multi = sample.FirstOf(HdKind::MultiSpring);
    ASSERT_GE(multi, 0);
    sample.ClickRow(window, multi);
    EXPECT_EQ(window.Draft().Selected(), multi);
    texts = window.TextPanel().Sheet().Texts();
    ASSERT_FALSE(texts.empty());
    // Only the first 9 characters are compared, the length of "Section: ", as the rest depends on
    // the record.
    EXPECT_EQ(texts[0].substr(0, 9), "Section: ");
    QToolBar& tools = window.MultiSpringTools();
    EXPECT_FALSE(tools.isHidden());
    // Hidden actions stay in the tool bar's list, so the names are filtered by visibility.
    const auto shown = [&] {
        std::vector<std::string> names;
        for (const QAction* action : tools.actions()) {
            if (action->isVisible()) names.push_back(action->text().toStdString());
        }
        return names;
    };
    EXPECT_EQ(shown(), (std::vector<std::string>{"Group 1", "C.No.", "S.No.", "Output"}));
    Screenshot(window, "hd_window_section");
    // The button names the view it leads to: once group 1 is shown it reads "Group 2", and the
    // section's other tools give way to "C-mode".
    Trigger(window, "Group 1");
    EXPECT_EQ(shown(), (std::vector<std::string>{"Group 2", "C-mode"}));
    EXPECT_EQ(window.TextPanel().Sheet().Texts().at(0), "Ai");
    Trigger(window, "C-mode");
    EXPECT_TRUE(window.GraphPanel().StressStrainMode());
    EXPECT_EQ(shown(), (std::vector<std::string>{"Group 2", "R_mode"}));
    Screenshot(window, "hd_window_group");
    EXPECT_FALSE(sample.app->store.changes.HasAny(app::Change::Edited));
}

// The right button hands the test bench a copy of what the record lets it trace; without a bench nothing opens.
TEST_F(HdDataWindow, HandsTheTestBenchItsOwnCopy) {
    HdWindowOnSample sample;
    CHdDataWnd window(*sample.app, {}, nullptr);
    window.show();
    std::vector<app::HdTestCopy> opened;
    window.openTestBench = [&](const app::HdTestCopy& copy) { opened.push_back(copy); };
    // U1-Ref is a deficient template, which the bench does not take. If it is the first uniaxial
    // record, the row after it is used, and the ASSERT below confirms that this row is uniaxial
    // too.
    const int generated = sample.FirstOf(HdKind::Uniaxial) == sample.IndexOf("U1-Ref")
                              ? sample.IndexOf("U1-Ref") + 1
                              : sample.FirstOf(HdKind::Uniaxial);
    sample.ClickRow(window, generated);
    const HdRecord& record = *window.Draft().SelectedRecord();
    ASSERT_EQ(record.Kind(), HdKind::Uniaxial);
    QContextMenuEvent press(QContextMenuEvent::Mouse, QPoint(10, 10), QPoint(10, 10));
    QApplication::sendEvent(&window.Table(), &press);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].model, record.Model());
    EXPECT_EQ(opened[0].parameters.size(), static_cast<std::size_t>(record.length));
    // Compares the copy byte for byte over the record's own length, which the size check above has
    // matched.
    EXPECT_EQ(std::memcmp(opened[0].parameters.data(), &record, record.length), 0);

    sample.ClickRow(window, sample.IndexOf("U1-Ref"));
    window.OnTest();
    EXPECT_EQ(opened.size(), 1u) << "a deficient template is not tested";
}

// On an empty table Down adds a record, as Enter and Insert do.
TEST_F(HdDataWindow, AddsOnAnEmptyTable) {
    TestApp app;
    app->store.model.hdTable = {};
    int asked = 0;
    // Both editors return false, so no record is added and each of the four keys meets a table
    // that is still empty. Only the second one counts its calls.
    app::HdEditors editors{[](HdRecordBuffer&) { return false; },
                           [&](HdRecordBuffer&) {
                               ++asked;
                               return false;
                           }};
    CHdDataWnd window(*app, editors, nullptr);
    window.show();
    EXPECT_EQ(window.Draft().RecordCount(), 0);
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_End, Qt::Key_Return, Qt::Key_Insert}) {
        QTest::keyClick(&window.Table(), key);
    }
    EXPECT_EQ(asked, 4);
    EXPECT_TRUE(window.TextPanel().Sheet().texts.empty());
}

}  // namespace
}  // namespace kovra::test
