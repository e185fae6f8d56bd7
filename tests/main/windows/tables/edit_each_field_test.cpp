#include <fmt/format.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "main/project/commands.h"
#include "main/project/model_files.h"
#include "main/project/runs.h"
#include "main/project/source_files.h"
#include "main/tables/data_table.h"
#include "main/windows/tables/data_table_window.h"
#include "main/windows/tables/item_dialogs.h"
#include "main_support/area_round_trip.h"
#include "main_support/line_diff.h"
#include "main_support/test_app.h"
#include "platform/file.h"
#include "ui_support/gui_test.h"

// One edit of each field of each dialog that a data table opens, on one record of every kind, over the samples, the
// verification models and a frame made by File New: the saved file differs from the file before in the lines of the
// edited item alone, and the preparation reads the value back, as the dialog shows it when opened again. The fields
// are those that the dialog shows enabled; the value is the first of a few others that the dialog accepts.

namespace kovra::test {
namespace {

namespace fs = std::filesystem;
using app::CDataTableWnd;
using app::RecordOpening;

/// The fields of the dialog, in its order; with `usable`, those alone that a user can change now.
std::vector<QWidget*> FieldsOf(QDialog& dialog, bool usable = true) {
    std::vector<QWidget*> fields;
    for (QWidget* widget : dialog.findChildren<QWidget*>()) {
        if (usable && (!widget->isVisible() || !widget->isEnabled())) continue;
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            if (!edit->isReadOnly() && !qobject_cast<QComboBox*>(edit->parentWidget())) fields.push_back(widget);
        } else if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget)) {
            if (!usable || !qobject_cast<QRadioButton*>(widget) || !qobject_cast<QRadioButton*>(widget)->isChecked()) {
                fields.push_back(widget);
            }
        } else if (auto* choice = qobject_cast<QComboBox*>(widget)) {
            if (!usable || choice->count() > 1) fields.push_back(widget);
        }
    }
    return fields;
}

/// What a field shows: its text, its check or its choice.
std::string StateOf(const QWidget& field) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(&field)) return edit->text().trimmed().toStdString();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&field)) return button->isChecked() ? "on" : "off";
    if (const auto* choice = qobject_cast<const QComboBox*>(&field)) return choice->currentText().toStdString();
    return {};
}

/// Values other than the shown one to try in turn: near ones first, then small ones.
std::vector<QString> OthersThan(const QString& shown) {
    bool number = false;
    const double value = shown.toDouble(&number);
    if (!number) return {shown.isEmpty() ? QString("E1") : shown.left(std::max<qsizetype>(shown.size() - 1, 1)) + "Z"};
    const bool whole = !shown.contains('.') && !shown.contains('e', Qt::CaseInsensitive);
    std::vector<double> candidates = whole ? std::vector<double>{value + 1, value - 1, 2, 1, 0}
                                           : std::vector<double>{value * 1.25, value * 0.8, value + 0.5, 0.5, 1, 0.1};
    std::vector<QString> others;
    for (const double candidate : candidates) {
        if (candidate == value) continue;
        others.push_back(whole ? QString::number(static_cast<long long>(candidate))
                               : QString::number(candidate, 'g', 6));
    }
    return others;
}

/// Changes the field to its `attempt`th other value; false when it has no more.
bool Change(QWidget& field, std::size_t attempt) {
    if (auto* edit = qobject_cast<QLineEdit*>(&field)) {
        const std::vector<QString> others = OthersThan(edit->text().trimmed());
        if (attempt >= others.size()) return false;
        edit->setText(others[attempt]);
        return true;
    }
    if (attempt > 0) return false;
    if (auto* button = qobject_cast<QAbstractButton*>(&field)) {
        button->click();
        return true;
    }
    if (auto* choice = qobject_cast<QComboBox*>(&field)) {
        choice->setCurrentIndex((choice->currentIndex() + 1) % choice->count());
        return true;
    }
    return false;
}

