/*
 * Edits the automatic loading steps in a draft, which the form's fields and the list editor both
 * change in place. Each change made through the list or the L/D button ends in Changed, which
 * shows the draft's message and refreshes the form. OK goes through Finish, while Escape and the
 * close box go through reject; in both, the draft decides whether the dialog may close.
 */
#include "main/windows/control/automatic_loading_dialog.h"

#include <QCloseEvent>

namespace kovra::app {

CAutoLoadingDlg::CAutoLoadingDlg(CKovraApp& app, QWidget* parent)
    : FormDialog("KOVRA- Static analysis automatic loading control", parent, QDialogButtonBox::Ok), draft_(app) {
    ui::Form& form = Body();
    ui::Form editing = form.Row().Group("A-load data editing:");
    editing.Row("Destination").Number(draft_.destination);
    editing.Row("Increment").Number(draft_.increment);
    ui::Form type = editing.Row().Group("Load control type");
    editing.Span(2);
    // Both radio buttons edit the one `loadControl`; this one reads and stores it inverted.
    type.Row().Radio("Base-shear factor control",
                     {[this] { return !draft_.loadControl; }, [this](bool on) { draft_.loadControl = !on; }});
    type.Row().Radio("Load control", draft_.loadControl);
    form.Row().Check("Using general load pattern", draft_.usesGeneralPattern).EnabledWhen([this] {
        return draft_.MayUseGeneralPattern();
    });
    form.Row()
        .Label([this] { return draft_.DirectionLabel(); })
        .Number(draft_.direction, 0.0F, kMostLoadingDirection)
        .Named("direction")
        .EnabledWhen([this] { return draft_.MayChooseDirection(); });
    form.Row().Label("Loading control data:");
    using Action = ui::ListEditorView::Action;
    list_ = new ui::ListEditorView(draft_, app.prompter, {Action::Delete, Action::Insert, Action::Add, Action::Enter},
                                   [this] { Changed(); });
    form.Row().Widget(list_, true, [this] { list_->Show(); }).Span(2);
    form.Row().Button("L/D change", [this] {
        draft_.SwitchHere();
        Changed();
    });
}

void CAutoLoadingDlg::Changed() {
    ShowDialogMessage(draft_.message);
    // Cleared once shown, so that the next change does not repeat an old message.
    draft_.message.clear();
    Refresh();
}

ui::CommitResult CAutoLoadingDlg::Finish() {
    const ui::CommitResult result = draft_.Commit();
    if (result == ui::CommitResult::Stay) Changed();
    return result;
}

void CAutoLoadingDlg::reject() {
    const ui::CommitResult result = draft_.Close();
    if (result == ui::CommitResult::Stay) return Changed();
    // Closing may still have written the data, and then the caller of Run must see an accepted
    // dialog.
    if (result == ui::CommitResult::Written) return QDialog::done(QDialog::Accepted);
    QDialog::reject();
}

void CAutoLoadingDlg::closeEvent(QCloseEvent* event) {
    // Qt must not close the window by itself, as reject may decide to stay.
    event->ignore();
    reject();
}

}  // namespace kovra::app
