/*
 * Shows the rows of a RowSource in a table whose first columns can stay in place while the others
 * scroll sideways. RecordTableModel turns lines into source rows and caches their cells;
 * RecordTable draws it twice, as itself and as a second view, frozen_, that lies over its left
 * part and shows only the frozen columns. Keys and clicks on either view end in Act or SelectRow,
 * and the owner hears of them through actions_. The selection is a line number held by both table
 * and model, not Qt's own selection. Reload must follow a change in the number of rows or in the
 * heads; RefreshRows is enough when only cells change.
 */
#include "ui/record_table.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>
#include <array>
#include <ranges>

#include "ui/grouped_header.h"
#include "ui/qt_types.h"
#include "ui/table_colours.h"

namespace kovra::ui {

/// The lines of a `RecordTable`: the source's rows, and the empty lines of an insert and of an add. A row's cells
/// are kept while the row stays in a small cache, so that a line that is painted asks the source once.
class RecordTableModel final : public QAbstractTableModel {
public:
    RecordTableModel(const RowSource& source, QObject* parent) : QAbstractTableModel(parent), source_(source) {}

    // Row count and heads are copied here, so the model keeps the old ones until the next call,
    // whatever the source does meanwhile. One head with a group or a line break gives the whole
    // header two lines.
    void Reset() {
        beginResetModel();
        rows_ = source_.RowCount();
        heads_ = source_.Heads();
        twoLines_ = std::ranges::any_of(heads_, [](const TableHead& head) {
            return !head.group.empty() || head.text.find('\n') != head.text.npos;
        });
        Forget();
        endResetModel();
    }
    void Forget() {
        for (Slot& slot : cache_) slot.row = -1;
    }
    // Cells and colours are asked for again, but the number of lines stays as the last Reset found
    // it.
    void Repaint() {
        Forget();
        if (rowCount({}) > 0 && columnCount({}) > 0)
            emit dataChanged(index(0, 0), index(rowCount({}) - 1, columnCount({}) - 1));
    }

    int Rows() const { return rows_; }
    bool TwoLines() const { return twoLines_; }
    const std::vector<TableHead>& Heads() const { return heads_; }

    // The empty line changes the number of lines, hence the full reset; the early return spares
    // the views one when nothing changes.
    void SetAdding(bool adding) {
        if (adding == adding_) return;
        beginResetModel();
        adding_ = adding;
        endResetModel();
    }
    void SetSelectedColour(QColor colour) {
        selectedColour_ = colour;
        RepaintLine(selected_);
    }
    // Both lines need painting: the old one loses the selection colour, the new one gains it.
    // While an insert is pending, selected_ is also the place of the empty line.
    void SetSelected(int line) {
        const int before = selected_;
        selected_ = line;
        RepaintLine(before);
        RepaintLine(line);
    }
    void SetPending(bool pending) {
        if (pending == pending_) return;
        beginResetModel();
        pending_ = pending;
        endResetModel();
    }

    /// The source row of a line, or -1 for an empty line.
    int SourceRow(int line) const {
        if (pending_) {
            if (line == selected_) return -1;
            if (line > selected_) --line;
        }
        return line >= 0 && line < rows_ ? line : -1;
    }

    // The row must not be negative, since -1 marks an unused slot. Rows that are 256 apart share a
    // slot: asking for row 259 overwrites the cells of row 3, so the reference holds only until
    // the next call that may fill the slot.
    const std::vector<std::string>& CellsOf(int row) const {
        Slot& slot = cache_[static_cast<std::size_t>(row) % cache_.size()];
        if (slot.row != row) {
            slot.cells = source_.Cells(row);
            slot.row = row;
        }
        return slot.cells;
    }
    QString CellText(int row, int column) const {
        const std::vector<std::string>& cells = CellsOf(row);
        // The source may give fewer cells than there are heads; the rest of the line stays blank.
        return column < std::ssize(cells) ? ToQt(cells[column]) : QString();
    }