/// Runs `open` and `use` on the first modal dialog that it shows; every later one, a question of the dialog, is
/// cancelled. Whether the first dialog was shown.
bool WithFirstDialog(const std::function<void()>& open, const std::function<void(QDialog&)>& use) {
    bool shown = false;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        const QPointer dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        if (!shown) {
            shown = true;
            EXPECT_NO_THROW(use(*dialog));
        }
        // Closed as the test's own cancel: a reject would ask whether to discard the changes of an edit that the
        // dialog refused, and the scripted answer No would keep it open for ever.
        if (dialog && dialog->isVisible()) dialog->done(QDialog::Rejected);
    });
    timer.start(1);
    open();
    return shown;
}

/// Opens the kind's dialog on `row` of a new table window and runs `use` in it.
void InDialog(TestApp& app, DataKind kind, int row, const std::function<void(QDialog&)>& use) {
    CDataTableWnd window(*app, kind, nullptr);
    window.ShowKind();
    window.Table().SelectRow(row);
    EXPECT_TRUE(WithFirstDialog([&] { window.EditItem(RecordOpening::Edit(row)); }, use));
    window.close();
}

std::string Shown(const std::vector<LineHunk>& hunks) {
    std::string text;
    for (const LineHunk& hunk : hunks) {
        text += "@@\n";
        for (const std::string& line : hunk.removed) text += "- " + line + '\n';
        for (const std::string& line : hunk.added) text += "+ " + line + '\n';
    }
    return text;
}

/// The line with each name `from` that stands as a name in it, not within a longer one, made `to`.
std::string WithName(const std::string& line, const std::string& from, const std::string& to) {
    const auto isNameCharacter = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    std::string renamed;
    for (std::size_t at = 0; at < line.size();) {
        std::size_t end = at;
        while (end < line.size() && isNameCharacter(line[end])) ++end;
        if (end == at) {
            renamed += line[at++];
            continue;
        }
        const std::string run = line.substr(at, end - at);
        renamed += run == from ? to : run;
        at = end;
    }
    return renamed;
}

/// A renamed item changes the lines that name it, by its name alone, and a range by name of its kind becomes one by
/// position: the rule by which a rename reaches other items.
bool OnlyRenamed(const std::vector<LineHunk>& hunks, const std::string& from, const std::string& to) {
    const auto byPosition = [](std::string line) {
        std::ranges::replace(line, '~', ':');
        return line;
    };
    return std::ranges::all_of(hunks, [&](const LineHunk& hunk) {
        if (hunk.removed.size() != hunk.added.size()) return false;
        for (std::size_t k = 0; k < hunk.removed.size(); ++k) {
            if (byPosition(hunk.added[k]) != byPosition(WithName(hunk.removed[k], from, to))) return false;
        }
        return true;
    });
}

/// Whether two shown values are the same: numbers to the precision of a stored float.
bool SameValue(const std::string& typed, const std::string& shown) {
    bool a = false;
    bool b = false;
    const double x = QString::fromStdString(typed).toDouble(&a);
    const double y = QString::fromStdString(shown).toDouble(&b);
    if (a && b) return std::abs(x - y) <= 1e-5 * std::max({std::abs(x), std::abs(y), 1e-30});
    return typed == shown;
}

/// How an accepted edit can fail the property.
enum class Fault { Spreads, NotWritten, NotPrepared, NotReadBack };

const char* NameOf(Fault fault) {
    switch (fault) {
        case Fault::Spreads: return "changes the lines of other items";
        case Fault::NotWritten: return "is not written";
        case Fault::NotPrepared: return "is refused by the preparation";
        case Fault::NotReadBack: break;
    }
    return "is not read back";
}

/// A field of a kind whose edit is known to fail the property in one way, and why.
struct KnownFault {
    std::string_view kind;
    std::string_view field;
    Fault fault;
    std::string_view reason;
};

