#include "windows_support/dialog_limits.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>

#include "main/app/runs.h"
#include "main_support/area_round_trip.h"
#include "main_support/limit_probes.h"
#include "shared/text/number_text.h"

namespace kovra::test {
namespace {

/// What OK made of a text typed into a field: taken or not, the reason shown when not, and what the dialog opened
/// again shows.
struct Typed {
    bool accepted = false;
    std::string refusal;
    std::string shownAgain;
};

std::string MessageLine(const QDialog& shown) {
    const auto* line = shown.findChild<QLabel*>("message");
    return line ? line->text().toStdString() : std::string();
}

/// Whether OK closed the dialog with the edit taken, as the edit of each field judges it.
bool Accepted(const QDialog& shown, TestApp& app) {
    return !shown.isVisible() && (shown.result() == QDialog::Accepted || app->store.changes != Flags<app::Change>{});
}

/// The first field of that name that a user can change now.
QWidget* UsableField(QDialog& shown, const std::string& name) {
    for (QWidget* field : FieldsOf(shown)) {
        if (field->objectName().toStdString() == name && qobject_cast<QLineEdit*>(field)) return field;
    }
    return nullptr;
}

std::string ShownAgain(TestApp& app, const DialogToEdit& dialog, const std::string& name) {
    std::string shown = "(not shown)";
    dialog.open(app, [&](QDialog& opened) {
        for (const QWidget* field : FieldsOf(opened, false)) {
            if (field->objectName().toStdString() == name) {
                shown = StateOf(*field);
                return;
            }
        }
    });
    return shown;
}

/// Types `text` into the field of a fresh copy of the model and presses OK; the program is left as OK left it.
Typed TypeInto(TestApp& app, const DialogToEdit& dialog, const std::string& name, const std::string& text) {
    Typed typed;
    const std::size_t questions = app.user.texts.size();
    dialog.open(app, [&](QDialog& shown) {
        if (dialog.start) dialog.start(shown, name);
        QWidget* field = UsableField(shown, name);
        if (!field) return;
        Change(*field, 0, {QString::fromStdString(text)});
        shown.accept();
        typed.accepted = Accepted(shown, app);
        if (!typed.accepted) typed.refusal = MessageLine(shown);
    });
    if (!typed.accepted && typed.refusal.empty() && app.user.texts.size() > questions)
        typed.refusal = app.user.texts.back();
    // A value that the dialog turns into the one it holds ends as an untouched OK, which is no refusal either.
    if (typed.accepted || typed.refusal.empty()) typed.shownAgain = ShownAgain(app, dialog, name);
    return typed;
}

/// The number as a user types it: the float's shortest text, or a whole number.
std::string TextOf(double value, bool whole) {
    return whole ? fmt::format("{}", static_cast<long long>(value)) : fmt::format("{}", static_cast<float>(value));
}

/// The findings of a log, each once.
std::set<std::string> Findings(const std::string& log) {
    const std::vector<std::string> lines = FindingsOf(log);
    return {lines.begin(), lines.end()};
}

/// What the preparation of the model as opened reports anyway.
std::set<std::string> FindingsOfUntouched(ModelCopy& model) {
    TestApp& app = model.Fresh();
    const std::size_t start = app.Log().size();
    app::RunDataPreparation(*app);
    model.Spoil();
    return Findings(app.Log().substr(start));
}

/// The probes of a field: both signs of round magnitudes and of a few multiples of the value shown.
std::vector<double> ProbesOf(double shown, bool whole) {
    std::set<double> values;
    for (const double m : {0.0,   1e-6,   1e-4, 1e-3,    0.01,    0.05, 0.1,  0.2,   0.25,  0.3,   0.5,   0.75,
                           1.0,   2.0,    5.0,  9.0,     10.0,    20.0, 50.0, 100.0, 180.0, 200.0, 300.0, 360.0,
                           500.0, 1000.0, 1e4,  65535.0, 65536.0, 1e5,  1e6,  1e7,   1e9,   1e10,  1e20,  1e30}) {
        for (const double v : {m, -m, shown * m / 10}) {
            const double value = whole ? std::round(v) : static_cast<double>(AsWritten(static_cast<float>(v)));
            if (std::isfinite(value) && (!whole || std::fabs(value) < 4e9)) values.insert(value);
        }
    }
    return {values.begin(), values.end()};
}

/// The last whole number on the side of `kept` between two that `keeps` treats otherwise.
long long LastKeptWhole(const std::function<bool(double)>& keeps, long long kept, long long other) {
    while (std::llabs(kept - other) > 1) {
        const long long middle = kept + (other - kept) / 2;
        (keeps(static_cast<double>(middle)) ? kept : other) = middle;
    }
    return kept;
}

struct FieldMap {
    std::vector<double> probes;
    std::vector<bool> kept;
    std::vector<Limit> limits;
};

FieldMap MapField(const std::function<bool(double)>& keeps, double shown, bool whole) {
    if (!whole) {
        const LimitMap map = MapLimits([&](float value) { return keeps(value); },
                                       [&] {
                                           std::vector<float> probes;
                                           for (double v : ProbesOf(shown, false))
                                               probes.push_back(static_cast<float>(v));
                                           return probes;
                                       }());
        return {{map.probes.begin(), map.probes.end()}, map.kept, map.limits};
    }
    FieldMap map{ProbesOf(shown, true), {}, {}};
    for (double value : map.probes) map.kept.push_back(keeps(value));
    for (std::size_t i = 1; i < map.probes.size(); ++i) {
        if (map.kept[i] == map.kept[i - 1]) continue;
        const auto inner = static_cast<long long>(map.kept[i] ? map.probes[i] : map.probes[i - 1]);
        const auto outer = static_cast<long long>(map.kept[i] ? map.probes[i - 1] : map.probes[i]);
        const long long edge = LastKeptWhole(keeps, inner, outer);
        map.limits.push_back({static_cast<float>(edge), static_cast<float>(edge + (outer > inner ? 1 : -1))});
    }
    return map;
}

/// One number field of the dialog.
class FieldProbe {
public:
    FieldProbe(ModelCopy& model, const LimitDialog& dialog, std::string name)
        : model_(model), dialog_(dialog), name_(std::move(name)) {}

