#pragma once

#include "main/app/kovra_app.h"
#include "main/section/section_param_draft.h"
#include "ui/form_dialog.h"

namespace kovra::app {

/// "Setting 1": the stiffness HD, factors, specified stiffnesses, multi-spring parameters and options of one
/// section. Accepted only when it changed the section.
class CSectionParamDlg final : public ui::FormDialog {
public:
    CSectionParamDlg(CKovraApp& app, const Section& section, QWidget* parent);

    /// After OK.
    const SectionRecord& Edited() const { return edited_; }

protected:
    ui::CommitResult Finish() override;

private:
    SectionParamDraft draft_;
    SectionRecord edited_;
};

}  // namespace kovra::app