    int rowCount(const QModelIndex& parent) const override {
        // Qt asks for the children of a cell too, and a flat table has none.
        return parent.isValid() ? 0 : rows_ + (pending_ ? 1 : 0) + (adding_ ? 1 : 0);
    }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(heads_.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        const int row = SourceRow(index.row());
        switch (role) {
            case Qt::DisplayRole: return row < 0 ? QVariant() : QVariant(CellText(row, index.column()));
            case Qt::TextAlignmentRole:
                return heads_.at(index.column()).leftAligned ? int(Qt::AlignLeft | Qt::AlignVCenter)
                                                             : int(Qt::AlignCenter);
            case Qt::ForegroundRole: {
                if (row >= 0) {
                    if (const auto colour = source_.Foreground(row, index.column()))
                        return QColor::fromRgb(static_cast<QRgb>(*colour));
                }
                return kCellText;
            }
            case Qt::BackgroundRole: {
                if (row >= 0) {
                    // A colour from the source wins over the selection colour, so a selected cell
                    // that has its own keeps it.
                    if (const auto colour = source_.Background(row, index.column()))
                        return QColor::fromRgb(static_cast<QRgb>(*colour));
                }
                return index.row() == selected_ ? selectedColour_ : QColor(Qt::white);
            }
            default: return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || section < 0 || section >= std::ssize(heads_)) return {};
        const TableHead& head = heads_[section];
        switch (role) {
            // The leading line break moves the text of a grouped head to the lower line and leaves
            // the upper one free for the group.
            case Qt::DisplayRole: return ToQt(twoLines_ && !head.group.empty() ? "\n" + head.text : head.text);
            case kHeadGroupRole: return ToQt(head.group);
            case kHeadContinuesRole: return head.continuesHead;
            case Qt::ToolTipRole: {
                const std::string tip = source_.HeadTip(section);
                return tip.empty() ? QVariant() : QVariant(ToQt(tip));
            }
            default: return {};
        }
    }

private:
    struct Slot {
        int row = -1;
        std::vector<std::string> cells;
    };

    void RepaintLine(int line) {
        // The selected line may lie past the end, for instance in an empty table, and no valid
        // index exists for it.
        if (line < 0 || line >= rowCount({}) || heads_.empty()) return;
        emit dataChanged(index(line, 0), index(line, columnCount({}) - 1), {Qt::BackgroundRole});
    }

    // Held by reference, so the source must outlive the model.
    const RowSource& source_;
    std::vector<TableHead> heads_;
    int rows_ = 0;
    bool twoLines_ = false;
    bool adding_ = false;
    bool pending_ = false;
    int selected_ = 0;
    QColor selectedColour_ = kSelectedRow;
    // Mutable because the const data() fills it while painting.
    mutable std::array<Slot, 256> cache_{};
};

namespace {

// Applied to both views, so that their row heights and heads agree and the frozen part lines up
// with the table beneath it.
void StyleView(QTableView& view) {
    view.setHorizontalHeader(new GroupedHeader(&view));
    // The model paints the selected line through its background role instead.
    view.setSelectionMode(QAbstractItemView::NoSelection);
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    view.setWordWrap(false);
    // Makes the value of the vertical scroll bar a line number, on which scrollTo relies. The
    // horizontal bar counts pixels, which ScrollColumns compares with section positions.
    view.setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    view.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view.verticalHeader()->hide();
    view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // One fixed height for all lines lets VisibleRows find their number by a division.
    view.verticalHeader()->setDefaultSectionSize(view.fontMetrics().height() + 6);
    view.horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view.horizontalHeader()->setHighlightSections(false);
    view.setStyleSheet(QString("QHeaderView::section:horizontal { background: %1; color: white; padding: 2px 4px;"
                               " border: 1px solid black; }")
                           .arg(kHeadBand.name()));
}

}  // namespace

RecordTable::RecordTable(const RowSource& source, QWidget* parent)
    : QTableView(parent), source_(source), model_(new RecordTableModel(source, this)), frozen_(new QTableView(this)) {
    StyleView(*this);
    setModel(model_);
    setFocusPolicy(Qt::StrongFocus);

    StyleView(*frozen_);
    frozen_->setObjectName("frozen");
    frozen_->setModel(model_);
    // The keyboard stays with the main table, whose keyPressEvent handles the keys for both.
    frozen_->setFocusPolicy(Qt::NoFocus);
    frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setFrameShape(QFrame::NoFrame);
    frozen_->viewport()->installEventFilter(this);
    // The frozen part covers the rows and the heads of its columns; the heads were made after it.
    viewport()->stackUnder(frozen_);
    horizontalHeader()->stackUnder(frozen_);
    // The two bars drive each other. This comes to rest because setValue emits nothing when the
    // value is already set.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, frozen_->verticalScrollBar(), &QScrollBar::setValue);
    connect(frozen_->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(), &QScrollBar::setValue);
    // Lines that scroll into view may hold longer texts than those measured so far.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { Measure(false); });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        if (section < source_.FrozenColumns()) frozen_->setColumnWidth(section, size);
        LayOutFrozen();
    });
    Reload();
}

