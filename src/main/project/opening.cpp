/*
 * Opens a project's data file or one of its events, reports in the message text how far KV1 and
 * KV2 got, and decides what runs next. OpenProject calls ReadProject and then, by the status flags
 * of the header, starts data preparation, resumes a restartable calculation or marks existing
 * extractions. Events go through TryEvent, which loads one and leaves its number in
 * app.currentEvent. All state passes through the app object, so the header's flags have to be read
 * after a load, not before it.
 */
#include "main/project/opening.h"

#include <fmt/format.h>

#include "formats/data_file.h"
#include "main/project/commands.h"
#include "main/project/event_files.h"
#include "main/project/extraction.h"
#include "main/project/model_files.h"
#include "main/project/runs.h"
#include "main/project/source_files.h"

namespace kovra::app {
namespace {

std::string TitlesText(const ModelHeader& header, std::string_view titleLabel) {
    std::string text;
    if (!header.title.Empty()) text += fmt::format("\n{} = {}", titleLabel, header.title.View());
    if (!header.subtitle.Empty()) text += fmt::format("\nSubtitle = {}", header.subtitle.View());
    return text + fmt::format("\nAnalysis function = {}", header.analysisText.View());
}

// The tests run in order of precedence, so a header with several of these flags is described by
// the first that matches. No match gives an empty text, which the caller can append as it is.
const char* LastRunText(const ModelHeader& header) {
    if (header.IsCalculated()) return "\nLast time KV2 completed (results calculated already)";
    if (header.IsRestartable()) return "\nLast time KV2 terminated and restartable";
    if (header.Has(StatusFlag::TerminatedForError)) return "\nLast time KV2 terminated for error/failure";
    return header.Has(StatusFlag::NoStepRun) ? "\nLast time KV2 executed supressing step-by-step analysis" : "";
}

const char* PlaceInChainText(const ModelHeader& header) {
    if (header.baseEventNumber == 0) return "beginning";
    // With base event 2, event 3 is "serial" and event 4 is "parallel".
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
    // Set before the load, because OpenEventFile is given the number through app alone. It stays
    // set when the load fails.
    app.currentEvent = event;
    app.windows.CloseChildWindows();
    const bool opened = OpenEventFile(app);
    if (!opened) app.ReportMessage(fmt::format("\nFailed in opening Event {}!", event));
    app.windows.UpdateTitle();
    return opened;
}

}  // namespace

bool ReadProject(CKovraApp& app, Occasion occasion) {
    app.currentEvent = 0;
    app.windows.UpdateTitle();
    app.windows.CloseChildWindows();
    // Results and changes are reset before the file is examined, so they are gone even when this
    // returns false.
    app.ResetResultState();
    app.store.changes = {};
    const std::string path = DataFilePath(app.projectPath);
    if (!IsFileNewer(app, path, sizeof(ModelHeader)) || !ReadBinaryDataFile(app)) return false;

    const ModelHeader& header = app.Header();
    app.messageText.AppendText(fmt::format("{}Read data from {}{}", occasion == Occasion::StartUp ? "" : "\n\n", path,
                                           TitlesText(header, "Project title")));
    if (header.IsMultiEvent()) {
        // The result is dropped here: on failure OpenEvent leaves Kv1Completed clear, and
        // OpenProject tests that flag next.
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
    // The header is consulted only after a successful read; a failed read goes straight to data
    // preparation.
    if (!ReadProject(app, occasion) || !app.Header().Has(StatusFlag::Kv1Completed)) return RunDataPreparation(app);
    if (app.Header().IsCalculated()) {
        MarkExistingExtractions(app);
    } else if (occasion != Occasion::StartUp && app.Header().IsRestartable()) {
        // At start-up a restartable run is left as it is and not resumed.
        RunCalculation(app);
    }
    return true;
}

bool OpenEvent(CKovraApp& app, int event) {
    // The header may still carry the flag after a failed load, so it is cleared to make the next
    // test fail.
    if (!TryEvent(app, event)) app.Header().statusWord.Clear(StatusFlag::Kv1Completed);
    if (!app.Header().Has(StatusFlag::Kv1Completed)) return false;
    ReportEvent(app, {});
    return true;
}

bool OpenChosenEvent(CKovraApp& app) {
    const int chosen = app.currentEvent;
    // Taken before TryEvent, since loading the chosen event can replace the header.
    const int previous = app.Header().eventNumber;
    if (TryEvent(app, chosen)) {
        ReportEvent(app, TitlesText(app.Header(), "Project tile"));
        return true;
    }
    // The fallbacks skip an event already tried. With previous 3 and chosen 5 the order is 5, 3,
    // 1; with previous 1 it is 5, 1.
    if (previous != 0 && previous != chosen && TryEvent(app, previous)) return true;
    if (previous != 1 && chosen != 1 && TryEvent(app, 1)) return true;
    app.prompter.Tell("Failed in opening multi-event.\nIt has to run KV1 re-creating BDF file of all events");
    return false;
}

}  // namespace kovra::app
