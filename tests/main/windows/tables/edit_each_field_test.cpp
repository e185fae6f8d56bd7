#include "windows_support/edit_each_field.h"
#include "main/app/commands.h"
#include "main/app/source_files.h"
#include "main/windows/tables/data_table_window.h"
#include "main/windows/tables/device_edit_values.h"
#include "main/windows/tables/item_dialogs.h"
#include "main_support/area_round_trip.h"
#include "main_support/test_app.h"
#include "ui_support/gui_test.h"

// One edit of each field of each dialog that a data table opens, on one record of every kind, over the samples, the
// verification models and a frame made by File New: the saved file differs from the file before in the lines of the
// edited item alone, and the preparation reads the value back, as the dialog shows it when opened again.

namespace kovra::test {
namespace {

using app::CDataTableWnd;
using app::RecordOpening;

/// The models whose isolators, or springs, have no damping and run along a positive axis.
constexpr ModelNames kIsolatorModels = {"isolated_mass", "isolator_yield"};
constexpr ModelNames kSpringModels = {"springs_in_series", "springs_two_masses"};
/// The models whose nodes are coupled to a supernode.
constexpr ModelNames kSupernodeModels = {"Sample_S12", "eccentric_building", "frame of 4 floors"};

// What the cases have found and is not mended yet ("open"), or what follows from a rule of the file: each is printed
// when met, and any other failure fails the test. A mend removes its line.
constexpr KnownFault kKnownFaults[] = {
    // KV1 takes an angle of 0 as no rotation, which it is: the box ticked with 0 comes back clear.
    {"Beam element data", "Rotation angle", Fault::NotReadBack, "an angle of 0 is no rotation"},
    {"Column element data", "Rotation angle", Fault::NotReadBack, "an angle of 0 is no rotation"},
    // A composite damper of a series spring and no branch is a spring: the dashpot HD is not the composite's.
    {"Damping element data",
     "Composite damper",
     Fault::NotReadBack,
     "a series spring without branches is a spring",
     {"maxwell_damper", "voigt_damper"}},
    // A line direction along a positive global axis is that axis, for dampers and springs alike; the models' devices
    // run along one.
    {"Damping element data",
     "TN (translation in N1-N2)",
     Fault::NotReadBack,
     "a line along a positive axis is that axis",
     {"maxwell_damper", "voigt_damper"}},
    {"Spring element data", "TN (translation N1-N2)", Fault::NotReadBack, "a line along a positive axis is that axis",
     kSpringModels},
    {"Spring element data", "TN (translation N1-N2)", Fault::NotWritten, "a line along a positive axis is that axis",
     kSpringModels},
    // A damping of 0 is none, in either form: the record does not change, and it opens in factor. The models'
    // isolators and springs have none.
    {"Isolator data", "in coefficient", Fault::NotReadBack, "a damping of 0 opens in factor", kIsolatorModels},
    {"Isolator data", "in coefficient", Fault::NotWritten, "a damping of 0 is the same in either form",
     kIsolatorModels},
    {"Spring element data", "in coefficient", Fault::NotReadBack, "a damping of 0 opens in factor", kSpringModels},
    {"Spring element data", "in coefficient", Fault::NotWritten, "a damping of 0 is the same in either form",
     kSpringModels},
    // The nodes of a floor follow the supernode that governs it without lines of their own.
    {"Structural node data", "Floor", Fault::Spreads,
     "a node that leaves the floor of its supernode is coupled to it by a line of its own"},
    {"Supernode data", "Relevant floor", Fault::Spreads,
     "the nodes of the floor that a supernode comes to govern follow it in its DOFs, supports included"},
    // Each pair's axial spring is its own: the box opens the axial fields, and a pair whose field is left empty has
    // none, so unchecking it with both fields empty changes nothing.
    {"Shear element data",
     "No axial deformation",
     Fault::NotReadBack,
     "the axial springs need their HDs",
     {"shear_element_yield"}},
    {"Shear element data",
     "No axial deformation",
     Fault::NotWritten,
     "the axial springs need their HDs",
     {"shear_element_yield"}},
    // KV1 clears the lateral factors of a floor at or below the ground that has no story below it.
    {"Floor data", "Load distribution factor =", Fault::NotReadBack,
     "the factor of a floor at or below the ground without a story below is cleared"},
    {"Floor data", "Displacement mode Df =", Fault::NotReadBack,
     "the factor of a floor at or below the ground without a story below is cleared"},
    // A supernode placed at the level of its floor moves with the floor.
    {"Floor data", "Floor level Z=", Fault::Spreads, "a supernode placed at the floor's level moves with it"},
    // The upper floor's only node moved to the base floor leaves no floor above the base to give the pseudo-dynamic
    // displacement mode: KV1 refuses the model so made, whatever factors its file gives.
    {"Structural node data",
     "Floor",
     Fault::NotPrepared,
     "a pseudo-dynamic model needs a floor above its base",
     {"pseudo_dynamic", "pseudo_dynamic_record"}},
    // A node's DOF lines stand apart, in the groups of their kinds: a component eliminated from a prescribed set
    // changes the node's line of exceptions and its line of prescribed DOFs.
    {"Structural node data", "TX", Fault::Spreads, "a node's DOF lines stand in the groups of their kinds"},
    {"Structural node data", "TY", Fault::Spreads, "a node's DOF lines stand in the groups of their kinds"},
    {"Structural node data", "TZ", Fault::Spreads, "a node's DOF lines stand in the groups of their kinds"},
    {"Structural node data", "Relevant node TX", Fault::NotWritten,
     "a relevant node counts only for a DOF marked identical"},
    {"Structural node data", "Relevant node TX", Fault::NotReadBack,
     "a relevant node counts only for a DOF marked identical"},
    {"Structural node data", "Relevant node TY", Fault::NotWritten,
     "a relevant node counts only for a DOF marked identical"},
    {"Structural node data", "Relevant node TY", Fault::NotReadBack,
     "a relevant node counts only for a DOF marked identical"},
    {"Structural node data", "Relevant node TZ", Fault::NotWritten,
     "a relevant node counts only for a DOF marked identical"},
    {"Structural node data", "Relevant node TZ", Fault::NotReadBack,
     "a relevant node counts only for a DOF marked identical"},
    {"Structural node data", "Relevant node RX", Fault::NotWritten,
     "a relevant node counts only for a DOF marked identical"},
    {"Structural node data", "Relevant node RX", Fault::NotReadBack,
     "a relevant node counts only for a DOF marked identical"},
    {"Structural node data", "Relevant node RY", Fault::NotWritten,
     "a relevant node counts only for a DOF marked identical"},
    {"Structural node data", "Relevant node RY", Fault::NotReadBack,
     "a relevant node counts only for a DOF marked identical"},
    {"Structural node data", "Relevant node RZ", Fault::NotWritten,
     "a relevant node counts only for a DOF marked identical"},
    {"Structural node data", "Relevant node RZ", Fault::NotReadBack,
     "a relevant node counts only for a DOF marked identical"},
    // A node or member moved off the grid lines of a range leaves the range: the range's lines, and those that name
    // it, each give way to a line of each of their items.
    {"Structural node data",
     "Y-frame",
     Fault::Spreads,
     "a node that leaves a range of grid lines splits its lines",
     {"floor_load"}},
    {"Column element data",
     "Node 1 field",
     Fault::Spreads,
     "a member that leaves a range of grid lines splits the lines of the range",
     {"Sample_S12"}},
    {"Column element data",
     "Node 2 field",
     Fault::Spreads,
     "a member that leaves a range of grid lines splits the lines of the range",
     {"Sample_S12"}},
    // A supernode moves a node's component rigidly only where it has one that moves it: TZ by its TZ, RX or RY, RX by
    // its RX, RY by its RY. The mark on a component that the supernode cannot move is dropped at OK, as KV1 would; the
    // models' supernodes move in their floor's plane alone.
    {"Structural node data", "Super couple TZ", Fault::NotWritten, "a supernode without the DOFs that move it",
     kSupernodeModels},
    {"Structural node data", "Super couple TZ", Fault::NotReadBack, "a supernode without the DOFs that move it",
     kSupernodeModels},
    {"Structural node data", "Super couple RX", Fault::NotWritten, "a supernode without the DOFs that move it",
     kSupernodeModels},
    {"Structural node data", "Super couple RX", Fault::NotReadBack, "a supernode without the DOFs that move it",
     kSupernodeModels},
    {"Structural node data", "Super couple RY", Fault::NotWritten, "a supernode without the DOFs that move it",
     kSupernodeModels},
    {"Structural node data", "Super couple RY", Fault::NotReadBack, "a supernode without the DOFs that move it",
     kSupernodeModels},
    // A wall of a frame model that has no name of its own is named by its place, in the lines of other sections
    // too: given a name, they name it by that. The sample's walls are named by their places.
    {"Wall element data",
     "name",
     Fault::Spreads,
     "the lines that name an unnamed wall by its place name it by the name it is given",
     {"Sample_S12"}},
};

/// The dialog of the kind on `row` of a new table window.
DialogToEdit DialogOf(const app::TableKind& kind, int row) {
    return {std::string(kind.title), [kind = kind.kind, row](TestApp& app, const std::function<void(QDialog&)>& use) {
                CDataTableWnd window(*app, kind, nullptr);
                window.ShowKind();
                window.Table().SelectRow(row);
                EXPECT_TRUE(WithFirstDialog([&] { window.EditItem(RecordOpening::Edit(row)); }, use));
                window.close();
            }};
}

/// Every field of the dialog of the middle record of every kind that the model has.
EditCounts CheckEveryKind(ModelCopy& model) {
    EditCounts counts;
    if (!model.Opened()) return counts;
    for (const app::TableKind& kind : app::TableKinds()) {
        if (!kind.editable || !app::ItemDialogOf(kind.kind)) continue;
        int rows = 0;
        {
            CDataTableWnd window(*model.Fresh(), kind.kind, nullptr);
            window.ShowKind();
            rows = window.Draft().RowCount();
            window.close();
        }
        if (rows == 0) continue;
        DialogToEdit dialog = DialogOf(kind, rows / 2);
        AddDeviceFieldRules(dialog, model);
        CheckEveryField(model, dialog, kKnownFaults, counts);
    }
    return counts;
}

std::string ShareName(const ::testing::TestParamInfo<ModelShare>& info) {
    switch (info.param) {
        case ModelShare::All: return "All";
        case ModelShare::SamplesAndFrame: return "SamplesAndFrame";
        case ModelShare::VerificationFirstHalf: return "VerificationFirstHalf";
        case ModelShare::VerificationSecondHalf: break;
    }
    return "VerificationSecondHalf";
}

// The cases of all models take minutes, so they are shared among a few runs.
class EditOfEachField : public GuiTest, public ::testing::WithParamInterface<ModelShare> {};

TEST_P(EditOfEachField, RoundTripOfOneEditOfEachFieldOfEachDialog) {
    EditCounts total;
    for (const ModelToEdit& entry : ModelsToEdit(GetParam())) {
        ModelCopy model(entry.name, entry.open);
        total.Add(CheckEveryKind(model));
    }
    total.Report();
}

INSTANTIATE_TEST_SUITE_P(Models, EditOfEachField,
                         ::testing::Values(ModelShare::SamplesAndFrame, ModelShare::VerificationFirstHalf,
                                           ModelShare::VerificationSecondHalf),
                         ShareName);

}  // namespace
}  // namespace kovra::test