RecordTable::~RecordTable() = default;

int RecordTable::RowCount() const {
    return model_->Rows();
}

int RecordTable::SourceRow(int line) const {
    return model_->SourceRow(line);
}

void RecordTable::SetSelectedColour(QColor colour) {
    model_->SetSelectedColour(colour);
}

void RecordTable::SetAdding(bool adding) {
    model_->SetAdding(adding);
    ShowFrozenColumns();
}

void RecordTable::Reload() {
    model_->Reset();
    model_->SetSelected(selected_);
    ShowFrozenColumns();
    horizontalScrollBar()->setValue(0);
    Measure(true);
    SelectRow(std::clamp(selected_, 0, RowCount()));
}

void RecordTable::RefreshRows() {
    model_->Repaint();
    Measure(false);
}

// Calls no action; Act does that. The line need not exist, in which case nothing is scrolled.
void RecordTable::SelectRow(int row) {
    selected_ = row;
    model_->SetSelected(row);
    if (row < model_->rowCount({}) && model_->columnCount({}) > 0) scrollTo(model_->index(row, 0));
}

void RecordTable::SetInsertPending(bool pending) {
    model_->SetPending(pending);
    model_->SetSelected(selected_);
    ShowFrozenColumns();
    if (selected_ < model_->rowCount({}) && model_->columnCount({}) > 0) scrollTo(model_->index(selected_, 0));
}

// Counts whole lines only: a viewport of 205 pixels with lines of 20 gives 10. A line cut off at
// the bottom is not included.
int RecordTable::VisibleRows() const {
    const int height = verticalHeader()->defaultSectionSize();
    return height > 0 ? viewport()->height() / height : 0;
}

// What a click or Enter does: the first one on a line selects it, the next one edits it. The
// actions receive the line as shown, not the row that SourceRow makes of it.
void RecordTable::Act(int line) {
    if (line < 0 || line >= RowCount()) {
        // rowAt gives -1 below the last line, so a click into the blank space adds as well,
        // provided the model shows an empty line.
        if (model_->rowCount({}) > RowCount() && actions_.add) actions_.add();
    } else if (line == selected_) {
        if (actions_.edit) actions_.edit(line);
    } else {
        SelectRow(line);
        if (actions_.select) actions_.select(line);
    }
}

void RecordTable::MoveTo(int row) {
    if (row >= 0 && row < RowCount() && row != selected_) Act(row);
}

void RecordTable::keyPressEvent(QKeyEvent* event) {
    const int rows = RowCount();
    const int page = VisibleRows();
    const int s = selected_;
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: Act(s); break;
        case Qt::Key_Up: MoveTo(std::max(s - 1, 0)); break;
        case Qt::Key_Down:
            if (s < rows - 1) MoveTo(s + 1);
            break;
        case Qt::Key_PageUp:
            if (rows >= page && page > 0) MoveTo(s > page ? s - page : 0);
            break;
        case Qt::Key_PageDown:
            if (rows >= page && page > 0) MoveTo(std::min(s + page, rows - 1));
            break;
        case Qt::Key_Home: MoveTo(0); break;
        case Qt::Key_End: MoveTo(rows - 1); break;
        case Qt::Key_Left: ScrollColumns(-1); break;
        case Qt::Key_Right: ScrollColumns(1); break;
        case Qt::Key_Insert:
            if (actions_.insert) actions_.insert();
            break;
        case Qt::Key_Delete:
            if (actions_.remove) actions_.remove();
            break;
        // Returns before accept(), so that the base class decides about keys not handled here.
        default: QTableView::keyPressEvent(event); return;
    }
    event->accept();
}

