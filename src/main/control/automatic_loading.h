#pragma once

#include <cstdint>
#include <string>

#include "main/app/kovra_app.h"
#include "main/control/pushover_control.h"
#include "ui/findings.h"
#include "ui/list_editor.h"

// The loading steps of a static analysis with automatic loading as the user edits them: each loads or displaces to
// a destination by an increment, the first ones under load control up to the switch. Also the kind of load
// control, the loading direction and the use of the general load pattern.

namespace kovra::app {

inline constexpr std::string_view kZeroIncrement = "Increment data cannot be zero!";
/// A destination where the loading already stands, which the analysis would pass over.
inline constexpr std::string_view kRepeatedDestination = "Destination data cannot be the same as the one before!";
inline constexpr std::string_view kNoMoreInserted = "No more loading control data can be inserted!";
inline constexpr std::string_view kNoMoreAdded = "No more loading control data can be added!";
inline constexpr std::string_view kBaseShearNeedsLateralLoad =
    "Base-shear factor control requires lateral load in the load pattern!";
inline constexpr std::string_view kBaseShearNeedsWeight = "Base-shear factor control requires structural weight!";
/// The highest loading direction that the field takes.
inline constexpr float kMostLoadingDirection = 179.999F;

class AutomaticLoadingDraft final : public ui::EntryList {
public:
    explicit AutomaticLoadingDraft(CKovraApp& app);

    // The fields.
    float destination = 0, increment = 0;
    bool loadControl = false;  ///< "Load control" rather than "Base-shear factor control"
    bool usesGeneralPattern = false;
    float direction = 0;
    /// The message line.
    std::string message;

    bool MayUseGeneralPattern() const;
    /// The direction is free in a model that deforms in both X and Y, unless the general pattern gives it.
    bool MayChooseDirection() const;
    std::string DirectionLabel() const;

    /// "L/D change": the steps from the current one on are displacement-controlled.
    void SwitchHere();
    /// Whether OK or the close box has anything to store.
    bool Changed() const;

    /// OK: stores the current step, then the table when it changed.
    ui::CommitResult Commit();
    /// The close box and Escape: asks whether to keep the changes.
    ui::CommitResult Close();

    const std::vector<Destination>& Entries() const { return editor_.Entries(); }
    std::int32_t SwitchWords() const { return switch_; }

    std::size_t Count() const override { return editor_.Count(); }
    std::string Line(std::size_t index) const override;
    std::optional<std::size_t> Current() const override { return editor_.Current(); }
    bool Select(std::size_t index) override;
    bool Enter() override { return editor_.Enter(); }
    bool Add() override;
    bool Insert() override;
    bool Delete() override;
    bool Restore(ui::Prompter& prompter) override { return editor_.Restore(prompter); }

private:
    bool HasRoom() const;
    /// Why the analysis would refuse the control as it stands, or nothing.
    std::string_view Refusal() const;
    float StoredDirection() const;
    ControlLetter Code() const;
    void Write();
    /// The steps as the analysis follows them.
    std::vector<Destination> Followed() const;

    CKovraApp& app_;
    ui::ListEditor<Destination> editor_;
    std::int32_t switch_ = 0;
    std::size_t capacityWords_ = 256;
};

}  // namespace kovra::app
