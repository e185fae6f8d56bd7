#include "main/app/opening.h"

#include <fmt/format.h>

#include <array>
#include <memory>

#include "formats/data_file.h"
#include "main/app/commands.h"
#include "main/app/event_files.h"
#include "main/app/extraction.h"
#include "main/app/leftover_files.h"
#include "main/app/model_files.h"
#include "main/app/prepared_record.h"
#include "main/app/runs.h"
#include "main/app/source_files.h"
#include "main/source_writer/keeping/keeping.h"
#include "main/source_writer/source_writer.h"
#include "platform/file.h"
#include "platform/paths.h"
#include "shared/control/event_opening.h"

namespace kovra::app {
namespace {

std::string TitlesText(const ModelHeader& header, std::string_view titleLabel) {
    std::string text;
    if (!header.title.Empty()) text += fmt::format("\n{} = {}", titleLabel, header.title.View());
    if (!header.subtitle.Empty()) text += fmt::format("\nSubtitle = {}", header.subtitle.View());
    return text + fmt::format("\nAnalysis function = {}", header.analysisText.View());
}

const char* LastRunText(const ModelHeader& header) {
    if (header.IsCalculated()) return "\nLast time KV2 completed (results calculated already)";
    if (header.IsRestartable()) return "\nLast time KV2 terminated and restartable";
    if (header.Has(StatusFlag::TerminatedForError)) return "\nLast time KV2 terminated for error/failure";
    return header.Has(StatusFlag::NoStepRun) ? "\nLast time KV2 executed supressing step-by-step analysis" : "";
}

const char* PlaceInChainText(const ModelHeader& header) {
    if (header.baseEventNumber == 0) return "beginning";
    return header.eventNumber == header.baseEventNumber + 1 ? "serial" : "parallel";
}

const char* EventStateText(const ModelHeader& header) {
    if (header.IsCalculated()) return "results calculated already";
    if (header.IsRestartable()) return "KV2 terminated and restartable";
    if (header.Has(StatusFlag::TerminatedForError)) return "KV2 terminated for error/failure";
    if (header.Has(StatusFlag::Kv1Completed)) return "ready to execute KV2 for results";
    return header.baseEventNumber != 0 ? "not executable for parent event not completed"
                                       : "not executable for KV1 not completed";
}

void ReportEvent(CKovraApp& app, std::string_view titles) {
    const ModelHeader& header = app.Header();
    app.messageText.AppendText(fmt::format("\n\nRead data from {}{}\nMulti-event: Event {} ({} event)\nThe event {}",
                                           DataFilePath(app.projectPath, app.currentEvent), titles, app.currentEvent,
                                           PlaceInChainText(header), EventStateText(header)));
}

bool TryEvent(CKovraApp& app, int event) {
    app.currentEvent = event;
    app.windows.CloseChildWindows();
    const bool opened = OpenEventFile(app);
    if (!opened) app.ReportMessage(fmt::format("\nFailed in opening Event {}!", event));
    app.windows.UpdateTitle();
    return opened;
}

/// The kind whose data the dynamic control dialog shows.
constexpr AnalysisFlag kTimeHistory = AnalysisFlag::Dynamic;

/// What a preparation writes under its base path, the source data file that it reads included.
constexpr std::array<std::string_view, 6> kPreparationFiles{".DAT", ".BDF", ".BEF", ".TOF", ".TMF", ".LDF"};

/// The model that KV1 prepares from `text` as a project of its own at `basePath`, beside the project so that the
/// input record files are found as they would be for it; nothing when it prepares none. Its files are removed after.
std::optional<Model> PrepareApart(CKovraApp& app, const std::string& basePath, std::string_view text) {
    for (const std::string_view extension : kPreparationFiles) {
        if (FileExists(basePath + std::string(extension))) return std::nullopt;
    }
    std::optional<Model> prepared;
    File file(basePath + std::string(kSourceExtension), File::Mode::Create);
    if (file.WriteText(text) && file.Close()) {
        prepared.emplace();
        const auto table = std::make_unique<MT_table>(app.store.Table());
        constexpr int kIncomplete = 9;
        const int result = app.modules.kv1Entry(
            basePath.c_str(), [](const char*) {}, &prepared->header, &*prepared, table.get());
        if ((result != 0 && result != kIncomplete) || !prepared->header.Has(StatusFlag::PreparedData)) prepared.reset();
    }
    for (const std::string_view extension : kPreparationFiles) RemoveFile(basePath + std::string(extension));
    return prepared;
}

/// A project read for a static kind lacks the data of a dynamic event that its file holds, since KV1 reads the event
/// section only for the kinds that use it; the general control gives them back when the kind is chosen. The file is
/// prepared once more as it would be saved with a dynamic analysis chosen, to find them as that kind would.
void ReadTimeHistoryData(CKovraApp& app) {
    const std::shared_ptr<const SourceBaseline> kept = app.store.source;
    const ModelHeader& header = app.Header();
    if (kept == nullptr || header.IsMultiEvent() || ReadsEventData(header) ||
        app.store.otherKinds.contains(kTimeHistory)) {
        return;
    }
    Model inKind = kept->model;
    inKind.header.SetKind(kTimeHistory);
    const std::optional<std::string> text =
        ComposeSourceData({inKind, kept->table, app.projectPath, kept->text, app.Messages(), kept.get()});
    if (!text) return;
    const std::optional<Model> prepared = PrepareApart(app, app.projectPath + "~dynamic", *text);
    if (!prepared || prepared->header.Kind() != kTimeHistory) return;
    const OtherKindData data{prepared->header, *prepared};
    auto asRead = std::make_shared<SourceBaseline>(*kept);
    asRead->otherKinds.insert_or_assign(kTimeHistory, data);
    app.store.source = std::move(asRead);
    app.store.otherKinds.insert_or_assign(kTimeHistory, data);
}

/// A binary data file that tells of an older source data file is prepared again, and what a run left in it goes.
void TellWhatPreparationGivesUp(CKovraApp& app, const std::string& path) {
    ModelHeader stored;
    if (!FileExists(path) || !ReadDataFileHeader(path, stored) || !stored.Has(StatusFlag::PreparedData)) return;
    const char* changed = IsDataFileWrittenElsewhere(app) ? "BDF file written by another program since KOVRA last "
                                                            "wrote it"
                                                          : "DAT file changed since last KV1";
    if (stored.IsRestartable()) {
        app.ReportMessage(
            fmt::format("\n{}: KV1 will renew BDF file, and the terminated KV2 run cannot be restarted", changed));
    } else if (HasLeftInitialState(stored)) {
        app.ReportMessage(
            fmt::format("\n{}: KV1 will renew BDF file, and the results calculated already are given up", changed));
    }
}

/// A project read for another kind than the mode-based pushover that it was of holds that pushover's rule and factors
/// only in a comment of its file, which KV1 does not read: the general control gives them back when the kind is
/// chosen.
void ReadModePushoverControl(CKovraApp& app) {
    if (app.store.source == nullptr || app.Header().IsModePushover() || app.store.modePushoverLeft) return;
    if (const std::optional<ModelHeader> kept = ModePushoverKeptInFile(app.store.source->text))
        app.store.modePushoverLeft = ModePushoverControl::Of(*kept);
}

/// What the file holds for the kinds that the preparation did not read it in.
void ReadOtherKindsData(CKovraApp& app) {
    ReadTimeHistoryData(app);
    ReadModePushoverControl(app);
}

}  // namespace

bool ReadProject(CKovraApp& app, Occasion occasion) {
    app.currentEvent = 0;
    app.windows.UpdateTitle();
    app.windows.CloseChildWindows();
    app.ResetResultState();
    app.store.changes = {};
    // What another project left of its kinds, and the rows that its tables remember, are not this one's.
    app.lastDataRows.clear();
    app.store.otherKinds.clear();
    app.store.modePushoverLeft.reset();
    const std::string path = DataFilePath(app.projectPath);
    if (!IsUpToDate(app, path, sizeof(ModelHeader))) {
        TellWhatPreparationGivesUp(app, path);
        return false;
    }
    if (!ReadBinaryDataFile(app)) return false;
    TakeDataFileAsCurrent(app);

    const ModelHeader& header = app.Header();
    app.messageText.AppendText(fmt::format("{}Read data from {}{}", occasion == Occasion::StartUp ? "" : "\n\n", path,
                                           TitlesText(header, "Project title")));
    if (header.IsMultiEvent()) {
        OpenEvent(app, 1);
        return true;
    }
    if (header.Has(StatusFlag::Kv1Completed))
        app.messageText.AppendText("\nLast time KV1 completed (data checked already)");
    app.messageText.AppendText(LastRunText(header));
    if (occasion != Occasion::Batch && header.Has(StatusFlag::Messages)) OnListTmfFile(app);
    return true;
}

bool OpenProject(CKovraApp& app, Occasion occasion) {
    RemoveLeftoverDrafts(app);
    if (!ReadProject(app, occasion) || !app.Header().Has(StatusFlag::Kv1Completed)) {
        const bool prepared = RunDataPreparation(app);
        if (prepared) ReadOtherKindsData(app);
        return prepared;
    }
    // The binary data file holds control data that the source data file lacks, and KV1 did not read that file again.
    if (TakeModelAsRead(app)) app.store.MarkChanged(Change::ControlNotInSource);
    ReadOtherKindsData(app);
    if (app.Header().IsCalculated()) {
        MarkExistingExtractions(app);
    } else if (occasion != Occasion::StartUp && app.Header().IsRestartable()) {
        RunCalculation(app);
    }
    return true;
}

bool OpenEvent(CKovraApp& app, int event) {
    if (!TryEvent(app, event)) app.Header().statusWord.Clear(StatusFlag::Kv1Completed);
    if (!app.Header().Has(StatusFlag::Kv1Completed)) return false;
    ReportEvent(app, {});
    return true;
}

bool OpenChosenEvent(CKovraApp& app) {
    const int chosen = app.currentEvent;
    const int previous = app.Header().eventNumber;
    if (TryEvent(app, chosen)) {
        ReportEvent(app, TitlesText(app.Header(), "Project tile"));
        return true;
    }
    if (previous != 0 && previous != chosen && TryEvent(app, previous)) return true;
    if (previous != 1 && chosen != 1 && TryEvent(app, 1)) return true;
    app.prompter.Tell("Failed in opening multi-event.\nIt has to run KV1 re-creating BDF file of all events");
    return false;
}

}  // namespace kovra::app
