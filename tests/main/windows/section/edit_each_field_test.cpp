#include <fmt/format.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "main/windows/section/section_window.h"
#include "shared/units/exact_scale.h"
#include "ui/record_table.h"
#include "ui_support/gui_test.h"
#include "windows_support/edit_each_field.h"

// One edit of each field of the section dialogs: the options of the whole block, the parameters of every section
// and the dialog of every area of every section, over the samples, the verification models and a frame made by File
// New: the saved file differs from the file before in the lines of the edited section alone, and the preparation
// reads the value back, as the dialog shows it when opened again.

namespace kovra::test {
namespace {

using app::CSectionWnd;
using EditOfEachSectionField = GuiTest;

// What the cases have found and is not mended yet ("open"), or what follows from a rule of the file: each is printed
// when met, and any other failure fails the test. A mend removes its line.
constexpr KnownFault kKnownFaults[] = {
    // A relative hinge zone is the default of a factor line, which holds for every section after it: a section's own
    // factor takes a factor line before it and one after it that gives the next sections theirs back.
    {"section parameters", "Relative pz", Fault::Spreads, "a factor line holds for the sections after it"},
    {"section parameters", "pz", Fault::Spreads, "a factor line holds for the sections after it"},
    // A stiffness line names the HDs of a run of more than three sections alike, and the others name their own: an
    // edit of one section's HD that ends the run gives each section of it its own names.
    {"section parameters", "Flexural", Fault::Spreads, "a stiffness line holds for a run of four sections alike"},
    {"section parameters", "Shear", Fault::Spreads, "a stiffness line holds for a run of four sections alike"},
    {"section parameters", "Axial", Fault::Spreads, "a stiffness line holds for a run of four sections alike"},
    {"section parameters", "Torsion", Fault::Spreads, "a stiffness line holds for a run of four sections alike"},
};

void Key(QWidget& window, Qt::Key key) {
    QTest::keyClick(&Find<ui::RecordTable>(window, "sections"), key);
}

using Values = std::function<std::vector<QString>(const QWidget& field)>;

/// A dialog of the section window on the section `name`; with an area, in area mode on that area.
DialogToEdit DialogOfWindow(std::string title, std::string name, std::optional<std::size_t> area, std::string_view tool,
                            Values values) {
    return {std::move(title),
            [name, area, tool = QString::fromUtf8(tool.data(), static_cast<qsizetype>(tool.size()))](
                TestApp& app, const std::function<void(QDialog&)>& use) {
                std::string remembered = name;
                CSectionWnd window(*app, remembered, {}, nullptr);
                window.show();
                if (area) {
                    Key(window, Qt::Key_Return);
                    for (std::size_t next = 0; next < *area; ++next) Trigger(window, "Next area");
                }
                EXPECT_TRUE(WithFirstDialog([&] { Trigger(window, tool); }, use));
                if (area) Key(window, Qt::Key_Escape);
                window.close();
            },
            {},
            std::move(values),
            {},
            // Bars at the four corners hold an odd number at each corner, spaced from it.
            [](const std::string& field) -> std::vector<std::string> {
                if (field == "arrangement 2") return {"N1+Ry", "N1+N2+Ry"};
                return {};
            }};
}

QString TextOf(const QWidget& field) {
    const auto* edit = qobject_cast<const QLineEdit*>(&field);
    return edit ? edit->text().trimmed() : QString();
}

/// The text of the dialog's field `name`, or of its choice.
QString FieldText(const QWidget& field, const char* name) {
    const QWidget* dialog = field.window();
    if (const auto* edit = dialog->findChild<const QLineEdit*>(name)) return edit->text().trimmed();
    if (const auto* choice = dialog->findChild<const QComboBox*>(name)) return choice->currentText();
    return {};
}

/// The values in turn, without the one shown.
std::vector<QString> Without(const QString& shown, std::vector<QString> values) {
    std::erase(values, shown);
    return values;
}

/// The records of the model's material table that the name fields of an area can name: a name must be that of a
/// record of the field's kind.
struct TableNames {
    std::vector<QString> concretes, steels, rebars, steelShapes;

