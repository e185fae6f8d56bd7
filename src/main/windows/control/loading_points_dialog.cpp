/*
 * Edits a list of points through a draft that also supplies the caption, the row choices and the
 * messages. The button and the list view both end in Changed, which shows the draft's message and
 * refreshes. OK and Cancel each ask the draft for a CommitResult, and that result decides whether
 * the dialog stays open.
 */
#include "main/windows/control/loading_points_dialog.h"

namespace kovra::app {

CLoadingPointsDlg::CLoadingPointsDlg(CKovraApp& app, PointList list, QWidget* parent)
    : FormDialog("", parent), app_(app), draft_(app, list) {
    setWindowTitle(QString::fromStdString(draft_.Caption()));
    ui::Form& form = Body();
    form.Row("Loading points").Label(draft_.TotalText());
    form.Row("Structural node/supernode").Choice(draft_.nodeRow, draft_.NodeRows()).Width(24);
    form.Row("DOF").Choice(draft_.dofRow, draft_.DofRows());
    form.Button("Main load",
                [this] {
                    draft_.ToggleMainLoad();
                    Changed();
                })
        .EnabledWhen([this] { return draft_.MayMarkMainLoad(); });
    using Action = ui::ListEditorView::Action;
    list_ = new ui::ListEditorView(draft_, app.prompter,
                                   {Action::Enter, Action::Add, Action::Insert, Action::Delete, Action::Restore},
                                   [this] { Changed(); });
    form.Row().Widget(list_, true, [this] { list_->Show(); }).Span(3);
    // Shows what the draft has to say from the start, before any action has run Changed.
    ShowDialogNote(draft_.message);
}

void CLoadingPointsDlg::Changed() {
    ShowDialogMessage(draft_.message);
    Refresh();
}

ui::CommitResult CLoadingPointsDlg::Finish() {
    const ui::CommitResult result = draft_.Commit();
    if (result == ui::CommitResult::Stay) Changed();
    return result;
}

void CLoadingPointsDlg::reject() {
    const ui::CommitResult result = draft_.Cancel();
    if (result == ui::CommitResult::Stay) return Changed();
    // Here Cancel has ended in writing the points, so the dialog reports Accepted and its caller
    // sees a change, not a plain cancel.
    if (result == ui::CommitResult::Written) return QDialog::done(QDialog::Accepted);
    QDialog::reject();
}

}  // namespace kovra::app
