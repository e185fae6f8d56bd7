#include "windows_support/edit_each_field.h"
#include <fmt/format.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <map>
#include <set>
#include <tuple>

#include "main/app/commands.h"
#include "main/app/source_files.h"
#include "main/dialogs/item_choices.h"
#include "main/model/node_texts.h"
#include "main/windows/tables/data_table_window.h"
#include "main/windows/tables/device_edit_values.h"
#include "main/windows/tables/item_dialogs.h"
#include "main_support/area_round_trip.h"
#include "main_support/damper_portal_source.h"
#include "main_support/test_app.h"
#include "shared/hysteresis/hd_lookup.h"
#include "shared/hysteresis/member_components.h"
#include "shared/names/dof_names.h"
#include "shared/names/node_names.h"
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
/// The models whose dampers are of one direction, a dashpot with a series spring or beside one.
constexpr ModelNames kDamperModels = {"maxwell_damper", "voigt_damper"};

/// The models whose middle node has no node numbered before it with TX, TZ or RY free.
constexpr ModelNames kLaterRelevantTx = {
    "external_loading",           "hinged_portal_driven", "hinged_portal_pushover", "joint_panel",
    "mode_displacement_pushover", "mode_pushover",        "portal_frame",           "shear_element_yield",
    "springs_in_series",          "springs_two_masses",   "toggle_damper"};
constexpr ModelNames kLaterRelevantTz = {"external_loading", "hinged_portal_driven", "hinged_portal_pushover",
                                         "joint_panel",      "node_dof_exceptions",  "portal_frame",
                                         "wall_cantilever",  "wall_shear_yield"};
constexpr ModelNames kLaterRelevantRy = {"external_loading", "hinged_portal_driven", "hinged_portal_pushover",
                                         "joint_panel",      "node_dof_exceptions",  "portal_frame"};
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
    // The model's data: the upper floor's only node moved to the base floor leaves no floor above the base to give the
    // pseudo-dynamic displacement mode, and KV1 refuses the model so made, whatever factors its file gives.
    {"Structural node data",
     "Floor",
     Fault::NotPrepared,
     "the model's data: a pseudo-dynamic model needs a floor above its base",
     {"pseudo_dynamic", "pseudo_dynamic_record"}},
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
    // KV1 places the nodes of their own names behind those of the grid, so a node of the grid given its own name no
    // longer stands in the row that was edited.
    {"Structural node data", "Node name:", Fault::NotReadBack, "the nodes of their own names follow those of the grid",
     kGridModels},
};

/// What a new record meets beside the faults of an edited one: the rules of the dialogs that an OK without its name
/// would have ended as cancelled, for a field that holds no data alone.
const std::vector<KnownFault>& NewRecordFaults() {
    static const std::vector<KnownFault> faults = [] {
        std::vector<KnownFault> all(std::begin(kKnownFaults), std::end(kKnownFaults));
        const KnownFault added[] = {
            // The choice shows one component's list of terms; it is no data of the node.
            {"Structural node data", "MC DOF", Fault::NotReadBack, "the choice of the list shown holds no data"},
            // A new node starts with the default DOFs, none coupled to a supernode: the supernode that it is given
            // counts only for a DOF marked so.
            {"Structural node data", "Supernode", Fault::NotReadBack,
             "a supernode counts only for a DOF marked super-coupled"},
            // A torsion pin or an axial roller releases its resistance: on a member without it, the box (usable, as
            // the dialog's rule gives it while the other end has none) sets nothing.
            {"Beam element data", "Torsion pin 1", Fault::NotReadBack, "a pin releases a torsion resistance"},
            {"Column element data", "Torsion pin 1-end", Fault::NotReadBack, "a pin releases a torsion resistance"},
            {"Beam element data", "Axial roller 1", Fault::NotReadBack, "a roller releases an axial resistance"},
            {"Column element data", "Axial roller 1-end", Fault::NotReadBack, "a roller releases an axial resistance"},
        };
        all.insert(all.end(), std::begin(added), std::end(added));
        return all;
    }();
    return faults;
}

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
/// may also be the node of a term of an equation. With `before`, those numbered before it alone.
std::vector<std::int32_t> NodesWith(const Model& model, std::int32_t edited, Dof dof, bool prescribed = false,
                                    std::int32_t before = std::numeric_limits<std::int32_t>::max()) {
    constexpr std::size_t kMostNodes = 3;
    std::vector<std::int32_t> nodes;
    const std::int32_t end = std::min(model.header.structuralNodeCount, before);
    for (const bool free : {true, false}) {
        for (std::int32_t k = 0; k < end && nodes.size() < kMostNodes; ++k) {
            const NodeDofWord word = model.nodes[k].dofWord;
            if (k != edited && (free ? word.Free() : prescribed ? word.Prescribed() : DofSet{}).Has(dof)) {
                nodes.push_back(k);
            }
        }
    }
    return nodes;
}