void RecordTable::mousePressEvent(QMouseEvent* event) {
    setFocus();
    anchor_ = event->position().toPoint();
    if (event->button() == Qt::LeftButton) Act(rowAt(event->position().toPoint().y()));
}

void RecordTable::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt sends this event in place of the second press. Passing it on makes a double click select
    // with its first half and edit with its second.
    mousePressEvent(event);
}

void RecordTable::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) return;
    constexpr int kStep = 20;
    const QPoint at = event->position().toPoint();
    const QPoint moved = at - anchor_;
    QScrollBar& across = *horizontalScrollBar();
    QScrollBar& down = *verticalScrollBar();
    // Dragging to the right brings back what lies to the left, a page at a time. Sideways is
    // tested first, so a slanting drag does not scroll both ways at once.
    if (moved.x() > kStep) {
        across.setValue(across.value() - across.pageStep());
    } else if (moved.x() < -kStep) {
        across.setValue(across.value() + across.pageStep());
    } else if (moved.y() > kStep) {
        down.setValue(down.value() - down.pageStep());
    } else if (moved.y() < -kStep) {
        down.setValue(down.value() + down.pageStep());
    } else {
        return;
    }
    // Moved only after a scroll, so that small moves add up: 15 pixels and then 10 more pass the
    // step of 20. The next page needs another such distance.
    anchor_ = at;
}

