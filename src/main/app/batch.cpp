/*
 * Calculates a series of chosen projects and reports the totals. For each project it reads or
 * prepares the data, runs the open event and goes on to the next event while the last one is
 * calculated; binary files are removed afterwards if the app is set to do so. The steps share the
 * app object: each leaves its outcome in the app's header, which the next one tests.
 */
#include <fmt/format.h>

#include "formats/data_file.h"
#include "main/app/commands.h"
#include "main/app/modules.h"
#include "main/app/opening.h"
#include "main/app/project_hold.h"
#include "main/app/runs.h"
#include "main/app/source_files.h"
#include "platform/paths.h"
#include "shared/control/instruction_file.h"

namespace kovra::app {
namespace {

class Batch {
public:
    explicit Batch(CKovraApp& app) : app_(app), header_(app.Header()) {}

    // A project that cannot be held is passed over uncounted. One that cannot be read, has not
    // been through KV1 or carries an error mark is prepared from its source, and if that fails
    // none of its events is run.
    void RunProject(const std::string& basePath) {
        if (!HoldProject(app_, basePath, Use::Batch)) return;
        app_.projectPath = basePath;
        app_.dataFileOrigin = {};
        const bool usable = ReadProject(app_, Occasion::Batch) && header_.Has(StatusFlag::Kv1Completed) &&
                            !header_.statusWord.HasAny({StatusFlag::TerminatedForError, StatusFlag::NoStepRun});
        // Counted once per project, whereas newlyCompleted_ counts events: a fresh project whose
        // three events all succeed adds 3 there and nothing here.
        if (usable && header_.IsCalculated()) ++alreadyCompleted_;
        if (!usable && !RunKv1OnSource(app_)) return RecoverFromFailedKv1(app_);
        do {
            RunEvent();
        } while (OpenNextEvent());
        if (app_.deletesFilesAfterBatch) RemoveBinaryFiles();
    }

    std::string Summary() const {
        if (alreadyCompleted_ != 0) {
            return fmt::format("\nTotal {}-calculation already completed!\nTotal {}-calculation newly completed!",
                               alreadyCompleted_, newlyCompleted_);
        }
        return newlyCompleted_ != 0 ? fmt::format("\nTotal {}-calculation completed!", newlyCompleted_)
                                    : "\nWarning!! no completed calculations.";
    }

private:
    // The header is tested again after KV2, so new results go on to KV3 in the same pass. An event
    // calculated earlier skips KV2 but still gets its output.
    void RunEvent() {
        if (header_.IsCalculated() || header_.IsRestartable()) OnListTmfFile(app_);
        if (header_.Has(StatusFlag::Kv1Completed) && !header_.IsCalculated()) {
            if (RestoreInitialState(app_) && CallKv2(app_, nullptr)) {
                ++newlyCompleted_;
            } else {
                app_.prompter.Beep(ui::Sound::Information);
            }
        }
        if (header_.IsCalculated() && HasOutputInstructions(app_.projectPath)) CallKv3(app_);
    }

    // The next event is opened only from a calculated one, so a failed event ends the project's
    // run.
    bool OpenNextEvent() {
        return header_.IsMultiEvent() && header_.IsCalculated() && !header_.Has(StatusFlag::LastEvent) &&
               OpenEvent(app_, app_.currentEvent + 1);
    }

    void RemoveBinaryFiles() {
        RemoveFile(DataFilePath(app_.projectPath));
        if (!header_.IsMultiEvent()) RemoveFile(app_.projectPath + ".BRF");
        for (int event = 1; event <= app_.currentEvent; ++event) {
            // KV1 needs the head of an event's file, which is small.
            ShortenEventFile(DataFilePath(app_.projectPath, event));
            RemoveFile(fmt::format("{}_E{}.BRF", app_.projectPath, event));
        }
        app_.ResetResultState();
    }

    static void ShortenEventFile(const std::string& path) {
        ModelHeader header;
        EventData event;
        if (!ReadEventPartFile(path, header, event)) return;
        // Done before writing, so that the shortened file does not claim results it no longer
        // holds.
        header.ResetResultState();
        std::ignore = WriteEventPartFile(path, header, event);
    }

    CKovraApp& app_;
    const ModelHeader& header_;
    int alreadyCompleted_ = 0;
    int newlyCompleted_ = 0;
};

}  // namespace

// The run options are asked once for the whole series, and a refusal at any of the three questions
// returns before a project is run.
void OnFileMultiOpen(CKovraApp& app) {
    const std::vector<std::string> projects = PromptMultiOpen(app);
    if (projects.empty() || !ConfirmSaveChanges(app) || !app.windows.AskRunOptions(RunForm::Batch)) return;
    Batch batch(app);
    for (const std::string& project : projects) batch.RunProject(project);
    app.messageText.AppendText(batch.Summary());
    app.store.NotifyChanged();
}

}  // namespace kovra::app
