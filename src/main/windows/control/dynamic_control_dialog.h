#pragma once

#include "main/control/dynamic_control.h"
#include "ui/form_dialog.h"

namespace kovra::app {

/// The control data of a dynamic response analysis on the pages "General" and "Input file". On OK they go into
/// the model.
class CDynamicControlDlg final : public ui::FormDialog {
public:
    CDynamicControlDlg(CKovraApp& app, QWidget* parent);
    ~CDynamicControlDlg() override;

private:
    void AddGeneralPage(ui::Form form);
    void AddInputFilePage(ui::Form form);
    void Browse(InputFile file);
    ui::CommitResult Finish() override;

    CKovraApp& app_;
    DynamicControlDraft draft_;
};

}  // namespace kovra::app
