/*
 * Binds the controls of a form to draft_, a NewSectionDraft built from the model, the table and a
 * copied section. Edits go into the draft, and OK runs Finish, which asks the draft to make a
 * section. Success moves that section into made_, where the caller picks it up through Made(); a
 * fault leaves the dialog open with its text shown.
 */
#include "main/windows/section/new_section_dialog.h"

#include "main/windows/section/stiffness_hd_rows.h"
#include "shared/names/section_names.h"

namespace kovra::app {

CNewSectionDlg::CNewSectionDlg(CKovraApp& app, const Section& copied, QWidget* parent)
    : FormDialog("KOVRA - Adding New Section", parent), draft_(app.store.model, app.store.Table(), copied) {
    setObjectName("new section");
    ui::Form& body = Body();
    // A list position is cast straight to SectionTemplate below, so kSectionTemplateNames must
    // keep the order of that enumeration.
    std::vector<std::string> entries(kSectionTemplateNames.begin(), kSectionTemplateNames.end());
    body.Row("Section to add:")
        .Choice({[this] { return static_cast<int>(draft_.entry); },
                 [this](int index) {
                     draft_.Choose(static_cast<SectionTemplate>(index));
                     // Refresh has to follow Choose, so that the form shows the draft as it stands
                     // after the template was taken.
                     Refresh();
                 }},
                entries)
        .Named("template");
    // Leaving the field reports a name fault, or clears the message with an empty text. It blocks
    // nothing: Finish decides through Make.
    body.Row("Section name:").Text(draft_.name, static_cast<int>(kSectionNameLength)).Named("name").OnLeave([this] {
        ShowDialogMessage(draft_.NameFault().value_or(""));
    });
    ui::Form hd = body.Row().Group("HD in reference");
    AddStiffnessHdRows(*this, app, hd, draft_.hdNames,
                       {"Flexural stiffness", "Shear stiffness", "Axial stiffness", "Torsion stiffness"},
                       [this](StiffnessComponent component) { return draft_.HdFault(component); });
    ui::Form options = body.Row().Box();
    options.Row().Check("Counting rebar in to RC/SRC section stiffness", draft_.countRebar);
    options.Row().Check("Counting steel in to SRC section stiffness", draft_.countSteel);
    options.Row().Check("Reducing concrete area against rebar steel area", draft_.reduceConcrete);
    options.Row().Check("Stiffness center for section coordinate origin", draft_.aboutCentroid);
    options.Row()
        .Check("Coordinate inconformity (for beam section)", draft_.axesExchanged)
        .Named("Coordinate inconformity");
}

ui::CommitResult CNewSectionDlg::Finish() {
    NewSectionDraft::Made made = draft_.Make();
    if (!made.section) {
        ShowDialogMessage(made.fault);
        return ui::CommitResult::Stay;
    }
    made_ = std::move(*made.section);
    return ui::CommitResult::Written;
}

}  // namespace kovra::app