// What the cases have found and is not mended yet ("open"), or what follows from a rule of the file: each is printed
// when met, and any other failure fails the test. A mend removes its line.
constexpr KnownFault kKnownFaults[] = {
    // KV1 takes an angle of 0 as no rotation, which it is: the box ticked with 0 comes back clear.
    {"Beam element data", "Rotation angle", Fault::NotReadBack, "an angle of 0 is no rotation"},
    {"Column element data", "Rotation angle", Fault::NotReadBack, "an angle of 0 is no rotation"},
    {"Beam element data", "name", Fault::Spreads, "open"},
    {"Damping element data", "Composite damper", Fault::NotReadBack, "open"},
    {"Damping element data", "TN (translation in N1-N2)", Fault::NotReadBack, "open"},
    {"Floor data", "Load distribution factor =", Fault::NotReadBack,
     "open: 1 is read back as 0 on floor_load, pseudo_dynamic and pseudo_dynamic_record"},
    {"Floor data", "Displacement mode Df =", Fault::NotPrepared, "open"},
    {"Floor data", "Floor level Z=", Fault::Spreads, "open"},
    {"Isolator data", "in coefficient", Fault::NotReadBack, "open"},
    {"Isolator data", "in coefficient", Fault::NotWritten, "open"},
    {"Spring element data", "TN (translation N1-N2)", Fault::NotReadBack, "open"},
    {"Spring element data", "TN (translation N1-N2)", Fault::NotWritten, "open"},
    {"Spring element data", "in coefficient", Fault::NotReadBack, "open"},
    {"Spring element data", "in coefficient", Fault::NotWritten, "open"},
    {"Structural node data", "Floor", Fault::NotPrepared, "open"},
    {"Supernode data", "Relevant floor", Fault::Spreads, "open: eccentric_building"},
    {"Structural node data", "Floor", Fault::Spreads, "open: eccentric_building"},
    {"Structural node data", "TX", Fault::NotPrepared, "open: external_loading"},
    {"Frame data", "Frame name", Fault::Spreads, "open: floor_load, a master displacement line"},
    {"Structural node data", "TX", Fault::Spreads, "open"},
    {"Structural node data", "TY", Fault::Spreads, "open"},
    {"Structural node data", "TZ", Fault::Spreads, "open"},
    {"Structural node data", "Wx=", Fault::NotReadBack, "open"},
    {"Structural node data", "TX", Fault::NotPrepared, "open: a loading point's component can be eliminated"},
    // The nodes of a floor follow the supernode that governs it without lines of their own.
    {"Structural node data", "Floor", Fault::Spreads,
     "a node that leaves the floor of its supernode is coupled to it by a line of its own"},
    {"Supernode data", "Relevant floor", Fault::Spreads,
     "the nodes of the floor that a supernode comes to govern follow it in its DOFs, supports included"},
    // Each pair's axial spring is its own: the box opens the axial fields, and a pair whose field is left empty has
    // none, so unchecking it with both fields empty changes nothing.
    {"Shear element data", "No axial deformation", Fault::NotReadBack, "the axial springs need their HDs"},
    {"Shear element data", "No axial deformation", Fault::NotWritten, "the axial springs need their HDs"},
};

bool IsKnown(const app::TableKind& kind, const std::string& field, Fault fault) {
    return std::ranges::any_of(kKnownFaults, [&](const KnownFault& known) {
        return known.kind == kind.title && known.field == field && known.fault == fault;
    });
}

struct Counts {
    int cases = 0;                   ///< edits accepted, saved and read back
    int refused = 0;                 ///< fields for which the dialog accepted none of the values tried
    std::vector<std::string> known;  ///< the known faults met
    bool spoiled = false;            ///< the open model is no longer the one read
};