/// The values but the one that the field shows, as a number: a limit that a node holds already is given the next.
std::vector<QString> OtherThanShown(const QWidget& field, std::vector<QString> values) {
    const std::string shown = StateOf(field);
    std::erase_if(values, [&](const QString& value) { return SameValue(value.toStdString(), shown); });
    return values;
}

/// The node dialog's fields that a user sets with others: an identical component with its relevant node, a limited
/// support with its limits, and an equation with the list that shows it and its term. The values are those of the
/// dialog's rules: a relevant node that has the component free, a term's node that has it free or prescribed, a lower
/// limit that is not above zero and an upper one not below (the limits of the gap of the dialog's example, or the
/// next ones where the node holds those), a factor
/// of 1, and an own name of "N" and digits that no node has. A new node, `edited` none, is numbered before `newAt`: the
/// relevant nodes offered are those numbered before it, as the first node of an identical pair is its master.
void AddNodeCases(DialogToEdit& dialog, ModelCopy& copy, std::int32_t edited,
                  std::int32_t newAt = std::numeric_limits<std::int32_t>::max()) {
    const auto model = [&copy]() -> const Model& { return copy.Current()->store.model; };
    // A node of the grid given its own name, or moved to another grid line, leaves the ranges of grid lines.
    // A node that leaves the floor of its supernode is coupled to it by a line of its own.
    dialog.ruledFields = {{"Node name:", NodeLeavesRangesSpreadOf},
                          {"X-frame", NodeLeavesRangesSpreadOf},
                          {"Y-frame", NodeLeavesRangesSpreadOf},
                          {"Floor", NodeLeavesFloorSpreadOf}};
    // The node of a single degree of freedom keeps its one DOF free and its mass on it, and a node of a grid whose
    // every other place holds a node has no other place to go: the dialog refuses those fields, rightly.
    dialog.values = [model, edited, newAt](const QWidget& field) -> std::vector<QString> {
        const std::string name = field.objectName().toStdString();
        const std::optional<Dof> dof = ComponentOf(name);
        std::vector<QString> values;
        if (name.starts_with("Relevant node ") && dof) {
            for (std::int32_t node : NodesWith(model(), edited, *dof, false, newAt)) {
                values.push_back(QString::fromStdString(NodeName(model(), node)));
            }
        } else if (name.starts_with("Lower limit ")) {
            values = OtherThanShown(field, {"-0.01", "-0.02"});
        } else if (name.starts_with("Upper limit ")) {
            values = OtherThanShown(field, {"0.02", "0.03"});
        } else if (name.starts_with("Gap stiffness ")) {
            values = OtherThanShown(field, {"1000", "2000"});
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
        // A component that is prescribed or limited cannot be multi-coupled: on a node whose every active component
        // is one of them, no term counts, and its term fields refuse every value.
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

/// The name field of a dialog of the kind, and the name that a new record is given there first: of the kind's form,
/// with "Q" and a number, which no model's names have; none for a kind without names (the panel).
struct NewName {
    const char* field;
    QString name;
};

std::optional<NewName> NewNameOf(DataKind kind) {
    switch (kind) {
        case DataKind::Node: return NewName{"Node name:", "NQ1"};
        case DataKind::Floor: return NewName{"Floor name", "Q1F"};
        case DataKind::Frame: return NewName{"Frame name", "XQ1"};
        case DataKind::Supernode: return NewName{"Supernode name", "RQ1"};
        case DataKind::CoordSystem: return NewName{"Local coordinate system name", "LCQ1"};
        case DataKind::Beam: return NewName{"name", "BQ1"};
        case DataKind::Column: return NewName{"name", "CQ1"};
        case DataKind::Wall: return NewName{"name", "WQ1"};
        case DataKind::ShearElement: return NewName{"name", "SEQ1"};
        case DataKind::Link: return NewName{"name", "LQ1"};
        case DataKind::Cable: return NewName{"name", "AQ1"};
        case DataKind::Spring: return NewName{"name", "SPQ1"};
        case DataKind::Isolator: return NewName{"name", "IQ1"};
        case DataKind::Damper: return NewName{"name", "DQ1"};
        case DataKind::Toggle: return NewName{"name", "TQ1"};
        default: return std::nullopt;
    }
}

/// The row of the record that a dialog of a new record made: the one of the new name's form, where the kind has
/// names (the preparation may place it elsewhere, as it places the nodes of their own names behind those of the
/// grid), or else `row`.
int MadeRow(const app::DataTable& table, int row) {
    static const QRegularExpression made("^[A-Z]{0,2}Q([0-9]+|Z)F?$");
    for (int k = 0; k < table.RowCount(); ++k) {
        for (const std::string& cell : table.Cells(k)) {
            if (made.match(QString::fromStdString(cell).trimmed()).hasMatch()) return k;
        }
    }
    return row;
}

/// The dialog of a new record of the kind, inserted before `row` or added from it by the table's command, with the
/// name of the kind's form typed first, as a user names a new record: a copy of another record in its place would be
/// that record again. The values are read back from the dialog of the record made.
DialogToEdit NewRecordDialogOf(const app::TableKind& kind, int row, RecordOpening::Mode mode) {
    DialogToEdit dialog = DialogOf(kind, row);
    dialog.open = [kind = kind.kind, row, mode](TestApp& app, const std::function<void(QDialog&)>& use) {
        CDataTableWnd window(*app, kind, nullptr);
        window.ShowKind();
        window.Table().SelectRow(row);
        const auto named = [&](QDialog& shown) {
            for (QLineEdit* field : shown.findChildren<QLineEdit*>()) {
                const std::optional<NewName> name = NewNameOf(kind);
                if (name && field->objectName() == name->field) {
                    EXPECT_TRUE(Change(*field, 0, {name->name}));
                }
            }
            use(shown);
        };
        EXPECT_TRUE(WithFirstDialog(
            [&] { mode == RecordOpening::Mode::Insert ? window.InsertItem() : window.AddItem(); }, named));
        window.close();
    };
    if (const std::optional<NewName> name = NewNameOf(kind.kind)) dialog.newRecord = name->name.toStdString();
    const int made = mode == RecordOpening::Mode::Insert ? row : -1;
    dialog.openMade = [kind = kind.kind, made](TestApp& app, const std::function<void(QDialog&)>& use) {
        CDataTableWnd window(*app, kind, nullptr);
        window.ShowKind();
        const int at = MadeRow(window.Draft(), made >= 0 ? made : window.Draft().RowCount() - 1);
        window.Table().SelectRow(at);
        EXPECT_TRUE(WithFirstDialog([&] { window.EditItem(RecordOpening::Edit(at)); }, use));
        window.close();
    };
    return dialog;
}

// Beams and columns. A pick field takes what its list offers: the HDs of its component that fit it, the sections,
// the nodes; a rigid or elastic zone a length well inside the member. A release counts only with the resistance that
// it releases, and a column's zones in one plane only with the same zones in the other, which keep the two clear
// lengths even; the multi-spring model needs a section.
namespace members {

using app::ItemChoice;
using app::ItemKind;
using app::ItemQuery;
using app::kShearSpringFilter;
using app::ListItemChoices;
using app::ParseNodeName;

constexpr std::string_view kBeam = "Beam element data";
constexpr std::string_view kColumn = "Column element data";

QString TextOf(const QWidget& field, const QString& name) {
    const auto* other = field.window()->findChild<QLineEdit*>(name);
    return other ? other->text().trimmed() : QString();
}

/// The component that an HD field of a beam or a column serves.
std::optional<HdComponent> HdFieldComponent(std::string_view dialog, const std::string& field) {
    static const std::map<std::string, HdComponent> kBeamFields = {{"1-end flexural field", HdComponent::BendingXz},
                                                                   {"2-end flexural field", HdComponent::BendingXz},
                                                                   {"Shear stiffness field", HdComponent::ShearX},
                                                                   {"Axial stiffess field", HdComponent::Axial},
                                                                   {"Torsion stiff. field", HdComponent::Torsion}};
    static const std::map<std::string, HdComponent> kColumnFields = {
        {"1-end x-z field", HdComponent::BendingXz},  {"2-end x-z field", HdComponent::BendingXz},
        {"1-end y-z field", HdComponent::BendingYz},  {"2-end y-z field", HdComponent::BendingYz},
        {"Shear MSS field", HdComponent::ShearX},     {"Shear y-z field", HdComponent::ShearY},
        {"Axial stiffess field", HdComponent::Axial}, {"Torsion stiff. field", HdComponent::Torsion}};
    const auto& fields = dialog == kBeam ? kBeamFields : kColumnFields;
    const auto found = fields.find(field);
    return found != fields.end() ? std::optional(found->second) : std::nullopt;
}

/// The U-type HDs that the field's list offers and that fit its component; for the "Shear MSS" field of a column in
/// the multiple-shear-spring model, the S-type ones first.
std::vector<QString> HdValues(const Model& model, const MT_table& table, const QWidget& field, HdComponent use,
                              bool springsFirst) {
    const QString shown = static_cast<const QLineEdit&>(field).text().trimmed();
    std::vector<QString> values;
    const auto add = [&](const ItemQuery& query, bool fitting) {
        for (const ItemChoice& item : ListItemChoices(model, table, query).items) {
            const QString name = QString::fromStdString(item.name);
            if (name == shown || std::ranges::find(values, name) != values.end()) continue;
            if (fitting && !HdFitsComponent(model.hdTable, HdOffsetOf(model.hdTable, item.name), use)) continue;
            values.push_back(name);
        }
    };
    if (springsFirst) add({.kind = ItemKind::ElementHd, .filter = kShearSpringFilter}, false);
    add({.kind = ItemKind::ElementHd, .filter = ComponentFamily(use).ToWord()}, true);
    if (values.size() > 3) values.resize(3);
    return values;
}

std::vector<QString> SectionValues(const Model& model, const MT_table& table, const QWidget& field) {
    const QString shown = static_cast<const QLineEdit&>(field).text().trimmed();
    std::vector<QString> values;
    for (const ItemChoice& item : ListItemChoices(model, table, {.kind = ItemKind::Section}).items) {
        if (QString::fromStdString(item.name) != shown) values.push_back(QString::fromStdString(item.name));
        if (values.size() == 3) break;
    }
    return values;
}

std::array<double, 3> Between(const NodeRecord& from, const NodeRecord& to) {
    return {to.position[0] - from.position[0], to.position[1] - from.position[1], to.position[2] - from.position[2]};
}

double LengthOf(const std::array<double, 3>& d) {
    return std::hypot(d[0], d[1], d[2]);
}

/// Whether the member runs along a global axis towards its minus side, which the geometry check refuses.
bool AlongMinusAxis(const std::array<double, 3>& d) {
    const double length = LengthOf(d);
    int along = -1;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(d[axis]) > 1e-4 * length) {
            if (along >= 0) return false;
            along = axis;
        }
    }
    return along >= 0 && d[along] < 0;
}

/// Other end nodes for the field of end `end`: the nodes that the list offers, other than the two ends, that keep the
/// member of a length and not along a global axis towards its minus side; those on its line first, then the nearest.
std::vector<QString> NodeValues(const Model& model, const MT_table& table, const QWidget& field, int end) {
    const auto self = ParseNodeName(model, TextOf(field, end == 0 ? "Node 1 field" : "Node 2 field").toStdString());
    const auto other = ParseNodeName(model, TextOf(field, end == 0 ? "Node 2 field" : "Node 1 field").toStdString());
    if (!self || !other) return {};
    const auto node = [&](std::int32_t index) -> const NodeRecord& { return model.nodes.at(std::size_t(index)); };
    const auto direction = [&](std::int32_t at) {
        return end == 0 ? Between(node(at), node(*other)) : Between(node(*other), node(at));
    };
    const std::array<double, 3> was = direction(*self);
    struct Candidate {
        double turn;
        double distance;
        QString name;
    };
    std::vector<Candidate> candidates;
    for (const ItemChoice& item : ListItemChoices(model, table, {.kind = ItemKind::Node}).items) {
        if (item.index == *self || item.index == *other) continue;
        const std::array<double, 3> d = direction(item.index);
        const double length = LengthOf(d);
        if (length < 1e-3 || AlongMinusAxis(d)) continue;
        const double cosine = (d[0] * was[0] + d[1] * was[1] + d[2] * was[2]) / (length * LengthOf(was) + 1e-30);
        candidates.push_back({std::round((1 - cosine) * 1e4), LengthOf(Between(node(*self), node(item.index))),
                              QString::fromStdString(item.name)});
    }
    std::ranges::sort(candidates, [](const Candidate& a, const Candidate& b) {
        return std::tie(a.turn, a.distance) < std::tie(b.turn, b.distance);
    });
    std::vector<QString> values;
    for (const Candidate& candidate : candidates) {
        values.push_back(candidate.name);
        if (values.size() == 3) break;
    }
    return values;
}

/// A zone a tenth of the member's length: well inside it at either end, with the other end's zone beside it; for a
/// column's zone in one plane, first the value that the same zone of the other plane was given.
std::vector<QString> ZoneValues(const Model& model, const QWidget& field, std::string_view dialog) {
    const QString name = field.objectName();
    const QString shown = static_cast<const QLineEdit&>(field).text().trimmed();
    std::vector<QString> values;
    if (dialog == kColumn) {
        QString twin = name;
        twin.replace("x-z", "@").replace("y-z", "x-z").replace("@", "y-z");
        const QString given = TextOf(field, twin);
        if (given != shown && !given.isEmpty()) values.push_back(given);
    }
    const auto n1 = ParseNodeName(model, TextOf(field, "Node 1 field").toStdString());
    const auto n2 = ParseNodeName(model, TextOf(field, "Node 2 field").toStdString());
    if (n1 && n2) {
        const double length = LengthOf(Between(model.nodes.at(std::size_t(*n1)), model.nodes.at(std::size_t(*n2))));
        const QString tenth = QString::number(length / 10, 'g', 3);
        if (tenth != shown && std::ranges::find(values, tenth) == values.end()) values.push_back(tenth);
    }
    return values;
}

/// A name of the kind's letter that no member of the kind has, for a member that has none.
std::vector<QString> NameValues(const Model& model, std::string_view dialog) {
    const bool beam = dialog == kBeam;
    const auto used = [&](const std::string& name) {
        return beam ? std::ranges::any_of(model.beams, [&](const BeamRecord& b) { return b.name.Text() == name; })
                    : std::ranges::any_of(model.columns, [&](const ColumnRecord& c) { return c.name.Text() == name; });
    };
    std::vector<QString> values;
    for (int number = 901; values.size() < 2; ++number) {
        const std::string name = (beam ? "B" : "C") + std::to_string(number);
        if (!used(name)) values.push_back(QString::fromStdString(name));
    }
    return values;
}

/// Where the model offers no other record of the kind, the field refuses every value, rightly: the HDs that the
/// preparation builds from the sections are named by the section alone, and a model of one HD of the component, of
/// no section or of no other node that keeps the member of a length has nothing else to name; the multi-spring model
/// and a shear stiffness need a section or an HD of shear.
std::vector<QString> ValuesOf(ModelCopy& copy, std::string_view dialog, const QWidget& field) {
    const Model& model = copy.Current()->store.model;
    const MT_table& table = copy.Current()->store.Table();
    const std::string name = field.objectName().toStdString();
    if (!qobject_cast<const QLineEdit*>(&field)) return {};
    if (const auto use = HdFieldComponent(dialog, name)) {
        const auto* button = field.window()->findChild<QAbstractButton*>("Shear MSS");
        return HdValues(model, table, field, *use,
                        name == "Shear MSS field" && button && button->text() == "Shear MSS");
    }
    if (name == "1-end field" || name == "Middle field" || name == "2-end field") {
        return SectionValues(model, table, field);
    }
    if (name == "Node 1 field" || name == "Node 2 field")
        return NodeValues(model, table, field, name == "Node 1 field" ? 0 : 1);
    static const std::set<std::string> kZones = {"r1",     "r2",     "e1",     "e2",     "r1 x-z", "r2 x-z",
                                                 "e1 x-z", "e2 x-z", "r1 y-z", "r2 y-z", "e1 y-z", "e2 y-z"};
    if (kZones.contains(name) && dialog == kColumn) return ZoneValues(model, field, dialog);
    if (name == "name" && static_cast<const QLineEdit&>(field).text().trimmed().isEmpty())
        return NameValues(model, dialog);
    return {};
}

std::vector<std::string> PartnersOf(std::string_view dialog, const std::string& field) {
    if (field.starts_with("Axial roller")) return {"No axial resistance"};
    if (field.starts_with("Torsion pin"))
        return {dialog == kBeam ? "No torsion resistance" : "No torsional resistance"};
    if (dialog == kColumn && field == "in MS model") return {"1-end field", "Middle field", "2-end field"};
    if (dialog == kColumn && (field.ends_with(" x-z") || field.ends_with(" y-z")) && field.size() == 6) {
        std::string twin = field;
        twin.replace(3, 3, field.ends_with("x-z") ? "y-z" : "x-z");
        return {twin};
    }
    return {};
}

/// The dialog with the hooks of its kind, for a beam or a column.
DialogToEdit WithHooks(DialogToEdit dialog, ModelCopy& copy) {
    if (dialog.title != kBeam && dialog.title != kColumn) return dialog;
    const std::string title = dialog.title;
    dialog.values = [&copy, title](const QWidget& field) { return ValuesOf(copy, title, field); };
    dialog.partners = [title](const std::string& field) { return PartnersOf(title, field); };
    return dialog;
}

}  // namespace members

/// Every field of the dialog of the middle record of every kind that the model has, or, by `mode`, of a new record
/// inserted before it or added from it. A corner of a wall moved alone makes the wall crooked or leaves its floor, and
/// is refused, rightly: a wall moves by its four corners together.
EditCounts CheckEveryKind(ModelCopy& model, RecordOpening::Mode mode = RecordOpening::Mode::Edit) {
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
        if (rows == 0 || (mode == RecordOpening::Mode::Insert && !kind.inserts)) continue;
        const bool made = mode != RecordOpening::Mode::Edit;
        DialogToEdit dialog =
            members::WithHooks(made ? NewRecordDialogOf(kind, rows / 2, mode) : DialogOf(kind, rows / 2), model);
        AddDeviceFieldRules(dialog, model);
        // A factor typed on one floor writes the others' as KV1 completed them; a supernode placed at the level of its
        // floor moves with it.
        if (kind.kind == DataKind::Floor) {
            dialog.ruledFields = {{"Load distribution factor =", CompletedFactorsSpreadOf},
                                  {"Displacement mode Df =", CompletedFactorsSpreadOf},
                                  {"Floor level Z=", FloorLevelSpreadOf}};
        }
        // The nodes of the floor that a supernode comes to govern follow it in their DOFs, supports included.
        if (kind.kind == DataKind::Supernode) dialog.ruledFields = {{"Relevant floor", SupernodeFloorSpreadOf}};
        // A new supernode may come to govern the floor that it is given, whatever its field.
        if (kind.kind == DataKind::Supernode && made) dialog.newRecordRule = NewSupernodeSpreadOf;
        // A new floor or frame that stands between two that a line names by place writes the sections of such lines
        // anew.
        if ((kind.kind == DataKind::Floor || kind.kind == DataKind::Frame) && made)
            dialog.newRecordRule = NewGridLineSpreadOf;
        // A member named or moved takes the lines that name it by its place with it.
        if (kind.kind == DataKind::Column || kind.kind == DataKind::Beam) {
            dialog.ruledFields = {{"name", MemberLinesFollowSpreadOf},
                                  {"Node 1 field", MemberLinesFollowSpreadOf},
                                  {"Node 2 field", MemberLinesFollowSpreadOf}};
        }
        // A wall moves by its four corners together, from the first corner's field.
        if (kind.kind == DataKind::Wall && !made) {
            dialog.ruledFields = {{"Lower left N1 field", MemberLinesFollowSpreadOf}};
        }
        // A new wall grouped among walls that are not writes the section's group option, and "/g0" for the others.
        if (kind.kind == DataKind::Wall && made) dialog.newRecordRule = WallGroupSpreadOf;
        if (kind.kind == DataKind::Node && !made) AddNodeCases(dialog, model, rows / 2);
        if (kind.kind == DataKind::Node && made) {
            AddNodeCases(dialog, model, -1, mode == RecordOpening::Mode::Insert ? rows / 2 : rows);
        }
        CheckEveryField(model, dialog, made ? std::span<const KnownFault>(NewRecordFaults()) : kKnownFaults, counts);
    }
    return counts;
}

