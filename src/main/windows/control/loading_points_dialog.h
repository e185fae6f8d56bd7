#pragma once

#include "main/control/loading_points.h"
#include "ui/form_dialog.h"
#include "ui/list_editor_view.h"

namespace kovra::app {

/// The LD points or the support input points of the model. On OK, or Cancel answered to keep them, they go into
/// the model.
class CLoadingPointsDlg final : public ui::FormDialog {
public:
    CLoadingPointsDlg(CKovraApp& app, PointList list, QWidget* parent);

    void reject() override;

private:
    void Changed();
    ui::CommitResult Finish() override;

    CKovraApp& app_;
    LoadingPointsDraft draft_;
    ui::ListEditorView* list_ = nullptr;
};

}  // namespace kovra::app
