#pragma once

#include "main/control/run_options.h"
#include "ui/form_dialog.h"

namespace kovra::app {

/// What KV2 does in its next run, or in every run of a batch, beyond its usual results.
class CRunOptionsDlg final : public ui::FormDialog {
public:
    CRunOptionsDlg(CKovraApp& app, RunForm form, QWidget* parent);

private:
    void AddOutputs(ui::Form form);
    void AddAnalyses(ui::Form form);
    bool Commit() override;

    RunOptions draft_;
};

}  // namespace kovra::app
