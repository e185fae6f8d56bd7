#pragma once

#include <cstdint>
#include <string>

#include "main/app/kovra_app.h"
#include "ui/findings.h"
#include "ui/list_editor.h"

// The damping factor of each mode for mode damping, the highest mode, and whether the mode damping comes from the
// members' damping data instead, as the user edits them.

namespace kovra::app {

inline constexpr std::string_view kNoMoreData = "No more data can be added!";
inline constexpr std::string_view kNegativeModeDamping = "Negative damping data not accepted!";
/// The work list holds at least so many factors.
inline constexpr std::uint32_t kModeDampingRoom = 500;

class ModeDampingDraft final : public ui::EntryList {
public:
    explicit ModeDampingDraft(CKovraApp& app);

    std::string Caption() const;
    /// "h3=" of the current entry.
    std::string FactorLabel() const;
    std::string CountText() const { return std::to_string(editor_.Count()); }

    float factor = 0;  ///< the "h" field
    bool factorEdited = false;
    std::uint32_t highestMode = 0;
    bool fromElements = false;  ///< "Mode damping based" on element damping data
    bool scaled = false;        ///< "Hysteresis-damping" rather than "Stiffness-proportion"

    /// What typing the highest mode does: beyond the room it falls back, with a beep.
    void TakeHighestMode();
    bool MayEditFactors() const { return !fromElements; }
    /// Mode damping made from the members' damping needs members with damping data, or the preparation drops it; a
    /// mark that the model holds may still be cleared.
    bool MayBaseOnElements() const { return hasElementDamping_ || heldFromElements_; }

    /// OK, or Cancel answered to keep the data: checks and writes.
    ui::CommitResult Commit();
    /// Cancel: asks whether to keep the changes first.
    ui::CommitResult Cancel();

    const std::vector<float>& Entries() const { return editor_.Entries(); }

    std::size_t Count() const override { return editor_.Count(); }
    std::string Line(std::size_t index) const override;
    std::optional<std::size_t> Current() const override { return editor_.Current(); }
    bool Select(std::size_t index) override { return editor_.Select(index); }
    bool Enter() override { return editor_.Enter(); }
    bool Add() override;
    bool Insert() override { return false; }
    bool Delete() override;
    bool Restore(ui::Prompter& prompter) override { return editor_.Restore(prompter); }

private:
    Flags<DampingFlag> NewWord() const;
    bool Edited() const { return editor_.Changed() || factorEdited; }
    /// The warnings of the factors, each beginning with a line break.
    std::string Warnings() const;

    CKovraApp& app_;
    ui::ListEditor<float> editor_;
    bool hasElementDamping_ = false;
    bool heldFromElements_ = false;
};

}  // namespace kovra::app
