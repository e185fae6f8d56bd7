#include "windows_support/edit_each_field.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <utility>

#include "main/app/commands.h"
#include "main/app/model_files.h"
#include "main/app/runs.h"
#include "main/app/source_files.h"
#include "main_support/area_round_trip.h"
#include "main_support/edit_scope.h"
#include "main_support/every_form_source.h"
#include "main_support/line_diff.h"
#include "platform/file.h"
#include "platform/paths.h"
#include "shared/control/input_head.h"

namespace kovra::test {
namespace {

/// Whether the widget shows when the page that holds it is the current one of its tabs.
bool ShownOnItsPage(const QWidget& widget, const QDialog& dialog) {
    for (const QWidget* at = &widget; at && at != &dialog; at = at->parentWidget()) {
        const auto* stack = qobject_cast<const QStackedWidget*>(at->parentWidget());
        const bool page = stack && qobject_cast<const QTabWidget*>(stack->parentWidget());
        if (at->isHidden() && !page) return false;
    }
    return true;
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

bool IsFileField(const QWidget& field, const QDialog& dialog);

/// What a field holds, as the refused fields are grouped.
std::string KindOf(const QWidget& field, const QDialog& dialog) {
    if (qobject_cast<const QAbstractButton*>(&field)) return "check";
    if (qobject_cast<const QComboBox*>(&field)) return "choice";
    const QString label = field.objectName();
    if (IsFileField(field, dialog)) return "file";
    if (label.contains("name", Qt::CaseInsensitive) || label.endsWith(" ID")) return "name";
    bool number = false;
    static_cast<const QLineEdit&>(field).text().trimmed().toDouble(&number);
    return number ? "number" : "text";
}

/// The runs of letters, digits, '-' and '_' in the text.
std::set<std::string> WordsOf(const std::string& text) {
    std::set<std::string> words;
    std::string word;
    for (const char c : text + ' ') {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') {
            word += c;
        } else if (!word.empty()) {
            words.insert(std::exchange(word, {}));
        }
    }
    return words;
}

/// For a name with a number in it, others of its form, as the records of its kind are named: the next numbers in
/// its last number's place and width ("X1 Y2 7F", "Cd0025"), then the names of that form that the source data file
/// holds, nearest in number first (another record of the kind, for a field that chooses one), then one past the
/// highest of them (a name not yet used).
std::vector<QString> NamesLike(const QString& shown, const std::string& source) {
    static const QRegularExpression form("^(.*?)([0-9]+)([^0-9]*)$");
    const QRegularExpressionMatch match = form.match(shown);
    if (!match.hasMatch()) return {};
    const QString prefix = match.captured(1);
    const QString suffix = match.captured(3);
    const qsizetype width = match.captured(2).startsWith('0') ? match.captured(2).size() : 0;
    const long long number = match.captured(2).toLongLong();
    std::vector<long long> used;
    for (const std::string& word : WordsOf(source)) {
        const QRegularExpressionMatch other = form.match(QString::fromStdString(word));
        if (other.hasMatch() && other.captured(1) == prefix && other.captured(3) == suffix) {
            used.push_back(other.captured(2).toLongLong());
        }
    }
    std::ranges::sort(used, [number](long long a, long long b) { return std::abs(a - number) < std::abs(b - number); });
    std::vector<long long> numbers = {number + 1, number - 1};
    for (std::size_t k = 0; k < used.size() && k < 3; ++k) numbers.push_back(used[k]);
    numbers.push_back(std::max(number, used.empty() ? number : std::ranges::max(used)) + 1);
    std::vector<QString> names;
    for (const long long other : numbers) {
        const QString name = prefix + QString("%1").arg(other, static_cast<int>(width), 10, QChar('0')) + suffix;
        if (other >= 0 && name != shown && std::ranges::find(names, name) == names.end()) names.push_back(name);
    }
    return names;
}

/// Whether the field names a file: the dialog has a button that chooses it, "TX file" beside "TX name".
bool IsFileField(const QWidget& field, const QDialog& dialog) {
    if (!qobject_cast<const QLineEdit*>(&field)) return false;
    QString label = field.objectName();
    if (!label.endsWith(" name")) return label.contains("file", Qt::CaseInsensitive);
    label.chop(4);
    const QString chooser = label + "file";
    return std::ranges::any_of(dialog.findChildren<QAbstractButton*>(),
                               [&](const QAbstractButton* button) { return button->text() == chooser; });
}

/// For a field that names a file, files that exist beside the project: a copy of the file that it names, or,
/// naming none, of one that another such field names. The copies are made in the project's folder.
std::vector<QString> FilesFor(const QLineEdit& field, const QDialog& dialog, const std::string& projectPath) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(projectPath).parent_path();
    std::vector<std::string> sources;
    const std::string shown = field.text().trimmed().toStdString();
    if (!shown.empty()) {
        if (const auto path = LocateInputFile(shown, projectPath)) sources.push_back(*path);
    } else {
        for (const QLineEdit* other : dialog.findChildren<QLineEdit*>()) {
            const std::string name = other->text().trimmed().toStdString();
            if (other == &field || name.empty() || !IsFileField(*other, dialog)) continue;
            const auto path = LocateInputFile(name, projectPath);
            if (path && std::ranges::find(sources, *path) == sources.end()) sources.push_back(*path);
        }
    }
    std::vector<QString> files;
    for (const std::string& named : sources) {
        // A record of the user's data folder is found under the name that the source file gives it (C:\KOVRA\EQ\...),
        // which only the resolver turns into a path of this machine.
        const fs::path source = ResolvePath(named);
        const std::string copy = fmt::format("copy{}_{}", files.size() + 1, source.filename().string());
        std::error_code failed;
        fs::copy_file(source, folder / copy, fs::copy_options::overwrite_existing, failed);
        if (!failed) files.push_back(QString::fromStdString(copy));
        if (files.size() == 2) break;
    }
    return files;
}

/// For an empty field, the names that the dialog's other fields of its sort hold ("1-end field" beside "Middle
/// field"): a field left empty often chooses a record of the kind that its neighbours choose.
std::vector<QString> NamesBeside(const QLineEdit& field, const QDialog& dialog) {
    const QString sort = field.objectName().section(' ', -1);
    std::vector<QString> names;
    for (const QLineEdit* other : dialog.findChildren<QLineEdit*>()) {
        const QString name = other->text().trimmed();
        bool number = false;
        name.toDouble(&number);
        if (other == &field || name.isEmpty() || number || other->objectName().section(' ', -1) != sort) continue;
        if (std::ranges::find(names, name) == names.end()) names.push_back(name);
        if (names.size() == 3) break;
    }
    return names;
}

/// The values to try in a text field, in turn: those of `OthersThan`, then, for a name, names of its form, or, empty,
/// the names beside it; for a file field, files beside the project.
std::vector<QString> ValuesFor(const QLineEdit& field, const QDialog& dialog, const std::string& source,
                               const std::string& projectPath) {
    const QString shown = field.text().trimmed();
    if (IsFileField(field, dialog)) return FilesFor(field, dialog, projectPath);
    std::vector<QString> values = OthersThan(shown);
    bool number = false;
    shown.toDouble(&number);
    if (number) return values;
    for (const QString& name : shown.isEmpty() ? NamesBeside(field, dialog) : NamesLike(shown, source)) {
        if (std::ranges::find(values, name) == values.end()) values.push_back(name);
    }
    return values;
}

/// Sets the field to the `attempt`th of `values`, or, for a check or a choice, to its `attempt`th other state; false
/// when it has no more.
bool Set(QWidget& field, const std::vector<QString>& values, std::size_t attempt) {
    if (qobject_cast<QLineEdit*>(&field) && values.empty()) return false;
    return Change(field, attempt, values);
}

/// Gives the field the value: a text typed and left, a check clicked into the state, or the choice's entry of that
/// text; false when the field cannot take it.
bool SetTo(QWidget& field, const QString& value) {
    if (qobject_cast<QLineEdit*>(&field)) return Change(field, 0, {value});
    if (auto* button = qobject_cast<QAbstractButton*>(&field)) {
        if (value != "on" && value != "off") return false;
        if (button->isChecked() != (value == "on")) button->click();
        return button->isChecked() == (value == "on");
    }
    if (auto* choice = qobject_cast<QComboBox*>(&field)) {
        const int entry = choice->findText(value);
        if (entry < 0) return false;
        choice->setCurrentIndex(entry);
        return choice->currentIndex() == entry;
    }
    return false;
}

const char* NameOf(Fault fault) {
    switch (fault) {
        case Fault::Spreads: return "changes the lines of other items";
        case Fault::NotWritten: return "is not written";
        case Fault::NotPrepared: return "is refused by the preparation";
        case Fault::Reported: return "is reported changed or wrong by the preparation";
        case Fault::NotReadBack: break;
    }
    return "is not read back";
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

/// A field that an edit changed: its name, its place among all fields of the dialog, usable or not, what it showed
/// before and what it was given.
struct FieldEdit {
    std::string name;
    std::size_t among = 0;
    std::string was;
    std::string typed;
};

/// How the file saved after an edit of `edits` reaches beyond the lines of the edited item, as `SpreadOf` tells, or,
/// for a field whose edit changes the model's units, beyond the words of each line, or, for one of a whole section,
/// beyond the section; nothing where it does not. A renamed item may change the lines that name it, and a field of a
/// rule of the file the lines that its rule changes.
std::optional<std::string> Spreads(const std::string& before, const std::string& after, const DialogToEdit& dialog,
                                   const std::vector<FieldEdit>& edits) {
    const FieldEdit& edit = edits.front();
    if (std::ranges::find(dialog.unitFields, edit.name) != dialog.unitFields.end())
        return UnitChangeSpreadOf(before, after);
    if (std::ranges::find(dialog.sectionFields, edit.name) != dialog.sectionFields.end())
        return SectionSpreadOf(before, after);
    const QString label = QString::fromStdString(edit.name);
    const bool isName = label.contains("name", Qt::CaseInsensitive) || label.endsWith(" ID");
    // A new record's lines, in whatever section, and beside them what the field's edit may change of a record edited
    // in its place (a setting of its section, which the others then take exception to).
    if (!dialog.newRecord.empty()) {
        const std::string name = isName ? edit.typed : dialog.newRecord;
        const std::optional<std::string> spread = NewRecordSpreadOf(before, after, name);
        if (!spread) return spread;
        if (!SpreadOf(before, WithoutLinesNaming(after, name))) return std::nullopt;
        if (dialog.newRecordRule && !dialog.newRecordRule(before, after, {{}, name})) return std::nullopt;
        return spread;
    }
    std::optional<std::string> spread =
        SpreadOf(before, after, isName ? std::optional<Rename>(Rename{edit.was, edit.typed}) : std::nullopt);
    const auto ruled = std::ranges::find(dialog.ruledFields, edit.name, &std::pair<std::string, SpreadRule>::first);
    if (spread && ruled != dialog.ruledFields.end()) spread = ruled->second(before, after, {edit.was, edit.typed});
    return spread;
}

/// The field of the dialog opened again that was edited: the one in its place, where it is the field of its name,
/// or else the one field of that name; none where the dialog holds it nowhere, as another record's dialog would.
const QWidget* EditedFieldIn(const std::vector<QWidget*>& fields, const FieldEdit& edit) {
    const QString name = QString::fromStdString(edit.name);
    if (edit.among < fields.size() && fields[edit.among]->objectName() == name) return fields[edit.among];
    const QWidget* found = nullptr;
    for (const QWidget* field : fields) {
        if (field->objectName() != name) continue;
        if (found) return nullptr;
        found = field;
    }
    return found;
}

/// What the dialog opened again shows in each field of `edits`; nothing for a field that it does not hold.
std::vector<std::optional<std::string>> ShownAgain(TestApp& app, const DialogToEdit& dialog,
                                                   const std::vector<FieldEdit>& edits) {
    std::vector<std::optional<std::string>> shown(edits.size());
    (dialog.openMade ? dialog.openMade : dialog.open)(app, [&](QDialog& opened) {
        const std::vector<QWidget*> fields = FieldsOf(opened, false);
        for (std::size_t k = 0; k < edits.size(); ++k) {
            if (const QWidget* field = EditedFieldIn(fields, edits[k])) shown[k] = StateOf(*field);
        }
    });
    return shown;
}

/// Opens the dialog again: each edited field shows the value that it was given, or `found` has the fault.
void ReadBack(TestApp& app, const DialogToEdit& dialog, const std::vector<FieldEdit>& edits,
              const std::vector<LineHunk>& hunks, const std::function<void(Fault, const std::string&)>& found) {
    const std::vector<std::optional<std::string>> reread = ShownAgain(app, dialog, edits);
    for (std::size_t k = 0; k < edits.size(); ++k) {
        if (!reread[k] || !SameValue(edits[k].typed, *reread[k])) {
            const std::string as = reread[k] ? "read back as '" + *reread[k] + "'" : "not shown again";
            found(Fault::NotReadBack, "'" + edits[k].name + "' " + as + "\n" + Shown(hunks));
        }
    }
}

/// The checks of an accepted edit of `edits` (the field first, then a field set with it): the saved file differs from
/// `before` in the lines of the edited item alone, the preparation takes it, and the dialog opened again shows each
/// value as it was given.
void CheckAccepted(ModelCopy& model, TestApp& app, const DialogToEdit& dialog, const std::string& before,
                   const std::vector<FieldEdit>& edits, std::span<const KnownFault> known, EditCounts& counts) {
    const FieldEdit& edit = edits.front();
    std::string what = fmt::format("{}: {}, field '{}' = '{}'", model.Name(), dialog.title, edit.name, edit.typed);
    for (std::size_t k = 1; k < edits.size(); ++k)
        what += fmt::format(" with '{}' = '{}'", edits[k].name, edits[k].typed);
    bool excused = false;
    const auto found = [&](Fault fault, const std::string& detail) {
        const auto row = std::ranges::find_if(known, [&](const KnownFault& entry) {
            return entry.dialog == dialog.title && entry.field == edit.name && entry.fault == fault &&
                   entry.models.Holds(model.Name());
        });
        if (row != known.end()) {
            counts.met.emplace(static_cast<std::size_t>(row - known.begin()), model.Name());
            counts.known.push_back(fmt::format("{} {}", what, NameOf(fault)));
            if (!std::exchange(excused, true)) ++counts.excused;
        } else {
            ADD_FAILURE() << what << ' ' << NameOf(fault) << '\n' << detail;
        }
    };
    ++counts.cases;
    if (edits.size() > 1) ++counts.pairs;
    for (const FieldEdit& each : edits) counts.reached[dialog.title].insert(each.name);
    const std::string after = WrittenSource(*app);
    const std::vector<LineHunk> hunks = LineHunks(before, after);
    if (dialog.besideSource) {
        if (!hunks.empty()) found(Fault::Spreads, Shown(hunks));
        app->store.changes = {};
        ReadBack(app, dialog, edits, hunks, found);
        return;
    }
    if (const std::optional<std::string> spread = Spreads(before, after, dialog, edits))
        found(Fault::Spreads, *spread + Shown(hunks));
    if (hunks.empty()) found(Fault::NotWritten, {});
    app->store.changes = {};
    if (!app::RunDataPreparation(*app)) {
        found(Fault::NotPrepared, app.Log());
        model.Spoil();
        return;
    }
    if (dialog.reported) {
        if (const std::string findings = dialog.reported(app); !findings.empty()) found(Fault::Reported, findings);
    }
    ReadBack(app, dialog, edits, hunks, found);
}

/// Whether OK closed the dialog with the edit taken: ended with OK, or, as a dialog whose own data did not change
/// ends, as cancelled with a change of the model marked (a model value that the dialog edits beside its own).
bool Accepted(const QDialog& shown, TestApp& app) {
    return !shown.isVisible() && (shown.result() == QDialog::Accepted || app->store.changes != Flags<app::Change>{});
}

/// The values to try in the field: those the dialog's case gives, or else those of `ValuesFor`; none for a check or
/// a choice, which `Set` steps through itself.
std::vector<QString> ValuesToTry(const QWidget& widget, QDialog& shown, const DialogToEdit& dialog,
                                 const std::string& source, const std::string& projectPath) {
    const auto* edit = qobject_cast<const QLineEdit*>(&widget);
    if (qobject_cast<const QComboBox*>(&widget) && dialog.values) return dialog.values(widget);
    if (!edit) return {};
    std::vector<QString> values = dialog.values ? dialog.values(widget) : std::vector<QString>{};
    return values.empty() ? ValuesFor(*edit, shown, source, projectPath) : values;
}

/// A partner of a field: one field, or a group of fields set together, each by its place among all fields of the
/// dialog.
using Partner = std::vector<std::size_t>;

/// The place of `widget` among `all`, the fields of the dialog usable or not.
std::size_t PlaceAmong(const std::vector<QWidget*>& all, const QWidget* widget) {
    return static_cast<std::size_t>(std::ranges::find(all, widget) - all.begin());
}

/// The partners of the usable field `widget`, shown with its first value: the first few fields that the value made
/// usable, alone, then every field and group of fields ("N1+Ry") that the dialog's case names, those whose fields are
/// all usable. A choice of shape makes many fields usable, which must not crowd out the ones that a user sets with it.
std::vector<Partner> PartnersShown(QDialog& shown, const DialogToEdit& dialog, const QWidget& widget,
                                   const std::vector<QWidget*>& usableBefore) {
    constexpr std::size_t kMostMadeUsable = 6;
    const std::vector<QWidget*> all = FieldsOf(shown, false);
    const std::vector<QWidget*> usable = FieldsOf(shown);
    std::vector<Partner> partners;
    const auto add = [&](const Partner& partner) {
        if (!partner.empty() && std::ranges::find(partners, partner) == partners.end()) partners.push_back(partner);
    };
    for (const QWidget* other : usable) {
        const std::size_t place = PlaceAmong(all, other);
        if (std::ranges::find(usableBefore, other) == usableBefore.end() && other != &widget && place < all.size() &&
            partners.size() < kMostMadeUsable) {
            add({place});
        }
    }
    if (!dialog.partners) return partners;
    for (const std::string& named : dialog.partners(widget.objectName().toStdString())) {
        Partner group;
        const QStringList names = QString::fromStdString(named).split('+');
        for (const QString& member : names) {
            for (const QWidget* other : usable) {
                if (other->objectName() == member && other != &widget) group.push_back(PlaceAmong(all, other));
            }
        }
        if (std::cmp_equal(group.size(), names.size())) add(group);
    }
    return partners;
}

/// The partners of the field with index `field` among the usable ones, given its first of `values`.
std::vector<Partner> PartnersOf(ModelCopy& model, const DialogToEdit& dialog, std::size_t field,
                                const std::vector<QString>& values) {
    std::vector<Partner> partners;
    dialog.open(model.Fresh(), [&](QDialog& shown) {
        const std::vector<QWidget*> usable = FieldsOf(shown);
        if (field >= usable.size()) return;
        QWidget& widget = *usable[field];
        // The choice that the field's value displaces is not made usable by it: chosen again, it undoes the edit.
        std::vector<QWidget*> before = usable;
        for (QRadioButton* choice : shown.findChildren<QRadioButton*>()) {
            if (choice->isChecked()) before.push_back(choice);
        }
        if (dialog.start) dialog.start(shown, widget.objectName().toStdString());
        if (Set(widget, values, 0)) partners = PartnersShown(shown, dialog, widget, before);
    });
    return partners;
}

/// Sets each field of the partner to its `attempt`th value, of `tried` (the values of each, found at the first
/// attempt), or, where its values have run out, to its last, and adds its edit to `edits`; false when a field is not
/// usable, is held fixed or has no value, or when every field's values have run out. A check box of a group of several
/// is ticked at every attempt, as a user ticks the box that the others take effect by; one alone is clicked.
bool SetPartner(QDialog& shown, const DialogToEdit& dialog, const Partner& partner, std::size_t attempt,
                std::vector<std::vector<QString>>& tried, const std::string& source, const std::string& projectPath,
                std::vector<FieldEdit>& edits) {
    const std::vector<QWidget*> all = FieldsOf(shown, false);
    bool stepped = false;
    for (std::size_t k = 0; k < partner.size(); ++k) {
        if (partner[k] >= all.size() || !all[partner[k]]->isEnabled()) return false;
        QWidget& other = *all[partner[k]];
        FieldEdit edit{other.objectName().toStdString(), partner[k], StateOf(other)};
        if (std::ranges::find(dialog.fixed, edit.name) != dialog.fixed.end()) return false;
        if (partner.size() > 1 && qobject_cast<const QAbstractButton*>(&other)) {
            if (!SetTo(other, "on")) return false;
        } else {
            if (attempt == 0) tried[k] = ValuesToTry(other, shown, dialog, source, projectPath);
            std::size_t value = attempt;
            while (!Set(other, tried[k], value)) {
                if (value-- == 0) return false;
            }
            stepped = stepped || value == attempt;
        }
        edit.typed = StateOf(other);
        edits.push_back(std::move(edit));
    }
    return stepped;
}

/// The field with index `field` among the usable ones, given its first of `values`, with the fields of `partner`
/// given their own values in step; the first edit that the dialog accepts is checked. Whether one was accepted.
bool CheckWith(ModelCopy& model, const DialogToEdit& dialog, std::size_t field, const std::vector<QString>& values,
               const Partner& partner, std::span<const KnownFault> known, EditCounts& counts) {
    constexpr std::size_t kMostValues = 4;
    std::vector<std::vector<QString>> tried(partner.size());
    for (std::size_t attempt = 0; attempt < kMostValues; ++attempt) {
        TestApp& app = model.Fresh();
        const std::string before = SavedSource(app);
        std::vector<FieldEdit> edits;
        bool changed = false;
        bool accepted = false;
        dialog.open(app, [&](QDialog& shown) {
            const std::vector<QWidget*> usable = FieldsOf(shown);
            if (field >= usable.size()) return;
            QWidget& widget = *usable[field];
            edits = {{widget.objectName().toStdString(), PlaceAmong(FieldsOf(shown, false), &widget), StateOf(widget)}};
            if (dialog.start) dialog.start(shown, edits[0].name);
            if (!Set(widget, values, 0)) return;
            edits[0].typed = StateOf(widget);
            changed = SetPartner(shown, dialog, partner, attempt, tried, before, app->projectPath, edits);
            // A partner that takes the field's value back (a choice of the field's group) leaves no edit of it.
            changed = changed && SameValue(edits[0].typed, StateOf(widget));
            if (!changed) return;
            shown.accept();
            accepted = Accepted(shown, app);
        });
        if (!changed) break;
        if (!accepted) continue;
        CheckAccepted(model, app, dialog, before, edits, known, counts);
        return true;
    }
    return false;
}

/// A field that the dialog took no value of alone: edited again with its first value together with each partner in
/// turn, as a user sets a check box and then the field that it enables. The fields of a partner are given their own
/// values in step, all the first, then all the second, one whose values have run out keeping its last, and the first
/// edit that the dialog accepts is checked. Whether one was accepted.
bool CheckWithPartner(ModelCopy& model, const DialogToEdit& dialog, std::size_t field,
                      const std::vector<QString>& values, std::span<const KnownFault> known, EditCounts& counts) {
    const std::vector<Partner> partners = PartnersOf(model, dialog, field, values);
    return std::ranges::any_of(partners, [&](const Partner& partner) {
        return CheckWith(model, dialog, field, values, partner, known, counts);
    });
}

/// The fields that the dialog's case names as the field's dependents, each by its place among all fields, as the
/// field's first value leaves them: those alone that it made usable.
std::vector<std::pair<std::string, Partner>> DependentsOf(ModelCopy& model, const DialogToEdit& dialog,
                                                          std::size_t field, const std::vector<QString>& values) {
    std::vector<std::pair<std::string, Partner>> dependents;
    dialog.open(model.Fresh(), [&](QDialog& shown) {
        const std::vector<QWidget*> usable = FieldsOf(shown);
        if (field >= usable.size()) return;
        QWidget& widget = *usable[field];
        const std::vector<std::string> names = dialog.dependents(widget.objectName().toStdString());
        if (names.empty()) return;
        if (dialog.start) dialog.start(shown, widget.objectName().toStdString());
        if (!Set(widget, values, 0)) return;
        const std::vector<QWidget*> all = FieldsOf(shown, false);
        for (const QWidget* other : FieldsOf(shown)) {
            const std::string name = other->objectName().toStdString();
            const bool madeUsable = std::ranges::find(usable, other) == usable.end();
            if (madeUsable && std::ranges::find(names, name) != names.end())
                dependents.emplace_back(name, Partner{PlaceAmong(all, other)});
        }
    });
    return dependents;
}

/// A field that the dialog took alone, edited again with the same value together with each field that the dialog's
/// case names as its dependent, as a user ticks a box and then types the value that it lets in. A dependent that
/// refuses every value tried counts as a refused field.
void CheckDependents(ModelCopy& model, const DialogToEdit& dialog, std::size_t field,
                     const std::vector<QString>& values, std::span<const KnownFault> known, EditCounts& counts) {
    if (!dialog.dependents) return;
    for (const auto& [name, partner] : DependentsOf(model, dialog, field, values)) {
        if (CheckWith(model, dialog, field, values, partner, known, counts)) continue;
        counts.refused.push_back({model.Name(), dialog.title, name, "dependent", {}});
        counts.reached[dialog.title].insert(name);
    }
}

/// Gives the usable field `widget` its first of `values`, unless the set names it too, and then each field of the set
/// its value, in the set's order; adds the edits to `edits`, the field's first. False when a field of the set is not
/// usable, is held fixed or cannot take its value.
bool SetTogether(QDialog& shown, const DialogToEdit& dialog, QWidget& widget, const std::vector<FieldValue>& set,
                 const std::vector<QString>& values, std::vector<FieldEdit>& edits) {
    const std::vector<QWidget*> all = FieldsOf(shown, false);
    const auto edited = [&](QWidget& other) {
        return FieldEdit{other.objectName().toStdString(), PlaceAmong(all, &other), StateOf(other)};
    };
    edits = {edited(widget)};
    const bool named = std::ranges::any_of(set, [&](const FieldValue& entry) { return entry.field == edits[0].name; });
    if (!named) {
        if (!Set(widget, values, 0)) return false;
        edits[0].typed = StateOf(widget);
    }
    for (const auto& [name, value] : set) {
        const auto other = std::ranges::find_if(all, [&](const QWidget* candidate) {
            return candidate->objectName().toStdString() == name && candidate->isEnabled();
        });
        if (other == all.end() || std::ranges::find(dialog.fixed, name) != dialog.fixed.end()) return false;
        FieldEdit edit = edited(**other);
        if (!SetTo(**other, value)) return false;
        edit.typed = StateOf(**other);
        if (*other == &widget) {
            edits[0].typed = edit.typed;
        } else {
            edits.push_back(edit);
        }
    }
    return true;
}

/// A field that the dialog took with no partner: edited with each set of fields and values that the dialog's case
/// gives for it in turn, as a user fills in the term of an equation, and the first set that the dialog accepts is
/// checked. Whether one was accepted.
bool CheckTogether(ModelCopy& model, const DialogToEdit& dialog, std::size_t field, const std::vector<QString>& values,
                   std::span<const KnownFault> known, EditCounts& counts) {
    if (!dialog.together) return false;
    std::vector<std::vector<FieldValue>> sets;
    dialog.open(model.Fresh(), [&](QDialog& shown) {
        const std::vector<QWidget*> usable = FieldsOf(shown);
        if (field < usable.size()) sets = dialog.together(shown, usable[field]->objectName().toStdString());
    });
    for (const std::vector<FieldValue>& set : sets) {
        TestApp& app = model.Fresh();
        const std::string before = SavedSource(app);
        std::vector<FieldEdit> edits;
        bool accepted = false;
        dialog.open(app, [&](QDialog& shown) {
            const std::vector<QWidget*> usable = FieldsOf(shown);
            if (field >= usable.size()) return;
            QWidget& widget = *usable[field];
            if (dialog.start) dialog.start(shown, widget.objectName().toStdString());
            if (!SetTogether(shown, dialog, widget, set, values, edits)) return;
            shown.accept();
            accepted = Accepted(shown, app);
        });
        if (!accepted) continue;
        CheckAccepted(model, app, dialog, before, edits, known, counts);
        return true;
    }
    return false;
}

/// One edit of the field with index `field` among the usable ones, trying its other values until one is accepted,
/// and then, with its first value, the fields that a user sets with it.
void CheckOneEdit(ModelCopy& model, const DialogToEdit& dialog, std::size_t field, std::span<const KnownFault> known,
                  EditCounts& counts) {
    std::vector<QString> values;  ///< the values to try in a text field
    for (std::size_t attempt = 0;; ++attempt) {
        TestApp& app = model.Fresh();
        const std::string before = SavedSource(app);
        FieldEdit edit;
        std::string kind;
        bool accepted = false;
        bool changed = false;
        dialog.open(app, [&](QDialog& shown) {
            const std::vector<QWidget*> fields = FieldsOf(shown);
            if (field >= fields.size()) return;
            QWidget& widget = *fields[field];
            edit.name = widget.objectName().toStdString();
            if (std::ranges::find(dialog.fixed, edit.name) != dialog.fixed.end()) return;
            if (dialog.start) dialog.start(shown, edit.name);
            const std::vector<QWidget*> all = FieldsOf(shown, false);
            edit.among = static_cast<std::size_t>(std::ranges::find(all, &widget) - all.begin());
            edit.was = StateOf(widget);
            kind = KindOf(widget, shown);
            if (attempt == 0) values = ValuesToTry(widget, shown, dialog, before, app->projectPath);
            changed = Set(widget, values, attempt);
            if (!changed) return;
            edit.typed = StateOf(widget);
            if (edit.typed == edit.was) return;
            shown.accept();
            accepted = Accepted(shown, app);
        });
        if (!changed) {
            // A field with no value to try at all (a file field with no file beside the project) counts as refused
            // too, so that no field is left out unseen.
            const bool reached = !kind.empty();
            // With a second field, the field takes the first of its values that differs from the one it shows.
            std::erase(values, QString::fromStdString(edit.was));
            const bool taken = attempt > 0 && (CheckWithPartner(model, dialog, field, values, known, counts) ||
                                               CheckTogether(model, dialog, field, values, known, counts));
            if (reached && !taken) {
                counts.refused.push_back({model.Name(), dialog.title, edit.name, kind, edit.was});
                counts.reached[dialog.title].insert(edit.name);
            }
            return;
        }
        if (!accepted) continue;
        CheckAccepted(model, app, dialog, before, {edit}, known, counts);
        // The fields that the accepted value lets in, given it again.
        const std::vector<QString> taken(values.begin() + static_cast<std::ptrdiff_t>(std::min(attempt, values.size())),
                                         values.end());
        CheckDependents(model, dialog, field, taken, known, counts);
        return;
    }
}

}  // namespace

std::vector<QWidget*> FieldsOf(QDialog& dialog, bool usable) {
    std::vector<QWidget*> fields;
    for (QWidget* widget : dialog.findChildren<QWidget*>()) {
        if (usable && (!ShownOnItsPage(*widget, dialog) || !widget->isEnabled())) continue;
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            if (!edit->isReadOnly() && !qobject_cast<QComboBox*>(edit->parentWidget())) fields.push_back(widget);
        } else if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget)) {
            if (!usable || !qobject_cast<QRadioButton*>(widget) || !qobject_cast<QRadioButton*>(widget)->isChecked()) {
                fields.push_back(widget);
            }
        } else if (auto* choice = qobject_cast<QComboBox*>(widget)) {
            // A choice with nothing chosen yet can take even its only entry.
            if (!usable || choice->count() > (choice->currentIndex() < 0 ? 0 : 1)) fields.push_back(widget);
        }
    }
    return fields;
}