    /// Whether the field takes whole numbers alone.
    bool TakesWholeNumbers() {
        if (std::ranges::find(dialog_.whole, name_) != dialog_.whole.end()) return true;
        const Typed typed = TypeInto(model_.Fresh(), dialog_.dialog, name_, "0.5");
        return !typed.accepted && typed.refusal.find("integer") != std::string::npos;
    }
    Typed Type(double value, bool whole) {
        return TypeInto(model_.Fresh(), dialog_.dialog, name_, TextOf(value, whole));
    }
    /// The value shown is kept by an untouched OK, which ends as cancelled.
    bool Keeps(double value, bool whole) {
        if (SameValue(TextOf(value, whole), shown_)) return true;
        const Typed typed = Type(value, whole);
        return typed.accepted && SameValue(TextOf(value, whole), typed.shownAgain);
    }

    /// Saves the value, has KV1 prepare the model, and checks that it reports nothing new and reads the value as
    /// typed; a failure that `known` lists is counted.
    void CheckPrepared(double value, bool whole, const std::string& what, const std::set<std::string>& untouched,
                       LimitCounts& counts) {
        const std::string text = TextOf(value, whole);
        if (SameValue(text, shown_)) return;  // the value as opened, which the file already holds
        ++counts.cases;
        TestApp& app = model_.Fresh();
        const Typed typed = TypeInto(app, dialog_.dialog, name_, text);
        const std::string where =
            fmt::format("{}: {}, '{}' = {} ({})", model_.Name(), dialog_.dialog.title, name_, text, what);
        std::vector<std::string> faults;
        if (!typed.accepted) {
            faults.push_back("not taken: " + typed.refusal);
        } else if (dialog_.dialog.besideSource) {
            if (!SameValue(text, typed.shownAgain)) faults.push_back("shown again as " + typed.shownAgain);
        } else {
            WrittenSource(*app);
            app->store.changes = {};
            const std::size_t start = app.Log().size();
            if (!app::RunDataPreparation(*app)) {
                faults.push_back("refused by the preparation");
                model_.Spoil();
            }
            for (const std::string& line : Findings(app.Log().substr(start))) {
                if (!untouched.contains(line)) faults.push_back("reported: " + line);
            }
            const std::string shown = ShownAgain(app, dialog_.dialog, name_);
            if (!SameValue(text, shown)) faults.push_back("read back as " + shown);
        }
        if (faults.empty()) return;
        const auto known = std::ranges::find_if(dialog_.known, [&](const KnownLimitFault& row) {
            return row.dialog == dialog_.dialog.title && row.field == name_ &&
                   (row.near == kAnyValue || std::fabs(row.near - value) <= 1e-3 * std::max(1.0, std::fabs(value)));
        });
        if (known != dialog_.known.end()) {
            ++counts.excused;
            std::cout << "known: " << where << ": " << known->reason << '\n';
            return;
        }
        std::string detail;
        for (const std::string& fault : faults) detail += "\n  " + fault;
        ADD_FAILURE() << where << detail;
    }