    explicit TableNames(const MT_table& table) {
        for (const MaterialRecord& material : table.Materials()) {
            if (material.IsConcrete()) concretes.push_back(QString::fromStdString(material.name.Text()));
            if (material.IsSteel()) steels.push_back(QString::fromStdString(material.name.Text()));
        }
        for (const RebarRecord& bar : table.Rebars()) rebars.push_back(QString::fromStdString(bar.name.Text()));
        for (const SteelShapeRecord& shape : table.SteelShapes()) {
            steelShapes.push_back(QString::fromStdString(shape.name.Text()));
        }
    }
};

/// The values of an area's field where those near the one shown cannot serve: another record of the field's kind,
/// then an empty field where the field may be left empty (a concrete, a bar or a hoop left out; the second bar or
/// steel being the first); the counts of bars round a square by fours, and by eights where the four corners must
/// hold an odd number each, and those of a rectangle next to the one shown first; for the width of a rectangle made
/// of a square, the square's side.
std::vector<QString> AreaValues(const QWidget& field, const TableNames& names) {
    const std::string name = field.objectName().toStdString();
    const QString shown = TextOf(field);
    const auto records = [&](const std::vector<QString>& list, bool mayBeEmpty, const QString& same = {}) {
        std::vector<QString> values = Without(shown, list);
        if (!same.isEmpty()) std::erase(values, same);
        if (mayBeEmpty && !shown.isEmpty()) values.push_back({});
        return values;
    };
    if (name == "concrete") return records(names.concretes, true);
    if (name == "steel") return records(names.steels, false);
    if (name == "steel 2") {
        if (FieldText(field, "shape") == "Structural steel") return records(names.steelShapes, false);
        return records(names.steels, true, FieldText(field, "steel"));
    }
    if (name == "rebar material" || name == "hoop material") return records(names.steels, true);
    if (name == "rebar") return records(names.rebars, false);
    if (name == "rebar 2" || name == "mid rebar") return records(names.rebars, true, FieldText(field, "rebar"));
    if (name == "hoop bar") return records(names.rebars, true);
    if (name == "N1" || name == "N2") {
        const QString shape = FieldText(field, "shape");
        const long long n = shown.toLongLong();
        // Round a rectangle's sides, or at its corners with bars along y, the numbers are even.
        std::vector<long long> numbers;
        if (shape == "Square" && name == "N1") numbers = {n + 4, n - 4, n + 8, n - 8};
        if (shape == "Rectangle") numbers = {n - 1, n + 1, n + 4, n - 4};
        std::vector<QString> values;
        for (const long long other : numbers) {
            if (other >= 1) values.push_back(QString::number(other));
        }
        return values;
    }
    // Bars that a spacing newly sets apart, as far from each other as the first is from the edge.
    if (name == "Ry" && shown.toDouble() == 0) {
        const QString cover = FieldText(field, "Rx");
        if (cover.toDouble() > 0) return {cover, QString::number(cover.toDouble() / 2, 'g', 6)};
    }
    if (name == "B" && shown.toDouble() == 0) {
        const QString side = FieldText(field, "D");
        if (side.toDouble() != 0) return {side};
    }
    return {};
}

/// The HD names that the section parameters take for a component: an HD of the uniaxial kind of model code 14 or
/// 17 to 54; for flexure not 44 and at most 47, for shear and torsion at most 44, for the axial force none of 42 to
/// 48. Only the user's own records are named in the source file.
std::vector<QString> StiffnessHdNames(const HdTable& table, const std::string& component) {
    std::vector<QString> names;
    for (const std::int32_t offset : table.Offsets()) {
        const HdRecord& hd = table.At(offset);
        const int code = hd.hdModel;
        if (hd.Kind() != HdKind::Uniaxial || !hd.IsUserDefined() || !(code == 14 || (code >= 17 && code <= 54))) {
            continue;
        }
        const bool fits = component == "Flexural" ? code != 44 && code <= 47
                          : component == "Axial"  ? code < 42 || code > 48
                                                  : code <= 44;
        if (fits) names.push_back(QString::fromStdString(hd.name.Text()));
    }
    return names;
}

/// The values of a section's parameters where those near the one shown cannot serve: another HD that the
/// component takes, or none; the perforated wall's area factors within 0 to 1; for a stiffness that the section
/// gives itself, one specified: half its own, as a cracked section has.
Values ParameterValues(const Model& model, const Section& section) {
    const ExactUnitScale toDisplay = ExactUnitScale::Between(model.header.Units(), model.sectionData.head.units);
    const double g = toDisplay.force, l2g = toDisplay.ForceTimesArea();
    // Of a pair, a stiffness of 0 takes the other's, as the section line reads them.
    const auto either = [](float own, float other) { return own != 0 ? own : other; };
    const std::map<std::string, double> ownStiffness{{"EIx =", either(section.EIx, section.EIy) * l2g},
                                                     {"EIy =", either(section.EIy, section.EIx) * l2g},
                                                     {"GAx=", either(section.GAx, section.GAy) * g},
                                                     {"GAy=", either(section.GAy, section.GAx) * g},
                                                     {"EA =", section.EA * g},
                                                     {"GJ =", section.GJ * l2g}};
    std::map<std::string, std::vector<QString>> hds;
    for (const std::string component : {"Flexural", "Shear", "Axial", "Torsion"}) {
        hds[component] = StiffnessHdNames(model.hdTable, component);
    }
    return [hds, ownStiffness](const QWidget& field) -> std::vector<QString> {
        const std::string name = field.objectName().toStdString();
        const QString shown = TextOf(field);
        if (const auto component = hds.find(name); component != hds.end()) {
            std::vector<QString> values = Without(shown, component->second);
            if (!shown.isEmpty()) values.push_back({});
            return values;
        }
        if (name == "rw" || name == "ra") return Without(shown, {"0.5", "0.8"});
        if (const auto own = ownStiffness.find(name); own != ownStiffness.end() && shown.isEmpty() && own->second > 0) {
            return {QString::number(own->second / 2, 'g', 6)};
        }
        return {};
    };
}

TEST_F(EditOfEachSectionField, RoundTripOfOneEditOfEachFieldOfEachSectionDialog) {
    EditCounts total;
    for (const ModelToEdit& entry : ModelsToEdit()) {
        ModelCopy model(entry.name, entry.open);
        if (!model.Opened()) continue;
        const SectionDataBlock& block = model.Current()->store.model.sectionData;
        if (block.sections.empty()) continue;
        // The yielding ratio of steel sections lies within 0.75 to 0.95.
        const Values options = [](const QWidget& field) {
            return field.objectName() == "steel ratio" ? Without(TextOf(field), {"0.8", "0.9"})
                                                       : std::vector<QString>{};
        };
        const Model& opened = model.Current()->store.model;
        const Values areas = [names = TableNames(model.Current()->store.Table())](const QWidget& field) {
            return AreaValues(field, names);
        };
        std::vector<DialogToEdit> dialogs = {DialogOfWindow(
            "section options", std::string(block.sections.front().name.View()), std::nullopt, "Setting all", options)};
        // Other units of the sections make every value of the section another number: the lines of the section that
        // hold a length or a force change, and nothing else.
        dialogs.front().sectionFields = {"force unit", "length unit"};
        for (const Section& section : block.sections) {
            dialogs.push_back(DialogOfWindow("section parameters", std::string(section.name.View()), std::nullopt,
                                             "Setting 1", ParameterValues(opened, section)));
            for (std::size_t area = 0; area < section.areas.size(); ++area) {
                dialogs.push_back(DialogOfWindow("area", std::string(section.name.View()), area, "Edit", areas));
            }
        }
        for (const DialogToEdit& dialog : dialogs) CheckEveryField(model, dialog, kKnownFaults, total);
    }
    total.Report();
}

}  // namespace
}  // namespace kovra::test
