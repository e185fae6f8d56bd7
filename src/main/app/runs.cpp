#include "main/app/runs.h"

#include <fmt/format.h>

#include <map>
#include <memory>
#include <utility>

#include "formats/data_file.h"
#include "main/app/event_files.h"
#include "main/app/model_files.h"
#include "main/app/modules.h"
#include "main/app/opening.h"
#include "main/app/prepared_record.h"
#include "main/app/source_files.h"
#include "shared/control/event_opening.h"

namespace kovra::app {
namespace {

bool IsDataOk(const Model& model) {
    const bool hasFrame = !model.beams.empty() || !model.columns.empty() || !model.walls.empty() ||
                          !model.shearElements.empty() || !model.links.empty() || !model.springs.empty() ||
                          !model.isolators.empty();
    const ModelHeader& header = model.header;
    return header.structuralNodeCount != 0 && (header.hdTableLength != 0 || header.sectionDataLength != 0) &&
           hasFrame && (!header.IsMultiEvent() || header.Has(StatusFlag::Kv1Completed));
}

bool Fail(CKovraApp& app, std::string_view message) {
    app.ReportMessage(message);
    return false;
}

/// KV1 knows nothing but the source data file.
bool BringSourceUpToDate(CKovraApp& app) {
    if (!app.store.changes.HasAny({Change::NotInSource, Change::NewData}) || SaveSourceData(app)) return true;
    return Fail(app, "\nFailed in or canceled updating DAT file!");
}

bool PrepareMultiEvent(CKovraApp& app) {
    if (!UpdateEventFile(app)) return Fail(app, "\nFailed in updating event BDF file!");
    if (app.store.changes.HasAny({Change::NeedsKv1, Change::ControlData}) && !RunDataPreparation(app)) return false;
    return app.Header().Has(StatusFlag::Kv1Completed);
}

/// KV1 reads only what the analysis kind uses, so a model prepared for one kind lacks what another needs: the
/// motions and damping of a dynamic analysis, the loads of a static one. The source file keeps them.
bool IsPreparedForOtherKind(const CKovraApp& app) {
    return app.store.source != nullptr && app.store.source->model.header.Kind() != app.Header().Kind();
}

/// The model is the one that the last run worked on but for its titles, and what the run left stays with a save.
bool KeepsRunState(const CKovraApp& app) {
    const ModelHeader& header = app.Header();
    return !header.IsMultiEvent() && HasLeftInitialState(header) && DataFileDiffersInTitlesAlone(app);
}

bool PrepareSingleEvent(CKovraApp& app) {
    // The source data file was saved from another model since, which the user then edited back.
    if (app.store.changes.Has(Change::SourceSaved) && app.store.changes.HasAny(Change::NotInSource) &&
        KeepsRunState(app) && !SaveSourceData(app)) {
        return Fail(app, "\nFailed in or canceled updating DAT file!");
    }
    const bool prepared = app.Header().Has(StatusFlag::Kv1Completed) && !app.store.changes.HasAny(Change::NeedsKv1) &&
                          !IsPreparedForOtherKind(app);
    if (!prepared) return RunDataPreparation(app);
    return !app.store.changes.Has(Change::ControlData) || StoreControlData(app);
}

/// KV2 takes the header as it is in memory, and stores it with its results.
void NoteControlDataStored(Flags<Change>& changes) {
    const Flags<Change> control{Change::ControlData, Change::EventControl};
    if (changes.HasAny(control)) changes = changes.Without(control) | Change::ControlNotInSource;
}

/// The results that the last run left are in the units of the binary data file that holds them. When the model has
/// been converted to other units since, they cannot be shown as the model's: the question says so, and what a new run
/// gives. Empty when the units are the same, or when the file cannot be read.
std::string UnitsChangedSince(const CKovraApp& app) {
    ModelHeader stored;
    if (!app.IsNamed() || !ReadDataFileHeader(app.GetRunBaseName() + ".BDF", stored)) return {};
    const UnitPair run = stored.Units();
    const UnitPair now = app.Header().Units();
    if (!run.IsValid() || !now.IsValid() || run == now) return {};
    return fmt::format(
        "The results are in {} and {}, and the model has been converted to {} and {} since:\nresults are shown once "
        "calculated in {} and {}.\n",
        run.ForceName(), run.LengthName(), now.ForceName(), now.LengthName(), now.ForceName(), now.LengthName());
}

}  // namespace

bool GivesUpRunState(const CKovraApp& app) {
    const ModelHeader& header = app.Header();
    const Flags<Change> changes = app.store.changes;
    if (header.IsMultiEvent() || !HasLeftInitialState(header)) return false;
    if (!changes.HasAny({Change::NeedsKv1, Change::ControlData}) && !IsPreparedForOtherKind(app)) return false;
    // Titles go to the binary data file, through a save where the source data file was saved from another model.
    const bool reachesDataFileAlone = changes.HasAny(Change::NotInSource) || !changes.HasAny(Change::NeedsKv1);
    return !(reachesDataFileAlone && KeepsRunState(app));
}

bool MayGiveUpRunState(CKovraApp& app) {
    const std::string units = UnitsChangedSince(app);
    if (app.Header().IsRestartable()) {
        return app.prompter.Confirm("KV2 terminated and restartable!\n" +
                                    (units.empty() ? std::string("The data has been changed since.\n") : units) +
                                    "Do you want to recalculate from the first step?");
    }
    return app.prompter.Confirm("Results calculated already!\n" + units + "Do you want to recalculate?");
}

bool CheckDataBeforeRun(CKovraApp& app, Needs needs, Replacing replacing) {
    UpdateDataBlockCounts(app.Header(), app.store.model);
    if (!IsDataOk(app.store.model)) {
        app.prompter.Tell("The current data is not OK!\nKV1 or KV2 cannot be executed!");
        return false;
    }
    if (!app.IsNamed() && !SaveSourceDataAs(app)) return Fail(app, "\nFailed in or canceled creating new DAT file!");
    if (replacing == Replacing::Ask && GivesUpRunState(app) && !MayGiveUpRunState(app)) return false;
    if (!(app.Header().IsMultiEvent() ? PrepareMultiEvent(app) : PrepareSingleEvent(app))) return false;
    const bool hasRun = app.Header().statusWord.HasAny(
        {StatusFlag::Calculated, StatusFlag::TerminatedForError, StatusFlag::Restartable});
    return needs == Needs::PreparedData || hasRun || RunCalculation(app);
}

bool StoreControlData(CKovraApp& app) {
    if (!HasLeftInitialState(app.Header())) {
        if (!WriteBinaryDataFile(app)) return false;
    } else if (!KeepsRunState(app)) {
        return RunDataPreparation(app);
    } else if (!StoreTitles(app)) {
        return false;
    }
    NoteControlDataStored(app.store.changes);
    return true;
}

bool RunKv1OnSource(CKovraApp& app) {
    // The same project, prepared again: the kinds that it left keep their data.
    std::map<AnalysisFlag, OtherKindData> otherKinds = std::move(app.store.otherKinds);
    const std::optional<ModePushoverControl> modePushoverLeft = app.store.modePushoverLeft;
    ResetModel(app);
    app.currentEvent = 0;
    // The binary data file is KV1's from now on, of the source data file as KV1 reads it.
    const std::optional<FileDigest> source = DigestOfSource(app);
    const bool read = CallKv1(app) != Kv1Outcome::Failed && ReadBinaryDataFile(app);
    // A binary data file that a failed preparation left behind is that of no source data file that is known.
    RecordPreparation(app, read && app.Header().Has(StatusFlag::Kv1Completed) ? source : std::nullopt);
    if (!read) return false;
    // Prepared from its source data file, the model holds nothing that the file lacks.
    ForgetModelAsRead(app);
    otherKinds.erase(app.Header().Kind());
    // The preparation saved the model first: the file holds what the kinds left had.
    if (app.store.source != nullptr && !otherKinds.empty()) {
        auto asRead = std::make_shared<SourceBaseline>(*app.store.source);
        asRead->otherKinds = otherKinds;
        app.store.source = std::move(asRead);
    }
    app.store.otherKinds = std::move(otherKinds);
    if (!app.Header().IsModePushover()) app.store.modePushoverLeft = modePushoverLeft;
    if (app.Header().IsMultiEvent()) OpenEvent(app, 1);
    app.windows.UpdateTitle();
    return true;
}

void RecoverFromFailedKv1(CKovraApp& app) {
    if (ReadBinaryDataFile(app) && !app.Header().IsMultiEvent()) {
        // The file may be that of an earlier version of the source: good to look at, but not to calculate.
        app.ResetResultState();
        app.windows.UpdateTitle();
        return;
    }
    app.ReportMessage("\nFailed in executing KV1, system template model is recovered!");
    ReadTemplateModel(app);
}

bool RunDataPreparation(CKovraApp& app) {
    if (!BringSourceUpToDate(app)) return false;
    if (RunKv1OnSource(app)) return app.Header().Has(StatusFlag::Kv1Completed);
    RecoverFromFailedKv1(app);
    return false;
}

bool RestoreInitialState(CKovraApp& app) {
    if (!HasLeftInitialState(app.Header()) || app.Header().IsRestartable()) return true;
    if (!app.Header().IsMultiEvent()) return RunDataPreparation(app);
    app.store.changes.Set(Change::EventControl);
    return UpdateEventFile(app) || Fail(app, "\nFailed in updating event BDF file!");
}

bool MayReplaceResults(CKovraApp& app) {
    const ModelHeader& header = app.Header();
    if (!header.statusWord.Has({StatusFlag::Kv1Completed, StatusFlag::PreparedData}) ||
        !header.statusWord.HasAny({StatusFlag::Calculated, StatusFlag::TerminatedForError})) {
        return true;
    }
    if (header.IsMultiEvent()) {
        app.prompter.Tell("Results calculated already!");
        return false;
    }
    return app.prompter.Confirm("Results calculated already!\nDo you want to recalculate?");
}

bool RunCalculation(CKovraApp& app, Replacing replacing) {
    const ModelHeader& header = app.Header();
    if (!header.statusWord.Has({StatusFlag::Kv1Completed, StatusFlag::PreparedData})) {
        if (!RunDataPreparation(app)) return false;
    } else if (replacing == Replacing::Ask && !MayReplaceResults(app)) {
        return true;
    }
    if (!RestoreInitialState(app)) return false;
    if (const auto words = std::exchange(app.runWords, std::nullopt)) words->ApplyTo(app.Header());
    const bool ended = CallKv2(app, app.reportsOutputSteps ? &app.outputSteps : nullptr);
    if (HasLeftInitialState(header)) NoteControlDataStored(app.store.changes);
    app.store.NotifyChanged();
    return ended;
}

}  // namespace kovra::app
