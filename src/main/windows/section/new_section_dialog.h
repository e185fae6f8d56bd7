#pragma once

#include "main/app/kovra_app.h"
#include "main/section/new_section_draft.h"
#include "ui/form_dialog.h"

namespace kovra::app {

/// "Add" in the section window: names a new section, chooses its stiffness HD and options, and fills it from a
/// template.
class CNewSectionDlg final : public ui::FormDialog {
public:
    CNewSectionDlg(CKovraApp& app, const Section& copied, QWidget* parent);

    /// After OK.
    const Section& Made() const { return made_; }

protected:
    ui::CommitResult Finish() override;

private:
    NewSectionDraft draft_;
    Section made_;
};

}  // namespace kovra::app
