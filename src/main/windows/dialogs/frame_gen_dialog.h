#pragma once

#include "main/app/kovra_app.h"
#include "ui/form_dialog.h"

namespace kovra::app {

/// The sizes of a regular frame for File New. On OK they are the program's `GeneratorParams`.
class CFrameGenDlg final : public ui::FormDialog {
public:
    /// Starts from the floors and frames of the model that is open, if it has them.
    CFrameGenDlg(CKovraApp& app, QWidget* parent);

private:
    bool Commit() override;

    CKovraApp& app_;
    GeneratorParams draft_;
};

}  // namespace kovra::app
