#include "windows_support/edit_each_field.h"
#include "main/windows/control/automatic_loading_dialog.h"
#include "main/windows/control/dynamic_control_dialog.h"
#include "main/windows/control/external_load_dialog.h"
#include "main/windows/control/load_combination_dialog.h"
#include "main/windows/control/loading_points_dialog.h"
#include "main/windows/control/mode_damping_dialog.h"
#include "main/windows/control/pushover_dialogs.h"
#include "main_support/fixed_load_source.h"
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
constexpr ModelNames kDynamicGroundModels = {"bilinear_oscillator", "eccentric_building", "elastic_oscillator",
                                             "isolated_mass",       "maxwell_damper",     "shear_building",
                                             "springs_two_masses",  "toggle_damper",      "voigt_damper"};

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
    // Beside Rayleigh's damping, whose bit the analysis also takes for the coefficients, terms that are not in force
    // would damp if read: they are kept as a comment only.
    {"dynamic control",
     "[K0] coefficient",
     Fault::NotReadBack,
     "terms beside Rayleigh's damping are a comment",
     {"shear_building"}},
    {"dynamic control",
     "[K] coefficient",
     Fault::NotReadBack,
     "terms beside Rayleigh's damping are a comment",
     {"shear_building"}},
    {"dynamic control",
     "[M] coefficient",
     Fault::NotReadBack,
     "terms beside Rayleigh's damping are a comment",
     {"shear_building"}},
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
    // The models' weights act in the horizontal alone: a vertical ground motion finds no weight to move.
    {"dynamic control", "TZ name", Fault::NotPrepared, "the model has no weight in TZ", kDynamicGroundModels},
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

/// The case control dialog that the analysis word selects, in the order of the main frame's command.
DialogToEdit CaseControlOf(const ModelHeader& header) {
    if (header.Has(AnalysisFlag::FixedLoad)) return DialogOfType<app::CLoadCombinationDlg>("load combination");
    if (header.Has(AnalysisFlag::Pushover)) return DialogOfType<app::CPushoverDlg>("pushover");
    if (header.Has(AnalysisFlag::ModePushover)) return DialogOfType<app::CModeLoadPushoverDlg>("mode pushover");
    if (header.Has(AnalysisFlag::AutomaticLoading)) return DialogOfType<app::CAutoLoadingDlg>("automatic loading");
    if (header.Has(AnalysisFlag::ExternalLoading)) return DialogOfType<app::CExternalLoadDlg>("external load");
    return DialogOfType<app::CDynamicControlDlg>("dynamic control");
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
        if (header.IsDynamic()) dialogs.push_back(DialogOfType<app::CModeDampingDlg>("mode damping"));
        if (header.IsTimeHistory() || header.IsExternalLoading()) {
            dialogs.push_back(DialogOfType<app::CLoadingPointsDlg>("LD loading points", app::PointList::Ld));
            dialogs.push_back(DialogOfType<app::CLoadingPointsDlg>("support loading points", app::PointList::Support));
        }
        for (const DialogToEdit& dialog : dialogs) CheckEveryField(model, dialog, kKnownFaults, total);
    }
    total.Report();
}

}  // namespace
}  // namespace kovra::test