std::string StateOf(const QWidget& field) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(&field)) return edit->text().trimmed().toStdString();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&field)) return button->isChecked() ? "on" : "off";
    if (const auto* choice = qobject_cast<const QComboBox*>(&field)) return choice->currentText().toStdString();
    return {};
}

bool Change(QWidget& field, std::size_t attempt, const std::vector<QString>& values) {
    if (auto* edit = qobject_cast<QLineEdit*>(&field)) {
        const std::vector<QString> others = values.empty() ? OthersThan(edit->text().trimmed()) : values;
        if (attempt >= others.size()) return false;
        edit->setText(others[attempt]);
        // Typed, then left for the next field, as a user does before OK: the field's own check runs.
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(edit, &leave);
        return true;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(&field)) {
        if (attempt > 0) return false;
        button->click();
        return true;
    }
    if (auto* choice = qobject_cast<QComboBox*>(&field); choice && !values.empty()) {
        // The entries of those texts in turn; one that the choice lacks leaves it as it is.
        if (attempt >= values.size()) return false;
        if (const int entry = choice->findText(values[attempt]); entry >= 0) choice->setCurrentIndex(entry);
        return true;
    }
    if (auto* choice = qobject_cast<QComboBox*>(&field)) {
        // The next few entries in turn: of a choice among records, another record of the kind may be refused where
        // the next one is taken.
        const int others = std::min(choice->count() - (choice->currentIndex() < 0 ? 0 : 1), 3);
        if (std::cmp_greater_equal(attempt, others)) return false;
        choice->setCurrentIndex((choice->currentIndex() + 1 + static_cast<int>(attempt)) % choice->count());
        return true;
    }
    return false;
}

