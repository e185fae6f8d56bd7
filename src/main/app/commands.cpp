/*
 * Carries out the commands for files, events, runs and listings. Commands look at the project's
 * name, at the pending changes in app.store.changes and at the status in the header, then hand the
 * work to functions that save, prepare or calculate. Conditions are chained so that a refusal or
 * failure ends the command before the later steps. Because those steps can alter the store and the
 * header, values needed afterwards are copied beforehand.
 */
#include "main/app/commands.h"

#include <fmt/format.h>

#include "main/app/event_files.h"
#include "main/app/extraction.h"
#include "main/app/model_files.h"
#include "main/app/modules.h"
#include "main/app/opening.h"
#include "main/app/prepared_record.h"
#include "main/app/runs.h"
#include "main/app/source_files.h"
#include "platform/file.h"

namespace kovra::app {
namespace {

void Warn(CKovraApp& app, std::string_view text) {
    app.messageText.AppendText(text);
    app.prompter.Beep(ui::Sound::Warning);
}

/// Asks, saves and runs KV1. `files` names what that renews.
bool PrepareOnRequest(CKovraApp& app, const std::string& question, std::string_view files) {
    // False covers a refusal, a failed save and a failed KV1 alike, and callers stop on it. The
    // save comes first, so KV1 is not run when the DAT file could not be written.
    if (!app.prompter.Confirm(question, ui::Icon::Warning)) return false;
    if (!SaveSourceData(app)) {
        app.ReportMessage("\nFailed in updating DAT file!");
        return false;
    }
    if (!RunDataPreparation(app)) return false;
    app.ReportMessage(fmt::format("\nSucceeded in executing KV1 renewing {}!", files));
    return true;
}

bool StoreEditsOfEvents(CKovraApp& app) {
    // A copy, so the decisions below rest on the changes pending at the start, whatever the update
    // does to the flags in the store.
    const Flags<Change> changes = app.store.changes;
    if (!changes.HasAny({Change::Edited, Change::NeedsKv1})) return true;
    app.ReportMessage("\n\nWaiting for updating current event data ......");
    if (!UpdateEventFile(app)) {
        app.ReportMessage("\nFailed in updating current event BDF file!\nYou may try to run KV1 again!");
        return false;
    }
    // Other edits are settled by renewing the current event's own file. Structural or control data
    // concern the files of all events, which takes KV1 and the user's consent.
    if (!changes.HasAny({Change::NeedsKv1, Change::ControlData})) {
        app.ReportMessage("\nSucceeded in updating current event BDF file!");
        return true;
    }
    const std::string subject = changes.HasAny(Change::NeedsKv1) ? "\nStructural" : "\nGeneral control";
    return PrepareOnRequest(
        app, subject + " data has been changed!\nDo you want to execute KV1 renewing BDF file of all events?",
        "BDF file of all events");
}

// Control data are stored without a question, while structural changes need consent and KV1. When
// both are pending, the KV1 way is taken. A refusal returns false, which keeps the event dialog
// from opening.
bool StoreEditsOfSingleEvent(CKovraApp& app) {
    if (!app.store.changes.HasAny({Change::NeedsKv1, Change::ControlData})) return true;
    app.ReportMessage("\n\nWaiting for updating BDF file ......");
    if (app.store.changes.HasAny(Change::NeedsKv1)) {
        return PrepareOnRequest(
            app, "\nStructural data has been changed!\nDo you want to execute KV1 now renewing BDF file?", "BDF file");
    }
    const bool stored = StoreControlData(app);
    app.ReportMessage(stored ? "\nSucceeded in updating BDF file!" : "\nFailed in updating BDF file!");
    return stored;
}

void SwitchToChosenEvent(CKovraApp& app) {
    app.ResetGraphicWindows();
    // Kept aside because data preparation may leave another event current; the choice is put back
    // before the event is opened.
    const int chosen = app.currentEvent;
    if (app.store.changes.HasAny(Change::NeedsKv1) && !RunDataPreparation(app)) return;
    app.currentEvent = chosen;
    // An event that does not open has its data prepared, and one that can be restarted is
    // calculated at once. Only an event that opens and is not restartable has its extractions
    // marked.
    if (!OpenChosenEvent(app)) {
        RunDataPreparation(app);
    } else if (app.Header().IsRestartable()) {
        RunCalculation(app);
    } else {
        MarkExistingExtractions(app);
    }
}

}  // namespace

bool OnFileNew(CKovraApp& app) {
    return ConfirmSaveChanges(app) && app.windows.AskFrameParameters() && GenerateFrameModel(app);
}

void OnFileOpen(CKovraApp& app) {
    if (!PromptOpenProject(app)) return;
    // When the prompt leaves NewData set, no project is read; only the windows and the title are
    // renewed.
    if (app.store.changes.Has(Change::NewData)) {
        app.ResetGraphicWindows();
        app.windows.UpdateTitle();
    } else {
        OpenProject(app, Occasion::Command);
    }
}

// A project without a name goes through Save As, which also runs data preparation. A named one is
// written only when the source lacks some change.
void OnFileSave(CKovraApp& app) {
    if (!app.IsNamed()) return OnFileSaveAs(app);
    if (app.store.changes.HasAny(Change::NotInSource)) SaveSourceData(app);
}

void OnFileSaveAs(CKovraApp& app) {
    if (!SaveSourceDataAs(app)) return;
    app.ReportMessage("\nData file name changed (saved as new)");
    RunDataPreparation(app);
}

void OnMultiEvent(CKovraApp& app) {
    if (!app.IsNamed()) return;
    if (!(app.Header().IsMultiEvent() ? StoreEditsOfEvents(app) : StoreEditsOfSingleEvent(app))) return;
    // Both values are taken before the dialog, which may alter the header they come from.
    const Flags<StatusFlag> before = app.Header().statusWord;
    const bool wasMultiEvent = app.Header().IsMultiEvent();
    if (!app.windows.EditEvents()) return;
    const ModelHeader& header = app.Header();
    if (header.IsMultiEvent()) {
        // The event counts as still open only if its number and the whole status word are as
        // before. Otherwise, or when KV1 has not completed, the chosen event is opened anew. A
        // project that was single and stays single gets no message.
        const bool isOpen = header.eventNumber == app.currentEvent && header.statusWord == before;
        if (!isOpen || !header.Has(StatusFlag::Kv1Completed)) return SwitchToChosenEvent(app);
        app.ReportMessage("\ncurrent event remains unchange!");
    } else if (wasMultiEvent) {
        app.windows.UpdateTitle();
        app.ReportMessage("\nMulti-event has been removed (bcomes single event)!");
    }
}

// A project without a name or with pending edits goes to the general check. Otherwise preparation
// runs without a question unless both status flags are set; then it is repeated only if the user
// agrees.
void OnPreprocessing(CKovraApp& app) {
    if (!app.IsNamed() || app.store.changes.HasAny({Change::Edited, Change::NeedsKv1})) {
        CheckDataBeforeRun(app, Needs::PreparedData);
    } else if (!app.Header().statusWord.Has({StatusFlag::Kv1Completed, StatusFlag::PreparedData}) ||
               app.prompter.Confirm("Data checked and BDF-file created!\nDo you want to perform preprocessng again?")) {
        RunDataPreparation(app);
    }
}

// Both branches settle consent, options and the data check before the calculation, in different
// orders. The run words are cleared only after consent, so a refusal leaves them as they were.
void OnCalculation(CKovraApp& app) {
    if (GivesUpRunState(app)) {
        // Nothing that the last run left goes before the user has agreed and chosen the options of the new one.
        if (!MayGiveUpRunState(app)) return;
        app.runWords.reset();
        if (!app.windows.AskRunOptions(RunForm::Single)) return;
        if (!CheckDataBeforeRun(app, Needs::PreparedData, Replacing::Agreed)) return;
    } else {
        if (!CheckDataBeforeRun(app, Needs::PreparedData)) return;
        // Whether the results may go is asked before the options of a run that may not happen.
        if (!MayReplaceResults(app)) return;
        app.runWords.reset();
        // A restartable run goes on without the form, as the options are asked only for a new
        // start.
        if (!app.Header().IsRestartable() && !app.windows.AskRunOptions(RunForm::Single)) return;
    }
    // Agreed tells the run that the user has already been asked about replacing results, which
    // holds for both branches.
    if (!RunCalculation(app, Replacing::Agreed)) app.prompter.Beep(ui::Sound::Information);
}

void OnResultsOutput(CKovraApp& app) {
    if (CheckDataBeforeRun(app, Needs::Results) && app.windows.AskTextOutput()) CallKv3(app);
}

void OnListDatFile(CKovraApp& app) {
    const auto path = app.windows.AskFileToList();
    // Without a path the command ends silently; only a file that was chosen and cannot be read
    // earns a warning.
    if (!path) return;
    const auto text = ReadWholeFile(*path);
    if (!text) return Warn(app, "\nCannot open the file " + *path);
    app.messageText.AppendListing(
        fmt::format("\n\n________List file {0}____________________\n{1}\n________End of file {0}____________________\n",
                    *path, *text));
}

// The batch calls this too, for events that are calculated or restartable. The two warnings
// differ: the first is for a file that does not pass the check, the second for one that passes but
// cannot be read. The path comes from the run's base name, not from the project path directly.
void OnListTmfFile(CKovraApp& app) {
    constexpr int kShortestMessage = 8;
    if (!app.IsNamed()) return;
    const std::string path = app.GetRunBaseName() + ".TMF";
    if (!IsUpToDate(app, path, kShortestMessage)) return Warn(app, "\nNo message in TMF-file to display!");
    const auto text = ReadWholeFile(path);
    if (!text) return Warn(app, "\nFailed in open the TMF-file!");
    app.messageText.AppendListing("\n\n________Message in TMF-file____________________" + *text +
                                  "\n________End of message in TMF-file______________\n");
}

}  // namespace kovra::app
