#pragma once

#include <string>

#include "formats/hd/hd_record.h"
#include "main/app/kovra_app.h"
#include "ui/form_dialog.h"
#include "ui/qt_types.h"

namespace kovra::app {

/// What the dialogs of one HD record share around their draft: the caption, the name entry that is checked when it
/// is left, the unit note, and OK, which the draft's check decides and whose message stays on the message line.
template <typename Draft>
class HdRecordDialog : public ui::FormDialog {
protected:
    HdRecordDialog(CKovraApp& app, HdRecordBuffer& record, std::string_view objectName, QWidget* parent)
        : FormDialog("", parent), app_(app), draft_(app, record) {
        setWindowTitle(ui::ToQt(draft_.Caption()));
        setObjectName(ui::ToQt(objectName));
    }

    /// "HD": the record's name.
    void AddName(ui::Form& body) {
        body.Row("HD").Text(draft_.name, kMaxHdNameLength).Named("HD").OnLeave([this] {
            ShowDialogMessage(draft_.CheckName());
        });
    }
    /// "(Unit: kN, m)" beside the model.
    void AddUnitNote(ui::Form& body) {
        body.Note([this] { return draft_.UnitText(); }).Named("unit");
    }

    ui::CommitResult Finish() override {
        std::string message;
        const ui::CommitResult result = draft_.Validate(app_.prompter, message);
        ShowDialogMessage(message);
        return result;
    }

    CKovraApp& app_;
    Draft draft_;
};

}  // namespace kovra::app
