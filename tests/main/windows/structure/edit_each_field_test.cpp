#include "windows_support/edit_each_field.h"
#include "main/windows/structure/structure_dialogs.h"
#include "ui_support/gui_test.h"

// One edit of each field of the default DOF dialog of the structural nodes and of the supernodes, over the samples,
// the verification models and a frame made by File New. Its OK sets a default that no line of the file holds (the
// rows below); the nodes that take it, and the nodes that a set is applied to, reach the file.

namespace kovra::test {
namespace {

using EditOfEachDefaultDofField = GuiTest;

// What the cases have found and is not mended yet ("open"), or what follows from a rule of the file: each is printed
// when met, and any other failure fails the test. A mend removes its line.
constexpr KnownFault kKnownFaults[] = {
    // OK sets the default that the nodes added next take, and nothing else: the file's "default node DOFs:" line
    // follows the DOFs that the nodes have, and KV1 reads the default of supernodes from no line. A new supernode
    // starts from the one chosen in its table, so only the first of a model takes the default. The default reaches
    // the file with the nodes that take it, and "Apply all" and "Apply select" change nodes, which reach it at once.
    {"node default DOFs", "TX", Fault::NotWritten, "a default has no line: the nodes added take it"},
    {"node default DOFs", "TX", Fault::NotReadBack, "a default has no line: the nodes added take it"},
    {"node default DOFs", "TY", Fault::NotWritten, "a default has no line: the nodes added take it"},
    {"node default DOFs", "TY", Fault::NotReadBack, "a default has no line: the nodes added take it"},
    {"node default DOFs", "TZ", Fault::NotWritten, "a default has no line: the nodes added take it"},
    {"node default DOFs", "TZ", Fault::NotReadBack, "a default has no line: the nodes added take it"},
    {"node default DOFs", "RX", Fault::NotWritten, "a default has no line: the nodes added take it"},
    {"node default DOFs", "RX", Fault::NotReadBack, "a default has no line: the nodes added take it"},
    {"node default DOFs", "RY", Fault::NotWritten, "a default has no line: the nodes added take it"},
    {"node default DOFs", "RY", Fault::NotReadBack, "a default has no line: the nodes added take it"},
    {"node default DOFs", "RZ", Fault::NotWritten, "a default has no line: the nodes added take it"},
    {"node default DOFs", "RZ", Fault::NotReadBack, "a default has no line: the nodes added take it"},
    {"supernode default DOFs", "TX", Fault::NotWritten, "a default has no line: a first supernode takes it"},
    {"supernode default DOFs", "TX", Fault::NotReadBack, "a default has no line: a first supernode takes it"},
    {"supernode default DOFs", "TY", Fault::NotWritten, "a default has no line: a first supernode takes it"},
    {"supernode default DOFs", "TY", Fault::NotReadBack, "a default has no line: a first supernode takes it"},
    {"supernode default DOFs", "TZ", Fault::NotWritten, "a default has no line: a first supernode takes it"},
    {"supernode default DOFs", "TZ", Fault::NotReadBack, "a default has no line: a first supernode takes it"},
    {"supernode default DOFs", "RX", Fault::NotWritten, "a default has no line: a first supernode takes it"},
    {"supernode default DOFs", "RX", Fault::NotReadBack, "a default has no line: a first supernode takes it"},
    {"supernode default DOFs", "RY", Fault::NotWritten, "a default has no line: a first supernode takes it"},
    {"supernode default DOFs", "RY", Fault::NotReadBack, "a default has no line: a first supernode takes it"},
    {"supernode default DOFs", "RZ", Fault::NotWritten, "a default has no line: a first supernode takes it"},
    {"supernode default DOFs", "RZ", Fault::NotReadBack, "a default has no line: a first supernode takes it"},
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
