#include "windows_support/edit_each_field.h"
#include "main/windows/structure/structure_dialogs.h"
#include "ui_support/gui_test.h"

// One edit of each field of the default DOF dialog of the structural nodes and of the supernodes, over the samples,
// the verification models and a frame made by File New: the saved file differs from the file before in the default
// DOF line alone, and the preparation reads the value back, as the dialog shows it when opened again.

namespace kovra::test {
namespace {

using EditOfEachDefaultDofField = GuiTest;

// What the cases have found and is not mended yet ("open"), or what follows from a rule of the file: each is printed
// when met, and any other failure fails the test. A mend removes its line.
constexpr KnownFault kKnownFaults[] = {
    // The dialog's OK sets the default of new nodes alone, unmarked; the file's default line follows the DOFs that
    // the nodes have, so a new default is neither saved nor prepared (open: the file has no item for it).
    {"node default DOFs", "TX", Fault::NotWritten, "open"},
    {"node default DOFs", "TX", Fault::NotReadBack, "open"},
    {"node default DOFs", "TY", Fault::NotWritten, "open"},
    {"node default DOFs", "TY", Fault::NotReadBack, "open"},
    {"node default DOFs", "TZ", Fault::NotWritten, "open"},
    {"node default DOFs", "TZ", Fault::NotReadBack, "open"},
    {"node default DOFs", "RX", Fault::NotWritten, "open"},
    {"node default DOFs", "RX", Fault::NotReadBack, "open"},
    {"node default DOFs", "RY", Fault::NotWritten, "open"},
    {"node default DOFs", "RY", Fault::NotReadBack, "open"},
    {"node default DOFs", "RZ", Fault::NotWritten, "open"},
    {"node default DOFs", "RZ", Fault::NotReadBack, "open"},
    {"supernode default DOFs", "TX", Fault::NotWritten, "open"},
    {"supernode default DOFs", "TX", Fault::NotReadBack, "open"},
    {"supernode default DOFs", "TY", Fault::NotWritten, "open"},
    {"supernode default DOFs", "TY", Fault::NotReadBack, "open"},
    {"supernode default DOFs", "TZ", Fault::NotWritten, "open"},
    {"supernode default DOFs", "TZ", Fault::NotReadBack, "open"},
    {"supernode default DOFs", "RX", Fault::NotWritten, "open"},
    {"supernode default DOFs", "RX", Fault::NotReadBack, "open"},
    {"supernode default DOFs", "RY", Fault::NotWritten, "open"},
    {"supernode default DOFs", "RY", Fault::NotReadBack, "open"},
    {"supernode default DOFs", "RZ", Fault::NotWritten, "open"},
    {"supernode default DOFs", "RZ", Fault::NotReadBack, "open"},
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
