#pragma once

#include <QColor>
#include <QTableView>
#include <functional>

#include "ui/row_source.h"

namespace kovra::ui {

class RecordTableModel;

/// A table of records over a `RowSource`: heads of one or two lines, frozen leading columns, cell colours, and, when
/// the table can add records, an empty row behind the last that adds one.
///
/// The row action: a click on a row that is not selected selects it; a click on the selected row, or Enter, edits
/// it; a click on the empty row or below, or Enter there, adds. Insert and Delete ask for an insert before the
/// selected row and for its removal. Up, Down, Page Up, Page Down, Home and End move the selection among the
/// records; Left and Right scroll one column. Dragging with the left button held moves the table a page at a time
/// the way the pointer goes.
class RecordTable final : public QTableView {
public:
    struct Actions {
        std::function<void(int row)> edit;
        std::function<void()> add;
        std::function<void()> insert;
        std::function<void()> remove;
        /// After a click or a key selected another row.
        std::function<void(int row)> select;
    };

    RecordTable(const RowSource& source, QWidget* parent);
    ~RecordTable() override;

    void SetActions(Actions actions) { actions_ = std::move(actions); }
    /// The background of the selected row, in place of the data tables' own.
    void SetSelectedColour(QColor colour);
    /// Whether the empty row that adds is shown.
    void SetAdding(bool adding);

    /// After the source's heads or its number of rows changed: the columns are laid out and measured again.
    void Reload();
    /// After the source's cells changed, heads and rows staying.
    void RefreshRows();

    /// May be `RowCount()`: the empty row that adds.
    int SelectedRow() const { return selected_; }
    /// Selects without the row action, and scrolls the row into view.
    void SelectRow(int row);
    /// While an insert is being edited, an empty line at the selected row moves it and those after it down by one.
    void SetInsertPending(bool pending);

    QTableView& Frozen() { return *frozen_; }
    /// The row of the source at a line of the table, or -1 for the empty lines.
    int SourceRow(int line) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int RowCount() const;
    int VisibleRows() const;
    /// The row action on a line.
    void Act(int line);
    void MoveTo(int row);
    void ScrollColumns(int step);
    /// Widens the columns to the heads and to the rows in view; a group wider than its columns spreads the
    /// difference over them, the first taking what does not divide.
    void Measure(bool heads);
    void LayOutFrozen();
    void ShowFrozenColumns();

    const RowSource& source_;
    RecordTableModel* model_;
    QTableView* frozen_;
    Actions actions_;
    int selected_ = 0;
    QPoint anchor_;  ///< of a drag
};

}  // namespace kovra::ui
