#pragma once

#include "main/control/load_combination.h"
#include "ui/form_dialog.h"
#include "ui/list_editor_view.h"

namespace kovra::app {

/// The load combinations of a static analysis of fixed load. On OK they go into the model.
class CLoadCombinationDlg final : public ui::FormDialog {
public:
    CLoadCombinationDlg(CKovraApp& app, QWidget* parent);

    void reject() override;

private:
    void Changed();
    ui::CommitResult Finish() override;

    LoadCombinationDraft draft_;
    ui::ListEditorView* list_ = nullptr;
};

}  // namespace kovra::app
