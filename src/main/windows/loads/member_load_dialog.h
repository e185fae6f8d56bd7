#pragma once

#include "main/app/kovra_app.h"
#include "main/loads/member_load_draft.h"
#include "ui/form_dialog.h"

class QComboBox;

namespace kovra::app {

/// The loads of one node, supernode or element in the open load block, one at a time, with Prior, Next, Add new
/// and Delete, and the sketch of the load below. What Prior, Next, Add new, Delete and OK store is in the model at
/// once; Escape drops only the load shown.
class CMemberLoadDlg final : public ui::FormDialog {
public:
    CMemberLoadDlg(CKovraApp& app, StaticLoadTable& table, const LoadItem& item, std::optional<int> row,
                   QWidget* parent);

    MemberLoadDraft& Draft() { return draft_; }
    /// Whether the dialog stored anything in the model, whichever way it ended.
    bool HasStored() const { return draft_.HasStored(); }

    void OnPrior();
    void OnNext();
    void OnAddNew();
    void OnDelete();

protected:
    ui::CommitResult Finish() override;
    /// The close box does what OK does, and stays where OK stays.
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void AddLoadFields();
    void AddGrid();
    void AddFoot();
    /// Runs an action that may store the load shown, when every entry is sound, and shows its outcome.
    void Act(void (MemberLoadDraft::*action)());
    void ShowOutcome();
    /// After an edit: an entry that is not a number is named without a beep.
    void ShowEditMessage();

    MemberLoadDraft draft_;
    QComboBox* addList_ = nullptr;
};

}  // namespace kovra::app
