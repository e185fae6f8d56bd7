#pragma once

#include "main/hd/hd_type_select.h"
#include "ui/form_dialog.h"

namespace kovra::app {

/// Asks the kind of a record to add. It has OK alone: Escape and the close button leave the head as it was.
class CHdTypeSelectDlg final : public ui::FormDialog {
public:
    CHdTypeSelectDlg(HdRecord& head, QWidget* parent);

private:
    bool Commit() override;

    HdRecord& head_;
    HdTypeSelectDraft draft_;
};

/// Whether the user chose a kind, which is then written into the head.
bool ChooseHdKind(HdRecord& head, QWidget* parent);

}  // namespace kovra::app
