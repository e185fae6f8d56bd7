/*
 * Edits one floor record, or a new floor begun from a template. The constructor copies the record
 * into public fields and keeps it in `loaded_`, and Composed puts the fields back over that
 * record, so parts the dialog does not show survive. `loaded_` is also the baseline for the
 * checks, which pass over values the user did not alter. Commit runs the checks in turn, stops at
 * the first message, and only then writes the floor and carries a moved level or changed kind over
 * to the nodes.
 */
#include "main/structure/floor_draft.h"

#include <fmt/format.h>

#include <cmath>
#include <cstring>

#include "main/model/model_edits.h"
#include "main/model/node_geometry.h"
#include "shared/geometry/floor_factors.h"
#include "shared/geometry/sizes.h"
#include "shared/geometry/story_height.h"
#include "shared/names/structure_names.h"
#include "shared/text/text_edit.h"

namespace kovra::app {
namespace {

// Together with the centre flags below, these are the bits that the dialog sets itself; Composed
// clears both groups and carries the other bits over.
constexpr Flags<FloorFlag> kKind{FloorFlag::False, FloorFlag::HasMasterFloor};
constexpr Flags<FloorFlag> kCentreFlags{FloorFlag::CentreGiven, FloorFlag::CentreAtSupernode};

bool SameRecord(const FloorRecord& a, const FloorRecord& b) {
    // Compares bytes, not values: 0 and -0 count as different.
    return std::memcmp(&a, &b, sizeof(FloorRecord)) == 0;
}

}  // namespace

FloorDraft::FloorDraft(CKovraApp& app, RecordOpening opening) : app_(app), opening_(opening) {
    const Model& model = app.store.model;
    const std::optional<std::int32_t> source = opening.Source();
    // Without a usable source `loaded_` keeps its default values, and the fields below start from
    // those.
    if (source && *source >= 0 && *source < std::ssize(model.floors)) {
        loaded_ = model.floors[*source];
        // A new floor is of the kind of its template, and has its centre point; the rest of its word is derived.
        if (IsNew()) loaded_.flags = loaded_.flags & (kKind | kCentreFlags);
    }
    if (IsNew()) loaded_.name = FixedText<8>("F");
    name = loaded_.name.Text();
    level = loaded_.level;
    loadFactor = loaded_.loadFactor;
    dispFactor = loaded_.dispFactor;
    upOffset = loaded_.upOffset;
    downOffset = loaded_.downOffset;
    // If both centre flags are set, the supernode wins.
    centre = loaded_.flags.Has(FloorFlag::CentreAtSupernode) ? Centre::AtSupernode
             : loaded_.flags.Has(FloorFlag::CentreGiven)     ? Centre::Given
                                                             : Centre::AtGravityCentre;
    centreX = loaded_.centre[0];
    centreY = loaded_.centre[1];
    isFalse = loaded_.IsFalse();
    for (std::int32_t k = 0; k < std::ssize(model.floors); ++k) {
        // False floors are not offered as masters, nor is the floor itself. For a new floor
        // nothing is left out by index, since the index is not its own.
        if (model.floors[k].IsFalse() || (!IsNew() && k == opening.index)) continue;
        if (loaded_.flags.Has(FloorFlag::HasMasterFloor) && loaded_.masterFloor == k) {
            // Taken before the name is added, so it is the position which that name is about to
            // get.
            masterRow = static_cast<int>(masterNames_.size());
        }
        masters_.push_back(k);
        masterNames_.push_back(model.floors[k].name.Text());
    }
}

std::string FloorDraft::Caption() const {
    if (IsNew()) return "KOVRA - New Floor Data to Add";
    return fmt::format("KOVRA - Floor Data ({} of {})", opening_.index + 1, app_.store.model.floors.size());
}

std::string FloorDraft::UnitText() const {
    const UnitPair units = app_.store.model.header.Units();
    return fmt::format("Unit: {}, {}", units.ForceName(), units.LengthName());
}

std::string FloorDraft::CheckName() const {
    const std::string_view trimmed = Trim(name);
    if (trimmed.empty()) return "Floor name is required!";
    if (!IsValidName(StructureItem::Floor, trimmed)) return "Invalid floor name!";
    const std::vector<FloorRecord>& floors = app_.store.model.floors;
    for (std::int32_t k = 0; k < std::ssize(floors); ++k) {
        if ((IsNew() || k != opening_.index) && floors[k].name.View() == trimmed)
            return "The floor name is in use already!";
    }
    return {};
}

std::optional<std::int32_t> FloorDraft::ChosenMaster() const {
    // Row 0 stands for no master and row 1 for the first entry of `masters_`. A row outside the
    // list also gives none, and Commit tells the two apart.
    if (masterRow < 1 || masterRow > std::ssize(masters_)) return std::nullopt;
    return masters_[masterRow - 1];
}

FloorRecord FloorDraft::Composed() const {
    FloorRecord floor = IsNew() ? FloorRecord{} : loaded_;
    floor.name = FixedText<8>(Trim(name));
    floor.flags = (IsNew() ? Flags<FloorFlag>{} : loaded_.flags).Without(kKind | kCentreFlags);
    floor.flags.Set(FloorFlag::False, isFalse);
    // Without a master the word is "none", the floor count; one that says so in another way is kept.
    const bool hadMaster = !IsNew() && loaded_.flags.Has(FloorFlag::HasMasterFloor);
    // With 6 floors "none" is written as 6. A floor loaded without a master but with some other
    // number keeps that number, so an unedited floor still compares equal in Commit.
    if (IsNew() || hadMaster) floor.masterFloor = static_cast<std::int32_t>(app_.store.model.floors.size());
    // Only a false floor takes a master; a row still chosen after the floor was made a real one is
    // ignored.
    if (const auto master = ChosenMaster(); isFalse && master) {
        floor.flags.Set(FloorFlag::HasMasterFloor);
        floor.masterFloor = *master;
    }
    if (centre == Centre::AtSupernode) floor.flags.Set(FloorFlag::CentreAtSupernode);
    if (centre == Centre::Given) floor.flags.Set(FloorFlag::CentreGiven);
    // A coordinate without a value falls back to the one loaded.
    floor.centre = {centreX.value_or(loaded_.centre[0]), centreY.value_or(loaded_.centre[1])};
    floor.dispFactor = dispFactor;
    floor.loadFactor = loadFactor;
    floor.level = level;
    floor.upOffset = upOffset;
    floor.downOffset = downOffset;
    return floor;
}

bool FloorDraft::AsksBeforeClosing() const {
    if (IsNew()) return false;
    const FloorRecord floor = Composed();
    // Only an invalid name, the kind, the centre choice and the master count here; a new level,
    // factor or offset does not lead to the question.
    return !CheckName().empty() || (floor.flags & (kKind | kCentreFlags)) != (loaded_.flags & (kKind | kCentreFlags)) ||
           floor.masterFloor != loaded_.masterFloor;
}

std::string FloorDraft::CheckFactors(const FloorRecord& floor) const {
    if (TakesLateralFactors(floor)) return {};
    const ModelHeader& header = app_.store.model.header;
    // Only a factor typed here: one that the file gave is kept as it was.
    const auto typed = [&](float FloorRecord::*factor) {
        // Zero passes in any case. A stored factor of 0.5 left alone passes too, while 0.6 typed
        // over it is refused where no factor is taken.
        return floor.*factor != 0 && (IsNew() || floor.*factor != loaded_.*factor);
    };
    if (header.UsesLoadPattern() && typed(&FloorRecord::loadFactor)) {
        return "A floor at or below the ground without a story below takes no load distribution factor!";
    }
    if (header.IsPseudoDynamic() && typed(&FloorRecord::dispFactor)) {
        return "A floor at or below the ground without a story below takes no displacement mode factor!";
    }
    return {};
}

// The stories are those of the last preparation: a floor's stories are the floors that its members join it to, which
// this dialog does not change. A floor that is new, or false, has none.
std::string FloorDraft::CheckStoryHeights(const FloorRecord& floor) const {
    if (IsNew() || floor.IsFalse()) return {};
    // Only offsets or a level typed here: a story that the file left without height is kept as it was.
    if (floor.level == loaded_.level && floor.upOffset == loaded_.upOffset && floor.downOffset == loaded_.downOffset) {
        return {};
    }
    const Model& model = app_.store.model;
    for (const StoryRecord& story : model.stories) {
        // This floor may be either end of the story; the other end is the partner. Stories that do
        // not touch it, or whose other end is no floor in the list, are skipped.
        const bool isUpper = story.upperFloor == opening_.index;
        const std::int32_t other = isUpper ? story.lowerFloor : story.upperFloor;
        if ((!isUpper && story.lowerFloor != opening_.index) || other < 0 || other >= std::ssize(model.floors))
            continue;
        const FloorRecord& partner = model.floors[other];
        if (partner.IsFalse() || partner.level == floor.level) continue;
        // Upper and lower follow the levels as typed, not the roles stored in the story: a lower
        // floor at 3 raised to 7 past its partner at 6 becomes the upper one.
        const bool above = floor.level > partner.level;
        const FloorRecord& upper = above ? floor : partner;
        const FloorRecord& lower = above ? partner : floor;
        FloorRecord bareUpper = upper, bareLower = lower;
        // Only the two offsets that face each other across the story are cleared. The message
        // appears when there is height without them and none with them.
        bareUpper.downOffset = bareLower.upOffset = 0;
        // Levels that alone leave no height are no fault of the offsets.
        if (ClearStoryHeight(upper, lower, model.header) || !ClearStoryHeight(bareUpper, bareLower, model.header)) {
            continue;
        }
        return fmt::format("Floor level offsets leave no height to story {}-{}!", lower.name.View(), upper.name.View());
    }
    return {};
}

ui::CommitResult FloorDraft::Commit() {
    message = CheckName();
    if (!message.empty()) return ui::CommitResult::Stay;
    // Refused here because Composed would quietly write "none" for a row that matches no floor.
    if (isFalse && masterRow != 0 && !ChosenMaster()) {
        message = "Invalid master floor name!";
        return ui::CommitResult::Stay;
    }
    Model& model = app_.store.model;
    FloorRecord floor = Composed();
    // Comes before the checks below, so a floor that was not edited can be closed even if its
    // stored values would not pass them.
    if (!IsNew() && SameRecord(floor, model.floors[opening_.index])) return ui::CommitResult::Unchanged;
    if (IsNegativeSize(floor.upOffset) || IsNegativeSize(floor.downOffset)) {
        message = kNegativeLevelOffset;
        return ui::CommitResult::Stay;
    }
    message = CheckStoryHeights(floor);
    if (!message.empty()) return ui::CommitResult::Stay;
    message = CheckFactors(floor);
    if (!message.empty()) return ui::CommitResult::Stay;

    std::int32_t index = opening_.index;
    if (IsNew()) {
        // "No floor" is the count, which grows with the new floor.
        index = static_cast<std::int32_t>(model.floors.size());
        // Composed wrote the count before the insertion. With 6 floors the new one gets index 6
        // and "none" becomes 7; left at 6, the floor would name itself as master.
        if (!floor.flags.Has(FloorFlag::HasMasterFloor)) floor.masterFloor = index + 1;
        InsertFloor(model, index, floor);
    } else {
        // A copy, because the next line overwrites the record while the old level, kind and master
        // are still needed.
        const FloorRecord previous = model.floors[index];
        model.floors[index] = floor;
        // A difference of 2e-7 or less is not treated as a move, so by itself it does not relocate
        // nodes.
        const bool levelMoved = std::abs(previous.level - floor.level) > 2e-7F;
        const bool kindChanged =
            (previous.flags & kKind) != (floor.flags & kKind) || previous.masterFloor != floor.masterFloor;
        // Runs after the new record is stored and gets the old level as an argument. If it fails
        // the user is told, but the floor stays written and the result is still Written.
        if ((levelMoved || kindChanged) && !ApplyFloorToNodes(model, index, previous.level, app_.prompter)) {
            app_.prompter.Tell("some node cannot be re-located for change floor level!");
        }
    }
    app_.settings.floorPlanSettings.flags.Set(FloorPlanFlag::Fitted, false);
    app_.store.MarkChanged(Change::ModelData);
    return ui::CommitResult::Written;
}

}  // namespace kovra::app
