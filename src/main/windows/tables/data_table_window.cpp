/*
 * Shows the records of one kind in a tool window, with toolbar and table actions leading to the
 * same methods. Editing is left to the dialog that ItemDialogOf gives for the kind, and a change
 * in the store comes back through the subscription to Reload. Operations that can shift record
 * indices report it through onItemsMoved. The selected row is remembered per kind on closing and
 * taken up again by ShowKind.
 */
#include "main/windows/tables/data_table_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QToolBar>

#include "main/tables/data_table_edits.h"
#include "main/windows/dialogs/list_file_dialog.h"
#include "ui/qt_types.h"

namespace kovra::app {
namespace {

constexpr int kMaxRows = 999'999;

}  // namespace

CDataTableWnd::CDataTableWnd(CKovraApp& app, DataKind kind, QWidget* parent)
    : ToolWindow("", app.settings.windowRects[WindowKind::DataTable], parent),
      app_(app),
      table_(app.store, kind),
      view_(new ui::RecordTable(table_, this)),
      status_(new QLabel) {
    setObjectName("data table");
    setWindowTitle(ui::ToQt(table_.WindowTitle()));
    view_->setObjectName("table");
    setCentralWidget(view_);
    AddTools();
    view_->SetAdding(IsEditable() && HasDialog());
    view_->SetActions({
        .edit = [this](int row) { EditItem(RecordOpening::Edit(row)); },
        .add = [this] { AddItem(); },
        .insert = [this] { InsertItem(); },
        .remove = [this] { DeleteItem(); },
    });
    // Subscribed once the table and the view exist, since Reload uses both.
    changes_ = app_.store.Subscribe([this] { Reload(); });
    ShowState();
}

CDataTableWnd::~CDataTableWnd() = default;

void CDataTableWnd::AddTools() {
    const TableKind& kind = table_.Kind();
    AddTool("Close", [this] { close(); });
    AddTool("Output", [this] { OutputTable(); });
    const auto hasDialog = [this] { return HasDialog(); };
    // The kind settles here whether a tool exists at all; a missing dialog only disables it.
    if (kind.editable && kind.inserts) EnableWhen(AddTool("Insert", [this] { InsertItem(); }), hasDialog);
    if (kind.editable) {
        EnableWhen(AddTool("Add", [this] { AddItem(); }), hasDialog);
        AddTool("Delete", [this] { DeleteItem(); });
    }
    if (kind.nodeDof) {
        EnableWhen(AddTool("Node DOF", [this] { EditDefaultDofs(); }), [] { return DefaultDofDialogOf() != nullptr; });
    }
    Tools().addSeparator();
    status_->setObjectName("status");
    status_->setContentsMargins(12, 0, 8, 0);
    Tools().addWidget(status_);
}

void CDataTableWnd::ShowKind() {
    // DofMassLoad starts at its first row, and SaveState stores none for it. For other kinds the
    // remembered row may be gone: row 9 of a table that now has 6 rows falls back to 0.
    int row = Kind() == DataKind::DofMassLoad ? 0 : app_.lastDataRows[Kind()];
    if (row >= table_.RowCount()) row = 0;
    view_->SelectRow(row);
    show();
    raise();
    activateWindow();
}

QString CDataTableWnd::StatusText() const {
    return status_->text();
}

void CDataTableWnd::ShowState() {
    // The result of the last output hides the usual status until Reload clears it.
    status_->setText(ui::ToQt(outcome_.empty() ? table_.StatusText() : outcome_));
    ToolWindow::ShowState();
}

void CDataTableWnd::Reload() {
    table_.Reload();
    view_->Reload();
    outcome_.clear();
    ShowState();
}

bool CDataTableWnd::EditItem(RecordOpening opening) {
    if (!IsEditable()) return false;
    const ItemDialog dialog = ItemDialogOf(Kind());
    // Taken before the dialog runs, because a change in the store can reload the table while the
    // dialog is still at work.
    const int rows = table_.RowCount();
    if (!dialog || !dialog(app_, opening, this)) return false;
    // Has to precede the comparison, which needs the new count: 10 rows before an edit and 12
    // after it mean that later records have moved.
    Reload();
    // What an addition appends moves nothing.
    const bool moved = opening.mode == RecordOpening::Mode::Insert ||
                       (opening.mode == RecordOpening::Mode::Edit && table_.RowCount() != rows);
    if (moved) onItemsMoved(Kind());
    return true;
}

void CDataTableWnd::InsertItem() {
    if (!IsEditable() || !table_.Kind().inserts || !HasDialog()) return;
    const int rows = table_.RowCount();
    if (rows >= kMaxRows) return app_.prompter.Tell("No more element can be added!");
    // The selection can stand on the row past the last record, where there is nothing to insert
    // before; the request then becomes an addition.
    const int selected = view_->SelectedRow();
    if (selected >= rows) return AddItem();
    // The pending state lasts just as long as the dialog. The closing Reload also covers a
    // cancelled dialog, after which EditItem reloads nothing.
    view_->SetInsertPending(true);
    EditItem(RecordOpening::Insert(selected));
    view_->SetInsertPending(false);
    Reload();
}

void CDataTableWnd::AddItem() {
    if (!IsEditable() || !HasDialog()) return;
    const int rows = table_.RowCount();
    if (rows >= kMaxRows) return app_.prompter.Tell("No more element can be added!");
    // The new record starts from the one that was selected, else from the first; an empty table offers none.
    const int selected = view_->SelectedRow();
    std::optional<std::int32_t> source;
    if (rows > 0) source = selected < rows ? selected : 0;
    // Moves the selection to the row the new record will take, which is why the source had to be
    // read first.
    view_->SelectRow(rows);
    if (!EditItem(RecordOpening::Add(rows, source))) return;
    // The new record is the one selected: the first of a damper's group, the last of the systems, which the first
    // of them brings the global one before.
    if (Kind() == DataKind::CoordSystem) view_->SelectRow(table_.RowCount() - 1);
}

void CDataTableWnd::DeleteItem() {
    if (!IsEditable()) return;
    const int rows = table_.RowCount();
    if (rows == 0) return;
    const int selected = view_->SelectedRow();
    // The row past the end holds no record, so deleting there only moves the selection to the last
    // one.
    if (selected >= rows) return view_->SelectRow(rows - 1);
    // Zero means that nothing was deleted, so there is nothing to report or reload.
    if (DeleteRow(app_.store, Kind(), selected, app_.prompter) == 0) return;
    onItemsMoved(Kind());
    Reload();
    const int left = table_.RowCount();
    // Deleting the last of 5 rows can leave row 4 selected with 4 rows left; the selection then
    // steps back to row 3.
    if (view_->SelectedRow() >= left && left > 0) view_->SelectRow(left - 1);
}

// Returns false both for a cancelled dialog and for a failed write, but only the failure beeps and
// puts its text in the status.
bool CDataTableWnd::OutputTable() {
    if (!CListFileDlg(app_, app_.tableOutputPath, table_.Title(), this).Run()) return false;
    const OutputOutcome outcome = WriteTableText(app_.tableOutputPath, table_.OutputText(), table_.ElementCount());
    if (!outcome.written) app_.prompter.Beep(ui::Sound::Error);
    outcome_ = outcome.text;
    ShowState();
    return outcome.written;
}

void CDataTableWnd::EditDefaultDofs() {
    const DefaultDofDialog dialog = DefaultDofDialogOf();
    if (dialog && dialog(app_, Kind() == DataKind::Supernode, view_->SelectedRow(), this)) Reload();
}

void CDataTableWnd::SaveState() {
    // The row is stored before FinishKind runs, as that call may still change the records.
    if (Kind() != DataKind::DofMassLoad) app_.lastDataRows[Kind()] = view_->SelectedRow();
    if (FinishKind(app_.store, Kind(), app_.prompter)) onItemsMoved(Kind());
}

void CDataTableWnd::closeEvent(QCloseEvent* event) {
    SaveState();
    event->accept();
}

}  // namespace kovra::app
