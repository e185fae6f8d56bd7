#include "main/windows/hd/hd_data_window.h"

namespace kovra::app {

CHdDataWnd::CHdDataWnd(CKovraApp& app, HdEditors editors, QWidget* parent)
    : ToolWindow(kHdWindowTitle, app.settings.windowRects[WindowKind::Hd], parent),
      app_(app),
      draft_(app, std::move(editors)),
      view_(new ui::RecordTable(draft_, this)) {
    setObjectName("hd data");
    view_->setObjectName("table");
    setCentralWidget(view_);
    EnableWhen(AddTool("Add", [this] { AddHd(); }), [this] { return draft_.CanAdd(); });
    EnableWhen(AddTool("Delete", [this] { DeleteHd(); }), [this] { return draft_.SelectedRecord() != nullptr; });
    view_->SetAdding(true);
    view_->SetActions({
        .edit = [this](int row) { Activate(row); },
        .add = [this] { AddHd(); },
        .insert = [this] { AddHd(); },
        .remove = [this] { DeleteHd(); },
    });
    changes_ = app_.store.Subscribe([this] { Reload(); });
    view_->SelectRow(draft_.Selected());
    ShowState();
}

CHdDataWnd::~CHdDataWnd() = default;

void CHdDataWnd::Reload() {
    draft_.Refresh();
    view_->Reload();
    view_->SelectRow(draft_.Selected());
    ShowState();
}

void CHdDataWnd::Activate(int row) {
    // The table has selected the row already; a second activation opens its dialog.
    draft_.Select(row);
    draft_.Activate(row);
    view_->SelectRow(draft_.Selected());
    ShowState();
}

void CHdDataWnd::AddHd() {
    draft_.Activate(draft_.RecordCount());
    view_->SelectRow(draft_.Selected());
    ShowState();
}

void CHdDataWnd::DeleteHd() {
    draft_.Select(view_->SelectedRow());
    draft_.Delete();
    view_->SelectRow(draft_.Selected());
    ShowState();
}

}  // namespace kovra::app
