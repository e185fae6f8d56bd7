#include <fmt/format.h>

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "main/hd/hd_s_type_draft.h"
#include "main/hd/hd_strain_s_type_draft.h"
#include "main/hd/hd_type_select.h"
#include "main/hd/hd_u_type_draft.h"
#include "main/windows/hd/hd_data_window.h"
#include "main_support/area_round_trip.h"
#include "main_support/units_round_trip.h"
#include "platform/file.h"
#include "shared/hysteresis/hd_lookup.h"
#include "shared/hysteresis/new_hd.h"
#include "shared/units/exact_scale.h"
#include "support/files.h"
#include "ui_support/gui_test.h"
#include "windows_support/edit_each_field.h"

// One edit of each field of the dialog of a user HD record, U and S types: first one record of each model that the
// samples, the verification models and a frame made by File New hold, then a new record of every model of the
// dialogs' model lists. The saved file differs from the file before in the lines of the edited record alone, and the
// preparation reads the value back, as the dialog shows it when opened again.

namespace kovra::test {
namespace {

using app::CHdDataWnd;
using EditOfEachHdField = GuiTest;

// What the cases have found and is not mended yet ("open"), or what follows from a rule of the file: each is printed
// when met, and any other failure fails the test. A mend removes its line.
constexpr KnownFault kKnownFaults[] = {
    // Rules of the models by which an entry is kept only with another one.
    {"new U-type HD EM0", "p3", Fault::NotReadBack, "a turning point's factors are written with its force: F3 with f3"},
    {"new U-type HD EM0", "p4", Fault::NotReadBack, "a turning point's factors are written with its force: F3 with f3"},
    {"new U-type HD EM0", "p7", Fault::NotReadBack, "a turning point's factors are written with its force: F4 with f4"},
    {"new U-type HD EM0", "p8", Fault::NotReadBack, "a turning point's factors are written with its force: F4 with f4"},
    {"new U-type HD DT7", "p2", Fault::NotReadBack, "p2 switches the crack point on: any value but 0 is stored as 1"},
    {"new S-type HD DT7", "p2", Fault::NotReadBack, "p2 switches the crack point on: any value but 0 is stored as 1"},
    {"new U-type HD AM1", "p2", Fault::NotReadBack, "Nt' is the crack point's axial load: kept with crack moments"},
    {"new U-type HD EM0", "U'", Fault::NotReadBack, "d'0 is a gap on the negative side: its sign rule negates it"},
    {"new U-type HD SD4", "U'", Fault::NotReadBack, "Fu' is the negative ultimate force: its sign rule negates it"},
    {"new U-type HD SD5", "U'", Fault::NotReadBack, "Fu' is the negative ultimate force: its sign rule negates it"},
    {"new U-type HD VH1", "p1", Fault::NotReadBack, "the A and B coefficients are written only with rb (p4) not 0"},
    {"new U-type HD VH1", "p2", Fault::NotReadBack, "the A and B coefficients are written only with rb (p4) not 0"},
    {"new U-type HD VH1", "p3", Fault::NotReadBack, "the A and B coefficients are written only with rb (p4) not 0"},
    {"new U-type HD VH1", "p5", Fault::NotReadBack, "the A and B coefficients are written only with rb (p4) not 0"},
    {"new U-type HD VH1", "p6", Fault::NotReadBack, "the A and B coefficients are written only with rb (p4) not 0"},
    {"new U-type HD VH1", "p7", Fault::NotReadBack, "the A and B coefficients are written only with rb (p4) not 0"},
    {"new U-type HD VH2", "p1", Fault::NotReadBack, "the A and B coefficients are written only with rb (p4) not 0"},
    {"new U-type HD VH2", "p2", Fault::NotReadBack, "the A and B coefficients are written only with rb (p4) not 0"},
    {"new U-type HD VH2", "p3", Fault::NotReadBack, "the A and B coefficients are written only with rb (p4) not 0"},
    {"new U-type HD VH2", "p5", Fault::NotReadBack, "the A and B coefficients are written only with rb (p4) not 0"},
    {"new U-type HD VH2", "p6", Fault::NotReadBack, "the A and B coefficients are written only with rb (p4) not 0"},
    {"new U-type HD VH2", "p7", Fault::NotReadBack, "the A and B coefficients are written only with rb (p4) not 0"},
    {"new U-type HD VH3", "p1", Fault::NotReadBack, "the A and B coefficients are written only with rb (p4) not 0"},
    {"new U-type HD VH3", "p2", Fault::NotReadBack, "the A and B coefficients are written only with rb (p4) not 0"},
    {"new U-type HD VH3", "p3", Fault::NotReadBack, "the A and B coefficients are written only with rb (p4) not 0"},
    {"new U-type HD VH3", "p5", Fault::NotReadBack, "the A and B coefficients are written only with rb (p4) not 0"},
    {"new U-type HD VH3", "p6", Fault::NotReadBack, "the A and B coefficients are written only with rb (p4) not 0"},
    {"new U-type HD VH3", "p7", Fault::NotReadBack, "the A and B coefficients are written only with rb (p4) not 0"},
};

/// A count of springs by its even steps: the dialog raises an odd count to the next even one.
std::vector<QString> SpringCountSteps(const QWidget& field) {
    const auto* edit = qobject_cast<const QLineEdit*>(&field);
    if (!edit || field.objectName() != "No.of spring") return {};
    const int shown = edit->text().trimmed().toInt();
    return {QString::number(shown + 2), QString::number(shown - 2)};
}

/// Values within the limits of the factors that the models' rules bound on both sides, for a record of the model
/// `code`: p1 of BL2, CL2, DT7, BS4 and the CP models from 0 to 0.7, p2 of CP2, CP3, CP4 from 0.5 to 1; what the field
/// shows is stepped by whole numbers otherwise, which these rules replace.
std::vector<QString> BoundedFactorValues(std::string_view code, const QWidget& field) {
    static constexpr std::string_view kP1[]{"BL2", "CL2", "DT7", "BS4", "CP2", "CP3", "CP4"};
    static constexpr std::string_view kP2[]{"CP2", "CP3", "CP4"};
    const QString name = field.objectName();
    if (name == "p1" && std::ranges::find(kP1, code) != std::end(kP1)) return {"0.5", "0.3"};
    if (name == "p2" && std::ranges::find(kP2, code) != std::end(kP2)) return {"0.75", "0.6"};
    // The yield forces that a deficient record lacks, given when it is no longer deficient: ±200, beyond its crack
    // forces of 0.
    const auto* edit = qobject_cast<const QLineEdit*>(&field);
    const QString text = edit ? edit->text().trimmed() : QString();
    if (name == "Fy" && text == "0") return {"200"};
    if (name == "Fy'" && text == "0") return {"-200"};
    // A stiffness shown as a whole number beyond 2^24 is stepped by a tenth: a record holds it as a float, whose
    // whole numbers there are 2 or more apart, so the next whole number is the same value.
    bool number = false;
    const double shown = text.toDouble(&number);
    if (number && std::abs(shown) > 16777216)
        return {QString::number(shown * 1.1, 'g', 8), QString::number(shown * 0.9, 'g', 8)};
    return SpringCountSteps(field);
}

/// The dialog of the record on `row` of the HD data window, a record of the model `code`.
DialogToEdit DialogOfRecord(std::string title, int row, std::string code) {
    return {std::move(title),
            [row](TestApp& app, const std::function<void(QDialog&)>& use) {
                CHdDataWnd* shown = nullptr;
                CHdDataWnd window(*app, app::WindowHdEditors(*app, [&]() -> QWidget* { return shown; }), nullptr);
                shown = &window;
                window.Draft().Select(row);
                EXPECT_TRUE(WithFirstDialog([&] { window.Draft().Edit(); }, use));
                window.close();
            },
            {},
            [code](const QWidget& field) { return BoundedFactorValues(code, field); },
            {},
            // A record that is no longer deficient needs its stiffness K0 and its yield forces Fy and Fy'.
            [](const std::string& field) {
                return field == "Deficient HD" ? std::vector<std::string>{"Fy+Fy'+K0"} : std::vector<std::string>{};
            }};
}

/// The models to edit in `units`: as they are in kN and m, else each model's file converted through the general
/// control, as a user changes the units, and opened again.
std::vector<ModelToEdit> ModelsInUnits(UnitPair units) {
    if (units == kKilonewtonMetre) return ModelsToEdit();
    std::vector<ModelToEdit> models;
    for (const std::string& file : AreaModelFiles()) {
        models.push_back({std::filesystem::path(file).stem().string(), [file, units](TestApp& app) {
                              const testing::AssertionResult opened = OpenInUnits(app, file, units);
                              EXPECT_TRUE(opened) << file << '\n' << app.Log();
                              app->store.changes = {};
                              return static_cast<bool>(opened);
                          }});
    }
    return models;
}

// The first record of each model in the models' own units, then in kN and mm and in tonf and cm.
TEST_F(EditOfEachHdField, RoundTripOfOneEditOfEachFieldOfEachHdDialog) {
    EditCounts total;
    for (const UnitPair units : kUnitSystems) {
        SCOPED_TRACE(UnitSystemName(units));
        std::set<std::string> tried;
        for (const ModelToEdit& entry : ModelsInUnits(units)) {
            ModelCopy model(entry.name, entry.open);
            if (!model.Opened()) continue;
            std::vector<DialogToEdit> dialogs;
            {
                CHdDataWnd window(*model.Current(), {.editRecord = [](HdRecordBuffer&) { return false; }}, nullptr);
                const HdTable& table = model.Current()->store.model.hdTable;
                for (int row = 0; row < window.Draft().RecordCount(); ++row) {
                    const HdRecord* record = HdByIndex(table, row);
                    const std::string code(HdModelCode(record));
                    const std::string title =
                        fmt::format("{}-type HD {}", record->Kind() == HdKind::Uniaxial ? 'U' : 'S', code);
                    if (window.Draft().CanEdit(row) && tried.insert(title).second) {
                        dialogs.push_back(DialogOfRecord(title, row, code));
                        // A renamed record is renamed where members and sections name it.
                        dialogs.back().ruledFields = {{"HD", RenameSpreadOf}};
                    }
                }
            }
            for (const DialogToEdit& dialog : dialogs) CheckEveryField(model, dialog, kKnownFaults, total);
        }
    }
    total.Report();
    for (const RefusedField& refused : total.refused) {
        ADD_FAILURE() << refused.model << ": " << refused.dialog << ": " << refused.field
                      << " refuses every value tried";
    }
}

// A new record of every model: what the kind selection chose, and the model and law of friction that the dialog was
// set to before the edit.
struct NewHd {
    std::string title;
    int kindButton = 0;  ///< of the kind selection
    int model = 0;       ///< of the dialog's model list
    int sliding = -1;    ///< of SLD's list of friction laws
    /// Entries typed before the record is first accepted, where the values that the switch to the model keeps are
    /// refused by the model's own rules.
    std::vector<std::pair<const char*, std::string>> base = {};
    /// Values to try in the fields that the model's rules tie to another entry, in the host's units.
    std::map<std::string, std::vector<QString>> values = {};
    /// The fields, or groups of fields joined by '+', that a user sets with such a field.
    std::map<std::string, std::vector<std::string>> partners = {};
};

using Entries = decltype(NewHd::base);

/// A quantity given in kN and m with the powers of force and length of its unit, as typed in `units`.
std::string InUnits(double value, int force, int length, UnitPair units) {
    const ExactUnitScale s = ExactUnitScale::Between(kKilonewtonMetre, units);
    return QString::number(value * std::pow(s.force, force) * std::pow(s.length, length), 'g', 6).toStdString();
}

/// Values that the model's rules accept, for the models whose checks refuse the values that a switch to them keeps
/// from the record before (yield forces of ±200, a U of 0, a K0 of 1, or a rubber bearing's values); those with units
/// given in kN and m and typed in the host's `units`.
Entries BaseOf(std::string_view code, int sliding, UnitPair units) {
    // EL4: ultimate forces beyond the yield forces. BS4, ES2: a slip displacement. AS1, AS2: a compression yield
    // below the tension yield. SBC: f3 < f2 < 1. STB, SSB: nE = π²·K0/(λ²·Fy) = 1 with λ = 80 and Fy = 200; SSB's
    // slip load below Fy and a slip displacement.
    // EM0: the factors of a third and a fourth turning point as its rule completes them (ξ = 2γ, ζ = 2ξ), so that a
    // point's force is given with them.
    if (code == "EM0") return {{"p3", "8"}, {"p4", "8"}, {"p7", "16"}, {"p8", "16"}};
    if (code == "EL4") return {{"U", "300"}, {"U'", "-300"}};
    if (code == "BS4" || code == "ES2") return {{"U", "0.01"}};
    if (code == "AS1" || code == "AS2") return {{"Fy'", "-100"}};
    if (code == "SBC") return {{"Fy'", "0.5"}, {"alpha", "0.2"}};
    if (code == "STB") return {{"K0", "129700"}};
    if (code == "SSB") return {{"K0", "129700"}, {"U", "50"}, {"U'", "0.01"}};
    if (code != "SLD") return {};
    // The laws of friction of SLD, pressures in kN/m² (1 N/mm² is 1000) and velocities in m/s, whose least and
    // greatest friction factors lie between 0.005 and 0.2: Oiles μ0 − α·… from 0.05 to 0.082; Showa-densen
    // μ0 − α·ln σ from 0.040 to 0.080; Toyo Gomu about 0.087 to 0.098; Bridgestone and the exponential law with
    // β = γ = 0: α = 0.1; Dynamic Design 0.64·α·τ to 1.93·α·τ: 0.064 to 0.193; the constant laws a Qd or a μ0.
    const auto pressure = [units](double value) { return InUnits(value, 1, -2, units); };
    const auto velocity = [units](double value) { return InUnits(value, 0, 1, units); };
    switch (sliding) {
        case 0:
            return {{"first", pressure(10)},
                    {"third", "0.1"},
                    {"p1", "0.05"},
                    {"p2", "0"},
                    {"p3", InUnits(1, 0, -1, units)}};
        case 1: return {{"first", pressure(50)}, {"sigma2", pressure(150000)}, {"third", "0.1"}, {"p1", "0.005"}};
        case 2:
            return {{"first", pressure(10)},
                    {"sigma2", pressure(200000)},
                    {"second", velocity(0.01)},
                    {"third", "0.1"},
                    {"p1", "0.001"},
                    {"p2", "1"},
                    {"p3", "0.001"}};
        case 3:
        case 4:
            return {{"first", pressure(500)},
                    {"sigma2", pressure(20000)},
                    {"second", velocity(0.005)},
                    {"third", velocity(0.5)},
                    {"p1", "0.1"},
                    {"p2", "0"},
                    {"p3", "0"}};
        case 5: return {{"p1", "0.1"}, {"p2", "1"}};
        case 6: return {{"p1", InUnits(30, 1, 0, units)}};
        default: return {{"p1", "0.05"}};
    }
}

// What every new record is named: no sample names a record so.
constexpr std::string_view kNewUName = "U987";
constexpr std::string_view kNewSName = "S987";

// The component of a U-type record is the first of these that the model serves; what a model does not serve
// ("AF1 only for shear/torsion component!") is refused by the dialog at once.
constexpr int kComponentButtons[]{7, 0, 2, 5, 9};
constexpr int kStrainDependentButton = app::kFirstShearSpringButton;
constexpr int kShearSpringButton = app::kFirstShearSpringButton + 1;

/// The kind button whose component the model serves, as the U-type dialog's own model check decides.
int ComponentButtonOf(app::CKovraApp& app, int listIndex) {
    for (const int button : kComponentButtons) {
        HdRecordBuffer head{};
        head.name.Assign("U");
        head.SetComponents(app::kHdTypeButtons[static_cast<std::size_t>(button)].components);
        HdRecordBuffer record = InitNewHd(head, nullptr, HdTable{}, app.Header().Units());
        app::UTypeHdDraft draft(app, record);
        draft.listIndex = listIndex;
        if (draft.CheckModelOptions().empty()) return button;
    }
    ADD_FAILURE() << "no component serves " << app::UTypeHdDraft::ModelList()[static_cast<std::size_t>(listIndex)];
    return kComponentButtons[0];
}

/// The values and partners of the fields that a model's rules tie to another entry, from those rules.
void TieFields(NewHd& hd, std::string_view code, UnitPair units) {
    const auto texts = [](std::initializer_list<std::string> values) {
        std::vector<QString> shown;
        for (const std::string& value : values) shown.push_back(QString::fromStdString(value));
        return shown;
    };
    if (code == "AM1" || code == "AM2") {
        // The crack moments are given both or neither, inside 0.9 times the yield moments of ±200.
        hd.values = {{"Fc", texts({"100", "50"})}, {"Fc'", texts({"-100", "-50"})}};
        hd.partners = {{"Fc", {"Fc'"}}, {"Fc'", {"Fc"}}};
    } else if (code == "EM0") {
        // Turning points beyond the second one (±200), each after the one before: f3 = ±300, f4 = ±400. KV1 reads no
        // point after one of zero force, so f3' is given with f3, f4 with f3, and f4' with f4 and f3.
        hd.values = {{"p1", texts({"300"})}, {"p2", texts({"-300"})}, {"p5", texts({"400"})}, {"p6", texts({"-400"})}};
        hd.partners = {{"p2", {"p1"}}, {"p5", {"p1"}}, {"p6", {"p1+p5"}}};
    } else if (code == "SGA") {
        // β within 0.9·α (α = 0.2) and above -1; a rising B (β > 0) needs β' above 1, a falling one below 1.
        hd.values = {{"beta", texts({"0.1", "-0.1"})}, {"beta'", texts({"1.5", "0.75"})}};
        hd.partners = {{"beta", {"beta'"}}, {"beta'", {"beta"}}};
    } else if (code == "SLD (Bridgestone SL)") {
        // μ = (α − β·σ)·V^γ with α = 0.1 and σ up to 20,000 kN/m²: β of 0.002 and 0.001 per N/mm² keep μ between
        // 0.06 and 0.1.
        hd.values = {{"p2", texts({InUnits(2e-6, -1, 2, units), InUnits(1e-6, -1, 2, units)})}};
    }
}

/// Every model of the three dialogs' lists, and SLD with each law of friction.
std::vector<NewHd> EveryNewHd(app::CKovraApp& app) {
    const UnitPair units = app.Header().Units();
    std::vector<NewHd> cases;
    const std::vector<std::string>& uniaxial = app::UTypeHdDraft::ModelList();
    for (int index = 0; index < static_cast<int>(uniaxial.size()); ++index) {
        if (!app::ModelOfListIndex(index)) continue;
        const std::string& code = uniaxial[static_cast<std::size_t>(index)];
        cases.push_back({"new U-type HD " + code, ComponentButtonOf(app, index), index, -1, BaseOf(code, -1, units)});
        TieFields(cases.back(), code, units);
    }
    const std::vector<std::string>& rings = app::STypeHdDraft::ModelList();
    for (int index = 0; index < static_cast<int>(rings.size()); ++index) {
        cases.push_back({"new S-type HD " + rings[static_cast<std::size_t>(index)], kShearSpringButton, index});
        TieFields(cases.back(), rings[static_cast<std::size_t>(index)], units);
    }
    const std::vector<std::string>& bearings = app::StrainSTypeHdDraft::ModelList();
    const std::vector<std::string>& laws = app::StrainSTypeHdDraft::SlidingList();
    for (int index = 0; index < static_cast<int>(bearings.size()); ++index) {
        const std::string title = "new strain-dependent S-type HD " + bearings[static_cast<std::size_t>(index)];
        if (bearings[static_cast<std::size_t>(index)] != "SLD") {
            cases.push_back({title, kStrainDependentButton, index});
            continue;
        }
        for (int law = 0; law < static_cast<int>(laws.size()); ++law) {
            const std::string withLaw = "SLD (" + laws[static_cast<std::size_t>(law)] + ")";
            cases.push_back({title + withLaw.substr(3), kStrainDependentButton, index, law, BaseOf("SLD", law, units)});
            TieFields(cases.back(), withLaw, units);
        }
    }
    return cases;
}

/// Values near the one shown, which keep it within its limits and its relations to the other entries (Fc below Fy,
/// β below α) where the step is small, then farther ones; a count of springs by its even steps. The dialog's own
/// checks take the first that they accept.
std::vector<QString> ValuesToTry(const QWidget& field) {
    const auto* edit = qobject_cast<const QLineEdit*>(&field);
    if (!edit) return {};
    bool number = false;
    const double shown = edit->text().trimmed().toDouble(&number);
    if (!number) return {};
    if (field.objectName() == "No.of spring") return SpringCountSteps(field);
    std::vector<double> values;
    if (shown != 0) {
        values = {shown * 1.1, shown * 0.9, shown * 1.01, shown * 0.99, shown * 1.5,
                  shown * 0.5, shown * 2,   shown * 0.2,  -shown};
    } else {
        // Small ones for a factor bounded by another, large ones for a force beyond the yield forces.
        values = {2, 0.5, 0.1, 1.5, 0.9, 5, 0.01, 0.0001, -0.5, -2, 1000, -1000};
    }
    std::vector<QString> texts;
    for (const double value : values) texts.push_back(QString::number(value, 'g', 6));
    return texts;
}

/// Sets an entry as the user types it and leaves it.
void Type(QDialog& dialog, const char* name, const QString& text) {
    auto* edit = dialog.findChild<QLineEdit*>(name);
    ASSERT_TRUE(edit) << name;
    edit->setText(text);
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(edit, &leave);
}

void Choose(QDialog& dialog, const char* name, int index) {
    auto* choice = dialog.findChild<QComboBox*>(name);
    ASSERT_TRUE(choice) << name;
    choice->setCurrentIndex(index);
}

/// The errors and warnings of the last preparation that name the record, but for the note that nothing refers to
/// it, which every new record gets.
std::string ReportedOf(TestApp& app, std::string_view name) {
    std::istringstream messages(ReadWholeFile(app->projectPath + ".TMF").value_or(""));
    std::string found;
    for (std::string line; std::getline(messages, line);) {
        if (line.find("Error!!") == std::string::npos && line.find("Warning!!") == std::string::npos) continue;
        if (line.find("unreferred HD") != std::string::npos) continue;
        for (std::size_t at = line.find(name); at != std::string::npos; at = line.find(name, at + 1)) {
            const std::size_t end = at + name.size();
            if (end == line.size() || !std::isalnum(static_cast<unsigned char>(line[end]))) {
                found += line + '\n';
                break;
            }
        }
    }
    return found;
}

/// The dialog of the new record. While the model has no such record, it is added through the HD data window: named,
/// set to its model and accepted with the repairs that its dialog makes of the defaults, as a user who answers Yes
/// to keep them; the dialog of that record is then the one edited. A record whose defaults the dialog refuses is
/// edited in the dialog that adds it.
DialogToEdit DialogOfNewRecord(const NewHd& hd) {
    const bool uniaxial = hd.kindButton < app::kFirstShearSpringButton;
    const std::string name{uniaxial ? kNewUName : kNewSName};
    auto open = [hd, name](TestApp& app, const std::function<void(QDialog&)>& use) {
        CHdDataWnd* shown = nullptr;
        app::HdEditors editors = app::WindowHdEditors(*app, [&]() -> QWidget* { return shown; });
        editors.chooseKind = [&hd](HdRecordBuffer& head) {
            app::HdTypeSelectDraft choice(head);
            choice.choice = hd.kindButton;
            choice.Commit(head);
            return true;
        };
        CHdDataWnd window(*app, editors, nullptr);
        shown = &window;
        const auto rowOfRecord = [&] {
            const HdTable& table = app->store.model.hdTable;
            int row = 0;
            while (row < window.Draft().RecordCount() && HdByIndex(table, row)->name.View() != name) ++row;
            return row;
        };
        const auto setUp = [&](QDialog& dialog) {
            Type(dialog, "HD", QString::fromStdString(name));
            Choose(dialog, "HN", hd.model);
            if (hd.sliding >= 0) Choose(dialog, "Sliding model", hd.sliding);
        };
        const auto setBase = [&](QDialog& dialog) {
            for (const auto& [field, value] : hd.base) Type(dialog, field, QString::fromStdString(value));
        };
        const auto add = [&](const std::function<void(QDialog&)>& inDialog) {
            window.Draft().Select(window.Draft().RecordCount());
            EXPECT_TRUE(WithFirstDialog([&] { window.Draft().Add(); }, inDialog)) << hd.title;
        };
        if (rowOfRecord() == window.Draft().RecordCount()) {
            // The messages of this edit's preparation alone.
            std::filesystem::remove(app->projectPath + ".TMF");
            app.user.answers = {ui::Answer::Yes};
            add([&](QDialog& dialog) {
                setUp(dialog);
                setBase(dialog);
                dialog.accept();
            });
            app.user.answers.clear();
        }
        if (const int row = rowOfRecord(); row < window.Draft().RecordCount()) {
            window.Draft().Select(row);
            EXPECT_TRUE(WithFirstDialog([&] { window.Draft().Edit(); }, use));
        } else {
            add([&](QDialog& dialog) {
                setUp(dialog);
                use(dialog);
            });
        }
        window.close();
    };
    auto values = [tied = hd.values](const QWidget& field) {
        const auto found = tied.find(field.objectName().toStdString());
        return found != tied.end() ? found->second : ValuesToTry(field);
    };
    const auto namedIn = [](const std::map<std::string, std::vector<std::string>>& tied) {
        return [tied](const std::string& field) {
            const auto found = tied.find(field);
            return found != tied.end() ? found->second : std::vector<std::string>{};
        };
    };
    DialogToEdit dialog{hd.title,
                        std::move(open),
                        {"HD", "HN", "Sliding model"},
                        std::move(values),
                        [name](TestApp& app) { return ReportedOf(app, name); },
                        namedIn(hd.partners)};
    return dialog;
}

// The hosts of the new records: the oscillator sample in kN and m, and a portal frame whose members name HD records,
// converted through the general control to kN and mm and to tonf and cm, so that the records are typed in the units
// of each and the members' lines stay as they were.
struct Host {
    std::string name;
    std::string file;
    UnitPair units;
};

const Host kHosts[] = {
    {"SampleSdofInKnM", "data/Sample/Sample_SDOF.DAT", kUnitSystems[0]},
    {"PortalFrameInKnMm", "tests/verification/models/portal_frame/portal_frame.DAT", kUnitSystems[1]},
    {"PortalFrameInTonfCm", "tests/verification/models/portal_frame/portal_frame.DAT", kUnitSystems[2]},
};

class EditOfEachNewHdField : public GuiTest, public testing::WithParamInterface<Host> {};

TEST_P(EditOfEachNewHdField, EveryFieldOfANewRecordOfEveryModel) {
    const Host& host = GetParam();
    const std::string file = SourcePath(host.file);
    ModelCopy model(std::filesystem::path(host.file).stem().string(), [&](TestApp& app) {
        const testing::AssertionResult opened = OpenInUnits(app, file, host.units);
        EXPECT_TRUE(opened) << app.Log();
        app->store.changes = {};
        return static_cast<bool>(opened);
    });
    ASSERT_TRUE(model.Opened());
    EditCounts total;
    const std::vector<NewHd> cases = EveryNewHd(*model.Current());
    for (const NewHd& hd : cases) CheckEveryField(model, DialogOfNewRecord(hd), kKnownFaults, total);
    std::cout << "new records: " << cases.size() << '\n';
    total.Report();
    // Every field is reached, alone or with the fields that the model's rules tie to it.
    for (const RefusedField& refused : total.refused) {
        ADD_FAILURE() << refused.dialog << ": " << refused.field << " refuses every value tried";
    }
}

INSTANTIATE_TEST_SUITE_P(Hosts, EditOfEachNewHdField, testing::ValuesIn(kHosts),
                         [](const testing::TestParamInfo<Host>& hostInfo) { return hostInfo.param.name; });

}  // namespace
}  // namespace kovra::test
