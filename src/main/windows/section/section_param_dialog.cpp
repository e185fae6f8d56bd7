/*
 * Lets the user edit the parameters of one section through draft_, with controls that enable or
 * disable each other according to what the draft holds. Specified stiffnesses are kept as text,
 * and whether such a text is a valid stiffness also decides if the matching reduction factor can
 * be edited. On OK, Finish commits the draft against edited_ and either closes or shows the fault
 * and stays.
 */
#include "main/windows/section/section_param_dialog.h"

#include <fmt/format.h>

#include "main/windows/section/stiffness_hd_rows.h"

namespace kovra::app {
namespace {

// The order must match draft_.stiffness: the factor conditions in the constructor pick entries by
// number, 0 and 1 for flexure, 2 and 3 for shear, 4 for axial and 5 for torsion.
constexpr std::array<std::string_view, 6> kStiffnessLabels{"EIx =", "EIy =", "GAx=", "GAy=", "EA =", "GJ ="};

// Lists the even numbers from 2 to 20, ten entries, so position i stands for 2 * i + 2. The
// sub-spring control relies on this.
std::vector<std::string> SubSpringChoices() {
    std::vector<std::string> items;
    for (int n = 2; n <= 20; n += 2) items.push_back(std::to_string(n));
    return items;
}

}  // namespace

CSectionParamDlg::CSectionParamDlg(CKovraApp& app, const Section& section, QWidget* parent)
    : FormDialog("KOVRA - Parameters and Options of Section: " + section.name.Text(), parent),
      draft_(app.store.model, section),
      edited_(section) {
    setObjectName("section parameters");
    const UnitPair display = app.store.model.sectionData.head.units;
    ui::Form& body = Body();
    ui::Form hd = body.Row().Group("Stiffness reference HD/reduction factor");
    // Indexed by StiffnessComponent, like the labels and conditions below. Component 1, for
    // example, pairs ks with stiffness entries 2 and 3, and a valid text in either one disables
    // it.
    std::array<float*, 4> factors{&draft_.kf, &draft_.ks, &draft_.ka, &draft_.kj};
    std::array<std::string_view, 4> factorLabels{"kf=", "ks=", "ka=", "kj="};
    // A factor reduces a stiffness only while that stiffness is not specified.
    std::array<std::function<bool()>, 4> factorUsed{
        [this] {
            return !SectionParamDraft::IsStiffnessText(draft_.stiffness[0]) &&
                   !SectionParamDraft::IsStiffnessText(draft_.stiffness[1]);
        },
        [this] {
            return !SectionParamDraft::IsStiffnessText(draft_.stiffness[2]) &&
                   !SectionParamDraft::IsStiffnessText(draft_.stiffness[3]);
        },
        [this] { return !SectionParamDraft::IsStiffnessText(draft_.stiffness[4]); },
        [this] { return !SectionParamDraft::IsStiffnessText(draft_.stiffness[5]); }};
    AddStiffnessHdRows(
        *this, app, hd, draft_.hdNames, {"Flexural", "Shear", "Axial", "Torsion"},
        [this](StiffnessComponent component) { return draft_.HdFault(component); },
        [&](ui::Form& row, StiffnessComponent component) {
            const auto k = static_cast<std::size_t>(component);
            row.Label(factorLabels[k]).Number(*factors[k]).Named(factorLabels[k]).EnabledWhen(factorUsed[k]);
        });
    ui::Form wall = body.Row().Group("Perforated wall area reduction factor");
    wall.Row("Shear factor").Number(draft_.rw, 0.f, 1.f).Named("rw");
    wall.Row("Axial factor").Number(draft_.ra, 0.f, 1.f).Named("ra");

    ui::Form ms = body.Row().Group("MS model parameters");
    ms.Row("Concrete discretization").Number(draft_.concreteSprings, 3, kMaxSpringCount).Named("concrete springs");
    ms.Row("Steel discretization").Number(draft_.steelSprings, 3, kMaxSpringCount).Named("steel springs");
    ms.Row().Check("Relative pz", draft_.pzRelative).Named("Relative pz");
    ms.Row("Plastic hinge-zone").Number(draft_.pz).Named("pz");
    // A relative pz is not a length, so the unit is greyed out along with that choice.
    ms.Label(fmt::format("({})", display.LengthName())).EnabledWhen([this] { return !draft_.pzRelative; });
    ms.Row().Check("Yielding steel ratio", draft_.srGiven).Named("Yielding steel ratio");
    ms.Number(draft_.sr).Named("sr").EnabledWhen([this] { return draft_.srGiven; });

    ui::Form mss = body.Row().Group("Biaxial shear MSS model");
    mss.Row("Shear sub-springs =")
        .Choice({[this] { return std::clamp(draft_.shearSprings / 2 - 1, 0, 9); },
                 [this](int index) { draft_.shearSprings = 2 * index + 2; }},
                SubSpringChoices())
        .Named("sub-springs");

    ui::Form given = body.Row().Group("Specified stiffness");
    for (std::size_t k = 0; k < kStiffnessLabels.size(); ++k) {
        // Starts a row at even positions, which pairs EIx with EIy, GAx with GAy and EA with GJ.
        if (k % 2 == 0) given.Row();
        // The loop index is captured by value because the handler runs long after the loop has
        // ended.
        given.Label(kStiffnessLabels[k]).Text(draft_.stiffness[k], 16).Named(kStiffnessLabels[k]).OnChange([this, k] {
            const std::string& text = draft_.stiffness[k];
            // An empty text means not specified and is no fault. A valid or empty text also clears
            // an earlier message.
            const bool fault = !text.empty() && !SectionParamDraft::IsStiffnessText(text);
            ShowDialogMessage(fault ? std::string(kInvalidStiffness) : std::string());
        });
    }
    given.Row().Label(fmt::format("(Unit: {}, {})", display.ForceName(), display.LengthName()));

    ui::Form options = body.Row().Group("Stiffness/coordinate options");
    options.Row().Check("Input unit-weight", draft_.unitWeightGiven);
    options.Number(draft_.unitWeight).Named("unit weight").EnabledWhen([this] { return draft_.unitWeightGiven; });
    options.Row().Check("Counting rebar in to RC/SRC section stiffness", draft_.countRebar);
    options.Row().Check("Counting steel in to SRC section stiffness", draft_.countSteel);
    options.Row().Check("Reducing concrete area against rebar steel area", draft_.reduceConcrete);
    options.Row().Check("Using stiffness center for section coordinate origin", draft_.aboutCentroid);
    options.Row()
        .Check("Coordinate inconformity (for beam section)", draft_.axesExchanged)
        .Named("Coordinate inconformity");
}

ui::CommitResult CSectionParamDlg::Finish() {
    const SectionParamDraft::Result result = draft_.Commit(edited_);
    switch (result.kind) {
        case SectionParamDraft::Result::Kind::Written: return ui::CommitResult::Written;
        case SectionParamDraft::Result::Kind::Unchanged: return ui::CommitResult::Unchanged;
        // Falls through to the message below, the one outcome that carries a fault to show.
        case SectionParamDraft::Result::Kind::Refused: break;
    }
    ShowDialogMessage(result.fault);
    return ui::CommitResult::Stay;
}

}  // namespace kovra::app
