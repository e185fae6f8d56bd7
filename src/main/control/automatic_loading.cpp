/*
 * Keeps the steps of automatic loading as a draft while the user edits them, and writes them to
 * the model and its header once they are accepted. The step editor moves values between its list
 * and the fields `destination` and `increment` through the callbacks given in the constructor. One
 * number, `switch_`, splits the list into leading steps driven by load and later ones driven by
 * displacement; the control letter and the step texts follow from it. Commit takes the typed step,
 * compares with the model, checks, and only then writes; Close asks the user before going the same
 * way.
 */
#include "main/control/automatic_loading.h"

#include <algorithm>

#include "formats/load_blocks.h"
#include "main/control/pushover_control.h"
#include "shared/control/lateral_load.h"
#include "shared/control/loading_steps.h"
#include "shared/text/number_text.h"

namespace kovra::app {

AutomaticLoadingDraft::AutomaticLoadingDraft(CKovraApp& app)
    : app_(app),
      editor_(app.store.model.destinations, {}, SIZE_MAX,
              {.store =
                   [this](std::size_t, Destination& step) {
                       // Insert and Add put a zero increment into the list past this check, so it
                       // is the refusal here that makes the user fill it in when the step is
                       // entered.
                       if (increment == 0) {
                           message = kZeroIncrement;
                           return ui::StoreResult::Refused;
                       }
                       step = {destination, increment};
                       message.clear();
                       return ui::StoreResult::Stored;
                   },
               .show =
                   [this](const Destination* step) {
                       destination = step ? step->value : 0.0F;
                       increment = step ? step->increment : 0.0F;
                       message.clear();
                   },
               .line = {},
               .edited =
                   [this] {
                       const auto current = editor_.Current();
                       return current && Destination{destination, increment} != editor_.Entries()[*current];
                   },
               .message = [](std::string_view) {}}) {
    const ModelHeader& header = app.Header();
    loadControl = header.autoLoadCode == ControlLetter::Force;
    usesGeneralPattern = !header.Has(AnalysisFlag::FloorLateralLoad);
    direction = header.loadingDirection;
    // Counted in words, not steps: 3 * kWordsPerDestination makes steps 0 to 2 go by load and step
    // 3 the first by displacement.
    switch_ = header.forceDestinationWords;
    // Fixed at opening: at least 256 words, or 32 more than a long list already takes.
    capacityWords_ = std::max<std::size_t>(256, kWordsPerDestination * app.store.model.destinations.size() + 32);
    editor_.ShowCurrent();
}

bool AutomaticLoadingDraft::MayUseGeneralPattern() const {
    return HasGeneralLoadPattern(app_.store.model);
}

// Without both deformations StoredDirection fixes the direction, and while the general pattern is
// used there is none to choose.
bool AutomaticLoadingDraft::MayChooseDirection() const {
    const ModelHeader& header = app_.Header();
    const bool inPlane = header.Has(AnalysisFlag::DeformX) && header.Has(AnalysisFlag::DeformY);
    return inPlane && !(MayUseGeneralPattern() && usesGeneralPattern);
}

std::string AutomaticLoadingDraft::DirectionLabel() const {
    const ModelHeader& header = app_.Header();
    if (!header.Has(AnalysisFlag::DeformX)) return "Loading Y-direction";
    if (!header.Has(AnalysisFlag::DeformY)) return "Loading X-direction";
    return "Loading direction in";
}

std::string AutomaticLoadingDraft::Line(std::size_t index) const {
    const Destination& step = editor_.Entries().at(index);
    const bool byLoad = static_cast<std::int32_t>(index) * kWordsPerDestination < switch_;
    return std::string(byLoad ? "Load to " : "Displacement to ") + FormatNumber(step.value) + " at increment " +
           FormatNumber(step.increment);
}

// With the least capacity of 256 words, 126 steps still leave room for another (2 * 126 + 3 =
// 255), but 127 do not (257).
bool AutomaticLoadingDraft::HasRoom() const {
    return 2 * editor_.Count() + 3 < capacityWords_;
}

bool AutomaticLoadingDraft::Select(std::size_t index) {
    return editor_.Select(index);
}

// The typed step is entered first, since showing the new one overwrites the fields; an empty list
// has no step to enter.
bool AutomaticLoadingDraft::Insert() {
    if (editor_.Count() != 0 && !editor_.Enter()) return false;
    if (!HasRoom()) {
        message = kNoMoreInserted;
        return false;
    }
    // Read before the insertion changes which step is current. From a step to 5 at 0.1 the new one
    // starts as 5 at 0.
    const float value = editor_.Current() ? editor_.Entries()[*editor_.Current()].value : destination;
    if (!editor_.Insert()) return false;
    editor_.MutableEntries()[*editor_.Current()] = {value, 0};
    editor_.ShowCurrent();
    return true;
}

bool AutomaticLoadingDraft::Add() {
    if (editor_.Count() != 0 && !editor_.Enter()) return false;
    if (!HasRoom()) {
        message = kNoMoreAdded;
        return false;
    }
    // The value comes from the current step, which need not be the last, although the new step
    // goes to the end.
    const float value = editor_.Current() ? editor_.Entries()[*editor_.Current()].value : destination;
    if (!editor_.Add()) return false;
    editor_.MutableEntries().back() = {value, 0};
    editor_.ShowCurrent();
    return true;
}

bool AutomaticLoadingDraft::Delete() {
    return editor_.Delete();
}

// With the step of index 2 current, steps 0 and 1 go by load. The first step, or an empty list,
// gives 0: displacement throughout.
void AutomaticLoadingDraft::SwitchHere() {
    switch_ = static_cast<std::int32_t>(editor_.Current().value_or(0)) * kWordsPerDestination;
}

float AutomaticLoadingDraft::StoredDirection() const {
    const ModelHeader& header = app_.Header();
    if (!header.Has(AnalysisFlag::DeformY)) return 0;
    if (!header.Has(AnalysisFlag::DeformX)) return 90;
    return direction;
}

// Without a step by load the choice in `loadControl` has no effect.
ControlLetter AutomaticLoadingDraft::Code() const {
    if (switch_ == 0) return ControlLetter::Displacement;
    return loadControl ? ControlLetter::Force : ControlLetter::BaseShear;
}

std::vector<Destination> AutomaticLoadingDraft::Followed() const {
    return DestinationsAsFollowed(editor_.Entries(), static_cast<std::size_t>(switch_ / kWordsPerDestination));
}

bool AutomaticLoadingDraft::Changed() const {
    const ModelHeader& header = app_.Header();
    // The two flags have opposite senses, so equal values mean that the pattern was switched.
    const bool patternChanged =
        MayUseGeneralPattern() && usesGeneralPattern == header.Has(AnalysisFlag::FloorLateralLoad);
    return StoredDirection() != header.loadingDirection || switch_ != header.forceDestinationWords ||
           Code() != header.autoLoadCode || patternChanged || Followed() != app_.store.model.destinations;
}

void AutomaticLoadingDraft::Write() {
    ModelHeader& header = app_.Header();
    header.autoLoadCode = Code();
    header.forceDestinationWords = switch_;
    // Compared before the header takes the new value. While `givenDirection` is set, saving writes
    // it to the source data file instead of the header's direction, so a new direction would be
    // lost there.
    if (StoredDirection() != header.loadingDirection) app_.store.kindRules.givenDirection.reset();
    header.loadingDirection = StoredDirection();
    if (MayUseGeneralPattern() && usesGeneralPattern == header.Has(AnalysisFlag::FloorLateralLoad)) {
        header.analysisWord.Set(AnalysisFlag::FloorLateralLoad, !usesGeneralPattern);
        // As a change of model data, this keeps StoreSavedEdits from passing the edits to the
        // binary data file without KV1.
        app_.store.MarkChanged(Change::ModelData);
    }
    // As the analysis follows them, so that the list opened again shows the steps that it takes.
    app_.store.model.destinations = Followed();
    app_.MarkEventChanged();
}

namespace {

/// Whether the pattern surely gives no horizontal load: node factors alone, none of them in X or Y. The analysis
/// passes over the loads of members; a supernode's factors may lie in X or Y.
bool HasNoLateralFactor(const LoadBlock& pattern) {
    // A pattern without items counts as having no lateral factor too. A node force with
    // `values[0]` of 0.5 is enough to make this false.
    return std::ranges::all_of(pattern.items, [](const LoadItem& item) {
        if (item.kind == LoadTarget::Supernode) return false;
        if (item.kind != LoadTarget::Node) return true;
        return std::ranges::all_of(item.entries, [](const LoadEntry& entry) {
            return entry.type != LoadType::Force || (entry.values[0] == 0 && entry.values[1] == 0);
        });
    });
}

}  // namespace

// The load pattern is the general one while it is used, else the floors' lateral load. Base-shear factor control
// scales a pattern by its horizontal resultant, which the general pattern may lack; the floors' load is steered by a
// master displacement in the loading direction, when one is named.
std::string_view AutomaticLoadingDraft::Refusal() const {
    const Model& model = app_.store.model;
    const ModelHeader& header = app_.Header();
    const bool floorPattern = !MayUseGeneralPattern() || !usesGeneralPattern;
    // The factor is the load over the structural weight in X or Y.
    const bool weightless = std::ranges::all_of(
        model.nodes, [](const NodeRecord& node) { return node.weight[0] == 0 && node.weight[1] == 0; });
    if (Code() == ControlLetter::BaseShear && weightless) return kBaseShearNeedsWeight;
    // The order of the conditions matters: the block is dereferenced only when the general pattern
    // is available and in use.
    if (Code() == ControlLetter::BaseShear && !floorPattern &&
        HasNoLateralFactor(*model.loads.blocks[kLoadFactorSlot])) {
        return kBaseShearNeedsLateralLoad;
    }
    if (!floorPattern) return {};
    // The draft's direction is checked, as the header still holds the old one.
    if (const std::string_view refusal = FloorLoadMasterRefusal(header, model.nodes, StoredDirection());
        !refusal.empty())
        return refusal;
    return ChoosesFloorLoadWithoutFloors(model, usesGeneralPattern) ? kFloorLoadNeedsFloors : std::string_view{};
}

ui::CommitResult AutomaticLoadingDraft::Commit() {
    // Comes first, so that Changed sees the step still being typed. An unchanged draft then leaves
    // without the checks below.
    if (!editor_.Close()) return ui::CommitResult::Stay;
    if (!Changed()) return ui::CommitResult::Unchanged;
    // The step is shown, so that the user sees which one the message speaks of.
    const std::size_t switchAt = static_cast<std::size_t>(switch_ / kWordsPerDestination);
    if (const auto repeated = FirstStepLeadingNowhere(editor_.Entries(), switchAt)) {
        // Selected before the message is set, because showing a step clears the message.
        editor_.Select(*repeated);
        message = kRepeatedDestination;
        return ui::CommitResult::Stay;
    }
    if (const std::string_view refusal = Refusal(); !refusal.empty()) {
        message = refusal;
        return ui::CommitResult::Stay;
    }
    Write();
    return ui::CommitResult::Written;
}

ui::CommitResult AutomaticLoadingDraft::Close() {
    // Changed sees only steps already in the list, so the fields are compared separately.
    const bool edited = Changed() || (editor_.Current() &&
                                      Destination{destination, increment} != editor_.Entries()[*editor_.Current()]);
    if (!edited) return ui::CommitResult::Unchanged;
    if (!app_.prompter.Confirm("Data has been changed!\nDo you want to keep it?", ui::Icon::Warning)) {
        return ui::CommitResult::Unchanged;
    }
    return Commit();
}

}  // namespace kovra::app
