#include <fmt/format.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTest>
#include <map>
#include <set>

#include "main/windows/section/new_section_dialog.h"
#include "main/windows/section/section_window.h"
#include "shared/hysteresis/hd_lookup.h"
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

using app::CNewSectionDlg;
using app::CSectionWnd;
using app::SectionTemplate;
using EditOfEachSectionField = GuiTest;

// What the cases have found and is not mended yet ("open"), or what follows from a rule of the file: each is printed
// when met, and any other failure fails the test. A mend removes its line.
constexpr KnownFault kKnownFaults[] = {
    // Four bars of a rectangle, one at each corner, lie alike from the corners and round the sides, and its second
    // bar serves the bars of its second count alone: the frame's rectangle of four bars and of eight round the
    // sides.
    {"area",
     "arrangement 2",
     Fault::NotReadBack,
     "four bars at the corners lie alike in either arrangement",
     {kEveryFormModel}},
    {"area", "rebar 2", Fault::NotWritten, "a second bar that no count uses is none", {kEveryFormModel}},
    {"area", "rebar 2", Fault::NotReadBack, "a second bar that no count uses is none", {kEveryFormModel}},
};

void Key(QWidget& window, Qt::Key key) {
    QTest::keyClick(&Find<ui::RecordTable>(window, "sections"), key);
}

using Values = std::function<std::vector<QString>(const QWidget& field)>;

using Together = std::function<std::vector<std::vector<FieldValue>>(const QDialog& shown, const std::string& field)>;

/// A dialog of the section window on the section `name`; with an area, in area mode on that area.
DialogToEdit DialogOfWindow(std::string title, std::string name, std::optional<std::size_t> area, std::string_view tool,
                            Values values, Together together = {}) {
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
            // Bars at the four corners hold an odd number at each corner, or an even number along each side, spaced
            // from it. The hoops take effect with their material, and a spacing other than none; the bars with their
            // material, their bar and a count or, in a slab or a wall, a spacing. Another shape takes the dimensions
            // and the second steel that it lacks.
            [](const std::string& field) -> std::vector<std::string> {
                if (field == "arrangement 2") return {"N1+Ry", "N1+N2+Ry", "N2+Ry"};
                if (field == "shape") return {"N1+Rx", "steel 2"};
                if (field == "hoop material") return {"hoop spacing", "hoop bar+hoop spacing"};
                if (field == "hoop bar") return {"hoop material+hoop spacing"};
                if (field == "diamond hoop" || field == "circular hoop" || field == "bars in confinement" ||
                    field == "confined core") {
                    return {"hoop material+hoop spacing", "hoop material+hoop bar+hoop spacing"};
                }
                if (field == "rebar material") return {"rebar+N1", "rebar+N1+N2", "rebar+Ry"};
                if (field == "rebar") return {"rebar material+N1", "rebar material+N1+N2"};
                return {};
            },
            {},
            std::move(together)};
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
    if (const auto* box = dialog->findChild<const QCheckBox*>(name)) return box->isChecked() ? "on" : "off";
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

/// A tenth of a metre in the length unit of the area dialog that holds the field.
std::optional<QString> TenthOfAMetre(const QWidget& field) {
    static const std::map<QString, double> kPerMetre = {{"mm", 1000}, {"cm", 100}, {"m", 1}};
    for (const QLabel* label : field.window()->findChildren<QLabel*>()) {
        if (!label->text().startsWith("Unit: ")) continue;
        if (const auto unit = kPerMetre.find(label->text().mid(6).trimmed()); unit != kPerMetre.end()) {
            return QString::number(0.1 * unit->second, 'g', 6);
        }
    }
    return std::nullopt;
}