    void Check(const std::set<std::string>& untouched, LimitCounts& counts) {
        const bool whole = TakesWholeNumbers();
        dialog_.dialog.open(model_.Fresh(), [&](QDialog& opened) {
            if (dialog_.dialog.start) dialog_.dialog.start(opened, name_);
            if (const QWidget* field = UsableField(opened, name_)) shown_ = StateOf(*field);
        });
        const double shown = QString::fromStdString(shown_).toDouble();
        const FieldMap map = MapField([&](double value) { return Keeps(value, whole); }, shown, whole);
        ++counts.fields;
        std::string line =
            fmt::format("{}: {}, '{}'{}:", model_.Name(), dialog_.dialog.title, name_, whole ? " (whole)" : "");
        const auto rule = std::ranges::find_if(dialog_.rules, [&](const ChangedByRule& row) {
            return row.dialog == dialog_.dialog.title && row.field == name_;
        });
        for (const Limit& limit : map.limits) {
            ++counts.limits;
            const Typed outside = Type(limit.outside, whole);
            line += fmt::format(" [{} kept, {} ", TextOf(limit.inside, whole), TextOf(limit.outside, whole));
            if (!outside.accepted && !outside.refusal.empty()) {
                line += "refused: \"" + outside.refusal + "\"]";
            } else {
                line += "shown as " + outside.shownAgain + "]";
                if (rule != dialog_.rules.end()) {
                    ++counts.changed;
                } else {
                    ADD_FAILURE() << model_.Name() << ": " << dialog_.dialog.title << ", '" << name_
                                  << "' = " << TextOf(limit.outside, whole) << " is taken and shown as "
                                  << outside.shownAgain << " without a word";
                }
            }
            CheckPrepared(limit.inside, whole, "just inside", untouched, counts);
        }
        if (map.limits.empty()) line += " no limit";
        // The extremes kept, of the size of what a user types: a field without a limit of its own must not meet one
        // in KV1.
        constexpr double kTypedSize = 1e6;
        std::optional<double> least, most;
        for (std::size_t i = 0; i < map.probes.size(); ++i) {
            if (!map.kept[i] || std::fabs(map.probes[i]) > kTypedSize) continue;
            if (!least) least = map.probes[i];
            most = map.probes[i];
        }
        for (const std::optional<double>& extreme : {least, most}) {
            if (!extreme) continue;
            const bool atLimit = std::ranges::any_of(map.limits, [&](const Limit& l) { return l.inside == *extreme; });
            if (!atLimit) CheckPrepared(*extreme, whole, "the extreme kept", untouched, counts);
        }
        if (rule != dialog_.rules.end()) line += fmt::format(" (outside: {})", rule->rule);
        counts.found.push_back(line);
    }

private:
    ModelCopy& model_;
    const LimitDialog& dialog_;
    std::string name_;
    std::string shown_;
};

/// Whether the field holds a number: its text is one, or it is empty and the dialog's form takes numbers there.
bool HoldsNumber(const QWidget& field) {
    bool number = false;
    static_cast<const QLineEdit&>(field).text().trimmed().toDouble(&number);
    return number;
}

}  // namespace

void LimitCounts::Add(const LimitCounts& other) {
    fields += other.fields;
    limits += other.limits;
    cases += other.cases;
    changed += other.changed;
    excused += other.excused;
    found.insert(found.end(), other.found.begin(), other.found.end());
}

void LimitCounts::Report() const {
    for (const std::string& line : found) std::cout << "limits: " << line << '\n';
    std::cout << "number fields: " << fields << ", limits: " << limits << " (" << changed
              << " changed outside by the dialog's rule), values prepared: " << cases << " (" << excused
              << " failing in a known way)\n";
    ::testing::Test::RecordProperty("limits", limits);
    ::testing::Test::RecordProperty("cases", cases);
}

void CheckLimitsOfEveryField(ModelCopy& model, const LimitDialog& dialog, LimitCounts& counts) {
    std::vector<std::string> names;
    dialog.dialog.open(model.Fresh(), [&](QDialog& shown) {
        if (dialog.dialog.start) dialog.dialog.start(shown, {});
        for (QWidget* field : FieldsOf(shown)) {
            const std::string name = field->objectName().toStdString();
            if (!qobject_cast<QLineEdit*>(field) || !HoldsNumber(*field)) continue;
            if (std::ranges::find(dialog.skipped, name) != dialog.skipped.end()) continue;
            if (std::ranges::find(names, name) == names.end()) names.push_back(name);
        }
    });
    const std::set<std::string> untouched = FindingsOfUntouched(model);
    for (const std::string& name : names) FieldProbe(model, dialog, name).Check(untouched, counts);
}

ModelToEdit ModelNamed(const std::string& stem) {
    for (const std::string& file : AreaModelFiles()) {
        if (std::filesystem::path(file).stem() != stem) continue;
        return {stem, [file](TestApp& app) {
                    const bool opened = !OpenModelCopy(app, file).empty();
                    EXPECT_TRUE(opened) << file << '\n' << app.Log();
                    app->store.changes = {};
                    return opened;
                }};
    }
    ADD_FAILURE() << "no model " << stem;
    return {stem, [](TestApp&) { return false; }};
}

}  // namespace kovra::test
