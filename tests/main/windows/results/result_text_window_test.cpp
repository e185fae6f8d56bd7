#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <QDialog>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <array>
#include <cmath>

#include "kv1/run/sample_sources.h"
#include "main/app/commands.h"
#include "main/app/extraction.h"
#include "main/results/result_kinds.h"
#include "main/results/shape_readers.h"
#include "main/windows/results/result_text_window.h"
#include "main_support/ground_motion.h"
#include "main_support/test_app.h"
#include "ui/qt_types.h"
#include "ui_support/gui_test.h"

// The result text window over the calculated portal: its table keeps each item's name at the left while the columns
// scroll past, and moves as the keys, the pointer and the kind list ask. Over the frame that a new user is given,
// calculated: every kind has its table, a step's node displacements are those of the binary results, and a table is
// written to the file that the user names.

namespace kovra::test {
namespace {

class ResultTextWindow : public GuiTest {
protected:
    void SetUp() override {
        app_.folder.Write("ground.txt", kv1::test::kGroundRecord);
        app_.Open("P", kv1::test::kPortal);
        app::OnCalculation(*app_);
        ASSERT_TRUE(app_->Header().IsCalculated()) << app_.Log();
        window_ = std::make_unique<app::CResultTextWnd>(*app_, nullptr);
        window_->resize(320, 320);
        window_->ShowKind(static_cast<std::uint32_t>(DataKind::Column));
        ASSERT_TRUE(window_->Text().HasTable()) << window_->Text().Message();
        QApplication::processEvents();
    }

    ui::RecordTable& Table() { return window_->Table(); }
    /// Where the start of a column stands in the main view, scrolled.
    int StartOf(int column) { return Table().columnViewportPosition(column); }

