#include "windows_support/edit_each_field.h"
#include "main/windows/structure/structure_dialogs.h"
#include "ui_support/gui_test.h"

// One edit of each field of the default DOF dialog of the structural nodes and of the supernodes, over the samples,
// the verification models and a frame made by File New: the saved file differs from the file before in the default
// DOF line alone, and the preparation reads the value back, as the dialog shows it when opened again.

namespace kovra::test {
namespace {

using EditOfEachDefaultDofField = GuiTest;

/// Every model of the cases; those whose default DOFs offer TY, RX and RZ; those with supernodes.
constexpr ModelNames kEveryModel = {"Sample_S12",
                                    "Sample_SDOF",
                                    "bilinear_oscillator",
                                    "cable_over_node",
                                    "cable_slack",
                                    "cantilever",
                                    "eccentric_building",
                                    "elastic_oscillator",
                                    "external_loading",
                                    "fixed_beam",
                                    "floor_load",
                                    "frame of 4 floors",
                                    "hinged_portal_driven",
                                    "hinged_portal_pushover",
                                    "isolated_mass",
                                    "isolator_yield",
                                    "joint_panel",
                                    "maxwell_damper",
                                    "mode_displacement_pushover",
                                    "mode_pushover",
                                    "multi_spring_column",
                                    "p_delta",
                                    "portal_frame",
                                    "pseudo_dynamic",
                                    "pseudo_dynamic_record",
                                    "shear_building",
                                    "shear_element_yield",
                                    "space_truss",
                                    "springs_in_series",
                                    "springs_two_masses",
                                    "toggle_damper",
                                    "voigt_damper",
                                    "wall_cantilever",
                                    "wall_shear_yield"};
constexpr ModelNames kSpaceModels = {"Sample_S12", "cantilever",        "eccentric_building",
                                     "floor_load", "frame of 4 floors", "space_truss"};
constexpr ModelNames kSupernodeModels = {"Sample_S12", "eccentric_building", "frame of 4 floors"};

// What the cases have found and is not mended yet ("open"), or what follows from a rule of the file: each is printed
// when met, and any other failure fails the test. A mend removes its line.
constexpr KnownFault kKnownFaults[] = {
    // The dialog's OK sets the default of new nodes alone, unmarked; the file's default line follows the DOFs that
    // the nodes have, so a new default is neither saved nor prepared (open: the file has no item for it).
    {"node default DOFs", "TX", Fault::NotWritten, "open", kEveryModel},
    {"node default DOFs", "TX", Fault::NotReadBack, "open", kEveryModel},
    {"node default DOFs", "TY", Fault::NotWritten, "open", kSpaceModels},
    {"node default DOFs", "TY", Fault::NotReadBack, "open", kSpaceModels},
    {"node default DOFs", "TZ", Fault::NotWritten, "open", kEveryModel},
    {"node default DOFs", "TZ", Fault::NotReadBack, "open", kEveryModel},
    {"node default DOFs", "RX", Fault::NotWritten, "open", kSpaceModels},
    {"node default DOFs", "RX", Fault::NotReadBack, "open", kSpaceModels},
    {"node default DOFs", "RY", Fault::NotWritten, "open", kEveryModel},
    {"node default DOFs", "RY", Fault::NotReadBack, "open", kEveryModel},
    {"node default DOFs", "RZ", Fault::NotWritten, "open", kSpaceModels},
    {"node default DOFs", "RZ", Fault::NotReadBack, "open", kSpaceModels},
    {"supernode default DOFs", "TX", Fault::NotWritten, "open", kSupernodeModels},
    {"supernode default DOFs", "TX", Fault::NotReadBack, "open", kSupernodeModels},
    {"supernode default DOFs", "TY", Fault::NotWritten, "open", kSupernodeModels},
    {"supernode default DOFs", "TY", Fault::NotReadBack, "open", kSupernodeModels},
    {"supernode default DOFs", "TZ", Fault::NotWritten, "open", kSupernodeModels},
    {"supernode default DOFs", "TZ", Fault::NotReadBack, "open", kSupernodeModels},
    {"supernode default DOFs", "RX", Fault::NotWritten, "open", kSupernodeModels},
    {"supernode default DOFs", "RX", Fault::NotReadBack, "open", kSupernodeModels},
    {"supernode default DOFs", "RY", Fault::NotWritten, "open", kSupernodeModels},
    {"supernode default DOFs", "RY", Fault::NotReadBack, "open", kSupernodeModels},
    {"supernode default DOFs", "RZ", Fault::NotWritten, "open", kSupernodeModels},
    {"supernode default DOFs", "RZ", Fault::NotReadBack, "open", kSupernodeModels},
};

DialogToEdit DefaultDofDialog(std::string title, bool supernodes) {
    return {std::move(title), [supernodes](TestApp& app, const std::function<void(QDialog&)>& use) {
                EXPECT_TRUE(WithFirstDialog([&] { app::EditDefaultDofs(*app, supernodes, 0, nullptr); }, use));
            }};
}

TEST_F(EditOfEachDefaultDofField, RoundTripOfOneEditOfEachFieldOfTheDefaultDofDialogs) {
    EditCounts total;
    for (const ModelToEdit& entry : ModelsToEdit()) {
        ModelCopy model(entry.name, entry.open);
        if (!model.Opened()) continue;
        CheckEveryField(model, DefaultDofDialog("node default DOFs", false), kKnownFaults, total);
        if (model.Current()->Header().supernodeCount > 0) {
            CheckEveryField(model, DefaultDofDialog("supernode default DOFs", true), kKnownFaults, total);
        }
    }
    total.Report();
}

}  // namespace
}  // namespace kovra::test
