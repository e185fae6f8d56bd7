#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "main/app/kovra_app.h"
#include "main/tables/record_opening.h"
#include "ui/findings.h"

namespace kovra::app {

/// An up or down offset below zero, which the source data file cannot hold.
inline constexpr std::string_view kNegativeLevelOffset = "Floor level offset cannot be negative!";

/// One floor edited, or a new one added at the end: its name, level and offsets, its factors, whether it is real or
/// follows a master floor, and where its centre point lies. A floor whose level moves takes its nodes along.
class FloorDraft {
public:
    enum class Centre { AtGravityCentre, AtSupernode, Given };

    /// A new floor starts from the source record of the opening, if it has one.
    FloorDraft(CKovraApp& app, RecordOpening opening);

    std::string Caption() const;
    std::string UnitText() const;
    bool IsNew() const { return opening_.IsNew(); }
    /// "No floor", then the floors that may be the master: the real ones but this.
    const std::vector<std::string>& MasterChoices() const { return masterNames_; }

    std::string CheckName() const;
    /// Whether the caption's close button asks before the dialog closes.
    bool AsksBeforeClosing() const;
    /// On OK; `message` then holds what the message line shows.
    ui::CommitResult Commit();

    std::string name;
    float level = 0;
    float loadFactor = 0;
    float dispFactor = 0;
    float upOffset = 0;
    float downOffset = 0;
    Centre centre = Centre::AtGravityCentre;
    std::optional<float> centreX;  ///< none: the stored place stays
    std::optional<float> centreY;
    bool isFalse = false;
    int masterRow = 0;  ///< in `MasterChoices`
    std::string message;

private:
    FloorRecord Composed() const;
    /// The message for a factor typed on a floor that the preparation would clear it on, or none.
    std::string CheckFactors(const FloorRecord& floor) const;
    /// The message for level offsets that leave a story of the floor no height, or none.
    std::string CheckStoryHeights(const FloorRecord& floor) const;
    std::optional<std::int32_t> ChosenMaster() const;

    CKovraApp& app_;
    RecordOpening opening_;
    FloorRecord loaded_{};
    std::vector<std::string> masterNames_{"No floor"};
    std::vector<std::int32_t> masters_;
};

}  // namespace kovra::app
