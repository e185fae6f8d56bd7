#include "main/control/general_control.h"

#include "main/model/unit_change.h"

#include <algorithm>
#include <optional>

#include "formats/load_blocks.h"
#include "shared/control/analysis_rules.h"
#include "shared/control/loading_point_check.h"
#include "shared/control/p_delta_form.h"
#include "shared/geometry/floor_masters.h"
#include "shared/text/text_edit.h"

namespace kovra::app {
namespace {

using enum AnalysisFlag;

/// The analysis function list's row of a word, tested in the order of the kinds that may share one.
int FunctionRowOf(Flags<AnalysisFlag> word) {
    for (AnalysisFlag kind : {Pushover, ModePushover, ExternalLoading, AutomaticLoading, PseudoDynamic, FixedLoad}) {
        if (word.Has(kind))
            return static_cast<int>(std::ranges::find(kAnalysisFunctions, kind) - kAnalysisFunctions.begin());
    }
    return 0;
}

/// An equivalent-load form that the model cannot take shows as ignored.
int PDeltaRowOf(Flags<AnalysisFlag> word, std::size_t floorCount) {
    if (word.Has(PDeltaGeometric)) return 3;
    if (word.Has(PDeltaEquilibrium)) return 2;
    return word.Has(PDeltaEquivalent) && PDeltaFormActs(PDeltaEquivalent, floorCount) ? 1 : 0;
}

/// The kind bits that the function list sets; the monotonic-load bit stays.
constexpr Flags<AnalysisFlag> kFunctionBits = Kinds;
/// What decides the analysis text, beside the P-Delta and weight options.
constexpr Flags<AnalysisFlag> kTextBits{Kinds, Deform3D};

}  // namespace

std::string ComposeAnalysisText(const Model& model, Flags<AnalysisFlag> analysis) {
    ModelHeader header = model.header;
    header.analysisWord = analysis;
    // The preparation loads the floors of a model without a load pattern, whatever the word says.
    if (!model.loads.blocks[kLoadFactorSlot]) header.analysisWord.Set(FloorLateralLoad);
    return AnalysisText(header);
}

GeneralControl::GeneralControl(ModelStore& store, ui::Prompter& user, UnitConversion convertUnits)
    : store_(store),
      user_(user),
      model_(store.model),
      header_(store.model.header),
      convertUnits_(std::move(convertUnits)) {
    if (header_.floorCount != 0) SetFloorMasterNodes(model_);
    analysis = header_.analysisWord;
    LoadIteration(true);
    Reset();
}

void GeneralControl::Reset() {
    analysis = header_.analysisWord;
    LoadGeneral();
    LoadOutput();
    LoadIteration(false);
}

void GeneralControl::LoadGeneral() {
    general.title = header_.title.Text();
    general.subtitle = header_.subtitle.Text();
    general.units = header_.Units();
    general.timeUnit = header_.timeUnit;
    general.gravity = header_.gravity != 0 ? header_.gravity : DefaultGravity(header_.Units());
    general.fixedBaseZ = header_.fixedBaseZ;
    general.modes = header_.modeCount != 0 ? header_.modeCount : 10;
    functionRow_ = FunctionRowOf(analysis);
    pDeltaRow_ = PDeltaRowOf(analysis, header_.floorCount);
    maySetModes_ = true;
}

std::string GeneralControl::ChooseFunction(int row) {
    const AnalysisFlag kind = kAnalysisFunctions.at(row);
    if (header_.IsMultiEvent() && !header_.Has(kind)) {
        functionRow_ = header_.IsExternalLoading() ? 3 : 0;
        return "Multi-events cannot change analysis function!";
    }
    functionRow_ = row;
    analysis.Assign(kFunctionBits, kind);
    maySetModes_ = kind != FixedLoad;
    return {};
}

void GeneralControl::ChoosePDelta(int row) {
    pDeltaRow_ = row;
    analysis.Assign(PDeltaForms, kPDeltaForms.at(row));
}

bool GeneralControl::MayExtractAtFixedBase() const {
    return IsStepByStep() && header_.Has(RunOption::BaseDevices);
}

bool GeneralControl::MayChooseKpForm() const {
    return analysis.Has(PDeltaEquilibrium) && IsStepByStep();
}

bool GeneralControl::MayCollectWeight() const {
    return header_.Has(LoadBlocks);
}

bool GeneralControl::MayAddWeightToInitialForce() const {
    return !analysis.Has(CollectWeight);
}

bool GeneralControl::MayRebuildHd() const {
    return header_.Has(StaticLoads) && !header_.IsFixedLoad();
}

Change GeneralControl::ControlChange() const {
    return header_.IsMultiEvent() ? Change::EventControl : Change::ControlData;
}

std::string GeneralControl::Commit() {
    if (iteration.masterNode < header_.nodeCount && UsableMasterDofs().None()) {
        return "No valid master displacement component!";
    }
    // A component beyond those that the preparation monitors would be written and then dropped without a word.
    if (iteration.masterNode < header_.nodeCount) {
        const DofSet limited = model_.nodes.at(iteration.masterNode).LimitedDofs();
        if (CountDofs(UsableMasterDofs().Without(limited)) > kMonitoredMasterComponents)
            return "Only two master displacement components can be monitored!";
    }
    // A form chosen here that the model cannot take; one that its file gives is kept, shown as ignored.
    const bool chosenEquivalent = analysis.Has(PDeltaEquivalent) && !header_.Has(PDeltaEquivalent);
    if (chosenEquivalent && !PDeltaFormActs(PDeltaEquivalent, header_.floorCount)) return kPDeltaNeedsFloors;
    Flags<Change> changes;
    CommitIteration(changes);
    CommitOutput(changes);
    CommitGeneral(changes);
    CommitAnalysis(changes);
    CommitUnits(changes);
    if (changes.Any()) store_.MarkChanged(static_cast<Change>(changes.ToWord()));
    return {};
}

void GeneralControl::CommitGeneral(Flags<Change>& changes) {
    const float usual = DefaultGravity(header_.Units());
    const bool gravityChanged = header_.gravity != 0 ? header_.gravity != general.gravity : general.gravity != usual;
    if (gravityChanged) {
        header_.gravity = general.gravity != 0 ? general.gravity : usual;
        changes.Set(Change::ModelData);
    }
    if (MaySetFixedBaseLevel() && general.fixedBaseZ != header_.fixedBaseZ) {
        header_.fixedBaseZ = general.fixedBaseZ;
        changes.Set(ControlChange());
    }
    const std::uint32_t modes = general.modes != 0 ? general.modes : 10;
    if (modes != (header_.modeCount != 0 ? header_.modeCount : 10u)) {
        header_.modeCount = static_cast<std::uint16_t>(modes);
        changes.Set(ControlChange());
    }
}

void GeneralControl::CommitAnalysis(Flags<Change>& changes) {
    Flags<AnalysisFlag> word = analysis;
    if (word.Has(CollectWeight)) word.Clear(WeightAsInitialForce);
    std::optional<float>& given = store_.kindRules.givenDirection;
    if (given && (word & Deform3D) != (header_.analysisWord & Deform3D)) {
        // The direction that the plane pushed along was the preparation's, not the user's.
        header_.loadingDirection = *given;
        given.reset();
    }
    const std::string title(Trim(general.title.substr(0, kLongestTitle)));
    const std::string subtitle(Trim(general.subtitle.substr(0, kLongestTitle)));
    // The preparation names the analysis again in words of its own (a pushover along its pattern, for one, with no
    // direction), so a text that names the analysis of an unchanged word otherwise is not a change of the user's.
    const bool sameTitles = title == header_.title.View() && subtitle == header_.subtitle.View();
    if (!sameTitles || (word & kTextBits) != (header_.analysisWord & kTextBits)) {
        header_.title.Assign(title);
        header_.subtitle.Assign(subtitle);
        header_.analysisText.Assign(ComposeAnalysisText(model_, word));
        if (word == header_.analysisWord) changes.Set(ControlChange());
    }
    if (word != header_.analysisWord) {
        const AnalysisFlag left = header_.Kind();
        header_.analysisWord = word;
        changes.Set(Change::ModelData);
        if (header_.Kind() != left) {
            TakeEventDataOfKind(left);
            TakeModePushoverControlOfKind(left);
        }
    }
}

/// A model prepared for another kind lacks the event data of this one, which the windows find again as they were
/// when the model left this kind; those of the kind left are kept for its return.
void GeneralControl::TakeEventDataOfKind(AnalysisFlag left) {
    std::optional<OtherKindData> leaving;
    if (ModelHeader kind = header_; kind.SetKind(left), ReadsEventData(kind)) leaving = OtherKindData{header_, model_};
    if (const auto kept = store_.otherKinds.find(header_.Kind()); kept != store_.otherKinds.end()) {
        if (ReadsEventData(header_)) TakeEventDataBack(model_, kept->second);
        store_.otherKinds.erase(kept);
    } else if (store_.source != nullptr && !ReadsEventData(header_)) {
        // The model as read is in the units of its file, which a change of units since has left.
        Model asRead = store_.source->model;
        if (asRead.header.Units() != header_.Units()) {
            MT_table table = store_.source->table;
            ConvertModelUnits(asRead, table, header_.Units());
            asRead.header.SetUnits(header_.Units());
        }
        TakeEventDataAsRead(model_, asRead);
    }
    if (leaving) store_.otherKinds.insert_or_assign(left, std::move(*leaving));
}

/// A preparation for another kind leaves a mode-based pushover's control at KV1's defaults; the model finds it again
/// as it was when it left that kind.
void GeneralControl::TakeModePushoverControlOfKind(AnalysisFlag left) {
    if (left == AnalysisFlag::ModePushover) {
        store_.modePushoverLeft = ModePushoverControl::Of(header_);
    } else if (header_.IsModePushover() && store_.modePushoverLeft) {
        store_.modePushoverLeft->GiveTo(header_);
        store_.modePushoverLeft.reset();
    }
}

void GeneralControl::CommitUnits(Flags<Change>& changes) {
    if (general.units == header_.Units() || !convertUnits_) return;
    if (!user_.Confirm("Do you want to change unit?\nand do conversion of all data to new unit?!", ui::Icon::Warning))
        return;
    convertUnits_(model_, general.units);
    // So do the event data that the model keeps for the kinds it left.
    for (auto& [kind, data] : store_.otherKinds) data = EventDataInUnits(data, general.units);
    header_.SetUnits(general.units);
    header_.timeUnit = general.timeUnit;
    changes.Set(Change::ModelData);
}

}  // namespace kovra::app
