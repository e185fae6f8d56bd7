#pragma once

#include "main/control/mode_damping.h"
#include "ui/form_dialog.h"
#include "ui/list_editor_view.h"

namespace kovra::app {

/// The damping factors of the modes. On OK, or Cancel answered to keep them, they go into the model.
class CModeDampingDlg final : public ui::FormDialog {
public:
    CModeDampingDlg(CKovraApp& app, QWidget* parent);

    void reject() override;

private:
    ui::CommitResult Finish() override { return draft_.Commit(); }

    ModeDampingDraft draft_;
    ui::ListEditorView* list_ = nullptr;
};

}  // namespace kovra::app
