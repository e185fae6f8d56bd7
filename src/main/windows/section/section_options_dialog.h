#pragma once

#include "main/section/section_options_draft.h"
#include "ui/form_dialog.h"

namespace kovra::app {

/// "Setting all": the options that hold for every section. Accepted only when it wrote into the head.
class CSectionOptionsDlg final : public ui::FormDialog {
public:
    CSectionOptionsDlg(SectionDataHead& head, QWidget* parent);

protected:
    ui::CommitResult Finish() override;

private:
    SectionDataHead& head_;
    SectionOptionsDraft draft_;
};

}  // namespace kovra::app