bool SameValue(const std::string& typed, const std::string& shown) {
    bool a = false;
    bool b = false;
    const double x = QString::fromStdString(typed).toDouble(&a);
    const double y = QString::fromStdString(shown).toDouble(&b);
    if (a && b) return std::abs(x - y) <= 1e-5 * std::max({std::abs(x), std::abs(y), 1e-30});
    return typed == shown;
}

bool Press(QDialog& dialog, const QString& text) {
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        if (button->text() == text && button->isEnabled() && ShownOnItsPage(*button, dialog)) {
            button->click();
            return true;
        }
    }
    return false;
}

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

void EditCounts::Add(const EditCounts& other) {
    cases += other.cases;
    pairs += other.pairs;
    excused += other.excused;
    refused.insert(refused.end(), other.refused.begin(), other.refused.end());
    known.insert(known.end(), other.known.begin(), other.known.end());
    if (table.empty()) table = other.table;
    models.insert(other.models.begin(), other.models.end());
    met.insert(other.met.begin(), other.met.end());
    for (const auto& [dialog, fields] : other.held) held[dialog].insert(fields.begin(), fields.end());
    for (const auto& [dialog, fields] : other.reached) reached[dialog].insert(fields.begin(), fields.end());
}

std::vector<std::pair<const KnownFault*, std::vector<std::string>>> EditCounts::Stale() const {
    std::vector<std::pair<const KnownFault*, std::vector<std::string>>> stale;
    for (std::size_t row = 0; row < table.size(); ++row) {
        const KnownFault& entry = table[row];
        const auto metIn = [&](const std::string& model) { return met.contains({row, model}); };
        if (entry.models.Every()) {
            if (std::ranges::none_of(models, metIn)) stale.push_back({&entry, {}});
            continue;
        }
        std::vector<std::string> missed;
        for (const std::string_view name : entry.models.Names()) {
            const std::string model(name);
            if (models.contains(model) && !metIn(model)) missed.push_back(model);
        }
        if (!missed.empty()) stale.push_back({&entry, std::move(missed)});
    }
    return stale;
}

