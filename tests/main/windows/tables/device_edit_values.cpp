#include "main/windows/tables/device_edit_values.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>

#include "main/dialogs/item_choices.h"
#include "main/model/node_texts.h"
#include "shared/hysteresis/member_components.h"
#include "shared/names/node_names.h"

namespace kovra::test {
namespace {

using Point = std::array<double, 3>;

const Model& ModelOf(ModelCopy& copy) {
    return copy.Current()->store.model;
}

/// The text of the dialog's field of that name; empty when it has none.
QString TextOf(const QWidget& field, const char* name) {
    const QWidget* dialog = field.window();
    for (const QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
        if (edit->objectName() == name) return edit->text().trimmed();
    }
    return {};
}

bool Checked(const QWidget& field, const char* name) {
    const QWidget* dialog = field.window();
    return std::ranges::any_of(dialog->findChildren<QAbstractButton*>(), [name](const QAbstractButton* button) {
        return button->objectName() == name && button->isChecked();
    });
}

std::optional<Point> PositionOf(const Model& model, const QString& text) {
    const std::optional<std::int32_t> node = app::ParseNodeName(model, text.toStdString());
    if (!node) return std::nullopt;
    const auto& at = model.nodes[static_cast<std::size_t>(*node)].position;
    return Point{at[0], at[1], at[2]};
}

double Distance(const Point& a, const Point& b) {
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

/// A length of the model as the dialogs show numbers.
QString Length(double value) {
    return QString::number(value, 'g', 6);
}

/// The names of the structural nodes other than those named in `taken`, nearest to `near` first: the smallest move
/// of an end node.
std::vector<QString> NodesNearest(const Model& model, const Point& near, const std::vector<QString>& taken) {
    std::vector<std::pair<double, QString>> nodes;
    const auto structural = model.StructuralNodes();
    for (std::size_t k = 0; k < structural.size(); ++k) {
        const QString name = QString::fromStdString(NodeName(model, static_cast<std::int32_t>(k)));
        const bool named = std::ranges::any_of(taken, [&](const QString& other) {
            const auto node = app::ParseNodeName(model, other.toStdString());
            return node && *node == static_cast<std::int32_t>(k);
        });
        if (named) continue;
        const auto& at = structural[k].position;
        nodes.emplace_back(Distance(near, {at[0], at[1], at[2]}), name);
    }
    std::ranges::stable_sort(nodes, {}, &std::pair<double, QString>::first);
    std::vector<QString> names;
    for (std::size_t k = 0; k < nodes.size() && k < 4; ++k) names.push_back(nodes[k].second);
    return names;
}

/// The structural nodes on the line from `from` through `corner`, beyond `corner`, nearest first: where a corner of a
/// wall or shear element goes when its side grows by a bay.
std::vector<QString> NodesBeyond(const Model& model, const Point& corner, const Point& from) {
    const Point along{corner[0] - from[0], corner[1] - from[1], corner[2] - from[2]};
    const double length = Distance(corner, from);
    if (length == 0) return {};
    std::vector<std::pair<double, QString>> nodes;
    const auto structural = model.StructuralNodes();
    for (std::size_t k = 0; k < structural.size(); ++k) {
        const auto& at = structural[k].position;
        const Point offset{at[0] - corner[0], at[1] - corner[1], at[2] - corner[2]};
        const double ahead = (offset[0] * along[0] + offset[1] * along[1] + offset[2] * along[2]) / length;
        const double aside = std::sqrt(std::max(0.0, Distance(offset, {}) * Distance(offset, {}) - ahead * ahead));
        if (ahead > 1e-3 * length && aside < 1e-3 * length) {
            nodes.emplace_back(ahead, QString::fromStdString(NodeName(model, static_cast<std::int32_t>(k))));
        }
    }
    std::ranges::stable_sort(nodes, {}, &std::pair<double, QString>::first);
    std::vector<QString> names;
    for (std::size_t k = 0; k < nodes.size() && k < 2; ++k) names.push_back(nodes[k].second);
    return names;
}

/// The names of the records that the list behind a field's button offers, the shown one left out.
std::vector<QString> Listed(ModelCopy& copy, const app::ItemQuery& query, const QString& shown) {
    TestApp& app = copy.Current();
    std::vector<QString> names;
    for (const app::ItemChoice& item : app::ListItemChoices(app->store.model, app->store.Table(), query).items) {
        const QString name = QString::fromStdString(item.name);
        if (name != shown && std::ranges::find(names, name) == names.end()) names.push_back(name);
        if (names.size() == 4) break;
    }
    return names;
}

std::vector<QString> HdsFor(ModelCopy& copy, HdComponent use, const QString& shown) {
    return Listed(copy, {.kind = app::ItemKind::ElementHd, .filter = ComponentFamily(use).ToWord()}, shown);
}

/// The corner fields of the walls and shear elements, each with the other corner of its base or top, away from which
/// it moves when the element grows by a bay, and the corner at the other end of its side, which a user moves with it.
struct Corner {
    const char* field;
    const char* along;
    const char* above;
};
constexpr std::array<Corner, 4> kCorners{{
    {"Lower left N1 field", "Lower right N2 field", "Upper left N3 field"},
    {"Lower right N2 field", "Lower left N1 field", "Upper right N4 field"},
    {"Upper left N3 field", "Upper right N4 field", "Lower left N1 field"},
    {"Upper right N4 field", "Upper left N3 field", "Lower right N2 field"},
}};

const Corner* CornerOf(const std::string& field) {
    const auto found = std::ranges::find_if(kCorners, [&](const Corner& corner) { return field == corner.field; });
    return found == kCorners.end() ? nullptr : &*found;
}

/// In a model with frames the source data file names a wall or shear element by the grid cell between its lower left
/// and upper right corners, which a corner moved alone leaves: the corners are moved in models without frames alone.
std::vector<QString> CornerValues(ModelCopy& copy, const QWidget& field, const Corner& corner) {
    const Model& model = ModelOf(copy);
    if (!model.frames.empty()) return {};
    const auto at = PositionOf(model, static_cast<const QLineEdit&>(field).text().trimmed());
    const auto from = PositionOf(model, TextOf(field, corner.along));
    return at && from ? NodesBeyond(model, *at, *from) : std::vector<QString>{};
}

/// The structural node at `at`, to a millimetre of a model in metres; none where no node stands there.
std::optional<QString> NodeAt(const Model& model, const Point& at) {
    const auto structural = model.StructuralNodes();
    for (std::size_t k = 0; k < structural.size(); ++k) {
        const auto& p = structural[k].position;
        if (Distance(at, {p[0], p[1], p[2]}) < 1e-3) {
            return QString::fromStdString(NodeName(model, static_cast<std::int32_t>(k)));
        }
    }
    return std::nullopt;
}

/// The wall's four corners moved together to another sound set, as a user moves a wall panel: by its base side along
/// the base, either way (the next bay), by its left side up or down (the next story), and turned about its vertical
/// axis, N2 and N4 taking the left, which reverses its local axes. Each set whose four nodes all exist, the fields
/// in their order.
std::vector<std::vector<FieldValue>> WallMoves(const Model& model, const QWidget& field) {
    std::array<Point, 4> corners;
    for (std::size_t k = 0; k < kCorners.size(); ++k) {
        const auto at = PositionOf(model, TextOf(field, kCorners[k].field));
        if (!at) return {};
        corners[k] = *at;
    }
    const auto minus = [](const Point& a, const Point& b) { return Point{a[0] - b[0], a[1] - b[1], a[2] - b[2]}; };
    const Point base = minus(corners[1], corners[0]);
    const Point side = minus(corners[2], corners[0]);
    std::vector<std::vector<FieldValue>> sets;
    const auto addMoved = [&](const Point& by, double times) {
        std::vector<FieldValue> set;
        for (std::size_t k = 0; k < kCorners.size(); ++k) {
            const Point to{corners[k][0] + times * by[0], corners[k][1] + times * by[1], corners[k][2] + times * by[2]};
            const std::optional<QString> node = NodeAt(model, to);
            if (!node) return;
            set.push_back({kCorners[k].field, *node});
        }
        sets.push_back(std::move(set));
    };
    for (const Point& by : {base, side}) {
        addMoved(by, 1);
        addMoved(by, -1);
    }
    // Turned: N1 takes N2's node, N2 N1's, N3 N4's and N4 N3's.
    constexpr std::array<std::size_t, 4> kTurned{1, 0, 3, 2};
    std::vector<FieldValue> turned;
    for (std::size_t k = 0; k < kCorners.size(); ++k) {
        turned.push_back({kCorners[k].field, TextOf(field, kCorners[kTurned[k]].field)});
    }
    sets.push_back(std::move(turned));
    return sets;
}

/// The end node fields of the two- and three-node kinds.
constexpr std::array<const char*, 6> kEndNodes{"Node 1 field",   "Node 2 field",    "Node 3 field",
                                               "Top node field", "Base node field", "Mid node field"};

std::vector<QString> EndNodeValues(ModelCopy& copy, const QWidget& field, const std::string& name) {
    const Model& model = ModelOf(copy);
    std::vector<QString> taken;
    for (const char* other : kEndNodes) {
        for (const QString& text : TextOf(field, other).split(',', Qt::SkipEmptyParts)) taken.push_back(text.trimmed());
    }
    const QString shown = static_cast<const QLineEdit&>(field).text().trimmed();
    std::vector<QString> values;
    // A cable may run straight from node 1 to node 2.
    if (name == "Mid node field" && !shown.isEmpty()) values.push_back("");
    std::optional<Point> near = PositionOf(model, shown);
    if (!near && name == "Mid node field") {
        const auto one = PositionOf(model, TextOf(field, "Node 1 field"));
        const auto two = PositionOf(model, TextOf(field, "Node 2 field"));
        if (one && two)
            near = Point{((*one)[0] + (*two)[0]) / 2, ((*one)[1] + (*two)[1]) / 2, ((*one)[2] + (*two)[2]) / 2};
    }
    if (!near) near = PositionOf(model, TextOf(field, "Top node field"));
    if (!near) return values;
    for (const QString& node : NodesNearest(model, *near, taken)) values.push_back(node);
    return values;
}

/// The element name letters of each kind.
const std::map<std::string, const char*, std::less<>> kNameLetters{
    {"Wall element data", "W"},  {"Shear element data", "SE"}, {"Spring element data", "SP"},
    {"Isolator data", "I"},      {"Link element data", "L"},   {"Damping element data", "D"},
    {"Cable element data", "A"}, {"Toggle element data", "T"},
};

/// The damping factors, which their dialogs take from 0 to 0.5.
bool IsDampingFactor(const std::string& dialog, const std::string& field) {
    static const std::array<std::pair<const char*, const char*>, 5> kFactors{{
        {"Cable element data", "Element damping he ="},
        {"Panel element data", "Element damping he="},
        {"Spring element data", "Element damping"},
        {"Isolator data", "Axial stiffness"},
        {"Isolator data", "Lateral stiff."},
    }};
    return std::ranges::any_of(kFactors,
                               [&](const auto& entry) { return dialog == entry.first && field == entry.second; });
}

std::vector<QString> ValuesOf(ModelCopy& copy, const std::string& dialog, const QWidget& field) {
    const std::string name = field.objectName().toStdString();
    const auto* edit = qobject_cast<const QLineEdit*>(&field);
    if (!edit) return {};
    const QString shown = edit->text().trimmed();
    const bool none = shown.isEmpty() || shown.toDouble() == 0;
    const Model& model = ModelOf(copy);

    if (name == "name") {
        const auto letters = kNameLetters.find(dialog);
        if (!shown.isEmpty() || letters == kNameLetters.end()) return {};
        return {QString(letters->second) + "98", QString(letters->second) + "99"};
    }
    if (IsDampingFactor(dialog, name)) return none ? std::vector<QString>{"0.02", "0.05"} : std::vector<QString>{};
    if (const Corner* corner = CornerOf(name)) return CornerValues(copy, field, *corner);
    if (std::ranges::find(kEndNodes, name) != kEndNodes.end()) return EndNodeValues(copy, field, name);

    // Sections: any of the model's member sections.
    if (name.ends_with("sec. field") || name == "Section-x field" || name == "Section-z field" ||
        name == "Section field") {
        return Listed(copy, {.kind = app::ItemKind::Section}, shown);
    }
    // HDs: the U-type records of the component of their use.
    static const std::map<std::string, std::map<std::string, HdComponent>, std::less<>> kHdUses{
        {"Wall element data",
         {{"Top flexural field", HdComponent::BendingXz},
          {"Base flexural field", HdComponent::BendingXz},
          {"Shear stiff. field", HdComponent::ShearX},
          {"Axial stiffess field", HdComponent::Axial}}},
        {"Shear element data",
         {{"Shear x-dir field", HdComponent::ShearX},
          {"Shear z-dir field", HdComponent::ShearX},
          {"Axial z-dir field", HdComponent::Axial},
          {"Axial x-dir field", HdComponent::Axial}}},
        {"Toggle element data",
         {{"Damper HD field", HdComponent::TranslationalDamping},
          {"Spring HD field", HdComponent::Translation},
          {"Axial HD field", HdComponent::Axial},
          {"Flexural HD field", HdComponent::BendingXz}}},
    };
    if (const auto uses = kHdUses.find(dialog); uses != kHdUses.end()) {
        if (const auto use = uses->second.find(name); use != uses->second.end())
            return HdsFor(copy, use->second, shown);
    }
    if (dialog == "Damping element data" && (name == "Spring HD field" || name == "Damper HD field")) {
        const bool rotation = Checked(field, "RX") || Checked(field, "RY") || Checked(field, "RZ") ||
                              Checked(field, "RN (rotation in N1-N2)");
        const HdComponent use = name == "Spring HD field"
                                    ? (rotation ? HdComponent::Rotation : HdComponent::Translation)
                                    : (rotation ? HdComponent::RotationalDamping : HdComponent::TranslationalDamping);
        return HdsFor(copy, use, shown);
    }

    // Lengths inside the element: the wall's axial line off the middle of its base by a quarter of the base, the shear
    // element's springs at the middle of its base and of its left side.
    const auto span = [&](const char* one, const char* two) -> std::optional<double> {
        const auto a = PositionOf(model, TextOf(field, one));
        const auto b = PositionOf(model, TextOf(field, two));
        if (!a || !b) return std::nullopt;
        return Distance(*a, *b);
    };
    if (dialog == "Wall element data" && name == "Axial line offset L0" && none) {
        const auto base = span("Lower left N1 field", "Lower right N2 field");
        return base ? std::vector<QString>{Length(*base / 4), Length(-*base / 4)} : std::vector<QString>{};
    }
    if (dialog == "Shear element data") {
        if (name == "L0 in x-dir" && shown.isEmpty()) {
            const auto base = span("Lower left N1 field", "Lower right N2 field");
            return base ? std::vector<QString>{Length(*base / 2), Length(*base / 4)} : std::vector<QString>{};
        }
        if (name == "H0 in z-dir" && shown.isEmpty()) {
            const auto side = span("Lower left N1 field", "Upper left N3 field");
            return side ? std::vector<QString>{Length(*side / 2), Length(*side / 4)} : std::vector<QString>{};
        }
        // A damping constant of 1 or more is too large.
        if (name == "Damping constant" && none) return {"0.02", "0.05"};
    }
    // A panel's node sits inside the panel: an offset of a quarter of its size in that direction.
    if (dialog == "Panel element data" && none && (name == "X" || name == "Y" || name == "Z")) {
        const char* size = name == "X" ? "Bx" : name == "Y" ? "By" : "Dz";
        const double extent = std::abs(TextOf(field, size).toDouble());
        return extent > 0 ? std::vector<QString>{Length(extent / 4), Length(-extent / 4)} : std::vector<QString>{};
    }
    if (dialog == "Toggle element data" && shown.isEmpty()) {
        // Offsets and the inner link are small against the arms.
        const double arm = TextOf(field, "Arm length=").toDouble();
        const bool offset =
            name.size() == 3 && name[1] == ' ' && std::string_view("XYZ").find(name[0]) != std::string::npos;
        if ((offset || name == "Inner R link =") && arm > 0) return {Length(arm / 20), Length(-arm / 20)};
        if (name == "Self-weight =") return {"1", "10"};
    }
    return {};
}

/// The fields that a user sets with a field that the dialog takes no value of alone.
std::vector<std::string> PartnersOf(const std::string& dialog, const std::string& field) {
    if (const Corner* corner = CornerOf(field)) return {corner->above};
    if (dialog == "Wall element data" && field == "Idealization in MS model") {
        return {"Base sec. field", "Middle sec. field", "Top sec. field"};
    }
    if (dialog == "Panel element data") {
        if (field == "Shear stiffness HD in x-z plane") return {"Shear stiffness HD in y-z plane"};
        if (field == "Shear stiffness HD in y-z plane") return {"Shear stiffness HD in x-z plane"};
    }
    // A rotation or a translation of its own takes an HD of that kind.
    if (dialog == "Spring element data") return {"Spring stiffness"};
    if (dialog == "Damping element data") return {"Spring HD field", "Damper HD field"};
    if (dialog == "Toggle element data") {
        if (field == "Inner R link =") return {"Flexural HD field"};
        if (field == "Maxwell" || field == "Voigt") return {"Spring HD field"};
    }
    return {};
}

}  // namespace

void AddDeviceFieldRules(DialogToEdit& dialog, ModelCopy& model) {
    static const std::array<std::string_view, 9> kKinds{
        "Wall element data",   "Shear element data", "Panel element data",   "Link element data",  "Cable element data",
        "Spring element data", "Isolator data",      "Damping element data", "Toggle element data"};
    if (std::ranges::find(kKinds, dialog.title) == kKinds.end()) return;
    dialog.values = [&model, title = dialog.title](const QWidget& field) { return ValuesOf(model, title, field); };
    dialog.partners = [title = dialog.title](const std::string& field) { return PartnersOf(title, field); };
    // A corner moved alone is refused, rightly; the four move together, tried once, from the first corner's field.
    if (dialog.title == "Wall element data") {
        dialog.together = [&model](const QDialog& shown, const std::string& field) {
            const auto* first = shown.findChild<QLineEdit*>(kCorners.front().field);
            if (field != kCorners.front().field || !first) return std::vector<std::vector<FieldValue>>{};
            return WallMoves(ModelOf(model), *first);
        };
    }
}

}  // namespace kovra::test
