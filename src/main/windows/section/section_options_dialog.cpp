/*
 * Edits the settings shared by all sections through draft_, leaving the caller's head alone until
 * OK. Finish first asks the draft whether its values can be refused, then commits them into head_
 * and translates the outcome for the base dialog. Since head_ is a reference, the head must
 * outlive the dialog.
 */
#include "main/windows/section/section_options_dialog.h"

#include <vector>

namespace kovra::app {
namespace {

// Copies the names in row order, so a position in the list is also the row in the unit table. The
// generic parameter lets the force and length tables share it.
std::vector<std::string> Names(const auto& table) {
    std::vector<std::string> names;
    for (const auto& row : table) names.emplace_back(row.name);
    return names;
}

}  // namespace

CSectionOptionsDlg::CSectionOptionsDlg(SectionDataHead& head, QWidget* parent)
    : FormDialog("KOVRA - General options for section data", parent), head_(head), draft_(head) {
    setObjectName("section options");
    ui::Form& body = Body();
    ui::Form shear = body.Row().Group("Shear strength by");
    // The five buttons share draft_.code, so selecting one code replaces another.
    shear.Row().Radio("Chinese code", ui::Option(draft_.code, ShearCode::Chinese)).Named("Chinese code");
    shear.Row().Radio("Canada code", ui::Option(draft_.code, ShearCode::Canadian)).Named("Canada code");
    shear.Row().Radio("AIJ", ui::Option(draft_.code, ShearCode::Aij)).Named("AIJ");
    shear.Row().Radio("JBDPA", ui::Option(draft_.code, ShearCode::Jbdpa)).Named("JBDPA");
    // Called on the group instead of on a new Row, so the factor stays beside its button. It can
    // be edited just while JBDPA is the chosen code.
    shear.Number(draft_.jbdpaFactor).Named("jbdpa").EnabledWhen([this] { return draft_.code == ShearCode::Jbdpa; });
    shear.Row().Radio("ACI", ui::Option(draft_.code, ShearCode::Aci)).Named("ACI");

    ui::Form units = body.Row().Group("Unit System");
    units.Row("Force").Choice(draft_.units.force, Names(kForceUnitTable)).Named("force unit");
    units.Row("Length").Choice(draft_.units.length, Names(kLengthUnitTable)).Named("length unit");

    ui::Form confinement = body.Row().Group("Concrete confinement parameters");
    confinement.Row("Alpha").Number(draft_.confinement.alpha).Named("alpha").Label("for compression strength");
    confinement.Row("Beta").Number(draft_.confinement.beta).Named("beta").Label("for strain at compression strength");
    confinement.Row("Gamma").Number(draft_.confinement.gamma).Named("gamma").Label("for descending curve slope");
    confinement.Row("ps").Number(draft_.confinement.maxRatio).Named("ps").Label("upper limit of steel volume ratio");

    ui::Form ratios = body.Row().Group("Yielding steel ratio");
    ratios.Row("RC section:").Label("ξ").Number(draft_.rcRatio).Named("rc ratio");
    ratios.Row("Steel section:").Label("ξ").Number(draft_.steelRatio).Named("steel ratio");
}

ui::CommitResult CSectionOptionsDlg::Finish() {
    // No refusal becomes an empty text; a text that is not accepted keeps the dialog open before
    // Commit is reached.
    if (!Accepted(draft_.Refusal().value_or(""))) return ui::CommitResult::Stay;
    switch (draft_.Commit(head_)) {
        case SectionOptionsDraft::Result::Written: return ui::CommitResult::Written;
        case SectionOptionsDraft::Result::Unchanged: return ui::CommitResult::Unchanged;
        // Leaves the switch to reach Stay, so a refused commit does not close the dialog either.
        case SectionOptionsDraft::Result::Refused: break;
    }
    return ui::CommitResult::Stay;
}

}  // namespace kovra::app