/// The node dialog of each node with a limited support but the middle one, which `CheckEveryKind` edits: its limits,
/// gap and gap stiffness are usable only on such a node.
EditCounts CheckLimitedNodes(ModelCopy& model) {
    EditCounts counts;
    if (!model.Opened()) return counts;
    const app::TableKind* kind = app::TableKindOf(DataKind::Node);
    const Model& opened = model.Current()->store.model;
    const std::int32_t middle = opened.header.structuralNodeCount / 2;
    for (std::int32_t node = 0; node < opened.header.structuralNodeCount; ++node) {
        if (node == middle || !opened.nodes[node].LimitedDofs().Any()) continue;
        DialogToEdit dialog = DialogOf(*kind, node);
        AddNodeCases(dialog, model, node);
        CheckEveryField(model, dialog, kKnownFaults, counts);
    }
    return counts;
}

/// An entry without a spring, or without a dashpot, shows nothing chosen in that list, which is what its last entry
/// ("No spring", "No dashpot") chooses: shown so, without telling the dialog, an entry reads alike however it was
/// made.
void ShowNoneChosen(QDialog& entries) {
    for (QComboBox* choice : entries.findChildren<QComboBox*>()) {
        if (choice->currentIndex() >= 0 || choice->count() == 0) continue;
        const QSignalBlocker quiet(choice);
        choice->setCurrentIndex(choice->count() - 1);
    }
}

