#pragma once

#include <QDialog>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/model.h"
#include "main_support/edit_scope.h"
#include "main_support/test_app.h"

// One edit of each field of a dialog, on a fresh copy of a model each: the saved source data file differs from the
// file before in the lines of the edited item alone, and the preparation reads the value back, as the dialog shows it
// when opened again. The fields are those that the dialog shows enabled, on any of its pages; the value is the first
// of a few others that the dialog accepts.
namespace kovra::test {

/// The fields of the dialog, in its order; with `usable`, those alone that a user can change now, on whatever page.
std::vector<QWidget*> FieldsOf(QDialog& dialog, bool usable = true);

/// What a field shows: its text, its check or its choice.
std::string StateOf(const QWidget& field);

/// Changes the field to its `attempt`th other value, of `values` when they are given; false when it has no more.
bool Change(QWidget& field, std::size_t attempt, const std::vector<QString>& values = {});

/// Whether two shown values are the same: numbers to the precision of a stored float.
bool SameValue(const std::string& typed, const std::string& shown);

/// Clicks the dialog's enabled button of that text; whether there was one.
bool Press(QDialog& dialog, const QString& text);

/// Runs `open` and `use` on the first modal dialog that it shows; every later one, a question of the dialog, is
/// cancelled. Whether the first dialog was shown.
bool WithFirstDialog(const std::function<void()>& open, const std::function<void(QDialog&)>& use);

/// How an accepted edit can fail the property.
enum class Fault { Spreads, NotWritten, NotPrepared, NotReadBack, Reported };

/// The models, by project name, that a known fault holds for; none named, every model.
class ModelNames {
public:
    constexpr ModelNames() = default;
    // A list longer than the room is refused where the table is compiled: the throw is not a constant expression.
    constexpr ModelNames(std::initializer_list<std::string_view> names) : count_(names.size()) {
        if (names.size() > names_.size()) throw std::length_error("a known fault names too many models");
        std::ranges::copy(names, names_.begin());
    }

    constexpr bool Every() const { return count_ == 0; }
    constexpr std::span<const std::string_view> Names() const { return {names_.data(), count_}; }
    constexpr bool Holds(std::string_view model) const {
        return Every() || std::ranges::find(Names(), model) != Names().end();
    }

private:
    std::array<std::string_view, 40> names_{};
    std::size_t count_ = 0;
};

/// A field of a dialog whose edit is known to fail the property in one way, and why; with `models`, in those models
/// alone. A fault that a model's data explain, or one not mended yet ("open"), names its models, so that the same
/// failure in any other model fails the test; a rule of the file holds for every model and names none.
struct KnownFault {
    std::string_view dialog;
    std::string_view field;
    Fault fault;
    std::string_view reason;
    ModelNames models = {};
};

/// A field of a dialog, by name, and a value for it: its text, "on" or "off" for a check, an entry of a choice.
struct FieldValue {
    std::string field;
    QString value;
};

/// A dialog of a model: `open` shows it modally on the model and runs `use` in it.
struct DialogToEdit {
    std::string title;
    std::function<void(TestApp&, const std::function<void(QDialog&)>& use)> open;
    /// The fields, by name, that the dialog's case holds as they are: they are not edited.
    std::vector<std::string> fixed = {};
    /// The values to try in a field in turn, for a choice the texts of its entries; where it gives none, values near
    /// the shown one and small ones, or a choice's next entries.
    std::function<std::vector<QString>(const QWidget& field)> values = {};
    /// What the preparation reported of the edited item: its errors and the values it changed; empty for nothing.
    std::function<std::string(TestApp&)> reported = {};
    /// For a field that the dialog takes no value of alone, its partners, tried after the fields that its edit makes
    /// usable: fields, by name, that a user sets with it (the count beside a spacing, a node beside its coupled node),
    /// or several joined by '+' that are set together ("N1+Ry"). The fields of a partner take their values in step,
    /// all their first, then all their second, one whose values have run out keeping its last ("Fy+Fy'+K0": the
    /// yield forces of a record with each stiffness tried); a check box of a group of several is ticked
    /// ("Proportional damping+[K] coefficient": the factor that takes effect by the box).
    std::function<std::vector<std::string>(const std::string& field)> partners = {};
    /// What a user does in the dialog before editing the field, by name (in a list with no entry, Add makes the
    /// entry that the fields edit); not done when the dialog is opened again to read the value back.
    std::function<void(QDialog&, const std::string& field)> start = {};
    /// For a field that the dialog takes with no partner, sets of fields, each with the value that a user gives it,
    /// where the values depend on one another (the mark of an equation, the list that shows its terms, and a term's
    /// factor, component and node), tried in turn after the partners. The fields are set in the set's order, after
    /// the field, or, where the set names the field too, with it in that place.
    std::function<std::vector<std::vector<FieldValue>>(const QDialog& shown, const std::string& field)> together = {};
    /// The fields, by name, whose edit changes the model's units: each line of the file takes the change in its own
    /// words.
    std::vector<std::string> unitFields = {};
    /// The fields, by name, whose edit is of what a whole section holds, as the units that its title names: the
    /// lines of that section alone change.
    std::vector<std::string> sectionFields = {};
    /// The fields, by name, whose edit changes lines beyond its item by a rule of the file that the user guide
    /// states, each with the check of that rule: the lines that the rule changes, and no other, may change.
    std::vector<std::pair<std::string, SpreadRule>> ruledFields = {};
    /// For a dialog of a new record, the name that it is given first: the lines that name the record, in whatever
    /// section, are those of the edited item (the name given by the edit, where the field is its name). Empty for a
    /// record edited, or a new one of a kind without names.
    std::string newRecord = {};
    /// For a dialog of a new record, a rule of the file by which the record, whatever field is edited, changes lines
    /// beyond its own; it is given the record's name as the name edited to.
    SpreadRule newRecordRule = nullptr;
    /// The dialog's data are kept by the program beside the model, not in the source data file: an edit leaves the
    /// file as it was, and the dialog opened again, with no preparation between, shows it.
    bool besideSource = false;
    /// For a field whose edit makes others usable, the fields, by name, that a user edits next ("unit weight" after
    /// "Input unit-weight"): each is tried with the field's value, even where the dialog takes the field alone.
    std::function<std::vector<std::string>(const std::string& field)> dependents = {};
    /// For a dialog that makes a new record: opens the dialog of the record that OK made, to read its values back;
    /// where it gives none, `open` serves.
    std::function<void(TestApp&, const std::function<void(QDialog&)>& use)> openMade = {};
};

/// A field for which the dialog accepted none of the values tried, alone or with a second field.
struct RefusedField {
    std::string model;
    std::string dialog;
    std::string field;
    /// What the field holds: a name, a file, a number, a text, a check or a choice; "dependent" for a field that
    /// refused every value with the edit of the field that lets it in.
    std::string kind;
    std::string shown;
};

struct EditCounts {
    int cases = 0;                      ///< edits accepted, saved and read back
    int pairs = 0;                      ///< of them, edits of a field together with others
    int excused = 0;                    ///< of them, edits that failed the property in a way that a known fault lists
    std::vector<RefusedField> refused;  ///< fields for which the dialog accepted none of the values tried
    std::vector<std::string> known;     ///< the known faults met
    std::span<const KnownFault> table;  ///< the known faults that the edits were checked against
    std::set<std::string> models;       ///< the models whose dialogs were edited
    std::set<std::pair<std::size_t, std::string>> met;  ///< each row of `table` met, with the model it was met in
    /// By dialog, the fields that it holds, usable or not, and those that an edit reached: given a value, alone or
    /// with others, or refused every value tried. A field that no edit reached in any model is left out unseen.
    std::map<std::string, std::set<std::string>> held, reached;

