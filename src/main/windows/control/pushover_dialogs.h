#pragma once

#include "main/control/pushover_control.h"
#include "ui/form_dialog.h"

namespace kovra::app {

/// The control data of a pushover analysis under a load pattern.
class CPushoverDlg final : public ui::FormDialog {
public:
    CPushoverDlg(CKovraApp& app, QWidget* parent);

private:
    ui::CommitResult Finish() override {
        const ui::CommitResult result = draft_.Commit();
        ShowDialogMessage(draft_.message);
        return result;
    }

    PushoverControlDraft draft_;
};

/// The control data of a pushover analysis under a load that follows a mode. It has OK only; Escape and the close
/// box leave the model as it was.
class CModeLoadPushoverDlg final : public ui::FormDialog {
public:
    CModeLoadPushoverDlg(CKovraApp& app, QWidget* parent);

private:
    ui::CommitResult Finish() override { return draft_.Commit(); }

    ModePushoverDraft draft_;
};

}  // namespace kovra::app