/// The values of an area's field where those near the one shown cannot serve: another record of the field's kind,
/// then an empty field where the field may be left empty (a concrete, a bar or a hoop left out; the second bar or
/// steel being the first); the counts of bars round a square, or on a square inside a circle, by fours, and by eights
/// where the four corners must hold an odd number each, and those of a rectangle next to the one shown first, then
/// by twos; for the width of a rectangle made of a square, the square's side; for the shape, one whose fields mean
/// what the area's do, then the next ones; for an area's first hoops, and for the first spacing of bars without a
/// cover, a tenth of a metre.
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
        // Bars set out on a square inside a circle are as many on each side. Round a rectangle's sides, or at its
        // corners with bars along y, the numbers are even.
        const bool onSquare = shape == "Circle" && FieldText(field, "rectangle rebar") == "on";
        std::vector<long long> numbers;
        if ((shape == "Square" || onSquare) && name == "N1") numbers = {n + 4, n - 4, n + 8, n - 8};
        if (shape == "Rectangle") numbers = {n - 1, n + 1, n - 2, n + 2, n + 4, n - 4};
        std::vector<QString> values;
        for (const long long other : numbers) {
            if (other >= 1) values.push_back(QString::number(other));
        }
        return values;
    }
    // Bars that a spacing newly sets apart, as far from each other as the first is from the edge, or, without a cover,
    // a tenth of a metre apart.
    if (name == "Ry" && shown.toDouble() == 0) {
        const QString cover = FieldText(field, "Rx");
        if (cover.toDouble() > 0) return {cover, QString::number(cover.toDouble() / 2, 'g', 6)};
        if (const std::optional<QString> tenth = TenthOfAMetre(field)) return {*tenth};
    }
    // Another shape whose fields mean what the area's mean, first: a change of shape keeps the values.
    if (const auto* choice = qobject_cast<const QComboBox*>(&field); choice && name == "shape") {
        static const std::map<QString, QString> kAlike = {{"Square", "Circle"},
                                                          {"Circle", "Square"},
                                                          {"Rectangle", "Oval"},
                                                          {"Oval", "Rectangle"},
                                                          {"Slab", "Wall"},
                                                          {"Wall", "Slab"},
                                                          {"Triangle concrete", "Rectangle"},
                                                          {"L-steel", "Steel channel"},
                                                          {"Steel channel", "L-steel"},
                                                          {"H-steel", "I-steel"},
                                                          {"I-steel", "H-steel"},

                                                          {"Steel pipe", "Circle"},
                                                          {"Matrix rebar", "Line up rebar"},
                                                          {"Circumference rebar", "Line up rebar"}};
        const auto alike = kAlike.find(choice->currentText());
        if (alike == kAlike.end()) return {};
        std::vector<QString> values = {alike->second};
        for (int next = 1; next <= 3 && next < choice->count(); ++next) {
            const QString entry = choice->itemText((choice->currentIndex() + next) % choice->count());
            if (entry != alike->second) values.push_back(entry);
        }
        return values;
    }
    // Hoops a tenth of a metre apart.
    if (name == "hoop spacing" && shown.toDouble() == 0) {
        if (const std::optional<QString> tenth = TenthOfAMetre(field)) return {*tenth};
    }
    if (name == "B" && shown.toDouble() == 0) {
        const QString side = FieldText(field, "D");
        if (side.toDouble() != 0) return {side};
    }
    return {};
}