    TestApp app_;
    std::unique_ptr<app::CResultTextWnd> window_;
};

TEST_F(ResultTextWindow, TheNameColumnStaysAtTheLeftWhileTheOthersScrollPast) {
    ui::RecordTable& table = Table();
    const std::vector<app::ColumnHead>& heads = window_->Text().Heads();
    ASSERT_GT(heads.size(), 4U);
    ASSERT_GT(table.horizontalHeader()->length(), table.viewport()->width()) << "the table must be wider than its view";
    const int first = table.columnWidth(0);

    // Right from the start scrolls the second column (or its whole group) out from beside the frozen name.
    std::size_t next = 2;
    while (!heads[1].group.empty() && next < heads.size() && heads[next].group == heads[1].group) ++next;
    QTest::keyClick(&table, Qt::Key_Right);
    EXPECT_EQ(table.horizontalScrollBar()->value(),
              table.horizontalHeader()->sectionPosition(static_cast<int>(next)) - first);
    QScrollBar& across = *table.horizontalScrollBar();
    while (across.value() <= first && across.value() < across.maximum()) QTest::keyClick(&table, Qt::Key_Right);
    ASSERT_GT(across.value(), first) << "scrolled past the name's own width";
    ASSERT_LT(across.value(), across.maximum());

    QTableView& frozen = table.Frozen();
    EXPECT_TRUE(frozen.isVisible());
    EXPECT_EQ(frozen.geometry().left(), table.frameWidth());
    EXPECT_EQ(frozen.columnViewportPosition(0), 0);
    EXPECT_FALSE(frozen.isColumnHidden(0));
    EXPECT_TRUE(frozen.isColumnHidden(1));
    EXPECT_EQ(frozen.width(), first);
    EXPECT_EQ(frozen.model()->headerData(0, Qt::Horizontal).toString().trimmed(), ui::ToQt(heads[0].name));
    EXPECT_EQ(frozen.model()->index(0, 0).data().toString(), ui::ToQt(window_->Text().Rows()[0]->cells[0]));
    EXPECT_LT(StartOf(0), 0) << "the main view's own name column has moved out under the frozen one";
    int besideName = 1;
    while (besideName < table.model()->columnCount() && StartOf(besideName) < first) ++besideName;
    EXPECT_EQ(StartOf(besideName), first) << "a whole column begins beside the name";
    Screenshot(*window_, "result_text_scrolled");

    // Left goes back a column at a time, to the start and no further; a new kind starts at the left again.
    for (int k = 0; k < 10; ++k) QTest::keyClick(&table, Qt::Key_Left);
    EXPECT_EQ(table.horizontalScrollBar()->value(), 0);
    QTest::keyClick(&table, Qt::Key_Right);
    window_->ShowKind(static_cast<std::uint32_t>(DataKind::Beam));
    EXPECT_EQ(table.horizontalScrollBar()->value(), 0);
}

TEST_F(ResultTextWindow, KeysAndThePointerMoveTheSelection) {
    window_->ShowKind(static_cast<std::uint32_t>(ResultTextKind::NodeDisplacement));
    ui::RecordTable& table = Table();
    const int rows = static_cast<int>(window_->Text().Rows().size());
    ASSERT_GE(rows, 2);
    EXPECT_EQ(table.SelectedRow(), 0);
    QTest::keyClick(&table, Qt::Key_Down);
    EXPECT_EQ(table.SelectedRow(), 1);
    QTest::keyClick(&table, Qt::Key_End);
    EXPECT_EQ(table.SelectedRow(), rows - 1);
    QTest::keyClick(&table, Qt::Key_Home);
    EXPECT_EQ(table.SelectedRow(), 0);
    // A click on the frozen name selects its row as a click on any other cell does; Enter does nothing more.
    const QRect second = table.Frozen().visualRect(table.model()->index(1, 0));
    QTest::mouseClick(table.Frozen().viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(table.SelectedRow(), 1);
    QTest::keyClick(&table, Qt::Key_Return);
    EXPECT_EQ(table.SelectedRow(), 1);
    EXPECT_EQ(table.model()->index(1, 2).data(Qt::BackgroundRole).value<QColor>(), QColor(187, 255, 136));
}

/// The head's column in the result text window, or -1.
int ColumnNamed(const app::ReportTable& text, std::string_view name) {
    const auto& heads = text.Heads();
    for (std::size_t i = 0; i < heads.size(); ++i) {
        if (heads[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

/// The node displacements of a step section equal those of the binary results, which KV3 extracts for the 3D view.
void ExpectDisplacementsOfTheResults(app::CKovraApp& app, const app::ReportTable& text) {
    const std::string label = text.Label();
    ASSERT_TRUE(label.starts_with("STEP ")) << label;
    const std::int64_t step = std::stoll(label.substr(5));
    const auto file = app::DeformationFile::Open(app.GetRunBaseName("R_3D_A.KV0"), app.store.model);
    ASSERT_TRUE(file);
    const auto record = file->Find(0, step);
    ASSERT_TRUE(record);
    const auto shape = file->Read(*record);
    ASSERT_TRUE(shape);
    ASSERT_EQ(shape->step, step) << "the step is one of the records";
    const std::vector<const app::TableRow*> rows = text.Rows();
    ASSERT_EQ(std::ssize(rows), app.Header().structuralNodeCount);
    const std::array<int, 3> columns{ColumnNamed(text, "TX"), ColumnNamed(text, "TY"), ColumnNamed(text, "TZ")};
    int compared = 0;
    for (std::size_t node = 0; node < rows.size(); ++node) {
        EXPECT_EQ(rows[node]->cells[0], fmt::format("N{}", node + 1));
        const Vec3& motion = shape->displacements[node];
        const std::array<double, 3> expected{motion.x, motion.y, motion.z};
        for (int axis = 0; axis < 3; ++axis) {
            if (columns[axis] < 0 || rows[node]->cells[columns[axis]].empty()) continue;
            const double shown = std::stod(rows[node]->cells[columns[axis]]);
            // The report has five significant digits.
            EXPECT_NEAR(shown, expected[axis], 1e-4 * std::abs(expected[axis]) + 1e-9)
                << "node " << node + 1 << " axis " << axis;
            ++compared;
        }
    }
    EXPECT_GT(compared, std::ssize(rows));
}

/// A kind as the window takes it: a `ResultTextKind`, or a `DataKind` of members.
constexpr auto Code = [](auto kind) { return static_cast<std::uint32_t>(kind); };

/// The frame that a new user is given, calculated, and the node displacements that KV3 extracts for the 3D view.
class ResultTextWindowOfTheFrame : public GuiTest {
protected:
    void SetUp() override {
        WriteGroundMotions(app_.folder, "KOVRA");
        app_.user.files = {app_.folder.Path("frame.DAT")};
        // The report then has the results of the last step, which the binary results hold too.
        app_->runOptions.Set(Kv2Option::ResultsAtEveryStep);
        app::OnCalculation(*app_);
        ASSERT_TRUE(app_->Header().IsCalculated()) << app_.Log();
        ASSERT_TRUE(app::RequestResultExtraction(*app_, app::Extraction::Deformation)) << app_.Log();
        window_ = std::make_unique<app::CResultTextWnd>(*app_, nullptr);
    }

    TestApp app_;
    std::unique_ptr<app::CResultTextWnd> window_;
};

TEST_F(ResultTextWindowOfTheFrame, EveryKindShowsItsTableAndAStepHasTheNodeDisplacementsOfTheResults) {
    // Every kind of the result text window, and the node displacements of a step under their own heads.
    app::CResultTextWnd* texts = window_.get();
    texts->ShowKind(Code(ResultTextKind::Nodes));
    EXPECT_TRUE(texts->Text().HasTable())
        << texts->Text().Message() << fmt::format("{}", fmt::join(app_.user.texts, "|"));
    Screenshot(*texts, "result_text");
    for (int section = 0; section < texts->Text().SectionCount() && !texts->Text().Label().starts_with("STEP ");
         ++section) {
        Trigger(*texts, "Prior");
    }
    ExpectDisplacementsOfTheResults(*app_, texts->Text());
    for (const auto& [command, kind] : {std::pair{"Beam", Code(DataKind::Beam)},
                                        {"Column", Code(DataKind::Column)},
                                        {"Floor results", Code(ResultTextKind::Floors)},
                                        {"Story results", Code(ResultTextKind::Stories)},
                                        {"Support reaction", Code(ResultTextKind::Reactions)}}) {
        texts->ShowKind(kind);
        EXPECT_TRUE(texts->Text().HasTable()) << command << ": " << texts->Text().Message();
        EXPECT_EQ(texts->Text().Kind(), kind) << command;
        EXPECT_FALSE(texts->Text().Heads().empty()) << command;
        EXPECT_EQ(std::ssize(texts->Text().Rows()), app::ItemCount(app_->store.model, texts->Text().Kind()))
            << command << ": a row for each item";
        Screenshot(*texts, QString("result_text_") + QString(command).replace(' ', '_').toLower());
    }
    app_.user.files = {app_.folder.Path("beams.TTO")};
    texts->ShowKind(Code(DataKind::Beam));
    WithDialogs([&] { Trigger(*texts, "Output"); }, {[&](QDialog& dialog) {
                    Enter(dialog, "file", ui::ToQt(app_.folder.Path("beams")));
                    Screenshot(dialog, "table_output_dialog");
                    dialog.accept();
                }});
    EXPECT_EQ(texts->LabelText().toStdString(),
              fmt::format("Total {}-element results output to file {}", texts->Text().Rows().size(),
                          app_.folder.Path("beams.TTO")));
    EXPECT_EQ(app_.folder.Read("beams.TTO"), texts->Text().ListFileText());
}

}  // namespace
}  // namespace kovra::test
