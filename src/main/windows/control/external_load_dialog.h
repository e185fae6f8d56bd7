#pragma once

#include "main/control/external_load.h"
#include "ui/form_dialog.h"

namespace kovra::app {

/// The external load file of a static analysis with external loading. On OK it goes into the model.
class CExternalLoadDlg final : public ui::FormDialog {
public:
    CExternalLoadDlg(CKovraApp& app, QWidget* parent);

private:
    ui::CommitResult Finish() override;

    CKovraApp& app_;
    ExternalLoadDraft draft_;
};

}  // namespace kovra::app