/// For a field of bars or hoops of an area that has no bars, the bars that a user gives it first: a material, a bar,
/// and four of them round a square or a spacing of a tenth of a metre in a slab or wall; then for a field of hoops
/// the hoops, of a material and a spacing of a tenth of a metre. The field itself takes its place among them, a box
/// ticked or cleared. For a plate turned into a box, the box's depth and flange thickness from the plate's width and
/// thickness, which the box's plates fit.
Together AreaTogether(const TableNames& names) {
    return [names](const QDialog& shown, const std::string& field) {
        std::vector<std::vector<FieldValue>> sets;
        const auto* shape = shown.findChild<const QComboBox*>("shape");
        const auto* material = shown.findChild<const QLineEdit*>("rebar material");
        if (!shape) return sets;
        if (field == "shape" && shape->currentText() == "Steel plate") {
            const auto text = [&](const char* name) { return shown.findChild<const QLineEdit*>(name)->text(); };
            sets.push_back({{"shape", "Steel box"}, {"D", text("B")}, {"tf", text("tw")}});
            return sets;
        }
        static const std::set<std::string> kBarFields = {"rebar material", "rebar"};
        static const std::set<std::string> kHoopFields = {"hoop material", "hoop bar", "bars in confinement",
                                                          "diamond hoop", "circular hoop"};
        const bool hoops = kHoopFields.contains(field);
        if (!material || !material->text().trimmed().isEmpty() || (!hoops && !kBarFields.contains(field)) ||
            names.steels.empty() || names.rebars.empty()) {
            return sets;
        }
        const QString kind = shape->currentText();
        const std::optional<QString> tenth = TenthOfAMetre(*material);
        // A single layer of bars, which a wall is given here, confines no core.
        if (!tenth || (kind != "Square" && kind != "Slab" && kind != "Wall") ||
            (kind == "Wall" && field == "bars in confinement")) {
            return sets;
        }
        std::vector<FieldValue> set = {{"rebar material", names.steels.front()}, {"rebar", names.rebars.front()}};
        set.push_back(kind == "Square" ? FieldValue{"N1", "4"} : FieldValue{"Ry", *tenth});
        if (hoops) {
            set.push_back({"hoop material", names.steels.front()});
            set.push_back({"hoop spacing", *tenth});
        }
        if (const auto* box = shown.findChild<const QCheckBox*>(QString::fromStdString(field))) {
            set.push_back({field, box->isChecked() ? "off" : "on"});
        } else if (hoops) {
            std::erase_if(set, [&](const FieldValue& entry) { return entry.field == field; });
            set.push_back({field, field == "hoop bar" ? names.rebars.front() : names.steels.front()});
        }
        sets.push_back(std::move(set));
        return sets;
    };
}

/// The HD names that the section parameters take for a component: an HD of the uniaxial kind of model code 17 to
/// 54; for flexure not 44 and at most 47, for shear and torsion at most 44, for the axial force none of 42 to 48.
/// Only the user's own records are named in the source file.
std::vector<QString> StiffnessHdNames(const HdTable& table, const std::string& component) {
    std::vector<QString> names;
    for (const std::int32_t offset : table.Offsets()) {
        const HdRecord& hd = table.At(offset);
        const int code = hd.hdModel;
        if (hd.Kind() != HdKind::Uniaxial || !hd.IsUserDefined() || code < 17 || code > 54) continue;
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
        // A yielding steel ratio lies within 0.35 to 0.95.
        if (name == "sr") return Without(shown, {"0.5", "0.75"});
        if (const auto own = ownStiffness.find(name); own != ownStiffness.end() && shown.isEmpty() && own->second > 0) {
            return {QString::number(own->second / 2, 'g', 6)};
        }
        return {};
    };
}

/// The template that a new section's areas come from, by the count of its areas and the shape of the first: each
/// template gives its own.
std::optional<SectionTemplate> TemplateOf(const Section& section) {
    struct Made {
        SectionTemplate entry;
        std::size_t areas;
        AreaShape first;
    };
    static constexpr Made kTemplates[] = {{SectionTemplate::RcSquare, 1, AreaShape::Square},
                                          {SectionTemplate::RcRectangle, 1, AreaShape::Rectangle},
                                          {SectionTemplate::RcTBeam, 3, AreaShape::Rectangle},
                                          {SectionTemplate::RcInvertedLBeam, 2, AreaShape::Rectangle},
                                          {SectionTemplate::RcCircle, 1, AreaShape::Circle},
                                          {SectionTemplate::RcWall, 1, AreaShape::Wall},
                                          {SectionTemplate::RcSlab, 1, AreaShape::Slab},
                                          {SectionTemplate::HSteel, 1, AreaShape::HSteel},
                                          {SectionTemplate::SteelBox, 1, AreaShape::Box},
                                          {SectionTemplate::SteelPipe, 1, AreaShape::Pipe}};
    for (const Made& made : kTemplates) {
        if (section.areas.size() == made.areas && section.areas.front().Shape() == made.first) return made.entry;
    }
    return std::nullopt;
}