/// The sub-element dialog of the damper on `row`, which the damper dialog's "Sub-element" opens, on the last of its
/// entries; the damper dialog takes the entries with its OK.
DialogToEdit SubElementDialogOf(std::string title, int row) {
    return {std::move(title), [row](TestApp& app, const std::function<void(QDialog&)>& use) {
                CDataTableWnd window(*app, DataKind::Damper, nullptr);
                window.ShowKind();
                window.Table().SelectRow(row);
                EXPECT_TRUE(WithFirstDialog([&] { window.EditItem(RecordOpening::Edit(row)); },
                                            [&](QDialog& damper) {
                                                const auto open = [&] { EXPECT_TRUE(Press(damper, "Sub-element")); };
                                                EXPECT_TRUE(WithFirstDialog(open, [&](QDialog& entries) {
                                                    auto& list = Find<QListWidget>(entries, "entries");
                                                    list.setCurrentRow(list.count() - 1);
                                                    ShowNoneChosen(entries);
                                                    use(entries);
                                                }));
                                                damper.accept();
                                            }));
                window.close();
            }};
}

/// The model of the dampers' record groups.
constexpr std::string_view kDamperPortalModel = "portal of dampers";

// What follows from a rule of the damper dialog on the portal of dampers, which the other runs do not open.
constexpr KnownFault kDamperPortalFaults[] = {
    {"Damping element data", "TN (translation in N1-N2)", Fault::NotReadBack,
     "a line along a positive axis is that axis"},
    {"Damping element data", "TN (translation in N1-N2)", Fault::NotWritten,
     "a line along a positive axis is that axis"},
    // A composite damper of a dashpot branch and a spring branch and no series spring is a Voigt damper.
    {"Damping element data", "Composite damper", Fault::NotReadBack, "a spring beside a dashpot is a Voigt damper"},
    // The direction of a multi-direction damper is kept as the unit vector square to its line nearest the one given: a
    // vector of the same direction changes nothing.
    {"Damping element data", "Vector X", Fault::NotReadBack, "a direction is square to the line"},
    {"Damping element data", "Vector Y", Fault::NotReadBack, "a direction is square to the line"},
    {"Damping element data", "Vector Y", Fault::NotWritten, "a direction of the same sense is the same"},
    {"Damping element data", "Vector Z", Fault::NotReadBack, "a direction is square to the line"},
};

