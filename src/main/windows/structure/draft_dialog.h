#pragma once

#include "main/app/kovra_app.h"
#include "ui/form_dialog.h"
#include "ui/qt_types.h"

namespace kovra::app {

/// A dialog of the structure over its `Draft`, which it owns: the draft's caption is its title, and OK commits the
/// draft and shows on the message line why the dialog stays.
template <typename Draft>
class DraftDialog : public ui::FormDialog {
protected:
    /// `opening` is what the draft opens on.
    template <typename Opening>
    DraftDialog(CKovraApp& app, Opening opening, QWidget* parent,
                QDialogButtonBox::StandardButtons buttons = QDialogButtonBox::Ok)
        : FormDialog("", parent, buttons), draft_(app, opening) {
        setWindowTitle(ui::ToQt(draft_.Caption()));
    }

    ui::CommitResult Finish() override {
        const ui::CommitResult result = draft_.Commit();
        if (result == ui::CommitResult::Stay) ShowDialogMessage(draft_.message);
        return result;
    }

    Draft draft_;
};

}  // namespace kovra::app
