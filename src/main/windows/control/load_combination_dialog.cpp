/*
 * Builds a form over draft_ and a list view over the same draft, so fields and list work on one
 * set of data. The list view's callback is Changed, which shows the draft's message and refreshes
 * the dialog. Finish and reject both leave the decision to close with the draft.
 */
#include "main/windows/control/load_combination_dialog.h"

namespace kovra::app {

CLoadCombinationDlg::CLoadCombinationDlg(CKovraApp& app, QWidget* parent)
    : FormDialog("KOVRA - Control data for static load-displacement analysis", parent), draft_(app) {
    ui::Form& form = Body();
    const auto mayEdit = [this] { return draft_.MayEdit(); };
    // Runs for the name and the formula only; the three check boxes write their flags without
    // marking the draft as edited.
    const auto edited = [this] {
        draft_.edited = true;
        ShowDialogNote({});
    };
    ui::Form editing = form.Row().Group("Editing load combination formula");
    editing.Row("Name").Text(draft_.name, 8).Width(10).OnChange(edited);
    editing.Label("=").Skip();
    editing.Row().Label("Combination formula (e.g. LD+1.4LE)").Span(3);
    editing.Row().Text(draft_.formula, 512).Named("formula").Span(3).Width(48).OnChange(edited);
    editing.Row().Check("Including initial force", draft_.initialForce).Span(2);
    editing.Label("/i");
    editing.Row().Check("Output fixed-end-forces", draft_.fixedEndForces).Span(2);
    editing.Label("/f");
    editing.Row().Check("Output node displacement", draft_.nodeDisplacements).Span(2);
    editing.Label("/d");
    editing.Row("Load case =").Note([this] { return draft_.LoadCaseText(); }).Named("load cases").Span(2);
    form.Row().Label("Load combinations:");
    using Action = ui::ListEditorView::Action;
    list_ = new ui::ListEditorView(draft_, app.prompter, {Action::Enter, Action::Add, Action::Delete},
                                   [this] { Changed(); });
    // The buttons are found by object name after the list has been shown, so these strings must
    // match the names the view gives them. A name that is not found is skipped.
    form.Row().Widget(list_, true, [this, mayEdit] {
        list_->Show();
        for (const char* name : {"Enter", "Add", "Delete"}) {
            if (auto* button = list_->findChild<QWidget*>(name)) button->setEnabled(mayEdit());
        }
    });
}

void CLoadCombinationDlg::Changed() {
    ShowDialogMessage(draft_.message);
    // Emptied once shown, so that a later call does not show the same message again.
    draft_.message.clear();
    Refresh();
}

ui::CommitResult CLoadCombinationDlg::Finish() {
    const ui::CommitResult result = draft_.Commit();
    // Stay keeps the dialog open, so the draft's message has to be shown here.
    if (result == ui::CommitResult::Stay) Changed();
    return result;
}

void CLoadCombinationDlg::reject() {
    if (draft_.MayCancel()) QDialog::reject();
}

}  // namespace kovra::app