/// The new section dialog, which Add opens in the section window on the head of the selected section. Every field
/// but the name is edited with a name that no section has, which the dialog requires. Opened again once the model
/// holds the section made, it shows that section: its HDs and options as the dialog shows a head, its name, and the
/// template that its areas come from.
DialogToEdit NewSectionDialog(const Model& model, const MT_table& table) {
    std::set<std::string> names;
    for (const Section& section : model.sectionData.sections) names.insert(std::string(section.name.View()));
    std::string fresh;
    for (int number = 1; fresh.empty() || names.contains(fresh); ++number) fresh = fmt::format("SN{}", number);
    const std::string first = model.sectionData.sections.empty()
                                  ? std::string()
                                  : std::string(model.sectionData.sections.front().name.View());
    // The HDs that the dialog takes for each component: of model code 17 to 54; at most 40 for the flexure, the
    // shear and the torsion, none of 42, 43, 47 and 48 for the axial force.
    std::map<std::string, std::vector<QString>> hds;
    for (const std::int32_t offset : model.hdTable.Offsets()) {
        const HdRecord& hd = model.hdTable.At(offset);
        const int code = hd.hdModel;
        if (hd.Kind() != HdKind::Uniaxial || !hd.IsUserDefined() || code < 17 || code > 54) continue;
        const QString name = QString::fromStdString(hd.name.Text());
        if (code <= 40) {
            for (const char* component : {"Flexural stiffness", "Shear stiffness", "Torsion stiffness"}) {
                hds[component].push_back(name);
            }
        }
        if (code != 42 && code != 43 && code != 47 && code != 48) hds["Axial stiffness"].push_back(name);
    }
    DialogToEdit dialog{"new section", [names, first](TestApp& app, const std::function<void(QDialog&)>& use) {
                            const auto& sections = app->store.model.sectionData.sections;
                            const auto made = std::ranges::find_if(sections, [&](const Section& section) {
                                return !names.contains(std::string(section.name.View()));
                            });
                            if (made != sections.end()) {
                                CNewSectionDlg shown(*app, *made, nullptr);
                                Find<QLineEdit>(shown, "name").setText(QString::fromStdString(made->name.Text()));
                                auto& entry = Find<QComboBox>(shown, "template");
                                const QSignalBlocker quiet(entry);
                                entry.setCurrentIndex(TemplateOf(*made) ? static_cast<int>(*TemplateOf(*made)) : -1);
                                use(shown);
                                return;
                            }
                            std::string remembered = first;
                            CSectionWnd window(*app, remembered, {}, nullptr);
                            window.show();
                            EXPECT_TRUE(WithFirstDialog([&] { Trigger(window, "Add"); }, use));
                            window.close();
                        }};
    // Every template but the H-steel takes a concrete and bars: where the table lacks either, the H-steel first.
    const TableNames records(table);
    const bool steelOnly = records.concretes.empty() || records.rebars.empty();
    dialog.values = [hds, fresh, steelOnly](const QWidget& field) -> std::vector<QString> {
        const std::string name = field.objectName().toStdString();
        if (name == "name") return {QString::fromStdString(fresh)};
        if (const auto* choice = qobject_cast<const QComboBox*>(&field); choice && name == "template") {
            std::vector<QString> entries;
            for (int entry = 0; entry < choice->count(); ++entry) {
                if (entry != choice->currentIndex()) entries.push_back(choice->itemText(entry));
            }
            if (steelOnly)
                std::ranges::stable_partition(entries, [](const QString& entry) { return entry == "H-steel"; });
            return entries;
        }
        if (const auto component = hds.find(name); component != hds.end()) {
            std::vector<QString> values = Without(TextOf(field), component->second);
            if (values.size() > 3) values.resize(3);
            if (!TextOf(field).isEmpty()) values.push_back({});
            return values;
        }
        return {};
    };
    // A field that no section of the first template takes is set with another template. A template unchecks the
    // beams' mark unless it is a beam's, so the mark is set after it.
    dialog.partners = [](const std::string& field) -> std::vector<std::string> {
        if (field == "template" || field == "Coordinate inconformity") return {};
        return {"template"};
    };
    dialog.together = [steelOnly](const QDialog& shown, const std::string& field) {
        std::vector<std::vector<FieldValue>> sets;
        const auto* mark = shown.findChild<const QCheckBox*>("Coordinate inconformity");
        if (field != "Coordinate inconformity" || !steelOnly || !mark) return sets;
        sets.push_back({{"template", "H-steel"}, {field, mark->isChecked() ? "off" : "on"}});
        return sets;
    };
    dialog.start = [fresh](QDialog& shown, const std::string& field) {
        if (field != "name") Change(Find<QLineEdit>(shown, "name"), 0, {QString::fromStdString(fresh)});
    };
    return dialog;
}

