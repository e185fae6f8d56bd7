/*
 * Edits the load file, its scale and the step count of a static external loading in a draft, which
 * OK commits. If the draft refuses, its message is shown and the dialog stays open.
 */
#include "main/windows/control/external_load_dialog.h"

#include "main/windows/control/loading_points_dialog.h"

namespace kovra::app {

CExternalLoadDlg::CExternalLoadDlg(CKovraApp& app, QWidget* parent) : FormDialog("", parent), app_(app), draft_(app) {
    // The caption comes from the draft, which is built after the base class; hence the empty title
    // passed to that at first.
    setWindowTitle(QString::fromStdString(draft_.Caption()));
    ui::Form& form = Body();
    form.Row().Button("LD file", [this] {
        // A note about the former file no longer applies once another is sought; typing a name
        // clears it too.
        ShowDialogNote({});
        const ui::FileChoice choice{ui::FileChoice::Purpose::Open,
                                    "Open External Load Data file",
                                    {{"External load data file *.DAT *.ELD", "*.DAT;*.ELD"}, {"All file *.*", "*.*"}},
                                    draft_.BrowseFolder(),
                                    "ELD"};
        // Cancelling gives no path and keeps the present name.
        if (const auto path = app_.prompter.ChooseFile(choice)) {
            draft_.name = *path;
            Refresh();
        }
    });
    form.Text(draft_.name, 255).Named("LD name").Width(48).Span(2).OnChange([this] { ShowDialogNote({}); });
    form.Row("Scale factor").Number(draft_.scale, ui::Admitting(draft_.scale, -100.0F, 100.0F)).Width(10);
    form.Row("Computation steps in one load data step")
        .Number(draft_.steps, ui::Admitting(draft_.steps, 1U, 100U))
        .Width(10);
    form.Row().Button("LD points", [this] { CLoadingPointsDlg(app_, PointList::Ld, this).Run(); });
}

ui::CommitResult CExternalLoadDlg::Finish() {
    const ExternalLoadDraft::Outcome outcome = draft_.Commit();
    if (outcome.result == ui::CommitResult::Stay) ShowDialogMessage(outcome.message);
    return outcome.result;
}

}  // namespace kovra::app