bool RecordTable::eventFilter(QObject* watched, QEvent* event) {
    if (watched == frozen_->viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        const auto& mouse = static_cast<const QMouseEvent&>(*event);
        setFocus();
        // Both views share scroll position and line height, so the line found in the frozen one is
        // the line of the table. Returning true keeps the frozen view from handling the press
        // itself.
        if (mouse.button() == Qt::LeftButton) Act(frozen_->rowAt(mouse.position().toPoint().y()));
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

void RecordTable::ScrollColumns(int step) {
    const int frozen = source_.FrozenColumns();
    const int columns = model_->columnCount({});
    if (columns <= frozen) return;
    // A group moves as one.
    const std::vector<TableHead>& heads = model_->Heads();
    const auto firstOfGroup = [&](int column) {
        while (column > frozen && !heads[column].group.empty() && heads[column - 1].group == heads[column].group)
            --column;
        return column;
    };
    // The first column that the scrolling has left in view beside the frozen ones.
    int first = frozen;
    while (first + 1 < columns &&
           horizontalHeader()->sectionPosition(first) - horizontalHeader()->sectionPosition(frozen) <
               horizontalScrollBar()->value())
        ++first;
    int next = first;
    if (step > 0) {
        // Passes the remaining columns of the group and stays put when nothing follows it.
        const std::string& group = heads[first].group;
        ++next;
        while (!group.empty() && next < columns && heads[next].group == group) ++next;
        if (next >= columns) return;
    } else {
        if (first <= frozen) return;
        // Steps back one column and then on to the start of its group, but not into the frozen
        // columns.
        next = firstOfGroup(first - 1);
    }
    horizontalScrollBar()->setValue(horizontalHeader()->sectionPosition(next) -
                                    horizontalHeader()->sectionPosition(frozen));
}

// With heads set, the widths start from the head texts and may shrink; without it they start from
// the current widths and only grow, so columns do not jump about while the user scrolls. Only the
// lines in view are measured, which keeps the cost independent of the number of rows.
void RecordTable::Measure(bool heads) {
    const int columns = model_->columnCount({});
    if (columns == 0) return;
    std::vector<int> widths(static_cast<std::size_t>(columns), 0);
    const QFontMetrics headFont = horizontalHeader()->fontMetrics();
    const QFontMetrics cellFont = fontMetrics();
    const std::vector<TableHead>& all = model_->Heads();
    for (int column = 0; column < columns; ++column) {
        if (heads) {
            for (const QString& line : ToQt(all[column].text).split('\n'))
                widths[column] = std::max(widths[column], headFont.horizontalAdvance(line) + 16);
        } else {
            widths[column] = columnWidth(column);
        }
    }
    const int top = std::max(rowAt(0), 0);
    const int lines = model_->rowCount({});
    // The bound includes one line more than VisibleRows, for the line that is cut off at the
    // bottom.
    for (int line = top; line < lines && line <= top + VisibleRows(); ++line) {
        const int row = model_->SourceRow(line);
        if (row < 0) continue;
        const std::vector<std::string>& cells = model_->CellsOf(row);
        for (int column = 0; column < columns && column < std::ssize(cells); ++column) {
            if (!cells[column].empty())
                widths[column] = std::max(widths[column], cellFont.horizontalAdvance(ToQt(cells[column])) + 12);
        }
    }
    // A group, or a head that spans the columns after it, is at least as wide as its text.
    for (int first = 0; first < columns;) {
        int last = first;
        QString text;
        if (!all[first].group.empty()) {
            while (last + 1 < columns && all[last + 1].group == all[first].group) ++last;
            text = ToQt(all[first].group);
        } else {
            while (last + 1 < columns && all[last + 1].continuesHead) ++last;
            // A head that nothing continues leaves the text empty, as its own width has been
            // measured above.
            if (last > first) {
                for (int column = first; column <= last; ++column) text += ToQt(all[column].text);
            }
        }
        if (!text.isEmpty()) {
            const int count = last - first + 1;
            int sum = 0;
            for (int column = first; column <= last; ++column) sum += widths[column];
            // The missing width is shared out evenly and the first column takes the remainder.
            // Three columns of 40 under a text that needs 131 lack 11: they become 45, 43 and 43.
            const int spread = headFont.horizontalAdvance(text.trimmed()) + 16 - sum;
            if (spread > 0) {
                for (int column = first; column <= last; ++column)
                    widths[column] += spread / count + (column == first ? spread % count : 0);
            }
        }
        first = last + 1;
    }
    for (int column = 0; column < columns; ++column) {
        if (widths[column] != columnWidth(column)) setColumnWidth(column, widths[column]);
        frozen_->setColumnWidth(column, widths[column]);
    }
    LayOutFrozen();
}

void RecordTable::ShowFrozenColumns() {
    const int frozen = source_.FrozenColumns();
    // The frozen view has the same model and thus all columns; those that scroll are hidden in it.
    for (int column = 0; column < model_->columnCount({}); ++column) frozen_->setColumnHidden(column, column >= frozen);
    frozen_->setVisible(frozen > 0 && model_->columnCount({}) > 0);
    LayOutFrozen();
}

// Has to run after a change of column widths, header height or table size, or the overlay no
// longer matches what it covers. It starts inside the frame and spans header and viewport; the
// least of both counts guards against a source that freezes more columns than it has.
void RecordTable::LayOutFrozen() {
    const int frozen = std::min(source_.FrozenColumns(), model_->columnCount({}));
    int width = 0;
    for (int column = 0; column < frozen; ++column) width += columnWidth(column);
    frozen_->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    frozen_->setGeometry(frameWidth(), frameWidth(), width, viewport()->height() + horizontalHeader()->height());
}

void RecordTable::resizeEvent(QResizeEvent* event) {
    // Comes first, because the later calls read the viewport's new height. A taller one shows
    // lines that have not been measured yet.
    QTableView::resizeEvent(event);
    LayOutFrozen();
    Measure(false);
}

void RecordTable::scrollTo(const QModelIndex& index, ScrollHint) {
    // Rows only: the columns move with Left and Right and the scroll bar.
    const int page = std::max(VisibleRows(), 1);
    const int top = verticalScrollBar()->value();
    const int line = index.row();
    if (line < top) {
        verticalScrollBar()->setValue(line);
    } else if (line >= top + page) {
        verticalScrollBar()->setValue(line - page + 1);
    }
}

}  // namespace kovra::ui