void EditCounts::Report() const {
    for (const std::string& entry : known) std::cout << "known: " << entry << '\n';
    const std::set<std::string> names = [&] {
        std::set<std::string> all = models;
        for (const std::string& file : AreaModelFiles()) all.insert(std::filesystem::path(file).stem().string());
        all.insert(std::string(kFrameModel));
        all.insert(std::string(kEveryFormModel));
        return all;
    }();
    for (const KnownFault& entry : table) {
        for (const std::string_view model : entry.models.Names()) {
            if (!names.contains(std::string(model))) {
                ADD_FAILURE() << "a known fault of " << entry.dialog << ", " << entry.field << " names '" << model
                              << "', which is no model of the cases";
            }
        }
    }
    for (const auto& [entry, missed] : Stale()) {
        std::string where = missed.empty() ? "any model" : "";
        for (const std::string& model : missed) where += (where.empty() ? "" : ", ") + model;
        std::cout << fmt::format("stale: {}, field '{}' {} ({}): not met in {}\n", entry->dialog, entry->field,
                                 NameOf(entry->fault), entry->reason, where);
    }
    // The refused fields by dialog and kind of field, each field with the number of models in which it refused and
    // what it showed in the first of them.
    std::map<std::pair<std::string, std::string>, std::map<std::string, std::pair<int, std::string>>> groups;
    for (const RefusedField& field : refused) {
        auto& [times, shown] = groups[{field.dialog, field.kind}][field.field];
        if (times++ == 0) shown = field.shown;
    }
    for (const auto& [group, fields] : groups) {
        int count = 0;
        std::string list;
        for (const auto& [field, seen] : fields) {
            count += seen.first;
            list += fmt::format("{}'{}' x{} ('{}')", list.empty() ? "" : ", ", field, seen.first, seen.second);
        }
        std::cout << fmt::format("refused: {}, {} fields: {}: {}\n", group.first, group.second, count, list);
    }
    std::size_t unreached = 0;
    for (const auto& [dialog, fields] : held) {
        std::string list;
        const auto found = reached.find(dialog);
        for (const std::string& field : fields) {
            if (found != reached.end() && found->second.contains(field)) continue;
            list += fmt::format("{}'{}'", list.empty() ? "" : ", ", field);
            ++unreached;
        }
        if (!list.empty()) std::cout << fmt::format("unreached: {}: {}\n", dialog, list);
    }
    std::cout << "field edits: " << cases << " (" << pairs << " with a second field; " << excused
              << " failing in a known way, " << cases - excused
              << " holding the property), fields refusing every value tried: " << refused.size()
              << ", fields that no edit reached: " << unreached << '\n';
    // A run that edits nothing holds nothing: a model table that lost its records, or a dialog that no longer opens,
    // would otherwise pass.
    EXPECT_GT(cases, 0) << "no field of any dialog was edited";
    ::testing::Test::RecordProperty("cases", cases);
    ::testing::Test::RecordProperty("pairs", pairs);
    ::testing::Test::RecordProperty("excused", excused);
    ::testing::Test::RecordProperty("refused", static_cast<int>(refused.size()));
}

