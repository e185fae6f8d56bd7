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
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "main/app/commands.h"
#include "main/app/model_files.h"
#include "main/app/runs.h"
#include "main/app/source_files.h"
#include "main_support/area_round_trip.h"
#include "main_support/line_diff.h"
#include "platform/file.h"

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

/// The line with each name `from` that stands as a name in it, not within a longer one, made `to`. A name with a
/// '-' in it, as materials have, takes '-' as one of its characters; elsewhere it joins two names.
std::string WithName(const std::string& line, const std::string& from, const std::string& to) {
    const bool dashed = from.find('-') != std::string::npos;
    const auto isNameCharacter = [dashed](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || (dashed && c == '-');
    };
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

std::string SourceText(TestApp& app) {
    return ReadWholeFile(app->projectPath + std::string(app::kSourceExtension)).value_or("");
}

/// One edit of the field with index `field` among the usable ones, trying its other values until one is accepted.
void CheckOneEdit(ModelCopy& model, const DialogToEdit& dialog, std::size_t field, std::span<const KnownFault> known,
                  EditCounts& counts) {
    for (std::size_t attempt = 0;; ++attempt) {
        TestApp& app = model.Fresh();
        const std::string before = SourceText(app);
        std::string name;
        std::string was;  ///< what the field showed before the edit
        std::string typed;
        std::size_t among = 0;  ///< its place among all fields of the dialog, usable or not
        bool accepted = false;
        bool changed = false;
        dialog.open(app, [&](QDialog& shown) {
            const std::vector<QWidget*> fields = FieldsOf(shown);
            if (field >= fields.size()) return;
            QWidget& widget = *fields[field];
            name = widget.objectName().toStdString();
            if (std::ranges::find(dialog.fixed, name) != dialog.fixed.end()) return;
            const std::vector<QWidget*> all = FieldsOf(shown, false);
            among = static_cast<std::size_t>(std::ranges::find(all, &widget) - all.begin());
            was = StateOf(widget);
            changed = Change(widget, attempt, dialog.values ? dialog.values(widget) : std::vector<QString>{});
            if (!changed) return;
            typed = StateOf(widget);
            if (typed == was) return;
            shown.accept();
            accepted = !shown.isVisible() && shown.result() == QDialog::Accepted;
        });
        if (!changed) {
            if (attempt > 0) {
                ++counts.refused;
                counts.refusedFields.push_back(fmt::format("{}: {}", dialog.title, name));
            }
            return;
        }
        if (!accepted) continue;
        const std::string what =
            fmt::format("{}: {}, field {} '{}' = '{}'", model.Name(), dialog.title, field, name, typed);
        const auto found = [&](Fault fault, const std::string& detail) {
            const bool listed = std::ranges::any_of(known, [&](const KnownFault& entry) {
                return entry.dialog == dialog.title && entry.field == name && entry.fault == fault;
            });
            if (listed) {
                counts.known.push_back(fmt::format("{} {}", what, NameOf(fault)));
            } else {
                ADD_FAILURE() << what << ' ' << NameOf(fault) << '\n' << detail;
            }
        };
        ++counts.cases;
        const std::string after = WrittenSource(*app);
        const std::vector<LineHunk> hunks = LineHunks(before, after);
        // The lines of one item, or of one line of many that gives way to a line of each of its items, in one place.
        const QString label = QString::fromStdString(name);
        const bool isName = label.contains("name", Qt::CaseInsensitive) || label.endsWith(" ID");
        if (hunks.size() > 1 && !(isName && OnlyRenamed(hunks, was, typed))) found(Fault::Spreads, Shown(hunks));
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
        std::string reread;
        dialog.open(app, [&](QDialog& shown) {
            const std::vector<QWidget*> fields = FieldsOf(shown, false);
            if (among < fields.size()) reread = StateOf(*fields[among]);
        });
        if (!SameValue(typed, reread)) found(Fault::NotReadBack, "read back as '" + reread + "'" + Shown(hunks));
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
            if (!usable || choice->count() > 1) fields.push_back(widget);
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

bool SameValue(const std::string& typed, const std::string& shown) {
    bool a = false;
    bool b = false;
    const double x = QString::fromStdString(typed).toDouble(&a);
    const double y = QString::fromStdString(shown).toDouble(&b);
    if (a && b) return std::abs(x - y) <= 1e-5 * std::max({std::abs(x), std::abs(y), 1e-30});
    return typed == shown;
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
    refused += other.refused;
    known.insert(known.end(), other.known.begin(), other.known.end());
    refusedFields.insert(refusedFields.end(), other.refusedFields.begin(), other.refusedFields.end());
}

void EditCounts::Report() const {
    for (const std::string& entry : known) std::cout << "known: " << entry << '\n';
    for (const std::string& entry : refusedFields) std::cout << "refuses every value tried: " << entry << '\n';
    std::cout << "field edits: " << cases << ", fields refusing every value tried: " << refused << '\n';
    ::testing::Test::RecordProperty("cases", cases);
}

ModelCopy::ModelCopy(std::string name, std::function<bool(TestApp&)> open)
    : name_(std::move(name)), open_(std::move(open)), app_(std::make_unique<TestApp>()) {
    opened_ = open_(*app_);
    if (!opened_) return;
    file_ = SourceText(*app_);
    Keep();
}

// The model as opened holds paths into the copy's folder, so a copy opened anew is taken as the new start.
void ModelCopy::Keep() {
    model_ = (*app_)->store.model;
    table_ = (*app_)->store.Table();
    source_ = (*app_)->store.source;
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
    return app;
}

void CheckEveryField(ModelCopy& model, const DialogToEdit& dialog, std::span<const KnownFault> known,
                     EditCounts& counts) {
    std::size_t fields = 0;
    dialog.open(model.Fresh(), [&](QDialog& shown) { fields = FieldsOf(shown).size(); });
    for (std::size_t field = 0; field < fields; ++field) CheckOneEdit(model, dialog, field, known, counts);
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
        models.push_back({std::filesystem::path(file).filename().string(), [file](TestApp& app) {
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
    models.push_back({"frame of 4 floors", [frame](TestApp& app) {
                          const bool opened = !app.Open("P", frame).empty();
                          app->store.changes = {};
                          return opened;
                      }});
    return models;
}

}  // namespace kovra::test
