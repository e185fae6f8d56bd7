#include <gtest/gtest.h>

#include <QHeaderView>
#include <QScrollBar>
#include <QTest>

#include "kv1/run/sample_sources.h"
#include "main/app/commands.h"
#include "main/windows/results/result_text_window.h"
#include "main_support/test_app.h"
#include "ui/qt_types.h"
#include "ui_support/gui_test.h"

// The result text window over the calculated portal: its table keeps each item's name at the left while the columns
// scroll past, and moves as the keys, the pointer and the kind list ask.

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

}  // namespace
}  // namespace kovra::test
