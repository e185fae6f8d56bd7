#include "windows_support/edit_each_field.h"
#include "main/app/commands.h"
#include "main/app/source_files.h"
#include "main/windows/tables/data_table_window.h"
#include "main/windows/tables/item_dialogs.h"
#include "main_support/area_round_trip.h"
#include "main_support/test_app.h"
#include "shared/names/dof_names.h"
#include "shared/names/node_names.h"
#include "ui_support/gui_test.h"

#include <fmt/format.h>

#include <QCheckBox>
#include <QLineEdit>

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

/// The models whose middle node has no node numbered before it with TX, TZ or RY free.
constexpr ModelNames kLaterRelevantTx = {
    "external_loading",           "hinged_portal_driven", "hinged_portal_pushover", "joint_panel",
    "mode_displacement_pushover", "mode_pushover",        "portal_frame",           "shear_element_yield",
    "springs_in_series",          "springs_two_masses",   "toggle_damper"};
constexpr ModelNames kLaterRelevantTz = {"external_loading", "hinged_portal_driven", "hinged_portal_pushover",
                                         "joint_panel",      "portal_frame",         "wall_cantilever",
                                         "wall_shear_yield"};
constexpr ModelNames kLaterRelevantRy = {"external_loading", "hinged_portal_driven", "hinged_portal_pushover",
                                         "joint_panel", "portal_frame"};
/// The models with frames whose middle node stands on the grid.
constexpr ModelNames kGridModels = {"Sample_S12", "floor_load", "frame of 4 floors"};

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
    // KV1 makes the first node, in the order of their numbers, that has the component free the master of an identical
    // pair: where the relevant node is numbered after the edited one, the edited node keeps its component free and
    // the relevant node takes it as identical, which ties the two alike. The models' middle nodes have no node
    // before them with the component free.
    {"Structural node data", "Identical TX", Fault::NotReadBack, "the first node of an identical pair is its master",
     kLaterRelevantTx},
    {"Structural node data", "Identical TZ", Fault::NotReadBack, "the first node of an identical pair is its master",
     kLaterRelevantTz},
    {"Structural node data", "Identical RY", Fault::NotReadBack, "the first node of an identical pair is its master",
     kLaterRelevantRy},
    // A node of the grid given a name of its own is named by it in every line that named it by its floor and frames,
    // and leaves the ranges of grid lines that held it; KV1 places the nodes of their own names behind those of the
    // grid, so it no longer stands in the row that was edited.
    {"Structural node data", "Node name:", Fault::Spreads,
     "a node of the grid given its own name is named by it and leaves the ranges of grid lines", kGridModels},
    {"Structural node data", "Node name:", Fault::NotReadBack, "the nodes of their own names follow those of the grid",
     kGridModels},
};

/// The component that a field of the node dialog names last ("Identical TZ"), if it names one.
std::optional<Dof> ComponentOf(const std::string& field) {
    const std::string last = field.substr(field.rfind(' ') + 1);
    for (Dof dof : kSixDofs) {
        if (DofText(dof) == last) return dof;
    }
    return std::nullopt;
}

/// The structural nodes, but the edited one, that have the component free, in the order of their numbers: those that
/// may be the relevant node of an identical component; then, with `prescribed`, those that have it prescribed, which
/// may also be the node of a term of an equation.
std::vector<std::int32_t> NodesWith(const Model& model, std::int32_t edited, Dof dof, bool prescribed = false) {
    constexpr std::size_t kMostNodes = 3;
    std::vector<std::int32_t> nodes;
    for (const bool free : {true, false}) {
        for (std::int32_t k = 0; k < model.header.structuralNodeCount && nodes.size() < kMostNodes; ++k) {
            const NodeDofWord word = model.nodes[k].dofWord;
            if (k != edited && (free ? word.Free() : prescribed ? word.Prescribed() : DofSet{}).Has(dof)) {
                nodes.push_back(k);
            }
        }
    }
    return nodes;
}

/// The node dialog's fields that a user sets with others: an identical component with its relevant node, a limited
/// support with its limits, and an equation with the list that shows it and its term. The values are those of the
/// dialog's rules: a relevant node that has the component free, a term's node that has it free or prescribed, a lower
/// limit that is not above zero and an upper one not below (the limits of the gap of the dialog's example), a factor
/// of 1, and an own name of "N" and digits that no node has.
void AddNodeCases(DialogToEdit& dialog, ModelCopy& copy, std::int32_t edited) {
    const auto model = [&copy]() -> const Model& { return copy.Current()->store.model; };
    dialog.values = [model, edited](const QWidget& field) -> std::vector<QString> {
        const std::string name = field.objectName().toStdString();
        const std::optional<Dof> dof = ComponentOf(name);
        std::vector<QString> values;
        if (name.starts_with("Relevant node ") && dof) {
            for (std::int32_t node : NodesWith(model(), edited, *dof)) {
                values.push_back(QString::fromStdString(NodeName(model(), node)));
            }
        } else if (name.starts_with("Lower limit ")) {
            values = {"-0.01"};
        } else if (name.starts_with("Upper limit ")) {
            values = {"0.02"};
        } else if (name.starts_with("Gap stiffness ")) {
            values = {"1000"};
        } else if (name == "Node name:" && static_cast<const QLineEdit&>(field).text().trimmed().isEmpty()) {
            const auto nodes = model().StructuralNodes();
            for (std::int32_t number = model().header.structuralNodeCount + 1;; ++number) {
                const std::string own = fmt::format("N{}", number);
                if (std::ranges::none_of(nodes, [&](const NodeRecord& node) { return node.Name() == own; })) {
                    values.push_back(QString::fromStdString(own));
                    break;
                }
            }
        }
        return values;
    };
    dialog.partners = [](const std::string& field) -> std::vector<std::string> {
        const std::optional<Dof> dof = ComponentOf(field);
        if (!dof) return {};
        if (field.starts_with("Identical ")) return {"Relevant node " + DofText(*dof)};
        return {};
    };
    dialog.together = [model, edited](const QDialog& shown, const std::string& field) {
        std::vector<std::vector<FieldValue>> sets;
        const bool term = field == "factor" || field == "term DOF" || field == "Coupled node" || field == "MC DOF";
        if (!term && !field.starts_with("Multi-coupled ")) return sets;
        std::optional<Dof> dof = ComponentOf(field);
        if (term) {
            for (Dof other : kSixDofs) {
                const auto* mark =
                    shown.findChild<QCheckBox*>(QString::fromStdString("Multi-coupled " + DofText(other)));
                if (mark && mark->isEnabled()) {
                    dof = other;
                    break;
                }
            }
        }
        if (!dof) return sets;
        const QString text = QString::fromStdString(DofText(*dof));
        for (std::int32_t node : NodesWith(model(), edited, *dof, true)) {
            const QString located = QString::fromStdString(NodeName(model(), node, NameStyle::Located));
            std::vector<FieldValue> set = {{"MC DOF", text}};
            if (term) set.push_back({"Multi-coupled " + text.toStdString(), "on"});
            set.insert(set.end(), {{"factor", "1"}, {"term DOF", text}, {"Coupled node", located}});
            sets.push_back(std::move(set));
        }
        return sets;
    };
}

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
        if (kind.kind == DataKind::Node) AddNodeCases(dialog, model, rows / 2);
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
