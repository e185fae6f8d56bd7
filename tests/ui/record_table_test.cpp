/*
 * Drives a RecordTable with simulated clicks, keys and drags and checks the lines, colours, scroll
 * positions and callbacks that result. The row source makes its texts from the row number, so an
 * expected cell can be worked out from the row alone, and it counts how often it is asked. The
 * tests read the table back through its model, where a line need not be the source row of the same
 * number: an empty line can stand among the records or after them.
 */
#include "ui/record_table.h"

#include <QHeaderView>
#include <QScrollBar>
#include <string>
#include <vector>

#include "ui/grouped_header.h"
#include "ui_support/gui_test.h"

namespace kovra::ui {
namespace {

using namespace kovra::test;
using RecordTableTest = GuiTest;

/// Row r: "r", "xr", "yr", "zr" and a long note under No. | Coordinate: X Y Z | Note.
class Rows final : public RowSource {
public:
    explicit Rows(int count) : count_(count) {}

    const std::vector<TableHead>& Heads() const override { return heads_; }
    int RowCount() const override { return count_; }
    std::vector<std::string> Cells(int row) const override {
        ++asked;
        const std::string n = std::to_string(row);
        return {n, "x" + n, "y" + n, "z" + n, "a note on row " + n + " that goes on for a while"};
    }
    int FrozenColumns() const override { return 1; }
    std::string HeadTip(int column) const override { return column == 1 ? "The point's X" : ""; }
    std::optional<Rgb> Background(int row, int column) const override {
        return row == marked && column == 0 ? std::optional<Rgb>(0xFFC000) : std::nullopt;
    }

    int count_;
    // Rows count from 0, so -1 marks none.
    int marked = -1;
    mutable int asked = 0;
    std::vector<TableHead> heads_{{"No."},
                                  {"X", "Coordinate of the point"},
                                  {"Y", "Coordinate of the point"},
                                  {"Z", "Coordinate of the point"},
                                  {"Note", {}, false, true}};
};

struct Actions {
    std::vector<int> edited;
    int added = 0, inserted = 0, removed = 0;

    // The callbacks keep the address of this object, so it must stay in place while a table may
    // call them.
    RecordTable::Actions Of() {
        return {[this](int row) { edited.push_back(row); }, [this] { ++added; }, [this] { ++inserted; },
                [this] { ++removed; }};
    }
};

/// A shown table over `count` rows that adds from its trailing row, its actions counted.
struct AddingTable {
    AddingTable(int count, int width, int height) : rows(count), table(rows, nullptr) {
        // Set in the body because actions is declared after table and does not exist yet while
        // table is constructed.
        table.SetActions(actions.Of());
        table.SetAdding(true);
        table.resize(width, height);
        table.show();
    }

