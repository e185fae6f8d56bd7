/*
 * Shows the rows of one load block in a table and sends edits through dialogs into the shared
 * model. The toolbar buttons and the table's own actions call the same add and delete methods, so
 * both paths ask the same questions. A change notice from the store leads to Reload, which reads
 * the block first, then the view, then the caption, combo box and summary line. The chosen slot is
 * kept both in the table and in the application, which hands it to the next window.
 */
#include "main/windows/loads/static_load_window.h"

#include <QComboBox>
#include <QLabel>
#include <QToolBar>

#include "main/windows/dialogs/small_dialogs.h"
#include "main/windows/loads/load_factor_dialog.h"
#include "main/windows/loads/load_item_dialogs.h"
#include "ui/qt_types.h"

namespace kovra::app {
namespace {

constexpr std::string_view kCaption = "KOVRA Program Message";

}  // namespace

CStaticLoadWnd::CStaticLoadWnd(CKovraApp& app, QWidget* parent)
    : ToolWindow("", app.settings.windowRects[WindowKind::StaticLoad], parent),
      app_(app),
      table_(app.store, app.currentLoadCaseSlot),
      view_(new ui::RecordTable(table_, this)),
      selector_(new QComboBox),
      title_(new QLabel) {
    setObjectName("static load");
    view_->setObjectName("table");
    setCentralWidget(view_);
    AddTools();
    view_->SetAdding(true);
    view_->SetActions({
        .edit = [this](int row) { EditItem(row); },
        .add = [this] { AddItem(); },
        .insert = [] {},
        .remove = [this] { DeleteItem(); },
    });
    // Subscribed last, so that no change notice can reach Reload before the view, the combo box
    // and the title exist.
    changes_ = app_.store.Subscribe([this] { Reload(); });
}

CStaticLoadWnd::~CStaticLoadWnd() = default;

void CStaticLoadWnd::AddTools() {
    selector_->setObjectName("load case");
    // The position in the combo box is the slot number itself; ChooseSlot and ShowState both
    // depend on that.
    for (LoadCaseSlot slot = 0; slot < kLoadSlotCount; ++slot) selector_->addItem(ui::ToQt(LoadSlotName(slot)));
    Tools().addWidget(selector_);
    // activated fires only for a choice by the user, so setCurrentIndex in ShowState does not lead
    // back into ChooseSlot.
    connect(selector_, &QComboBox::activated, this, [this](int slot) { ChooseSlot(slot); });
    AddTool("Setting", [this] { EditFactors(); });
    AddTool("Delete all", [this] { EmptyBlock(); });
    AddTool("Delete", [this] { DeleteItem(); });
    AddTool("Add", [this] { AddItem(); });
    Tools().addSeparator();
    title_->setObjectName("title line");
    title_->setContentsMargins(12, 0, 8, 0);
    Tools().addWidget(title_);
}

void CStaticLoadWnd::Open() {
    app_.currentLoadCaseSlot = table_.Slot();
    Reload();
    view_->SelectRow(0);
    show();
    raise();
    activateWindow();
}

QString CStaticLoadWnd::TitleLine() const {
    return title_->text();
}

void CStaticLoadWnd::ShowState() {
    setWindowTitle(ui::ToQt(table_.WindowTitle()));
    selector_->setCurrentIndex(table_.Slot());
    title_->setText(ui::ToQt(table_.Summary()));
    ToolWindow::ShowState();
}

void CStaticLoadWnd::Reload() {
    table_.Reload();
    view_->Reload();
    // A selection one past the last item is kept, because that is the adding row: with 3 items row
    // 3 may stay selected, but row 5 falls back to 3.
    if (view_->SelectedRow() > table_.RowCount()) view_->SelectRow(table_.RowCount());
    ShowState();
}

void CStaticLoadWnd::ChooseSlot(LoadCaseSlot slot) {
    if (!table_.ChooseSlot(slot)) return;
    app_.currentLoadCaseSlot = slot;
    Reload();
    view_->SelectRow(0);
}

bool CStaticLoadWnd::Ask(std::string text) {
    return app_.prompter.Ask({std::move(text), ui::Buttons::YesNo, ui::Icon::Warning, std::string(kCaption)}) ==
           ui::Answer::Yes;
}

bool CStaticLoadWnd::EditFactors() {
    CLoadFactorDlg dialog(table_, HasSelfweightCase(app_.store.model.loads), app_.Header().initialForceFactor, this);
    const bool accepted = dialog.Run();
    ShowState();
    return accepted;
}

void CStaticLoadWnd::EmptyBlock() {
    if (!Ask("Are you sure to empty the load case?")) return;
    table_.EmptyBlock();
    view_->SelectRow(0);
}

void CStaticLoadWnd::DeleteItem() {
    const int row = view_->SelectedRow();
    // The adding row holds no item, so there is nothing to ask about.
    if (!table_.Item(row)) return;
    if (!Ask("Sure to remove the element and its load data?")) return;
    table_.DeleteRow(row);
    const int left = table_.RowCount();
    // The selection stays at the same place, or moves to the new last row. Deleting row 3 of 4
    // leaves 3 items and selects row 2; deleting the only item selects row 0.
    view_->SelectRow(row < left ? row : std::max(left - 1, 0));
}

void CStaticLoadWnd::AddItem() {
    if (!table_.HasRoom()) {
        app_.prompter.Ask({"No more load data can be added!\nYou may try to add load case.", ui::Buttons::Ok,
                           ui::Icon::Warning, std::string(kCaption)});
        return;
    }
    const Model& model = app_.store.model;
    CAddLoadElementDlg dialog(model, table_.Slot(), app_.lastLoadKind, app_.lastLoadItemIndex, this);
    if (!dialog.Run()) return;
    // Remembered before the load itself is edited, so the choice stands even if that dialog is
    // cancelled. The index is kept as the dialog gave it, without the supernode offset.
    app_.lastLoadKind = dialog.Letter();
    app_.lastLoadItemIndex = dialog.Index();
    const auto kind = static_cast<kovra::LoadTarget>(dialog.Letter());
    std::int32_t index = dialog.Index();
    // Supernodes are numbered after the structural nodes: with 10 of those, supernode index 2
    // becomes 12.
    if (kind == kovra::LoadTarget::Supernode) index += model.header.structuralNodeCount;
    // An item that already has a row in the block is edited there instead of getting a second one.
    if (const std::optional<int> row = table_.FindRow(kind, index)) {
        view_->SelectRow(*row);
        EditItem(*row);
        return;
    }
    LoadItem item{.kind = kind, .index = index};
    if (item.IsFloorLoad()) item.floorLoad.areaLoad = -10;
    view_->SelectRow(table_.RowCount());
    if (!EditLoadItem(app_, table_, item, std::nullopt, this)) return;
    view_->SelectRow(table_.RowCount() - 1);
}

// The pointer from the table is not held across the dialog, because a Reload during it may replace
// the rows.
bool CStaticLoadWnd::EditItem(int row) {
    const LoadItem* item = table_.Item(row);
    if (!item) return false;
    // The dialog stores into the model, which tells this window to read it again.
    const LoadItem shown = *item;
    return EditLoadItem(app_, table_, shown, row, this);
}

}  // namespace kovra::app