ModelCopy::ModelCopy(std::string name, std::function<bool(TestApp&)> open)
    : name_(std::move(name)), open_(std::move(open)), app_(std::make_unique<TestApp>()) {
    opened_ = open_(*app_);
    if (!opened_) return;
    file_ = SavedSource(*app_);
    Keep();
}

// The model as opened holds paths into the copy's folder, so a copy opened anew is taken as the new start.
void ModelCopy::Keep() {
    model_ = (*app_)->store.model;
    table_ = (*app_)->store.Table();
    source_ = (*app_)->store.source;
    const app::CKovraApp& program = **app_;
    run_ = {program.runOptions, program.outputSteps, program.reportsOutputSteps, program.deletesFilesAfterBatch,
            program.runWords};
}

TestApp& ModelCopy::Fresh() {
    if (spoiled_) {
        spoiled_ = false;
        app_ = std::make_unique<TestApp>();
        EXPECT_TRUE(open_(*app_)) << name_;
        Keep();
        return *app_;
    }
    TestApp& app = *app_;
    std::ofstream(app->projectPath + std::string(app::kSourceExtension), std::ios::binary | std::ios::trunc) << file_;
    app->store.model = model_;
    app->store.Table() = table_;
    app->store.source = source_;
    app->store.changes = {};
    app->runOptions = run_.options;
    app->outputSteps = run_.steps;
    app->reportsOutputSteps = run_.reportsSteps;
    app->deletesFilesAfterBatch = run_.deletesFiles;
    app->runWords = run_.words;
    return app;
}