/// One edit of the field with index `field` of the dialog of `kind` on `row`, on a fresh copy of the model.
void CheckOneEdit(const std::function<TestApp&()>& restored, const std::string& model, const app::TableKind& kind,
                  int row, std::size_t field, Counts& counts) {
    for (std::size_t attempt = 0;; ++attempt) {
        TestApp& app = restored();
        const std::string before = ReadWholeFile(app->projectPath + std::string(app::kSourceExtension)).value_or("");
        std::string name;
        std::string shown;
        std::string typed;
        std::size_t among = 0;  ///< its place among all fields of the dialog, usable or not
        bool accepted = false;
        bool changed = false;
        InDialog(app, kind.kind, row, [&](QDialog& dialog) {
            const std::vector<QWidget*> fields = FieldsOf(dialog);
            if (field >= fields.size()) return;
            QWidget& widget = *fields[field];
            name = widget.objectName().toStdString();
            const std::vector<QWidget*> all = FieldsOf(dialog, false);
            among = static_cast<std::size_t>(std::ranges::find(all, &widget) - all.begin());
            shown = StateOf(widget);
            changed = Change(widget, attempt);
            if (!changed) return;
            typed = StateOf(widget);
            if (typed == shown) return;
            dialog.accept();
            accepted = !dialog.isVisible() && dialog.result() == QDialog::Accepted;
        });
        if (!changed) {
            if (attempt > 0) ++counts.refused;
            return;
        }
        if (!accepted) continue;
        const std::string what =
            fmt::format("{}: {} row {}, field {} '{}' = '{}'", model, kind.title, row, field, name, typed);
        const auto found = [&](Fault fault, const std::string& detail) {
            if (IsKnown(kind, name, fault)) {
                counts.known.push_back(fmt::format("{} {}", what, NameOf(fault)));
            } else {
                ADD_FAILURE() << what << ' ' << NameOf(fault) << '\n' << detail;
            }
        };
        ++counts.cases;
        const std::string after = WrittenSource(*app);
        const std::vector<LineHunk> hunks = LineHunks(before, after);
        // The lines of one item, or of one line of many that gives way to a line of each of its items, in one place.
        const bool isName = QString::fromStdString(name).contains("name", Qt::CaseInsensitive);
        if (hunks.size() > 1 && !(isName && OnlyRenamed(hunks, shown, typed))) found(Fault::Spreads, Shown(hunks));
        if (hunks.empty()) found(Fault::NotWritten, {});
        app->store.changes = {};
        if (!app::RunDataPreparation(*app)) {
            found(Fault::NotPrepared, app.Log());
            counts.spoiled = true;
            return;
        }
        std::string reread;
        InDialog(app, kind.kind, row, [&](QDialog& dialog) {
            const std::vector<QWidget*> fields = FieldsOf(dialog, false);
            if (among < fields.size()) reread = StateOf(*fields[among]);
        });
        if (!SameValue(typed, reread)) found(Fault::NotReadBack, "read back as '" + reread + "'");
        return;
    }
}

/// Every field of the dialog of the first record of every kind that the model has; `open` gives a fresh copy.
Counts CheckEveryKind(const std::function<bool(TestApp&)>& open, const std::string& model) {
    Counts counts;
    auto probe = std::make_unique<TestApp>();
    if (!open(*probe)) return counts;
    // Each edit starts from the model as opened, and its file as read; after a refused preparation, from the model
    // opened anew.
    // The model as opened holds paths into the copy's folder, so a copy opened anew is taken as the new start.
    const std::string file = ReadWholeFile((*probe)->projectPath + std::string(app::kSourceExtension)).value_or("");
    Model model0 = (*probe)->store.model;
    MT_table table0 = (*probe)->store.Table();
    auto source0 = (*probe)->store.source;
    const auto restore = [&] {
        if (counts.spoiled) {
            counts.spoiled = false;
            probe = std::make_unique<TestApp>();
            ASSERT_TRUE(open(*probe));
            model0 = (*probe)->store.model;
            table0 = (*probe)->store.Table();
            source0 = (*probe)->store.source;
            return;
        }
        std::ofstream((*probe)->projectPath + std::string(app::kSourceExtension), std::ios::binary | std::ios::trunc)
            << file;
        (*probe)->store.model = model0;
        (*probe)->store.Table() = table0;
        (*probe)->store.source = source0;
        (*probe)->store.changes = {};
    };
    for (const app::TableKind& kind : app::TableKinds()) {
        if (!kind.editable || !app::ItemDialogOf(kind.kind)) continue;
        int rows = 0;
        {
            CDataTableWnd window(**probe, kind.kind, nullptr);
            window.ShowKind();
            rows = window.Draft().RowCount();
            window.close();
        }
        if (rows == 0) continue;
        const int row = rows / 2;
        std::size_t fields = 0;
        InDialog(*probe, kind.kind, row, [&](QDialog& dialog) { fields = FieldsOf(dialog).size(); });
        for (std::size_t field = 0; field < fields; ++field) {
            CheckOneEdit(
                [&]() -> TestApp& {
                    restore();
                    return *probe;
                },
                model, kind, row, field, counts);
        }
    }
    return counts;
}

