/*
 * Edits the list of mode damping factors, the highest mode and two damping marks, and writes them
 * to the model together. The "h" field holds the factor of the current entry until the editor's
 * store callback takes it, and factorEdited tells that it is still waiting. Commit enters that
 * field first, then refuses or warns about the factors, and changes the model only when something
 * differs. Cancel goes through Commit when the user keeps the data.
 */
#include "main/control/mode_damping.h"

#include <algorithm>

#include <fmt/format.h>

#include "shared/control/damping_modes.h"
#include "shared/text/number_text.h"

namespace kovra::app {

// The store callback accepts any factor; the check for values that may not be kept waits until
// Commit. The list has room for 500 factors, or for as many as the model has modes if that is
// more.
ModeDampingDraft::ModeDampingDraft(CKovraApp& app)
    : app_(app),
      editor_(app.store.model.modeDampingRatios, 0.0F, std::max<std::size_t>(kModeDampingRoom, app.Header().modeCount),
              {.store =
                   [this](std::size_t, float& entry) {
                       entry = factor;
                       return ui::StoreResult::Stored;
                   },
               .show =
                   [this](const float* entry) {
                       factor = entry ? *entry : 0.0F;
                       factorEdited = false;
                   },
               .line = {},
               .edited = [this] { return factorEdited; },
               .message = [](std::string_view) {}}) {
    editor_.ShowCurrent();
    highestMode = app.Header().modeCount;
    fromElements = app.Header().Has(DampingFlag::ModeDampingFromElements);
    // Remembers the mark as it was at the start, so MayBaseOnElements still allows it to be set
    // again after the user has cleared it.
    heldFromElements_ = fromElements;
    hasElementDamping_ = app.Header().Has(DampingFlag::HasElementDamping);
    scaled = app.Header().Has(DampingFlag::ModeDampingScaled);
}

std::string ModeDampingDraft::Caption() const {
    if (app_.Header().IsMultiEvent()) return fmt::format("KOVRA - Mode damping constant (Event {})", app_.currentEvent);
    return "KOVRA - Mode damping factors";
}

std::string ModeDampingDraft::FactorLabel() const {
    // The index counts from 0 and the label from 1; with no current entry the label is "h1=".
    return fmt::format("h{}=", editor_.Current().value_or(0) + 1);
}

std::string ModeDampingDraft::Line(std::size_t index) const {
    const std::size_t number = index + 1;
    const std::string head =
        number <= highestMode ? fmt::format("M{}: h{}", number, number) : fmt::format("{}: h{}", number, number);
    return head + "=" + FormatNumber(editor_.Entries().at(index));
}

// A count that the model already has is accepted even beyond the room. With 20 stored, 600 falls
// back to 500; with 700 stored, 650 stays and 800 falls back to 700.
void ModeDampingDraft::TakeHighestMode() {
    const std::uint32_t stored = app_.Header().modeCount;
    if (highestMode > kModeDampingRoom && highestMode > stored) {
        app_.prompter.Beep(ui::Sound::Error);
        highestMode = std::max(stored, kModeDampingRoom);
    }
}

bool ModeDampingDraft::Add() {
    if (editor_.Count() >= highestMode) {
        app_.prompter.Tell(std::string(kNoMoreData));
        return false;
    }
    // The field is saved first, because showing another entry overwrites it. The new entry then
    // starts with the factor that was in the field.
    const float value = factor;
    if (!editor_.Add()) return false;
    editor_.MutableEntries().back() = value;
    editor_.ShowCurrent();
    factorEdited = false;
    return true;
}

bool ModeDampingDraft::Delete() {
    return editor_.Delete();
}

Flags<DampingFlag> ModeDampingDraft::NewWord() const {
    // Starting from the header's word keeps the damping flags that this dialog does not edit.
    Flags<DampingFlag> word = app_.Header().dampingWord;
    word.Set(DampingFlag::ModeDampingFromElements, fromElements);
    word.Set(DampingFlag::ModeDampingScaled, scaled);
    return word;
}

std::string ModeDampingDraft::Warnings() const {
    const std::vector<float>& factors = editor_.Entries();
    std::string lines;
    if (factors.size() < 2) lines += "\nMode damping requires at least two mode damping data!";
    if (std::ranges::any_of(factors, [](float h) { return h < 0 || h > 0.2F; })) {
        lines += "\nDamping data over range (0 ~ 0.2)!";
    }
    if (std::ranges::count_if(factors, [](float h) { return h != 0; }) < 2) {
        lines += "\nNon-zero damping data less than 3!";
    }
    return lines;
}

ui::CommitResult ModeDampingDraft::Commit() {
    ModelHeader& header = app_.Header();
    const Flags<DampingFlag> word = NewWord();
    // Leaves before any check, so factors that were not touched raise no warning.
    if (highestMode == header.modeCount && word == header.dampingWord && !Edited()) return ui::CommitResult::Unchanged;
    // What the "h" field holds belongs to the current entry.
    if (MayEditFactors() && !editor_.Enter()) return ui::CommitResult::Stay;
    if (!std::ranges::all_of(editor_.Entries(), IsModeDampingFactorKept)) {
        app_.prompter.Tell(std::string(kNegativeModeDamping));
        return ui::CommitResult::Stay;
    }
    // The warnings concern the factors alone; a change of only the highest mode or the marks is
    // written without a question.
    if (Edited()) {
        if (const std::string warnings = Warnings(); !warnings.empty()) {
            // Dropping the first character removes the line break that begins the warnings. Yes
            // means to go on editing, so it returns Stay, and no writes the data despite the
            // warnings.
            const std::string question = warnings.substr(1) + "\nDo you want to continue the data-edit?";
            if (app_.prompter.Confirm(question, ui::Icon::Warning)) return ui::CommitResult::Stay;
        }
    }
    std::vector<float>& stored = app_.store.model.modeDampingRatios;
    // Compared once more after the field was entered: a factor typed back to its old value leaves
    // nothing to write.
    if (highestMode == header.modeCount && word == header.dampingWord && editor_.Entries() == stored) {
        return ui::CommitResult::Unchanged;
    }
    header.dampingWord = word;
    header.modeCount = static_cast<std::uint16_t>(highestMode);
    stored = editor_.Entries();
    app_.MarkEventChanged();
    return ui::CommitResult::Written;
}

ui::CommitResult ModeDampingDraft::Cancel() {
    const ModelHeader& header = app_.Header();
    if (highestMode == header.modeCount && NewWord() == header.dampingWord && !Edited()) {
        return ui::CommitResult::Unchanged;
    }
    if (!app_.prompter.Confirm("Data has been changed!\nDo you want to keep it?", ui::Icon::Warning)) {
        return ui::CommitResult::Unchanged;
    }
    // Keeping the data brings the same checks as OK, so the dialog can still stay open.
    return Commit();
}

}  // namespace kovra::app