void CheckEveryField(ModelCopy& model, const DialogToEdit& dialog, std::span<const KnownFault> known,
                     EditCounts& counts) {
    if (counts.table.empty()) counts.table = known;
    counts.models.insert(model.Name());
    std::size_t fields = 0;
    dialog.open(model.Fresh(), [&](QDialog& shown) {
        fields = FieldsOf(shown).size();
        // The fields that the dialog shows, enabled or not; not those of the layouts of other kinds that it hides.
        for (const QWidget* field : FieldsOf(shown, false)) {
            if (ShownOnItsPage(*field, shown)) counts.held[dialog.title].insert(field->objectName().toStdString());
        }
    });
    // A fixed field is held as it is, by the dialog's case.
    counts.reached[dialog.title].insert(dialog.fixed.begin(), dialog.fixed.end());
    for (std::size_t field = 0; field < fields; ++field) CheckOneEdit(model, dialog, field, known, counts);
}

ModelToEdit EveryFormModelToEdit() {
    return {std::string(kEveryFormModel), [](TestApp& app) {
                const bool opened = !app.Open("P", kEveryFormFrame).empty();
                EXPECT_TRUE(opened) << app.Log();
                app->store.changes = {};
                return opened;
            }};
}

std::vector<ModelToEdit> ModelsToEdit(ModelShare share) {
    std::vector<std::string> samples;
    std::vector<std::string> verification;
    for (const std::string& file : AreaModelFiles()) {
        (std::filesystem::path(file).parent_path().filename() == "Sample" ? samples : verification).push_back(file);
    }
    const auto middle = verification.begin() + static_cast<std::ptrdiff_t>(verification.size() / 2);
    std::vector<std::string> files;
    if (share == ModelShare::All || share == ModelShare::SamplesAndFrame) files = samples;
    if (share == ModelShare::All || share == ModelShare::VerificationFirstHalf) {
        files.insert(files.end(), verification.begin(), middle);
    }
    if (share == ModelShare::All || share == ModelShare::VerificationSecondHalf) {
        files.insert(files.end(), middle, verification.end());
    }
    std::vector<ModelToEdit> models;
    for (const std::string& file : files) {
        models.push_back({std::filesystem::path(file).stem().string(), [file](TestApp& app) {
                              const bool opened = !OpenModelCopy(app, file).empty();
                              EXPECT_TRUE(opened) << file << '\n' << app.Log();
                              app->store.changes = {};
                              return opened;
                          }});
    }
    if (share != ModelShare::All && share != ModelShare::SamplesAndFrame) return models;
    std::string frame;
    {
        TestApp app;
        app->settings.generatorParams.floors = 4;
        EXPECT_TRUE(app::GenerateFrameModel(*app)) << app.Log();
        app.user.files = {app.folder.Path("Frame.DAT")};
        EXPECT_TRUE(app::SaveSourceDataAs(*app)) << app.Log();
        frame = app.folder.Read("Frame.DAT");
    }
    models.push_back({std::string(kFrameModel), [frame](TestApp& app) {
                          const bool opened = !app.Open("P", frame).empty();
                          app->store.changes = {};
                          return opened;
                      }});
    return models;
}

}  // namespace kovra::test