/// The models of one run: the cases of all models take minutes, so they are shared among a few runs.
enum class Models { SamplesAndFrame, VerificationFirstHalf, VerificationSecondHalf };

std::string ModelsName(const ::testing::TestParamInfo<Models>& info) {
    switch (info.param) {
        case Models::SamplesAndFrame: return "SamplesAndFrame";
        case Models::VerificationFirstHalf: return "VerificationFirstHalf";
        case Models::VerificationSecondHalf: break;
    }
    return "VerificationSecondHalf";
}

class EditOfEachField : public GuiTest, public ::testing::WithParamInterface<Models> {};

/// The source data files of the run's models, samples or verification models.
std::vector<std::string> ModelFilesOf(Models models) {
    std::vector<std::string> samples;
    std::vector<std::string> verification;
    for (const std::string& file : AreaModelFiles()) {
        (fs::path(file).parent_path().filename() == "Sample" ? samples : verification).push_back(file);
    }
    if (models == Models::SamplesAndFrame) return samples;
    const auto middle = verification.begin() + static_cast<std::ptrdiff_t>(verification.size() / 2);
    if (models == Models::VerificationFirstHalf) return {verification.begin(), middle};
    return {middle, verification.end()};
}

TEST_P(EditOfEachField, RoundTripOfOneEditOfEachFieldOfEachDialog) {
    Counts total;
    const auto add = [&](const Counts& counts) {
        total.cases += counts.cases;
        total.refused += counts.refused;
        total.known.insert(total.known.end(), counts.known.begin(), counts.known.end());
    };
    for (const std::string& file : ModelFilesOf(GetParam())) {
        add(CheckEveryKind(
            [&](TestApp& app) {
                const bool opened = !OpenModelCopy(app, file).empty();
                EXPECT_TRUE(opened) << file << '\n' << app.Log();
                app->store.changes = {};
                return opened;
            },
            fs::path(file).filename().string()));
    }
    if (GetParam() == Models::SamplesAndFrame) {
        // A frame as File New makes it, saved and opened again.
        std::string frame;
        {
            TestApp app;
            app->settings.generatorParams.floors = 4;
            ASSERT_TRUE(app::GenerateFrameModel(*app)) << app.Log();
            app.user.files = {app.folder.Path("Frame.DAT")};
            ASSERT_TRUE(app::SaveSourceDataAs(*app)) << app.Log();
            frame = app.folder.Read("Frame.DAT");
        }
        add(CheckEveryKind(
            [&](TestApp& app) {
                const bool opened = !app.Open("P", frame).empty();
                app->store.changes = {};
                return opened;
            },
            "frame of 4 floors"));
    }
    for (const std::string& known : total.known) std::cout << "known: " << known << '\n';
    std::cout << "field edits: " << total.cases << ", fields refusing every value tried: " << total.refused << '\n';
    RecordProperty("cases", total.cases);
}

INSTANTIATE_TEST_SUITE_P(Models, EditOfEachField,
                         ::testing::Values(Models::SamplesAndFrame, Models::VerificationFirstHalf,
                                           Models::VerificationSecondHalf),
                         ModelsName);

}  // namespace
}  // namespace kovra::test