    Rows rows;
    RecordTable table;
    Actions actions;
};

QString Cell(const RecordTable& table, int line, int column) {
    return table.model()->index(line, column).data().toString();
}

// Without a colour from the model this is an invalid QColor, which is not equal to white, so a
// check for white shows that the model gave it.
QColor Background(const RecordTable& table, int line, int column) {
    return table.model()->index(line, column).data(Qt::BackgroundRole).value<QColor>();
}

// Clicks two pixels inside the line's top edge, in column 2, which is not frozen. A line past the
// last, such as 99 of 6, has no position, so the click goes near the bottom of the viewport, which
// is clear only if the lines leave room there.
void ClickLine(RecordTable& table, int line) {
    const int y =
        line < table.model()->rowCount() ? table.rowViewportPosition(line) + 2 : table.viewport()->height() - 2;
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, QPoint(table.columnViewportPosition(2) + 2, y));
}

TEST_F(RecordTableTest, TheRowActionSelectsEditsAndAddsAndTheKeysMoveAmongTheRecords) {
    AddingTable shown(5, 600, 400);
    RecordTable& table = shown.table;
    Actions& actions = shown.actions;
    ASSERT_EQ(table.model()->rowCount(), 6);  // the empty row that adds
    EXPECT_TRUE(Cell(table, 5, 0).isEmpty());

    ClickLine(table, 3);
    EXPECT_EQ(table.SelectedRow(), 3);
    EXPECT_TRUE(actions.edited.empty());
    // The first click only selected row 3; the second finds it selected and edits it.
    ClickLine(table, 3);
    EXPECT_EQ(actions.edited, std::vector{3});
    EXPECT_EQ(Background(table, 3, 2), QColor(255, 255, 68));
    EXPECT_EQ(Background(table, 2, 2), QColor(Qt::white));

    ClickLine(table, 5);
    ClickLine(table, 99);  // below every line
    EXPECT_EQ(actions.added, 2);
    EXPECT_EQ(table.SelectedRow(), 3);

    const auto key = [&](Qt::Key k) { QTest::keyClick(&table, k); };
    key(Qt::Key_End);
    EXPECT_EQ(table.SelectedRow(), 4);
    key(Qt::Key_Down);
    EXPECT_EQ(table.SelectedRow(), 4);
    key(Qt::Key_Home);
    key(Qt::Key_Up);
    EXPECT_EQ(table.SelectedRow(), 0);
    key(Qt::Key_Return);
    EXPECT_EQ(actions.edited, (std::vector{3, 0}));
    key(Qt::Key_Insert);
    key(Qt::Key_Delete);
    EXPECT_EQ(actions.inserted, 1);
    EXPECT_EQ(actions.removed, 1);

    // Enter on the empty row adds.
    table.SelectRow(5);
    key(Qt::Key_Enter);
    EXPECT_EQ(actions.added, 3);

    // An empty table adds at the first click.
    AddingTable empty(0, 400, 300);
    ClickLine(empty.table, 0);
    EXPECT_EQ(empty.actions.added, 1);
    EXPECT_TRUE(empty.actions.edited.empty());
}

TEST_F(RecordTableTest, AnInsertShowsAnEmptyLineAtTheSelectedRowAndTakesItBack) {
    Rows rows(4);
    RecordTable table(rows, nullptr);
    table.SelectRow(2);
    table.SetInsertPending(true);
    ASSERT_EQ(table.model()->rowCount(), 5);
    EXPECT_EQ(Cell(table, 1, 0), "1");
    EXPECT_TRUE(Cell(table, 2, 0).isEmpty());
    EXPECT_EQ(Background(table, 2, 0), QColor(255, 255, 68));
    EXPECT_EQ(Cell(table, 3, 0), "2");
    EXPECT_EQ(table.SourceRow(4), 3);
    table.SetInsertPending(false);
    EXPECT_EQ(table.model()->rowCount(), 4);
    EXPECT_EQ(Cell(table, 2, 0), "2");
}

TEST_F(RecordTableTest, GroupsSpanTheirColumnsAndTheFrozenColumnsStayWithTheirColours) {
    Rows rows(30);
    rows.marked = 1;
    RecordTable table(rows, nullptr);
    table.resize(260, 300);
    table.show();
    QApplication::processEvents();
    const QAbstractItemModel& model = *table.model();
    // The leading line break keeps the upper line of the head free for the group's text; an
    // ungrouped head has none.
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "\nX");
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "No.");
    EXPECT_EQ(model.headerData(2, Qt::Horizontal, kHeadGroupRole).toString(), "Coordinate of the point");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::ToolTipRole).toString(), "The point's X");
    EXPECT_FALSE(model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
    EXPECT_EQ(model.index(0, 4).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft | Qt::AlignVCenter));
    EXPECT_EQ(model.index(0, 1).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));

    // The group's text is wider than its three narrow columns: they share the difference, the first the rest.
    const int groupText = table.horizontalHeader()->fontMetrics().horizontalAdvance("Coordinate of the point") + 16;
    const int x = table.columnWidth(1), y = table.columnWidth(2), z = table.columnWidth(3);
    EXPECT_EQ(x + y + z, groupText);
    // For instance, three columns of 50 under a text of 200 lack 50: each gets 16 and the first
    // also the remaining 2, which makes 68, 66 and 66. Division by three leaves at most 2, hence
    // the bound below.
    EXPECT_EQ(y, z);
    EXPECT_GE(x, y);
    EXPECT_LT(x - y, 3);

    EXPECT_EQ(Background(table, 1, 0), QColor(255, 192, 0));
    EXPECT_EQ(Background(table, 1, 1), QColor(Qt::white));
    QTableView& frozen = table.Frozen();
    EXPECT_TRUE(frozen.isVisible());
    EXPECT_FALSE(frozen.isColumnHidden(0));
    EXPECT_TRUE(frozen.isColumnHidden(1));
    EXPECT_EQ(frozen.width(), table.columnWidth(0));

    // Right moves a group as one; the frozen column stays where it was.
    QTest::keyClick(&table, Qt::Key_Right);
    EXPECT_EQ(table.horizontalScrollBar()->value(), x + y + z);
    EXPECT_EQ(frozen.columnViewportPosition(0), 0);
    // Its head stays over it, above the heads that scrolled.
    const QPoint frozenHead = frozen.horizontalHeader()->geometry().center() + frozen.pos();
    // The point was moved from the frozen view's pixels to the table's; childAt gives the topmost
    // widget there, which may be the header or the viewport inside it.
    const QWidget* shown = table.childAt(frozenHead);
    EXPECT_TRUE(shown == frozen.horizontalHeader() || shown == frozen.horizontalHeader()->viewport());
    QTest::keyClick(&table, Qt::Key_Left);
    EXPECT_EQ(table.horizontalScrollBar()->value(), 0);

    // A drag up moves a page down, and a drag to the left a page on.
    QTest::mousePress(table.viewport(), Qt::LeftButton, {}, QPoint(200, 200));
    // Built by hand so that the move carries the held left button. It goes 30 pixels straight up;
    // the next goes 30 to the left from where this one ended.
    QMouseEvent drag(QEvent::MouseMove, QPointF(200, 170), QPointF(200, 170), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(table.viewport(), &drag);
    EXPECT_EQ(table.verticalScrollBar()->value(), table.verticalScrollBar()->pageStep());
    QMouseEvent across(QEvent::MouseMove, QPointF(170, 170), QPointF(170, 170), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(table.viewport(), &across);
    EXPECT_GT(table.horizontalScrollBar()->value(), 0);
    table.horizontalScrollBar()->setValue(0);

    // The frozen part scrolls with the rows.
    table.verticalScrollBar()->setValue(10);
    EXPECT_EQ(frozen.verticalScrollBar()->value(), 10);
    // The position is asked of the frozen view itself, and the click there must select in the main
    // table.
    QTest::mouseClick(frozen.viewport(), Qt::LeftButton, {}, QPoint(2, frozen.rowViewportPosition(12) + 2));
    EXPECT_EQ(table.SelectedRow(), 12);
}

TEST_F(RecordTableTest, OnlyTheRowsInViewAreAskedFor) {
    Rows rows(1'000'000);
    RecordTable table(rows, nullptr);
    table.resize(600, 400);
    table.show();
    QApplication::processEvents();
    EXPECT_LT(rows.asked, 100);
    // Guards the bound above: a table that painted nothing would also ask for fewer than 100 rows.
    EXPECT_GT(rows.asked, 0);
    // Counts afresh, so the second bound covers the jump to the last row alone, which must not
    // pass through the rows between.
    rows.asked = 0;
    QTest::keyClick(&table, Qt::Key_End);
    QApplication::processEvents();
    EXPECT_EQ(table.SelectedRow(), 999'999);
    EXPECT_LT(rows.asked, 100);
    EXPECT_EQ(Cell(table, 999'999, 0), "999999");
}

}  // namespace
}  // namespace kovra::ui
