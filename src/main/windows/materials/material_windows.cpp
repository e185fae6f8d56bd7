/*
 * Builds the windows that list the records of the material table: one with parameter and curve
 * panels beside its list, one with the list alone. Their shared base sends tools, keys and row
 * actions to a draft that owns the editing, then brings the view back in line with it. The drafts
 * call back into the window to open the record dialogs. Changes announced by the store take the
 * same way through reload and ShowState, so the title, head text and selection follow them too.
 */
#include "main/windows/materials/material_windows.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

#include "main/windows/dialogs/small_dialogs.h"
#include "main/windows/materials/material_dialogs.h"
#include "main/windows/materials/material_panels.h"
#include "ui/qt_types.h"

namespace kovra::app {

// The table is built over *list_, so list_ has to be initialised before view_. ShowState is left
// to the derived constructors, since HeadLine is theirs and cannot be reached while the base is
// being built.
MaterialListWindow::MaterialListWindow(CKovraApp& app, ScreenRect& savedRect, std::unique_ptr<TableListDraft> list,
                                       QWidget* parent)
    : ToolWindow("", savedRect, parent), app_(app), list_(std::move(list)), view_(new ui::RecordTable(*list_, this)) {
    view_->setObjectName("table");
    AddTool("Close", [this] { close(); });
    EnableWhen(AddTool("Delete", [this] { Do(&TableListDraft::Delete); }), [this] { return list_->Count() > 0; });
    AddTool("Insert", [this] { Do(&TableListDraft::Insert); });
    AddTool("Add", [this] { Do(&TableListDraft::Append); });
    AddTool("Unit", [this] { OnUnit(); });
    Tools().addSeparator();
    headText_ = new QLabel(this);
    headText_->setObjectName("head text");
    headText_->setContentsMargins(8, 0, 8, 0);
    Tools().addWidget(headText_);
    view_->SetAdding(true);
    view_->SetActions({
        .edit =
            [this](int row) {
                list_->Select(row);
                Do(&TableListDraft::Edit);
            },
        .add = [this] { Do(&TableListDraft::Append); },
        // The Insert key adds behind the last record; the tool inserts before the selected one.
        .insert = [this] { Do(&TableListDraft::Append); },
        .remove = [this] { Do(&TableListDraft::Delete); },
        .select =
            [this](int row) {
                list_->Select(row);
                ShowState();
            },
    });
    // A change in the store can alter the rows behind the view, so the table is reloaded before
    // ShowState selects a row in it.
    changes_ = app_.store.Subscribe([this] {
        list_->Select(list_->Selected());
        view_->Reload();
        ShowState();
    });
}

// The list first takes over the row selected in the view, as the operation works on the list's
// selection. The operation may move that selection or change the rows, so the reload comes next
// and ShowState then selects the list's row in the view.
void MaterialListWindow::Do(void (TableListDraft::*operation)()) {
    list_->Select(view_->SelectedRow());
    (list_.get()->*operation)();
    view_->Reload();
    ShowState();
}

void MaterialListWindow::ShowState() {
    setWindowTitle(ui::ToQt(list_->Title()));
    headText_->setText(ui::ToQt(HeadLine()));
    view_->SelectRow(list_->Selected());
    view_->RefreshRows();
    ToolWindow::ShowState();
}

// The dialog edits a local copy, so cancelling leaves the list's units as they were.
void MaterialListWindow::OnUnit() {
    UnitPair units = list_->Units();
    if (!CUnitSystemDlg(units, this).Run()) return;
    list_->ChangeUnits(units);
    view_->Reload();
    ShowState();
}

void MaterialListWindow::closeEvent(QCloseEvent* event) {
    // A failing write that the user cancels still closes the window.
    if (!closed_) list_->Close();
    closed_ = true;
    ToolWindow::closeEvent(event);
}

CMaterialTableWnd::CMaterialTableWnd(CKovraApp& app, char kind, QWidget* parent)
    : MaterialListWindow(
          app, app.settings.windowRects[WindowKind::MaterialTable],
          std::make_unique<MaterialTableDraft>(app, kind,
                                               [this, &app, kind](MaterialSlot slot, const MaterialRecord& start) {
                                                   // The operation may have moved the list's selection,
                                                   // and Do updates the view only after it returns.
                                                   // Selecting here shows the right row while the
                                                   // dialog is open.
                                                   view_->SelectRow(list_->Selected());
                                                   return kind == kSteelLetter ? EditSteel(app, slot, start, this)
                                                                               : EditConcrete(app, slot, start, this);
                                               }),
          parent) {
    setObjectName(kind == kSteelLetter ? "steel materials" : "concrete materials");
    // The functions look up the record and the units anew at each call, so both panels can hold
    // copies of this source and still show the current state.
    const MaterialPanelSource source{
        .kind = kind,
        .record = [this] { return Draft().ShownRecord(); },
        .modelUnits = [this] { return app_.Header().Units(); },
        .tableUnits = [this] { return app_.store.Table().head.units; },
    };
    auto* panels = new QWidget(this);
    auto* layout = new QVBoxLayout(panels);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    text_ = new CMaterialTextPanel(source, panels);
    curve_ = new CStressStrainPanel(source, panels);
    layout->addWidget(text_);
    layout->addWidget(curve_, 1);
    // The list is as wide as its columns.
    view_->Reload();
    // The reload before it matters, since the columns are measured here. The scroll bar's width
    // comes from its size hint, so there is room for it even while it is hidden; the frame counts
    // on both sides.
    view_->setFixedWidth(view_->horizontalHeader()->length() + view_->verticalScrollBar()->sizeHint().width() +
                         2 * view_->frameWidth());
    SetPanes({panels, view_});
    // The stretch goes to the panels, as the list's width is fixed.
    if (auto* panes = qobject_cast<QSplitter*>(centralWidget())) panes->setStretchFactor(0, 1);
    ShowState();
}

std::string CMaterialTableWnd::HeadLine() const {
    // The cast holds because the constructor creates the list as a MaterialTableDraft.
    const auto& draft = static_cast<const MaterialTableDraft&>(*list_);
    return draft.CountText() + "    " + draft.UnitText();
}

// Also runs at the end of the constructor, so text_ and curve_ must exist by then.
void CMaterialTableWnd::ShowState() {
    MaterialListWindow::ShowState();
    text_->update();
    curve_->update();
}

CBarTableWnd::CBarTableWnd(CKovraApp& app, char kind, QWidget* parent)
    : MaterialListWindow(
          app, app.settings.windowRects[WindowKind::BarTable],
          std::make_unique<BarTableDraft>(
              app, kind,
              BarTableDraft::Editors{
                  .rebar = [this, &app](MaterialSlot slot,
                                        const RebarRecord& start) { return EditRebar(app, slot, start, this); },
                  .steelShape =
                      [this, &app](MaterialSlot slot, const SteelShapeRecord& start) {
                          // The units are asked for when the editor opens, so a shape appears in
                          // those last chosen with the Unit tool.
                          return EditSteelShape(app, slot, start, list_->Units(), this);
                      }}),
          parent) {
    setObjectName(kind == 'B' ? "rebars" : "structural steel");
    SetPanes({view_});
    ShowState();
    // Comes after ShowState, because the head text counts towards the width of the tools that
    // FitTable measures.
    FitTable();
}

std::string CBarTableWnd::HeadLine() const {
    return static_cast<const BarTableDraft&>(*list_).HeadText();
}

void CBarTableWnd::FitTable() {
    view_->Reload();
    const int width =
        view_->horizontalHeader()->length() + view_->verticalScrollBar()->sizeHint().width() + 2 * view_->frameWidth();
    // A table narrower than 200 pixels keeps its full width; a wider one may be squeezed to 200
    // and scrolled.
    view_->setMinimumWidth(std::min(width, 200));
    // The window may be narrower than its table, never wider; its tools and head text are never cut.
    setMaximumWidth(std::max(width, Tools().sizeHint().width()) + 16);
    // It opens as wide as that.
    resize(maximumWidth(), height());
}

}  // namespace kovra::app
