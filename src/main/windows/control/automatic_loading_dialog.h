#pragma once

#include "main/control/automatic_loading.h"
#include "ui/form_dialog.h"
#include "ui/list_editor_view.h"

namespace kovra::app {

/// The loading steps of a static analysis with automatic loading. It has OK only; the close box and Escape ask
/// whether to keep what was changed.
class CAutoLoadingDlg final : public ui::FormDialog {
public:
    CAutoLoadingDlg(CKovraApp& app, QWidget* parent);

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Changed();
    ui::CommitResult Finish() override;

    AutomaticLoadingDraft draft_;
    ui::ListEditorView* list_ = nullptr;
};

}  // namespace kovra::app