// The branches of a composite damper and the sub-dampers of a multi-direction one, which no sample holds: one edit of
// each field of the damper dialog of each, and of the last entry of its sub-elements and of an entry added as a copy
// of it, on a portal of every form of damper. The damper's line changes alone, and the preparation reads it back.
using EditOfEachSubElementField = GuiTest;

TEST_F(EditOfEachSubElementField, RoundTripOfOneEditOfEachFieldOfEachEntry) {
    ModelCopy model(std::string(kDamperPortalModel), [](TestApp& app) {
        const bool opened = !app.Open("Dampers", kDamperPortal).empty();
        app->store.changes = {};
        return opened;
    });
    ASSERT_TRUE(model.Opened());
    EditCounts total;
    // The heads as opened: each edit leaves the program with the model that it made.
    std::vector<std::pair<std::int32_t, std::string>> heads;
    const std::vector<DamperRecord> dampers = model.Current()->store.model.dampers;
    for (std::int32_t row = 0; row < std::ssize(dampers); ++row) {
        const DamperRecord& damper = dampers[static_cast<std::size_t>(row)];
        const DamperType type = damper.Type();
        if (damper.IsSubElement() || (type != DamperType::Composite && type != DamperType::MultiDirection)) continue;
        heads.emplace_back(row, damper.name.Text());
    }
    ASSERT_EQ(heads.size(), 2U);
    for (const auto& [row, title] : heads) {
        // The damper dialog of a record group too, which no sample holds.
        DialogToEdit head = DialogOf(*app::TableKindOf(DataKind::Damper), row);
        AddDeviceFieldRules(head, model);
        CheckEveryField(model, head, kDamperPortalFaults, total);
        CheckEveryField(model, SubElementDialogOf(title + " sub-element", row), {}, total);
        DialogToEdit added = SubElementDialogOf(title + " sub-element added", row);
        added.start = [](QDialog& entries, const std::string&) { EXPECT_TRUE(Press(entries, "Add")); };
        CheckEveryField(model, added, {}, total);
    }
    total.Report();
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

// The records that no sample holds: a run of its own.
using EveryFormEditOfEachField = GuiTest;

TEST_F(EveryFormEditOfEachField, RoundTripOfOneEditOfEachFieldOfEachDialog) {
    const ModelToEdit entry = EveryFormModelToEdit();
    ModelCopy model(entry.name, entry.open);
    ASSERT_TRUE(model.Opened());
    EditCounts total = CheckEveryKind(model);
    total.Add(CheckLimitedNodes(model));
    total.Report();
}

/// How the new records are made, and on which models: the samples and the two frames, or the verification models.
struct NewRecords {
    RecordOpening::Mode mode;
    bool verification;
};

std::string NewRecordsName(const ::testing::TestParamInfo<NewRecords>& info) {
    return std::string(info.param.mode == RecordOpening::Mode::Insert ? "Insert" : "Add") +
           (info.param.verification ? "Verification" : "");
}

// A new record, inserted or added, with one field edited after its name: the saved file differs from the file before
// in the new record's lines alone, and the preparation reads it back. A run for each way and each share of models.
class NewRecordEditOfEachField : public GuiTest, public ::testing::WithParamInterface<NewRecords> {};

TEST_P(NewRecordEditOfEachField, RoundTripOfOneEditOfEachFieldOfEachDialog) {
    std::vector<ModelToEdit> models;
    if (GetParam().verification) {
        models = ModelsToEdit(ModelShare::VerificationFirstHalf);
        std::ranges::move(ModelsToEdit(ModelShare::VerificationSecondHalf), std::back_inserter(models));
    } else {
        models = ModelsToEdit(ModelShare::SamplesAndFrame);
        models.push_back(EveryFormModelToEdit());
    }
    EditCounts total;
    for (const ModelToEdit& entry : models) {
        ModelCopy model(entry.name, entry.open);
        total.Add(CheckEveryKind(model, GetParam().mode));
    }
    total.Report();
}

INSTANTIATE_TEST_SUITE_P(Records, NewRecordEditOfEachField,
                         ::testing::Values(NewRecords{RecordOpening::Mode::Insert, false},
                                           NewRecords{RecordOpening::Mode::Add, false},
                                           NewRecords{RecordOpening::Mode::Insert, true},
                                           NewRecords{RecordOpening::Mode::Add, true}),
                         NewRecordsName);

INSTANTIATE_TEST_SUITE_P(Models, EditOfEachField,
                         ::testing::Values(ModelShare::SamplesAndFrame, ModelShare::VerificationFirstHalf,
                                           ModelShare::VerificationSecondHalf),
                         ShareName);

}  // namespace
}  // namespace kovra::test
