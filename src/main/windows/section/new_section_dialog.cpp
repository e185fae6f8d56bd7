#include "main/windows/section/new_section_dialog.h"

#include "main/windows/dialogs/small_dialogs.h"
#include "shared/names/section_names.h"

namespace kovra::app {
namespace {

constexpr std::array<std::string_view, 4> kButtons{"Flexural stiffness", "Shear stiffness", "Axial stiffness",
                                                   "Torsion stiffness"};
/// The components of the HD that each stiffness may take, for the list to choose from.
constexpr std::array<std::uint32_t, 4> kComponentMasks{3, 396, 32, 64};

}  // namespace

CNewSectionDlg::CNewSectionDlg(CKovraApp& app, const Section& copied, QWidget* parent)
    : FormDialog("KOVRA - Adding New Section", parent), app_(app), draft_(app.store.model, app.store.Table(), copied) {
    setObjectName("new section");
    ui::Form& body = Body();
    std::vector<std::string> entries(kSectionTemplateNames.begin(), kSectionTemplateNames.end());
    body.Row("Section to add:")
        .Choice({[this] { return static_cast<int>(draft_.entry); },
                 [this](int index) {
                     draft_.Choose(static_cast<SectionTemplate>(index));
                     Refresh();
                 }},
                entries)
        .Named("template");
    body.Row("Section name:").Text(draft_.name, static_cast<int>(kSectionNameLength)).Named("name").OnLeave([this] {
        ShowDialogMessage(draft_.NameFault().value_or(""));
    });
    ui::Form hd = body.Row().Group("HD in reference");
    for (std::size_t k = 0; k < kButtons.size(); ++k) {
        hd.Row().Button(kButtons[k], [this, k] { PickHd(k); });
        hd.Text(draft_.hdNames[k], 12).Named(kButtons[k]).OnChange([this, k] {
            ShowDialogMessage(draft_.HdFault(static_cast<StiffnessComponent>(k)).value_or(""));
        });
    }
    ui::Form options = body.Row().Box();
    options.Row().Check("Counting rebar in to RC/SRC section stiffness", draft_.countRebar);
    options.Row().Check("Counting steel in to SRC section stiffness", draft_.countSteel);
    options.Row().Check("Reducing concrete area against rebar steel area", draft_.reduceConcrete);
    options.Row().Check("Stiffness center for section coordinate origin", draft_.aboutCentroid);
    options.Row()
        .Check("Coordinate inconformity (for beam section)", draft_.axesExchanged)
        .Named("Coordinate inconformity");
}

void CNewSectionDlg::PickHd(std::size_t component) {
    ItemQuery query{.kind = ItemKind::SectionHd, .filter = kComponentMasks[component]};
    query.currentName = draft_.hdNames[component];
    CSelectItemDlg list(ListItemChoices(app_.store.model, app_.store.Table(), query), this);
    if (!list.Run()) return;
    draft_.hdNames[component] = list.Chosen().name;
    Refresh();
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
