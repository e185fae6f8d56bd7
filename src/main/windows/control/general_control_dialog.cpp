/*
 * Builds the General, Output and Iteration pages over one draft, which holds the values and
 * decides what may be changed. Choices on one page can open or close fields on another, so most
 * fields ask the draft through a condition instead of being set directly. Turning to a page runs
 * ShowPage and then a refresh, which brings the conditions up to date. OK commits the draft, and
 * units are converted only through the function handed to it in the constructor.
 */
#include "main/windows/control/general_control_dialog.h"

#include <fmt/format.h>

#include <QTabWidget>

#include "main/model/unit_change.h"
#include "shared/names/dof_names.h"
#include "shared/names/node_names.h"

namespace kovra::app {
namespace {

using enum AnalysisFlag;
using ui::Bit;
using ui::Form;

std::string Caption(const ModelHeader& header) {
    std::string caption = "KOVRA - General analysis control data";
    if (header.IsMultiEvent()) caption += fmt::format(" (Event {})", header.eventNumber);
    return caption;
}

// The names keep the order of the table, so a row of the choice is also a row of the table.
std::vector<std::string> UnitNames(auto table) {
    std::vector<std::string> names;
    for (const UnitRow& row : table) names.emplace_back(row.name);
    return names;
}

// The counterpart of the destructor, which stores no flag for the first page. If both flags were
// set, the second page would win.
int RememberedPage(Flags<DialogPage> pages) {
    if (pages.Has(DialogPage::GeneralControlSecond)) return 1;
    return pages.Has(DialogPage::GeneralControlThird) ? 2 : 0;
}

/// A radio button that is checked while `checked` holds, and that stores `deformation` when the user picks it.
ui::Binding<bool> Dimension(GeneralControl& draft, Flags<AnalysisFlag> deformation, std::function<bool()> checked) {
    return {std::move(checked), [&draft, deformation](bool on) {
                // A call with false is ignored, so a button that loses its check cannot overwrite
                // the dimension just picked.
                if (on) draft.SetDimension(deformation);
            }};
}

// Holds only the flag for selected members; AddOutputPage derives the one for all members from it.
struct MemberOutput {
    const char* label;
    OutputFlag selected;
};
constexpr std::array<MemberOutput, 10> kMemberOutputs{{
    {"Beam", OutputFlag::SelectedBeams},
    {"Column", OutputFlag::SelectedColumns},
    {"Wall", OutputFlag::SelectedWalls},
    {"Shear E", OutputFlag::SelectedShearElements},
    {"Panel", OutputFlag::SelectedPanels},
    {"Link", OutputFlag::SelectedLinks},
    {"Cable", OutputFlag::SelectedCables},
    {"Spring", OutputFlag::SelectedSprings},
    {"Isolator", OutputFlag::SelectedIsolators},
    {"Damper", OutputFlag::SelectedDampers},
}};

}  // namespace

// The draft is given the conversion as a function and decides itself when to call it. The function
// refers to the application's store, which must therefore outlive the dialog.
CGeneralControlDlg::CGeneralControlDlg(CKovraApp& app, QWidget* parent)
    : FormDialog(Caption(app.Header()), parent),
      app_(app),
      draft_(app.store, app.prompter,
             [&store = app.store](Model& model, UnitPair units) { ConvertModelUnits(model, store.Table(), units); }) {
    AddGeneralPage(Body().Tab("General"));
    AddOutputPage(Body().Tab("Output"));
    AddIterationPage(Body().Tab("Iteration"));
    QTabWidget* tabs = Body().Tabs();
    tabs->setObjectName("pages");
    tabs->setCurrentIndex(RememberedPage(app.settings.dialogPages));
    // Called by hand, because the signal is connected only below and would not report the page
    // that is already open.
    ShowPage(tabs->currentIndex());
    connect(tabs, &QTabWidget::currentChanged, this, [this](int page) {
        ShowPage(page);
        Refresh();
    });
    AddResetButton([this] { draft_.Reset(); });
}

CGeneralControlDlg::~CGeneralControlDlg() {
    // Uses the page noted by ShowPage. The first page is stored as an empty set, which
    // RememberedPage reads back as 0.
    const Flags<DialogPage> remembered = page_ == 1   ? DialogPage::GeneralControlSecond
                                         : page_ == 2 ? DialogPage::GeneralControlThird
                                                      : Flags<DialogPage>{};
    app_.settings.dialogPages.Assign(DialogPage::GeneralControl, remembered);
}

// Names the units the model has now, not those picked on the General page, since the numbers
// beside them are not converted yet. With kN and m, a moment gives "kN·m" and an acceleration
// "m/s²". Units that are not valid give an empty text.
std::string CGeneralControlDlg::ModelUnit(UnitKind kind) const {
    const UnitPair units = app_.Header().Units();
    if (!units.IsValid()) return {};
    switch (kind) {
        case UnitKind::Force: return std::string(units.ForceName());
        case UnitKind::Moment: return fmt::format("{}·{}", units.ForceName(), units.LengthName());
        case UnitKind::Acceleration: return fmt::format("{}/s²", units.LengthName());
        default: return std::string(units.LengthName());
    }
}

void CGeneralControlDlg::ShowPage(int page) {
    page_ = page;
    // Page 2 is Iteration, the third tab added. What was chosen on the other pages may bear on the
    // master node and its components, so they are settled on entry, ahead of the refresh that
    // shows them.
    if (page == 2) draft_.ApplyMasterEnabling();
}

void CGeneralControlDlg::AddGeneralPage(Form form) {
    GeneralValues& values = draft_.general;
    form.Row("Title").Text(values.title, kLongestTitle).Span(2).Width(60);
    form.Row("Subtitle").Text(values.subtitle, kLongestTitle).Span(2);

    Form units = form.Row().Group("Unit system");
    const auto mayConvert = [this] { return draft_.ConvertsUnits(); };
    units.Row("Force").Choice(values.units.force, UnitNames(kForceUnitTable)).EnabledWhen(mayConvert);
    units.Row("Length").Choice(values.units.length, UnitNames(kLengthUnitTable)).EnabledWhen(mayConvert);
    units.Row("Time").Choice(values.timeUnit, {"sec"}).EnabledWhen(mayConvert);
    Form dimension = form.Group("Structural dimension");
    form.Span(2);
    // Refers to the member of `draft_`, so the conditions that capture it see later changes and
    // stay valid after this method returns.
    const Flags<AnalysisFlag>& analysis = draft_.analysis;
    // The 2D buttons look for the absence of the other direction: with DeformX alone, this one is
    // checked and the next is not.
    dimension.Row().Radio("2D in X-direction", Dimension(draft_, DeformX, [&] { return !analysis.Has(DeformY); }));
    dimension.Row().Radio("2D in Y-direction", Dimension(draft_, DeformY, [&] { return !analysis.Has(DeformX); }));
    dimension.Row().Radio("3 Dimension", Dimension(draft_, Deform3D, [&] { return analysis.Has(Deform3D); }));

    Form analysisRows = form.Row().Box();
    form.Span(3);
    // The callbacks pass plain row numbers, so the order of these texts must match FunctionRow and
    // ChooseFunction: row 0 is the dynamic response, row 6 the fixed-load analysis. The message
    // that ChooseFunction returns goes straight to the message line.
    analysisRows.Row("Analysis function:")
        .Choice({[this] { return draft_.FunctionRow(); },
                 [this](int row) { ShowDialogMessage(draft_.ChooseFunction(row)); }},
                {"Dynamic response", "Static pushover", "Mode-load pushover", "Static external loading",
                 "Static automatic loading", "Pseudo dynamic", "Static fixed-load analysis"});
    // Here too the order of the texts must match the rows that the draft reads and takes, 0 to 3.
    analysisRows.Label("P-Delta")
        .Choice({[this] { return draft_.PDeltaRow(); }, [this](int row) { draft_.ChoosePDelta(row); }},
                {"Ignore P-Delta effect", "P-Delta in equivalent load", "P-Delta in equilibrium load",
                 "P-Delta in geo-stiffness"})
        .EnabledWhen([this] { return draft_.IsStepByStep(); });
    // The values are in the model's units until OK converts them to others.
    analysisRows.Row("Gravity acceleration")
        .Number(values.gravity, 0.0F, 1e7F)
        .Note([this] { return ModelUnit(UnitKind::Acceleration); })
        .Named("gravity unit");
    analysisRows.Row("Z0=")
        .Number(values.fixedBaseZ)
        .EnabledWhen([this] { return draft_.MaySetFixedBaseLevel(); })
        .Note([this] { return ModelUnit(UnitKind::Length); })
        .Named("Z0 unit");
    analysisRows.Row("Required number of modes").Number(values.modes, 0U, 500U).EnabledWhen([this] {
        return draft_.MayChangeModes();
    });

    Form options = form.Row().Group("Options");
    form.Span(3);
    // The same word that the dimension buttons read. Each check box below edits its own bits of it
    // and leaves the rest alone.
    Flags<AnalysisFlag>& word = draft_.analysis;
    options.Row().Check("To treat node weight as part of dead load", Bit(word, CollectWeight)).EnabledWhen([this] {
        return draft_.MayCollectWeight();
    });
    options.Check("Include node weight in element initial force", Bit(word, WeightAsInitialForce)).EnabledWhen([this] {
        return draft_.MayAddWeightToInitialForce();
    });
    const auto mayChooseKp = [this] { return draft_.MayChooseKpForm(); };
    options.Row().Check("always [Kp] in element", Bit(word, PDeltaInElement)).EnabledWhen(mayChooseKp);
    options.Check("constant [Kp] of element", Bit(word, PDeltaInitialAxial)).EnabledWhen(mayChooseKp);
    options.Row().Check("Include e0-element", Bit(word, IncludeE0));
    options.Check("Include i0-element", Bit(word, IncludeI0));
    options.Row().Check("Rebuild HD after initial load", Bit(word, RebuildHd)).EnabledWhen([this] {
        return draft_.MayRebuildHd();
    });
    options.Check("Auto-fixed base for mode extraction:", Bit(word, ModesAtFixedBase)).EnabledWhen([this] {
        return draft_.MayExtractAtFixedBase();
    });
}

void CGeneralControlDlg::AddOutputPage(Form form) {
    using enum OutputFlag;
    OutputValues& values = draft_.output;
    Flags<OutputFlag>& word = values.output;
    // Adds a check box for one output flag and lets the draft decide whether that output is
    // possible. `flag` is copied into the condition, because the parameter is gone by the time the
    // condition runs.
    const auto box = [&](Form& group, const char* text, OutputFlag flag) {
        group.Check(text, Bit(word, flag)).EnabledWhen([this, flag] { return draft_.MayOutput(flag); });
    };
    Form results = form.Row().Group("Results");
    results.Row();
    box(results, "Damage infomation", Damage);
    box(results, "Peak responses", Peaks);
    results.Row();
    box(results, "Shear force components", Sfc);
    box(results, "Element maximum angle", Emd);
    results.Row();
    box(results, "Interstory D at story NC", Ncd);
    box(results, "Support reactions", Reactions);
    results.Row();
    box(results, "Unbalance force", Unbalanced);

    Form nodes = form.Group("Node results");
    nodes.Row().Radio("Supernode + node", ui::Option(values.nodes, NodeResults::WithSupernodes)).EnabledWhen([this] {
        return draft_.MayOutput(Supernodes);
    });
    nodes.Row().Radio("All nodes", ui::Option(values.nodes, NodeResults::All));
    nodes.Row().Radio("Selected node only", ui::Option(values.nodes, NodeResults::Selected));
    nodes.Row();
    box(nodes, "Displacement", Displacement);
    nodes.Row();
    box(nodes, "Acceleration", Acceleration);
    box(nodes, "Velocity", Velocity);

    Form selected = form.Row().Group("Output selected-element results");
    Form all = form.Group("Output all-element results");
    // Fills both groups in step, two kinds to a row: kinds 0 and 1 share the first row, 8 and 9
    // the fifth. An odd number of kinds would leave the last row half filled.
    for (std::size_t kind = 0; kind < kMemberOutputs.size(); ++kind) {
        const auto [label, flag] = kMemberOutputs[kind];
        const OutputFlag allFlag = AllMembersOutput(flag);
        if (kind % 2 == 0) {
            selected.Row();
            all.Row();
        }
        // The prefix keeps the names distinct, as the same label stands in both groups: "selected
        // Beam" and "all Beam".
        selected.Check(label, Bit(word, flag)).Named(std::string("selected ") + label).EnabledWhen([this, flag] {
            return draft_.MaySelectMembers(flag);
        });
        // The box edits the flag for all members, but its condition is asked with the flag for
        // selected ones, which here stands for the kind of member.
        all.Check(label, Bit(word, allFlag)).Named(std::string("all ") + label).EnabledWhen([this, flag] {
            return draft_.HasMembers(flag);
        });
    }

    Form steps = form.Row().Box();
    // This box and its interval depend on the model's header, not on the draft.
    steps.Row().Check("Mode-extraction at step interval =", values.modesAtInterval).EnabledWhen([this] {
        return app_.Header().IsNonlinear();
    });
    steps.Number(values.modeInterval, 0U, kMostInterval).Named("mode interval").EnabledWhen([this] {
        return app_.Header().IsNonlinear();
    });
    steps.Row("Output step interval").Number(values.outputInterval, 0U, kMostInterval);
    // The range stops short of 180 degrees, where the line of the direction would be that of 0
    // again.
    steps.Row("Output direction for floor/story results")
        .Number(values.outputDirection, 0.0F, 179.999F)
        .EnabledWhen([this] { return draft_.MayChooseDirection(); })
        .Note([] { return std::string("degrees"); });
}

void CGeneralControlDlg::AddIterationPage(Form form) {
    IterationValues& values = draft_.iteration;
    Form overall = form.Row().Group("Overall iteration control");
    overall.Row("Iteration step limit").Number(values.iterationLimit, 0U, 100U);
    // A heading only; the tolerances follow in rows of their own.
    overall.Row("Convergent tolerance:");
    overall.Row("Force component")
        .Number(values.forceTol, 0.0F, 1e20F)
        .Note([this] { return ModelUnit(UnitKind::Force); })
        .Named("force tolerance unit");
    overall.Row("Moment component")
        .Number(values.momentTol, 0.0F, 1e20F)
        .Note([this] { return ModelUnit(UnitKind::Moment); })
        .Named("moment tolerance unit");
    overall.Row("To structural weight").Number(values.relTol, 0.0F, 0.1F);

    Form termination = form.Group("Termination control");
    termination.Row("Absolute displacement limit")
        .Number(values.absDispLimit, 0.0F, 1e10F)
        .Note([this] { return ModelUnit(UnitKind::Length); })
        .Named("displacement limit unit");
    termination.Row("Relative displacement limit (to structural dimension)").Number(values.relDispLimit, 0.0F, 1.0F);
    // Without stories there is no drift between them to limit.
    termination.Row("Inter-story displacement limit").Number(values.driftLimit, 0.0F, 0.5F).EnabledWhen([this] {
        return app_.Header().storyCount != 0;
    });
    termination.Row().Check("Terminate when column failed", values.stopAtColumnFailure).Span(2);
    termination.Row().Check("Terminate when wall element failed", values.stopAtWallFailure).Span(2);

    Form springs = form.Row().Group("MS-element equilibration");
    springs.Row("Equilibration step limit").Number(values.msSteps, 0U, 50U);
    springs.Row("Unbalance tolerance").Number(values.msTol1, 1e-6F, 0.01F);
    // The range begins at 0.01, where that of the unbalance tolerance ends, so the excessive
    // tolerance cannot fall below it.
    springs.Row("Excessive tolerance").Number(values.msTol2, 0.01F, 0.2F);

    Form master = form.Group("Master displacement component");
    std::vector<std::string> nodes;
    const Model& model = app_.store.model;
    // Every node is listed in index order, so the row picked is the node's index. Leaving any out
    // would shift the master node that is stored.
    for (std::int32_t node = 0; node < app_.Header().nodeCount; ++node) nodes.push_back(NodeName(model, node));
    master.Row("Master node/supernode")
        .Choice({[this] {
                     // An index beyond the model's nodes selects no row: with 40 nodes, a stored
                     // 57 gives -1.
                     return draft_.iteration.masterNode < app_.Header().nodeCount ? draft_.iteration.masterNode : -1;
                 },
                 [this](int row) {
                     const std::string refusal = draft_.ChooseMaster(row);
                     // Shown even when empty, so that an accepted choice takes the place of an
                     // earlier refusal; the sound is for refusals alone.
                     ShowDialogMessage(refusal);
                     if (!refusal.empty()) app_.prompter.Beep(ui::Sound::Error);
                 }},
                nodes)
        .EnabledWhen([this] { return draft_.MayChooseMaster(); });
    master.Row("Master components:");
    Form dofs = master.Row().Box();
    master.Span(2);
    // Each component has its own bit in `masterDofs`, and the draft decides for each one whether
    // the master may have it.
    for (Dof dof : kSixDofs) {
        dofs.Check(DofText(dof), Bit(values.masterDofs, dof)).EnabledWhen([this, dof] {
            return draft_.MayHaveMasterDof(dof);
        });
    }
}

bool CGeneralControlDlg::Commit() {
    // The draft does the checking and storing; its result alone decides whether the dialog is
    // accepted.
    return Accepted(draft_.Commit());
}

}  // namespace kovra::app
