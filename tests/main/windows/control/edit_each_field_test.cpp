#include "windows_support/edit_each_field.h"

#include <fmt/format.h>

#include <QListWidget>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <tuple>

#include "formats/data_file.h"
#include "main/app/commands.h"
#include "main/app/runs.h"
#include "main/app/source_files.h"
#include "main/windows/control/automatic_loading_dialog.h"
#include "main/windows/control/dynamic_control_dialog.h"
#include "main/windows/control/external_load_dialog.h"
#include "main/windows/control/general_control_dialog.h"
#include "main/windows/control/load_combination_dialog.h"
#include "main/windows/control/loading_points_dialog.h"
#include "main/windows/control/mode_damping_dialog.h"
#include "main/windows/control/pushover_dialogs.h"
#include "main/windows/control/run_options_dialog.h"
#include "main_support/area_round_trip.h"
#include "main_support/fixed_load_source.h"
#include "platform/file.h"
#include "shared/names/dof_names.h"
#include "shared/names/node_names.h"
#include "ui_support/gui_test.h"

// One edit of each field of the case control dialog of each model's analysis, and of the mode damping and loading
// points dialogs where the analysis has them, over the samples, the verification models, a frame made by File New
// and a portal of fixed load: the saved file differs from the file before in the lines of the edited item alone, and
// the preparation reads the value back, as the dialog shows it when opened again.

