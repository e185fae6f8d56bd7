#pragma once

#include <string>
#include <vector>

#include "main/app/kovra_app.h"
#include "ui/findings.h"
#include "ui/list_editor.h"

// The load combinations of a static analysis of fixed load as the user edits them: a name, a formula over the load
// cases that the model has, and three output options each.

namespace kovra::app {

inline constexpr std::string_view kNameNotAccepted = "Combination name not accepted!";
inline constexpr std::string_view kNameUsed = "The combination name already used!";
inline constexpr std::string_view kInvalidFormula = "Invalid combination formula!";
inline constexpr std::string_view kNoMoreMemory = "No more memory!";
inline constexpr std::string_view kNoMoreCombinations = "No more LC can be added!";
/// The stored text of all combinations, a line each, stays below this.
inline constexpr std::size_t kMostCombinationText = 16383;

/// The letters of the load cases that the model has, in slot order: "A" ... "Z", "a" ... "z".
std::string AvailableLoadCases(const Model& model);
/// "6-load case (A~C,F,G,a)", or "No available load case!".
std::string LoadCaseLabel(std::string_view letters);
/// The formula in its stored form, "LA+1.4LB", or the message of why it is refused.
struct NormalizedFormula {
    std::string formula;
    std::string refusal;
};
NormalizedFormula NormalizeFormula(std::string_view formula, std::string_view letters);

class LoadCombinationDraft final : public ui::EntryList {
public:
    explicit LoadCombinationDraft(CKovraApp& app);

    std::string LoadCaseText() const { return LoadCaseLabel(letters_); }
    bool MayEdit() const { return !letters_.empty(); }

    // The fields of the current line.
    std::string name, formula;
    bool initialForce = false, fixedEndForces = false, nodeDisplacements = false;
    /// The name or the formula was changed since the line was shown.
    bool edited = false;
    /// The message line.
    std::string message;

    ui::CommitResult Commit();
    /// Whether Cancel may close: it asks when the combinations were changed.
    bool MayCancel();

    const std::vector<LoadCombination>& Entries() const { return editor_.Entries(); }

    std::size_t Count() const override { return editor_.Count(); }
    std::string Line(std::size_t index) const override { return editor_.Entries().at(index).Title(); }
    std::optional<std::size_t> Current() const override { return editor_.Current(); }
    bool Select(std::size_t index) override;
    bool Enter() override;
    bool Add() override;
    bool Insert() override { return false; }
    bool Delete() override;
    bool Restore(ui::Prompter& prompter) override { return editor_.Restore(prompter); }

private:
    Flags<CombinationOption> Options() const;
    void Show(const LoadCombination* line);
    ui::StoreResult Store(std::size_t index, LoadCombination& line);
    /// The combination that the fields give, or none with the message set.
    std::optional<LoadCombination> FromFields(std::optional<std::size_t> index);
    std::size_t TextLength(const std::vector<LoadCombination>& lines) const;
    void PrepareCounter();

    CKovraApp& app_;
    std::string letters_;
    ui::ListEditor<LoadCombination> editor_;
    std::string counter_ = "C0000000";
    bool added_ = false;
};

}  // namespace kovra::app