/// Every dialog of the section window on the model: the options, the parameters and the areas of every section,
/// and a new section.
void CheckEverySectionDialog(ModelCopy& model, EditCounts& total) {
    if (!model.Opened()) return;
    const Model& opened = model.Current()->store.model;
    const SectionDataBlock& block = opened.sectionData;
    // The first section of a model without any is made by the new section dialog alone.
    std::vector<DialogToEdit> dialogs;
    if (!block.sections.empty()) {
        // The yielding ratio of steel sections lies within 0.75 to 0.95.
        const Values options = [](const QWidget& field) {
            return field.objectName() == "steel ratio" ? Without(TextOf(field), {"0.8", "0.9"})
                                                       : std::vector<QString>{};
        };
        dialogs.push_back(DialogOfWindow("section options", std::string(block.sections.front().name.View()),
                                         std::nullopt, "Setting all", options));
        // Other units of the sections make every value of the section another number: the lines of the section that
        // hold a length or a force change, and nothing else.
        dialogs.back().sectionFields = {"force unit", "length unit"};
    }
    const TableNames names(model.Current()->store.Table());
    const Values areas = [names](const QWidget& field) { return AreaValues(field, names); };
    for (const Section& section : block.sections) {
        dialogs.push_back(DialogOfWindow("section parameters", std::string(section.name.View()), std::nullopt,
                                         "Setting 1", ParameterValues(opened, section)));
        // A relative hinge zone is the factor of a line that holds for the sections after it, and a stiffness line
        // names the HDs of a run of four sections alike or more.
        dialogs.back().ruledFields = {{"Relative pz", FactorLineSpreadOf}, {"pz", FactorLineSpreadOf},
                                      {"Flexural", StiffnessRunSpreadOf},  {"Shear", StiffnessRunSpreadOf},
                                      {"Axial", StiffnessRunSpreadOf},     {"Torsion", StiffnessRunSpreadOf}};
        // A box that a value takes effect by is taken alone too: the value is then typed after ticking it.
        dialogs.back().dependents = [](const std::string& field) -> std::vector<std::string> {
            if (field == "Input unit-weight") return {"unit weight"};
            if (field == "Yielding steel ratio") return {"sr"};
            return {};
        };
        for (std::size_t area = 0; area < section.areas.size(); ++area) {
            dialogs.push_back(
                DialogOfWindow("area", std::string(section.name.View()), area, "Edit", areas, AreaTogether(names)));
        }
    }
    dialogs.push_back(NewSectionDialog(opened, model.Current()->store.Table()));
    for (const DialogToEdit& dialog : dialogs) CheckEveryField(model, dialog, kKnownFaults, total);
}

TEST_F(EditOfEachSectionField, RoundTripOfOneEditOfEachFieldOfEachSectionDialog) {
    EditCounts total;
    for (const ModelToEdit& entry : ModelsToEdit()) {
        ModelCopy model(entry.name, entry.open);
        CheckEverySectionDialog(model, total);
    }
    total.Report();
}

// The areas of every shape and variant, and a second section, which the samples lack.
TEST_F(EditOfEachSectionField, RoundTripOfOneEditOfEachFieldOfEachSectionDialogOfTheFrameOfEveryForm) {
    EditCounts total;
    const ModelToEdit entry = EveryFormModelToEdit();
    ModelCopy model(entry.name, entry.open);
    ASSERT_TRUE(model.Opened());
    CheckEverySectionDialog(model, total);
    total.Report();
}

}  // namespace
}  // namespace kovra::test