    void Add(const EditCounts& other);
    /// The rows of `table` that this run met in none of the models that they name, or, naming none, in no model;
    /// each with the models of the run in which it was expected and not met.
    std::vector<std::pair<const KnownFault*, std::vector<std::string>>> Stale() const;
    /// Prints the known faults met, the stale rows, the refused fields by dialog and kind, the fields that no edit
    /// reached, and the counts, and records the number of cases; a row that names a model of no run fails the test.
    void Report() const;
};

/// A model opened once, and restored before each edit to the model and file as opened; after a refused preparation
/// it is opened anew.
class ModelCopy {
public:
    /// `open` opens the model in a new program; false when it cannot.
    ModelCopy(std::string name, std::function<bool(TestApp&)> open);

    bool Opened() const { return opened_; }
    const std::string& Name() const { return name_; }
    /// The program with the model as opened.
    TestApp& Fresh();
    /// The program as it is now, for a look that changes nothing.
    TestApp& Current() { return *app_; }
    /// The next `Fresh` opens the model anew.
    void Spoil() { spoiled_ = true; }

private:
    void Keep();

    std::string name_;
    std::function<bool(TestApp&)> open_;
    std::unique_ptr<TestApp> app_;
    bool opened_ = false;
    bool spoiled_ = false;
    std::string file_;
    Model model_;
    MT_table table_;
    std::shared_ptr<const app::SourceBaseline> source_;
    /// The choices of the next KV2 run, which the program keeps beside the model.
    struct RunChoices {
        Kv2Options options{};
        OutputStepList steps{};
        bool reportsSteps = false;
        bool deletesFiles = false;
        std::optional<app::RunWords> words;
    } run_;
};

/// One edit of each usable field of the dialog, each on a fresh copy of the model; a failure that `known` lists is
/// counted, any other fails the test.
void CheckEveryField(ModelCopy& model, const DialogToEdit& dialog, std::span<const KnownFault> known,
                     EditCounts& counts);

/// A model that the cases run over, by its project name, and how a program opens it, with no change marked.
struct ModelToEdit {
    std::string name;
    std::function<bool(TestApp&)> open;
};

/// The name of the frame that File New makes, among the models.
inline constexpr std::string_view kFrameModel = "frame of 4 floors";

/// The name of the frame of every form, among the models.
inline constexpr std::string_view kEveryFormModel = "frame of every form";

/// A frame whose records hold what no sample holds: a limited support of each form, sections of every shape, and a
/// second record of each kind that a field names. Its cases run apart from those of `ModelsToEdit`.
ModelToEdit EveryFormModelToEdit();

/// The models, or a share of them for a run that would take too long with them all.
enum class ModelShare { All, SamplesAndFrame, VerificationFirstHalf, VerificationSecondHalf };

/// The samples, the verification models, and a frame of 4 floors as File New makes it, saved and opened again.
std::vector<ModelToEdit> ModelsToEdit(ModelShare share = ModelShare::All);

}  // namespace kovra::test
