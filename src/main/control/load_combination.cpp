/*
 * Keeps a working list of load combinations and writes it to the model only in Commit. The fields
 * pass through FromFields, which checks the name, brings the formula into its stored form with
 * NormalizeFormula and tests the text length before a line is taken. The list editor calls back
 * into Store and Show to move lines between list and fields. PrepareCounter needs the filled list,
 * and Add takes its names from the counter that it sets.
 */
#include "main/control/load_combination.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "formats/load_blocks.h"
#include "shared/text/characters.h"
#include "shared/text/number_scan.h"
#include "shared/text/number_text.h"
#include "shared/text/text_edit.h"

namespace kovra::app {
namespace {

using enum CombinationOption;

/// The combination's name is one word: KV1 reads letters and digits only.
bool IsAcceptedName(std::string_view name) {
    return !name.empty() && name.size() <= 8 && name.front() == 'C' && std::ranges::all_of(name, IsLetterOrDigit);
}

/// The coefficient that the text before a load case gives; none when it gives no finite number.
std::optional<float> Coefficient(std::string_view text) {
    // A bare load case counts once: "LA-LB" gives 1 for A and, from the text "-", -1 for B.
    if (text.empty() || text == "+") return 1.0F;
    if (text == "-") return -1.0F;
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    const auto number = ScanDouble(text);
    if (!number) return std::nullopt;
    const auto value = static_cast<float>(number->value);
    return std::isfinite(value) ? std::optional(value) : std::nullopt;
}

/// '0' ... '9', then 'a' ... 'z'; whether it went past 'z' to '0'.
bool Increase(char& c) {
    if (c == '9') {
        c = 'a';
    } else if (c == 'z') {
        // The wrap is the carry: the caller then raises the character to the left.
        c = '0';
        return true;
    } else {
        ++c;
    }
    return false;
}

}  // namespace

std::string AvailableLoadCases(const Model& model) {
    std::string letters;
    for (LoadCaseSlot slot = 1; slot <= 52; ++slot) {
        if (!model.loads.blocks[slot]) continue;
        // Slots count from 1, so slot 3 gives 'C', slot 27 'a' and slot 52 'z'.
        letters += slot <= 26 ? static_cast<char>('A' + slot - 1) : static_cast<char>('a' + slot - 27);
    }
    return letters;
}

std::string LoadCaseLabel(std::string_view letters) {
    if (letters.empty()) return "No available load case!";
    std::string runs;
    for (std::size_t k = 0; k < letters.size();) {
        // A run goes on while the character codes follow each other. Those of 'Z' and 'a' do not,
        // so a run of letters ends where the case changes.
        std::size_t end = k + 1;
        while (end < letters.size() && letters[end] == letters[end - 1] + 1) ++end;
        if (!runs.empty()) runs += ',';
        // Three or more letters become a range, two stay single: "ABCFG" gives "A~C,F,G".
        if (end - k >= 3) {
            runs += fmt::format("{}~{}", letters[k], letters[end - 1]);
        } else {
            for (std::size_t j = k; j < end; ++j) runs += (j > k ? "," : "") + std::string(1, letters[j]);
        }
        k = end;
    }
    return fmt::format("{}-load case ({})", letters.size(), runs);
}

// Adds up the coefficients of each load case, then writes the cases in the order of the letters
// given, not of the formula. With letters "AB", "LB+LA+LB" gives A 1 and B 2, and the LA term
// comes first.
NormalizedFormula NormalizeFormula(std::string_view formula, std::string_view letters) {
    formula = Trim(formula);
    if (formula.empty() || formula.find('L') == std::string_view::npos) return {{}, std::string(kInvalidFormula)};
    // Summed in double: the sum of two coefficients that each fit a float may not, and is then refused.
    std::map<char, double> sums;
    bool readable = true;
    std::size_t textStart = 0;
    // The character behind a load case begins the next coefficient and is never the 'L' of a load case.
    for (std::size_t k = 0; k + 1 < formula.size(); ++k) {
        if (formula[k] != 'L' || !IsLetter(formula[k + 1])) continue;
        const char letter = formula[k + 1];
        const auto coefficient = Coefficient(formula.substr(textStart, k - textStart));
        if (letters.find(letter) == std::string_view::npos)
            return {{}, fmt::format("Inexistent load case L{}!", letter)};
        // Only noted here, so that a missing load case further on is still reported by its letter.
        if (!coefficient) readable = false;
        sums[letter] += coefficient.value_or(0);
        textStart = k + 2;
        // In "LA+LB" the next text begins at 2 and the loop's own step moves the search to 3,
        // which leaves "+" as the coefficient of B.
        k = textStart;
    }
    std::string normal;
    for (const char letter : letters) {
        const double exact = sums.contains(letter) ? sums[letter] : 0.0;
        if (std::abs(exact) > std::numeric_limits<float>::max()) readable = false;
        const auto sum = static_cast<float>(exact);
        if (sum == 0) continue;
        if (sum == 1) {
            normal += fmt::format("+L{}", letter);
        } else if (sum == -1) {
            normal += fmt::format("-L{}", letter);
        } else {
            normal += FormatNumber("%+f\fL", sum) + letter;
        }
    }
    if (normal.starts_with('+')) normal.erase(0, 1);
    // Load cases that cancel leave no term, so "LA-LA" ends empty and is refused as invalid.
    if (normal.empty() || !readable) return {{}, std::string(kInvalidFormula)};
    return {normal, {}};
}

// The callbacks hold this, so the draft must stay where it was constructed. The number of lines
// gets no limit of its own here; FromFields and Add limit the length of the text instead.
LoadCombinationDraft::LoadCombinationDraft(CKovraApp& app)
    : app_(app),
      letters_(AvailableLoadCases(app.store.model)),
      editor_(app.store.model.combinations, {}, SIZE_MAX,
              {.store = [this](std::size_t index, LoadCombination& line) { return Store(index, line); },
               .show = [this](const LoadCombination* line) { Show(line); },
               .line = [](const LoadCombination& line) { return line.Title(); },
               .edited = [this] { return edited; },
               .message = [](std::string_view) {}}) {
    PrepareCounter();
    editor_.ShowCurrent();
}

// Looks for three characters behind the 'C' that no stored name has there, so that Add can count
// up the four digits after them. With "C0001" stored, "000" is taken and the counter becomes
// "C0010000". Names under four characters are passed over, as they cannot equal one of eight.
void LoadCombinationDraft::PrepareCounter() {
    counter_ = "C0000000";
    const auto begins = [this](const LoadCombination& line) {
        const std::string& stored = line.name;
        return stored.size() >= 4 && (stored[0] == 'C' || stored[0] == 'c') &&
               stored.compare(1, 3, counter_, 1, 3) == 0;
    };
    while (std::ranges::any_of(editor_.Entries(), begins)) {
        // The carry runs leftwards through the &&: "00z" becomes "010", and "0zz" becomes "100".
        if (Increase(counter_[3]) && Increase(counter_[2])) Increase(counter_[1]);
    }
}

Flags<CombinationOption> LoadCombinationDraft::Options() const {
    Flags<CombinationOption> options;
    options.Set(InitialForce, initialForce);
    options.Set(FixedEndForces, fixedEndForces);
    options.Set(NodeDisplacements, nodeDisplacements);
    return options;
}

// Null clears the fields. Resetting edited marks them as equal to the line, which lets Store pass
// over a line that was only looked at.
void LoadCombinationDraft::Show(const LoadCombination* line) {
    name = line ? line->name : std::string();
    formula = line ? line->formula : std::string();
    const Flags<CombinationOption> options = line ? line->options : Flags<CombinationOption>{};
    initialForce = options.Has(InitialForce);
    fixedEndForces = options.Has(FixedEndForces);
    nodeDisplacements = options.Has(NodeDisplacements);
    message.clear();
    edited = false;
}

std::size_t LoadCombinationDraft::TextLength(const std::vector<LoadCombination>& lines) const {
    std::size_t length = 0;
    for (const LoadCombination& line : lines) length += line.Title().size() + 2;  // the option byte and the line feed
    return length;
}

std::optional<LoadCombination> LoadCombinationDraft::FromFields(std::optional<std::size_t> index) {
    const std::string trimmed(Trim(name));
    if (!IsAcceptedName(trimmed)) {
        message = kNameNotAccepted;
        return std::nullopt;
    }
    const auto& lines = editor_.Entries();
    for (std::size_t k = 0; k < lines.size(); ++k) {
        // The line being replaced may keep its own name. Without an index this inequality holds
        // for each k, so a new name is compared with all lines.
        if (k != index && EqualsIgnoringCase(lines[k].name, trimmed)) {
            message = kNameUsed;
            return std::nullopt;
        }
    }
    const NormalizedFormula normal = NormalizeFormula(formula, letters_);
    if (!normal.refusal.empty()) {
        message = normal.refusal;
        return std::nullopt;
    }
    LoadCombination line{Options(), trimmed, normal.formula};
    // The length is measured on a copy with the line already in place, so a shorter formula can
    // still replace a long one when the text is nearly full.
    std::vector<LoadCombination> text = lines;
    if (index) {
        text[*index] = line;
    } else {
        text.push_back(line);
    }
    if (TextLength(text) > kMostCombinationText) {
        message = kNoMoreMemory;
        return std::nullopt;
    }
    return line;
}

ui::StoreResult LoadCombinationDraft::Store(std::size_t index, LoadCombination& line) {
    // The edited mark stands for the name and the formula, so the options are compared by value.
    if (!edited && Options() == line.options) return ui::StoreResult::Stored;
    const auto taken = FromFields(index);
    if (!taken) return ui::StoreResult::Refused;
    line = *taken;
    // Shows the stored form, as the formula may have been rewritten: "LA-LA+LB" is now "LB".
    Show(&line);
    added_ = false;
    return ui::StoreResult::Stored;
}

bool LoadCombinationDraft::Enter() {
    if (editor_.Current()) return editor_.Enter();
    if (!edited) return true;
    // With no lines yet, the fields give the first.
    const auto line = FromFields(std::nullopt);
    if (!line) return false;
    editor_.MutableEntries().push_back(*line);
    editor_.ShowCurrent();
    return true;
}

bool LoadCombinationDraft::Select(std::size_t index) {
    if (!editor_.Select(index)) return false;
    added_ = false;
    return true;
}

// A further line is refused while the one just added has its name and formula untouched; Store and
// Select lift this by clearing added_.
bool LoadCombinationDraft::Add() {
    // A new line names the first load case.
    if (!MayEdit() || (added_ && !edited)) return false;
    if (!Enter()) return false;
    // A line is added only while the text has at most 15855 bytes, 16383 less 528. After "9999"
    // the number would need a fifth digit and the name a ninth character.
    if (TextLength(editor_.Entries()) + 528 > kMostCombinationText || counter_.ends_with("9999")) {
        message = kNoMoreCombinations;
        return false;
    }
    const std::string first = std::string("L") + letters_.front();
    LoadCombination line;
    if (editor_.Count() == 0) {
        line = {{NodeDisplacements, FixedEndForces, InitialForce}, counter_, first};
    } else {
        // Only the last four characters are read as a number, since the three before may be
        // letters: "C0010009" is followed by "C0010010".
        const int number = std::stoi(counter_.substr(4)) + 1;
        counter_ = counter_.substr(0, 4) + fmt::format("{:04}", number);
        // The options and the formula go into line before editor_.Add() runs, as that call may
        // move the entries that this reference points into.
        const LoadCombination& current = editor_.Entries()[*editor_.Current()];
        line = {current.options, counter_, current.formula.empty() ? first : current.formula};
    }
    if (!editor_.Add()) return false;
    editor_.MutableEntries().back() = line;
    editor_.ShowCurrent();
    added_ = true;
    return true;
}

bool LoadCombinationDraft::Delete() {
    if (!editor_.Current()) return false;
    editor_.Delete();
    if (editor_.Count() == 0) {
        added_ = false;
        counter_ = "C0000000";
    }
    return true;
}

ui::CommitResult LoadCombinationDraft::Commit() {
    if (!Enter()) return ui::CommitResult::Stay;
    std::vector<LoadCombination>& stored = app_.store.model.combinations;
    if (editor_.Entries() == stored) return ui::CommitResult::Unchanged;
    stored = editor_.Entries();
    // KV1 builds a load vector for each combination: the model must be prepared again.
    app_.store.MarkChanged(Change::ModelData);
    return ui::CommitResult::Written;
}

bool LoadCombinationDraft::MayCancel() {
    if (editor_.Entries() == app_.store.model.combinations) return true;
    return app_.prompter.Confirm(std::string(ui::kDiscardChangesQuestion), ui::Icon::Warning);
}

}  // namespace kovra::app