namespace kovra::test {
namespace {

using EditOfEachControlField = GuiTest;

/// The time histories whose files name no input file of the scales' components.
constexpr ModelNames kNoInputFile = {"Sample_S12",         "Sample_SDOF",        "bilinear_oscillator",
                                     "eccentric_building", "elastic_oscillator", "frame of 4 floors",
                                     "isolated_mass",      "maxwell_damper",     "shear_building",
                                     "springs_two_masses", "toggle_damper",      "voigt_damper"};

/// The dynamic time histories driven by a ground motion file in TX, whose other components may take one too.
constexpr ModelNames kDynamicGroundModels = {
    "Sample_SDOF",    "bilinear_oscillator", "eccentric_building", "elastic_oscillator", "isolated_mass",
    "maxwell_damper", "shear_building",      "springs_two_masses", "toggle_damper",      "voigt_damper"};

// What the cases have found and is not mended yet ("open"), or what follows from a rule of the file: each is printed
// when met, and any other failure fails the test. A mend removes its line.
constexpr KnownFault kKnownFaults[] = {
    {"dynamic control", "Input scale", Fault::NotReadBack,
     "a scale is written on the line of its input file, and no file is named", kNoInputFile},
    {"dynamic control", "Input scale", Fault::NotWritten,
     "a scale is written on the line of its input file, and no file is named", kNoInputFile},
    {"dynamic control", "LD scale", Fault::NotReadBack,
     "a scale is written on the line of its input file, and no file is named", kNoInputFile},
    {"dynamic control", "LD scale", Fault::NotWritten,
     "a scale is written on the line of its input file, and no file is named", kNoInputFile},
    {"dynamic control", "RX scale", Fault::NotReadBack,
     "a scale is written on the line of its input file, and no file is named", kNoInputFile},
    {"dynamic control", "RX scale", Fault::NotWritten,
     "a scale is written on the line of its input file, and no file is named", kNoInputFile},
    {"dynamic control", "RY scale", Fault::NotReadBack,
     "a scale is written on the line of its input file, and no file is named", kNoInputFile},
    {"dynamic control", "RY scale", Fault::NotWritten,
     "a scale is written on the line of its input file, and no file is named", kNoInputFile},
    {"dynamic control", "RZ scale", Fault::NotReadBack,
     "a scale is written on the line of its input file, and no file is named", kNoInputFile},
    {"dynamic control", "RZ scale", Fault::NotWritten,
     "a scale is written on the line of its input file, and no file is named", kNoInputFile},
    {"dynamic control", "TZ scale", Fault::NotReadBack,
     "a scale is written on the line of its input file, and no file is named", kNoInputFile},
    {"dynamic control", "TZ scale", Fault::NotWritten,
     "a scale is written on the line of its input file, and no file is named", kNoInputFile},
    // A combination is kept in its normal form: the load cases in their order, each coefficient summed and written
    // by the number writer, which gives a whole number its decimal point (3 as 3.0).
    {"load combination",
     "formula",
     Fault::NotReadBack,
     "a combination is kept in its normal form",
     {"fixed load portal"}},
    // The model's data: a record file of loads or support motions acts at its loading points, which the points dialogs
    // give, not this one: without any, the preparation refuses the file. The file's edit is one item; its points are
    // another.
    {"dynamic control", "LD name", Fault::NotPrepared, "the model's data: it has no loading points for an LD file"},
    {"dynamic control", "RD name", Fault::NotPrepared, "the model's data: it has no loading points for an RD file"},
    {"dynamic control", "RA name", Fault::NotPrepared, "the model's data: it has no loading points for an RA file"},
    {"dynamic control", "RV name", Fault::NotPrepared, "the model's data: it has no loading points for an RV file"},
    // The model's data: its weights act in the horizontal alone, so a vertical ground motion finds no weight to move.
    {"dynamic control", "TZ name", Fault::NotPrepared, "the model's data: it has no weight in TZ",
     kDynamicGroundModels},
    // The preparation reduces the modes to extract to the DOFs of effective mass, with its warning; how many those
    // are follows from the numbering of the equations, which the dialog does not know. The file keeps what was typed.
    {"mode damping",
     "Highest mode",
     Fault::NotReadBack,
     "reduced to the DOFs of effective mass by the preparation",
     {"Sample_SDOF", "bilinear_oscillator", "eccentric_building", "elastic_oscillator", "isolated_mass",
      "maxwell_damper", "springs_two_masses", "toggle_damper", "voigt_damper"}},
};

/// A dialog of the type, shown modally on the model.
template <typename Dialog, typename... Arguments>
DialogToEdit DialogOfType(std::string title, Arguments... arguments) {
    return {std::move(title), [=](TestApp& app, const std::function<void(QDialog&)>& use) {
                Dialog dialog(*app, arguments..., nullptr);
                EXPECT_TRUE(WithFirstDialog([&] { dialog.Run(); }, use));
            }};
}

/// A list editor with no entry is given one by Add before the fields of its entry are edited, as a user starts a
/// list.
std::function<void(QDialog&, const std::string&)> AddToEmptyList(std::set<std::string> entryFields) {
    return [entryFields = std::move(entryFields)](QDialog& dialog, const std::string& field) {
        const auto* list = dialog.findChild<QListWidget*>("entries");
        if (entryFields.contains(field) && list && list->count() == 0) Press(dialog, "Add");
    };
}

/// A loading point is a node and one of its DOFs: either is chosen with the other. A support motion acts at a
/// prescribed DOF alone: a model without one takes no point of the support list.
std::vector<std::string> PointPartners(const std::string& field) {
    if (field == "Structural node/supernode") return {"DOF"};
    if (field == "DOF") return {"Structural node/supernode"};
    return {};
}

/// Input record files of the LD, RD, RA and RV kinds, by the field that names them: a head with the units that each
/// kind needs, one data channel and the model's record interval, then a few records.
struct InputRecordFile {
    const char* field;
    const char* name;
    const char* unit;
};
constexpr InputRecordFile kInputRecordFiles[] = {{"LD name", "load_history.ELD", "unit: kN m"},
                                                 {"RD name", "support_displacement.DAT", "unit: m"},
                                                 {"RA name", "support_acceleration.DAT", "unit: m/sec2"},
                                                 {"RV name", "support_velocity.DAT", "unit: m/sec"}};

/// Writes the input record files beside the project, at the record interval of its ground motions (0.01 s without).
void WriteInputRecordFiles(TestApp& app) {
    const float stored = app->Header().recordInterval;
    const double interval = stored > 0 ? stored : 0.01;
    const std::filesystem::path folder = std::filesystem::path(app->projectPath).parent_path();
    for (const InputRecordFile& file : kInputRecordFiles) {
        std::ofstream(folder / file.name)
            << "Input record\n"
            << file.unit << "\ndata channel 1\ntime interval = " << fmt::format("{}", interval)
            << " sec\n0.0\n0.5\n1.0\n0.5\n0.0\n";
    }
}

/// The dynamic control, whose LD, RD, RA and RV fields are offered the files that `WriteInputRecordFiles` writes,
/// damping factors of a building for the mode factors, and the fields that a user sets with a damping box.
DialogToEdit DynamicControl() {
    DialogToEdit dialog = DialogOfType<app::CDynamicControlDlg>("dynamic control");
    // The dialog shows the duration: a start time moves the end time with it. Rayleigh's two factors take the place
    // of the damping terms, which stay marked off.
    dialog.ruledFields = {{"Start time", StartTimeSpreadOf}, {"Rayleigh's damping", RayleighDampingSpreadOf}};
    dialog.open = [open = dialog.open](TestApp& app, const std::function<void(QDialog&)>& use) {
        WriteInputRecordFiles(app);
        open(app, use);
    };
    dialog.values = [](const QWidget& field) -> std::vector<QString> {
        const std::string name = field.objectName().toStdString();
        for (const InputRecordFile& file : kInputRecordFiles) {
            if (name == file.field) return {file.name};
        }
        if (name == "1st mode h1" || name == "2nd mode h2") return {"0.02", "0.03", "0.05"};
        // Steps that divide a record interval of 0.01 s into 4, 5, 1 and 10.
        if (name == "Time interval") return {"0.0025", "0.002", "0.01", "0.001"};
        return {};
    };
    // Rayleigh's damping takes both mode factors; damping factors in place of coefficients, the proportional box. Mode
    // damping needs the factors of the mode damping dialog or damping of the elements: a model with neither refuses
    // the box.
    dialog.partners = [](const std::string& field) -> std::vector<std::string> {
        if (field == "Output major peaks at D >=") return {"peak threshold"};
        if (field == "Proportional damping") return {"[K] coefficient", "[M] coefficient", "[K0] coefficient"};
        if (field == "in damping factor, h") {
            return {"Proportional damping+[K] coefficient", "Proportional damping+[M] coefficient",
                    "Proportional damping+[K0] coefficient"};
        }
        if (field == "Rayleigh's damping") return {"1st mode h1+2nd mode h2"};
        return {};
    };
    return dialog;
}

/// Where a point of the list can act: the first few structural nodes, in the order of the choice, with a translation
/// that is free (a load) or prescribed (a support motion), and the translations that can act at the first of them.
struct PointPlaces {
    std::vector<QString> nodes;
    std::vector<QString> dofs;
};

PointPlaces PlacesForPoints(const Model& model, app::PointList list) {
    PointPlaces places;
    for (std::int32_t index = 0; index < model.header.structuralNodeCount && places.nodes.size() < 3; ++index) {
        const NodeRecord& node = model.nodes[static_cast<std::size_t>(index)];
        std::vector<QString> dofs;
        for (const Dof dof : {Dof::TX, Dof::TY, Dof::TZ}) {
            const bool fits = list == app::PointList::Ld ? node.HasDof(dof) : node.dofWord.Prescribed().Has(dof);
            if (fits) dofs.push_back(QString::fromStdString(DofText(dof)));
        }
        if (dofs.empty()) continue;
        if (places.nodes.empty()) places.dofs = dofs;
        places.nodes.push_back(QString::fromStdString(NodeName(model, index, NameStyle::Plain)));
    }
    return places;
}

/// The case control dialog that the analysis word selects, in the order of the main frame's command. Of automatic
/// loading, base-shear control needs a structural weight and, with the general pattern, a lateral load in it; the
/// floors' lateral load needs the master displacement in the loading direction; and the kind of load control governs
/// only the steps before the switch to displacement control: a model without them refuses that field whatever it is
/// given.
DialogToEdit CaseControlOf(const ModelHeader& header) {
    if (header.Has(AnalysisFlag::FixedLoad)) return DialogOfType<app::CLoadCombinationDlg>("load combination");
    if (header.Has(AnalysisFlag::Pushover)) return DialogOfType<app::CPushoverDlg>("pushover");
    if (header.Has(AnalysisFlag::ModePushover)) return DialogOfType<app::CModeLoadPushoverDlg>("mode pushover");
    if (header.Has(AnalysisFlag::AutomaticLoading)) return DialogOfType<app::CAutoLoadingDlg>("automatic loading");
    if (header.Has(AnalysisFlag::ExternalLoading)) return DialogOfType<app::CExternalLoadDlg>("external load");
    return DynamicControl();
}

TEST_F(EditOfEachControlField, RoundTripOfOneEditOfEachFieldOfEachControlDialog) {
    EditCounts total;
    // No sample or verification model is of fixed load: a portal of two load cases stands for the kind.
    std::vector<ModelToEdit> models = ModelsToEdit();
    models.push_back({"fixed load portal", [](TestApp& app) {
                          const bool opened = !app.Open("Portal", kFixedLoadPortal).empty();
                          app->store.changes = {};
                          return opened;
                      }});
    for (const ModelToEdit& entry : models) {
        ModelCopy model(entry.name, entry.open);
        if (!model.Opened()) continue;
        const ModelHeader header = model.Current()->Header();
        std::vector<DialogToEdit> dialogs = {CaseControlOf(header)};
        if (header.IsDynamic()) {
            DialogToEdit modeDamping = DialogOfType<app::CModeDampingDlg>("mode damping");
            modeDamping.start = AddToEmptyList({"h"});
            dialogs.push_back(std::move(modeDamping));
        }
        // The dynamic control opens both lists of points, the external load dialog the LD points alone.
        for (auto [title, list, opened] :
             {std::tuple{"LD loading points", app::PointList::Ld, header.IsDynamic() || header.IsExternalLoading()},
              std::tuple{"support loading points", app::PointList::Support, header.IsDynamic()}}) {
            if (!opened) continue;
            DialogToEdit points = DialogOfType<app::CLoadingPointsDlg>(title, list);
            points.start = AddToEmptyList({"Structural node/supernode", "DOF"});
            points.partners = PointPartners;
            points.values = [places = PlacesForPoints(model.Current()->store.model, list)](const QWidget& field) {
                return field.objectName() == "DOF" ? places.dofs : places.nodes;
            };
            dialogs.push_back(std::move(points));
        }
        for (const DialogToEdit& dialog : dialogs) CheckEveryField(model, dialog, kKnownFaults, total);
    }
    total.Report();
}

// What follows from a rule of the file or of the preparation for the general control and the run options.
constexpr KnownFault kGeneralFaults[] = {
    // The model's data: a model whose masses move in X alone has no stiffness or mass to analyse in Y.
    {"general control",
     "2D in Y-direction",
     Fault::NotPrepared,
     "the model's data: it moves in X alone",
     {"Sample_SDOF", "bilinear_oscillator", "cable_slack", "elastic_oscillator", "external_loading", "isolated_mass",
      "maxwell_damper", "mode_displacement_pushover", "mode_pushover", "pseudo_dynamic", "pseudo_dynamic_record",
      "shear_building", "shear_element_yield", "springs_in_series", "springs_two_masses", "toggle_damper",
      "voigt_damper"}},
    // Another analysis kind runs only with the case data that its own dialog gives: a time history its ground motion,
    // a fixed load its combinations, an external loading its LD file.
    {"general control",
     "Analysis function:",
     Fault::NotPrepared,
     "the model's data: the kind chosen needs the case data of its own dialog",
     {"cable_over_node",
      "cable_slack",
      "cantilever",
      "fixed_beam",
      "floor_load",
      "hinged_portal_driven",
      "isolator_yield",
      "joint_panel",
      "mode_displacement_pushover",
      "mode_pushover",
      "multi_spring_column",
      "node_dof_exceptions",
      "p_delta",
      "portal_frame",
      "pseudo_dynamic",
      "pseudo_dynamic_record",
      "shear_element_yield",
      "space_truss",
      "springs_in_series",
      "wall_cantilever",
      "wall_shear_yield"}},
    // A static event that names an LD file is an external loading: the file decides between the two static kinds.
    {"general control",
     "Analysis function:",
     Fault::NotReadBack,
     "a static event with an LD file is an external loading",
     {"external_loading"}},
    // The model's data: every node of the isolated mass lies at level 0, so a fixed base at Z0 = 0 or above holds
    // them all, and no DOF is left for the modes.
    {"general control",
     "Auto-fixed base for mode extraction:",
     Fault::NotPrepared,
     "the model's data: the fixed base at Z0 holds every node",
     {"isolated_mass"}},
    {"general control",
     "Required number of modes",
     Fault::NotReadBack,
     "reduced to the DOFs of effective mass by the preparation",
     {"Sample_SDOF",
      "bilinear_oscillator",
      "cable_over_node",
      "cable_slack",
      "eccentric_building",
      "elastic_oscillator",
      "isolated_mass",
      "isolator_yield",
      "joint_panel",
      "maxwell_damper",
      "mode_displacement_pushover",
      "mode_pushover",
      "multi_spring_column",
      "pseudo_dynamic",
      "pseudo_dynamic_record",
      "shear_element_yield",
      "springs_in_series",
      "springs_two_masses",
      "toggle_damper",
      "voigt_damper",
      "wall_cantilever",
      "wall_shear_yield"}},
    // Peak results are given at the peak displacement of the dynamic control; without one there are none.
    {"general control",
     "Peak responses",
     Fault::NotReadBack,
     "the model's data: peak results need the peak displacement that the dynamic control gives",
     {"Sample_S12", "Sample_SDOF", "bilinear_oscillator", "eccentric_building", "elastic_oscillator",
      "frame of 4 floors", "isolated_mass", "maxwell_damper", "pseudo_dynamic", "pseudo_dynamic_record",
      "shear_building", "springs_two_masses", "toggle_damper", "voigt_damper"}},
    // The node weight is an initial force only where the model has node weights.
    {"general control",
     "Include node weight in element initial force",
     Fault::NotReadBack,
     "the model's data: a model without node weights has none to add",
     {"cable_over_node", "cable_slack", "eccentric_building", "isolator_yield", "joint_panel", "multi_spring_column",
      "shear_element_yield", "springs_in_series", "wall_cantilever", "wall_shear_yield"}},
    // Selected-element results of a kind of which no member is marked for output are dropped by the preparation.
    {"general control",
     "selected Beam",
     Fault::NotReadBack,
     "the model's data: no member of the kind is marked for output",
     {"eccentric_building"}},
    {"general control",
     "selected Column",
     Fault::NotReadBack,
     "the model's data: no member of the kind is marked for output",
     {"bilinear_oscillator", "eccentric_building", "elastic_oscillator", "shear_building"}},
    // Without a master node the components stay as they were.
    {"general control",
     "TX",
     Fault::NotWritten,
     "master components are kept with a master node",
     {"Sample_SDOF", "bilinear_oscillator", "eccentric_building", "elastic_oscillator", "maxwell_damper",
      "shear_building", "toggle_damper", "voigt_damper"}},
    {"general control",
     "TX",
     Fault::NotReadBack,
     "master components are kept with a master node",
     {"Sample_SDOF", "bilinear_oscillator", "eccentric_building", "elastic_oscillator", "maxwell_damper",
      "shear_building", "toggle_damper", "voigt_damper"}},
    {"general control",
     "TY",
     Fault::NotWritten,
     "master components are kept with a master node",
     {"Sample_SDOF", "bilinear_oscillator", "eccentric_building", "elastic_oscillator", "maxwell_damper",
      "shear_building", "toggle_damper", "voigt_damper"}},
    {"general control",
     "TY",
     Fault::NotReadBack,
     "master components are kept with a master node",
     {"Sample_SDOF", "bilinear_oscillator", "eccentric_building", "elastic_oscillator", "maxwell_damper",
      "shear_building", "toggle_damper", "voigt_damper"}},
    {"general control",
     "TZ",
     Fault::NotWritten,
     "master components are kept with a master node",
     {"Sample_SDOF", "bilinear_oscillator", "eccentric_building", "elastic_oscillator", "maxwell_damper",
      "shear_building", "toggle_damper", "voigt_damper"}},
    {"general control",
     "TZ",
     Fault::NotReadBack,
     "master components are kept with a master node",
     {"Sample_SDOF", "bilinear_oscillator", "eccentric_building", "elastic_oscillator", "maxwell_damper",
      "shear_building", "toggle_damper", "voigt_damper"}},
    {"general control",
     "RX",
     Fault::NotWritten,
     "master components are kept with a master node",
     {"Sample_SDOF", "bilinear_oscillator", "eccentric_building", "elastic_oscillator", "maxwell_damper",
      "shear_building", "toggle_damper", "voigt_damper"}},
    {"general control",
     "RX",
     Fault::NotReadBack,
     "master components are kept with a master node",
     {"Sample_SDOF", "bilinear_oscillator", "eccentric_building", "elastic_oscillator", "maxwell_damper",
      "shear_building", "toggle_damper", "voigt_damper"}},
    {"general control",
     "RY",
     Fault::NotWritten,
     "master components are kept with a master node",
     {"Sample_SDOF", "bilinear_oscillator", "eccentric_building", "elastic_oscillator", "maxwell_damper",
      "shear_building", "toggle_damper", "voigt_damper"}},
    {"general control",
     "RY",
     Fault::NotReadBack,
     "master components are kept with a master node",
     {"Sample_SDOF", "bilinear_oscillator", "eccentric_building", "elastic_oscillator", "maxwell_damper",
      "shear_building", "toggle_damper", "voigt_damper"}},
    {"general control",
     "RZ",
     Fault::NotWritten,
     "master components are kept with a master node",
     {"Sample_SDOF", "bilinear_oscillator", "eccentric_building", "elastic_oscillator", "maxwell_damper",
      "shear_building", "toggle_damper", "voigt_damper"}},
    {"general control",
     "RZ",
     Fault::NotReadBack,
     "master components are kept with a master node",
     {"Sample_SDOF", "bilinear_oscillator", "eccentric_building", "elastic_oscillator", "maxwell_damper",
      "shear_building", "toggle_damper", "voigt_damper"}},
    // A checked box with no step listed reports no step.
    {"run options", "Results at specified load/time step", Fault::NotReadBack, "results at listed steps need a step"},
    {"multi-case run options", "Results at specified load/time step", Fault::NotReadBack,
     "results at listed steps need a step"},
};

/// The general control, opened on its first page each time, so that its fields are the same at every opening; a
/// user who picks other units answers Yes to converting the model to them: No keeps the units, and the choice with
/// them.
DialogToEdit GeneralControl(const Model& model) {
    DialogToEdit dialog = DialogOfType<app::CGeneralControlDlg>("general control");
    // Another master is a node that moves: the first few with a free or identical DOF, in the order of the list.
    std::vector<QString> masters;
    for (std::int32_t node = 0; node < model.header.nodeCount && masters.size() < 3; ++node) {
        const NodeRecord& record = model.nodes[static_cast<std::size_t>(node)];
        if (record.flags.Has(NodeFlag::MasterDisplacement)) continue;
        if (!(record.dofWord.Free() | record.dofWord.Identical()).None()) {
            masters.push_back(QString::fromStdString(NodeName(model, node)));
        }
    }
    // Other units: Yes converts every value of the model, and each line of the file takes the change in its words.
    dialog.unitFields = {"Length", "Force"};
    // Another kind changes the kind line, the event's title and what the event keeps for the kind that it leaves.
    dialog.ruledFields = {{"Analysis function:", KindChangeSpreadOf},
                          {"2D in X-direction", DimensionChangeSpreadOf},
                          {"2D in Y-direction", DimensionChangeSpreadOf},
                          {"3 Dimension", DimensionChangeSpreadOf}};
    dialog.open = [open = dialog.open](TestApp& app, const std::function<void(QDialog&)>& use) {
        app->settings.dialogPages.Clear(DialogPage::GeneralControl);
        app.user.answers = {ui::Answer::Yes};
        open(app, use);
        app.user.answers.clear();
    };
    // Limits of a building's analysis within the fields' ranges: the tolerance to the weight, up to 0.1, whose usual
    // value is 0.005; a story drift, up to 0.5, of 1/100 and 1/50.
    dialog.values = [masters](const QWidget& field) -> std::vector<QString> {
        const QString name = field.objectName();
        if (name == "Master node/supernode") return masters;
        if (name == "To structural weight") return {"0.005", "0.01"};
        if (name == "Inter-story displacement limit") return {"0.01", "0.02"};
        return {};
    };
    // A master needs a component that its node has: a user who unchecks the only one checks another, and one who
    // picks another node checks a component that it has. In a model whose other nodes are prescribed in every DOF,
    // and whose master node has the one component, neither has any: the dialog refuses them all, rightly.
    dialog.partners = [](const std::string& field) -> std::vector<std::string> {
        static const std::vector<std::string> kComponents = {"TX", "TY", "TZ", "RX", "RY", "RZ"};
        if (field == "Master node/supernode") return kComponents;
        std::vector<std::string> others;
        if (std::ranges::find(kComponents, field) == kComponents.end()) return others;
        std::ranges::copy_if(kComponents, std::back_inserter(others),
                             [&](const std::string& dof) { return dof != field; });
        return others;
    };
    // The level of the fixed base is open only while the modes are extracted at a fixed base.
    dialog.dependents = [](const std::string& field) -> std::vector<std::string> {
        if (field == "Auto-fixed base for mode extraction:") return {"Z0="};
        return {};
    };
    return dialog;
}

/// The options of the next KV2 run, or of every run of a batch, which the program keeps beside the model until the
/// run.
DialogToEdit RunOptions(app::RunForm form) {
    DialogToEdit dialog =
        DialogOfType<app::CRunOptionsDlg>(form == app::RunForm::Batch ? "multi-case run options" : "run options", form);
    dialog.besideSource = true;
    // Steps of a run to report, as a list of numbers; story eccentricities at a few values of the measure.
    dialog.values = [](const QWidget& field) -> std::vector<QString> {
        const QString name = field.objectName();
        if (name == "step:") return {"10,20", "5"};
        if (name == "at") return {"1,2,3", "5"};
        return {};
    };
    return dialog;
}

TEST_F(EditOfEachControlField, RoundTripOfOneEditOfEachFieldOfTheGeneralControlAndTheRunOptions) {
    EditCounts total;
    for (const ModelToEdit& entry : ModelsToEdit()) {
        ModelCopy model(entry.name, entry.open);
        if (!model.Opened()) continue;
        for (const DialogToEdit& dialog : {GeneralControl(model.Current()->store.model),
                                           RunOptions(app::RunForm::Single), RunOptions(app::RunForm::Batch)}) {
            CheckEveryField(model, dialog, kGeneralFaults, total);
        }
    }
    total.Report();
}

}  // namespace
}  // namespace kovra::test
