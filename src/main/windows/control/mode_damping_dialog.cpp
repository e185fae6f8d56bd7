/*
 * Edits damping factors that are either entered by hand or based on element data, as
 * draft_.fromElements tells. The draft answers which controls are enabled, and the list view's
 * callback refreshes the form so that those answers are asked again. Cancel can end in three ways,
 * since the draft may keep the dialog open, write its data or drop it.
 */
#include "main/windows/control/mode_damping_dialog.h"

namespace kovra::app {

CModeDampingDlg::CModeDampingDlg(CKovraApp& app, QWidget* parent) : FormDialog("", parent), draft_(app) {
    setWindowTitle(QString::fromStdString(draft_.Caption()));
    ui::Form& form = Body();
    const auto fromElements = [this] { return draft_.fromElements; };
    const auto editsFactors = [this] { return draft_.MayEditFactors(); };
    form.Row().Check("Mode damping based", draft_.fromElements).EnabledWhen([this] {
        return draft_.MayBaseOnElements();
    });
    form.Label("on element damping data");
    // This button and the next are opposite views of the one flag draft_.scaled. Switching this
    // one on stores false and switching it off stores true, so the two writes agree in either
    // order.
    form.Row()
        .Radio("Stiffness-proportion", {[this] { return !draft_.scaled; }, [this](bool on) { draft_.scaled = !on; }})
        .EnabledWhen(fromElements);
    form.Label("damping (equal Ci)");
    form.Row()
        .Radio("Hysteresis-damping", {[this] { return draft_.scaled; }, [this](bool on) { draft_.scaled = on; }})
        .EnabledWhen(fromElements);
    form.Label("(equal hi)");
    // The number is stored in the draft first as a plain count from 0 to 9999; TakeHighestMode
    // then lets the draft act on the change.
    form.Row("Highest mode").Number(draft_.highestMode, 0U, 9999U).Width(4).OnChange([this] {
        draft_.TakeHighestMode();
    });
    form.Row()
        .Label([this] { return draft_.FactorLabel(); })
        .Number(draft_.factor)
        .Named("h")
        .OnChange([this] { draft_.factorEdited = true; })
        .EnabledWhen(editsFactors);
    form.Row("Total number of data =").Note([this] { return draft_.CountText(); });
    using Action = ui::ListEditorView::Action;
    list_ = new ui::ListEditorView(draft_, app.prompter, {Action::Enter, Action::Add, Action::Delete, Action::Restore},
                                   [this] { Refresh(); });
    form.Row()
        .Widget(list_, true,
                [this, editsFactors] {
                    list_->Show();
                    // The same condition as for the factor field, so that field and these buttons
                    // are locked together. Restore is left out and keeps the state the list view
                    // gave it.
                    for (const char* name : {"Enter", "Add", "Delete"}) {
                        if (auto* button = list_->findChild<QWidget*>(name)) button->setEnabled(editsFactors());
                    }
                })
        .Span(3);
}

void CModeDampingDlg::reject() {
    const ui::CommitResult result = draft_.Cancel();
    if (result == ui::CommitResult::Stay) return;
    // Written means the model took the factors although the user cancelled, so the result must be
    // Accepted.
    if (result == ui::CommitResult::Written) return QDialog::done(QDialog::Accepted);
    QDialog::reject();
}

}  // namespace kovra::app
