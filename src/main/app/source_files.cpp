#include "main/app/source_files.h"

#include <optional>

#include "main/app/event_files.h"
#include "main/app/leftover_files.h"
#include "main/app/model_files.h"
#include "main/app/prepared_record.h"
#include "main/app/project_hold.h"
#include "main/app/workspace.h"
#include "main/source_writer/source_writer.h"
#include "platform/file.h"
#include "platform/paths.h"
#include "shared/control/event_opening.h"
#include "shared/text/characters.h"
#include "shared/text/path_parts.h"

namespace kovra::app {
namespace {

using Purpose = ui::FileChoice::Purpose;

std::string SourcePath(std::string_view basePath) {
    return std::string(basePath).append(kSourceExtension);
}

bool IsSampleFolder(const CKovraApp& app, std::string_view folder) {
    return IsSameFile(folder, app.workFolder + "Sample") || IsSameFile(folder, UserDataFolder() + "Sample");
}

ui::FileChoice SourceChoice(const CKovraApp& app, Purpose purpose, std::string title) {
    // The samples are there to be opened; what is saved is the user's own work, which goes to a folder of theirs.
    const bool savesAmongSamples = purpose == Purpose::Name && IsSampleFolder(app, app.sourceFolder);
    return {purpose,
            std::move(title),
            {{"KOVRA data file *.dat", "*.dat"}, {"All file *.*", "*"}},
            savesAmongSamples ? HomeFolder() : app.sourceFolder,
            "DAT"};
}

std::string TakeBasePath(CKovraApp& app, std::string_view chosen) {
    app.sourceFolder = FolderPart(chosen);
    return std::string(StripExtension(chosen));
}

bool IsReadable(CKovraApp& app, const std::string& path) {
    if (File(path, File::Mode::Read).IsOpen()) return true;
    app.ReportMessagePair("\nWarning!! file has no read-permission: ", path);
    return false;
}

/// Nothing, after a message, when the previous file or an event cannot be read. With `savedAs`, the text of the
/// project saved under that base path.
std::optional<std::string> ComposeText(CKovraApp& app, std::string_view savedAs = {}) {
    std::optional<std::string> previous = "";
    if (app.IsNamed() && !app.store.changes.Has(Change::NewData) && FileExists(SourcePath(app.projectPath))) {
        previous = ReadWholeFile(SourcePath(app.projectPath));
    }
    if (!previous) {
        app.ReportMessagePair("\nWarning!! cannot open file: ", SourcePath(app.projectPath));
        return std::nullopt;
    }
    if (!UpdateEventFile(app)) return std::nullopt;
    const bool keeps = app.IsNamed() && !app.store.changes.Has(Change::NewData);
    // The limit that a pushover is given without one of its own is the preparation's as well: no line states it.
    // So is the direction that a plane model is pushed along: the file's stays.
    const KindRules& rules = app.store.kindRules;
    std::optional<Model> asTyped;
    if (rules.pushoverLimit || rules.givenDirection) {
        asTyped = app.store.model;
        if (rules.pushoverLimit) asTyped->header.relDispLimit = 0;
        if (rules.givenDirection) asTyped->header.loadingDirection = *rules.givenDirection;
    }
    return ComposeSourceData({asTyped ? *asTyped : app.store.model, app.store.Table(), app.projectPath, *previous,
                              app.Messages(), keeps ? app.store.source.get() : nullptr, savedAs});
}

/// KV1 must read the file again before the next run.
void AwaitPreparation(CKovraApp& app) {
    app.store.changes = Change::SourceSaved;
    WriteBinaryDataFile(app);
}

/// Gives the project's binary data file what the saved edits need, as far as it can take them without KV1.
void StoreSavedEdits(CKovraApp& app, Flags<Change> saved) {
    const ModelHeader& header = app.Header();
    // An event's file holds its edits already, and keeps its results where they are its titles alone.
    if (HasLeftInitialState(header) && !header.IsMultiEvent()) {
        // The titles alone leave the results, and a stopped run to continue.
        if (DataFileDiffersInTitlesAlone(app) && StoreTitles(app)) {
            app.store.changes = {};
            RememberPreparedSource(app);
            return;
        }
        // What the last run left stays to be looked at until the user agrees to calculate again.
        app.store.changes = Change::SourceSaved;
        return;
    }
    const bool takesControlData = !saved.HasAny({Change::ModelData, Change::NewData, Change::SourceSaved}) &&
                                  header.statusWord.Has({StatusFlag::Kv1Completed, StatusFlag::PreparedData});
    if (!takesControlData) return AwaitPreparation(app);
    app.store.changes = {};
    // An event's file holds the event's edits already. The project's binary data file is KV1's, but for the titles,
    // which are the project's and which an opening lists from it: it is taken as the file's only once it has them.
    const bool eventOpen = header.IsMultiEvent() && header.eventNumber != 0;
    if (!(eventOpen ? StoreProjectTitles(app) : WriteBinaryDataFile(app))) return AwaitPreparation(app);
    RememberPreparedSource(app);
}

bool Finish(CKovraApp& app, ReplacementFile& file, std::string_view text, std::string_view basePath) {
    if (!file.WriteText(text) || !file.Commit(std::string(basePath) + ".BAK")) {
        app.ReportMessagePair("\nWarning!! file access error: ", SourcePath(basePath));
        return false;
    }
    const Flags<Change> saved = app.store.changes;
    const bool sameProject = app.projectPath == basePath;
    app.projectPath = basePath;
    if (!sameProject) RecordLastProject(app);
    RemoveLeftoverDrafts(app);
    // The file holds the whole model now: nothing is left for a model kept as read to tell.
    ForgetModelAsRead(app);
    if (sameProject) {
        StoreSavedEdits(app, saved);
    } else {
        app.dataFileOrigin = {};
        AwaitPreparation(app);
    }
    return true;
}

enum class Choice { Usable, Another, GiveUp };

Choice OfferAnother(CKovraApp& app, std::string question) {
    return app.prompter.Confirm(std::move(question), ui::Icon::Warning) ? Choice::Another : Choice::GiveUp;
}

/// With a name that is usable, `mark` marks it as this program's, unless it is the project that the program holds.
Choice CheckNewName(CKovraApp& app, std::string_view basePath, std::optional<ProjectMark>& mark) {
    const std::string path = SourcePath(basePath);
    if (IsSampleProject(app, basePath)) {
        return OfferAnother(app, path + " is a sample data file prohibited from change.\nDo you want to try others?");
    }
    // Nothing is asked of a name that another program holds: it is refused, and nothing is written under it.
    if (!app.projectMark.Marks(basePath) && !(mark = TakeProjectMark(app, basePath, Use::SaveAs))) {
        return Choice::Another;
    }
    if (FileExists(path)) {
        if (!app.prompter.Confirm(path + " file exists already!\nDo you want to replace?", ui::Icon::Warning)) {
            return Choice::Another;
        }
        if (!IsWritable(path))
            return OfferAnother(app, path + " file has no write-permission.\nDo you want to try others?");
    }
    if (ReplacementFile(path).IsOpen()) return Choice::Usable;
    return OfferAnother(app, path + " file cannot open.\nDo you want to try another one?");
}

struct NewName {
    std::string basePath;
    /// The new name's mark, which the program holds in place of the old one's once the file is saved.
    std::optional<ProjectMark> mark;
};

std::optional<NewName> ChooseNewName(CKovraApp& app) {
    while (const auto chosen =
               app.prompter.ChooseFile(SourceChoice(app, Purpose::Name, "Save as new KOVRA Source Data File"))) {
        NewName name{TakeBasePath(app, *chosen), std::nullopt};
        const Choice choice = CheckNewName(app, name.basePath, name.mark);
        if (choice == Choice::Usable) return name;
        if (choice == Choice::GiveUp) break;
    }
    return std::nullopt;
}

}  // namespace

/// The user's own projects may lie beside the samples, in the folder that the file dialogs first show.
bool IsSampleProject(const CKovraApp& app, std::string_view basePath) {
    const std::string kSample = "Sample";
    const std::string_view folder = FolderPart(basePath);
    return EqualsIgnoringCase(FileNamePart(basePath).substr(0, kSample.size()), kSample) && IsSampleFolder(app, folder);
}

bool PromptOpenProject(CKovraApp& app) {
    const auto chosen = app.prompter.ChooseFile(SourceChoice(app, Purpose::OpenOrNew, "Open KOVRA Source Data File"));
    if (!chosen) return false;
    const std::string basePath = TakeBasePath(app, *chosen);
    const std::string path = SourcePath(basePath);
    // Nothing is asked of a project that another program holds; the one held stays held until this one is open.
    std::optional<ProjectMark> mark;
    if (!app.projectMark.Marks(basePath) && !(mark = TakeProjectMark(app, basePath))) return false;
    const bool isNew = !FileExists(path);
    const bool accepted =
        isNew ? app.prompter.Confirm(path + " file not exist.\nDo you want to create new?", ui::Icon::Warning)
              : IsReadable(app, path);
    if (!accepted || !ConfirmSaveChanges(app)) return false;
    if (isNew && !(UpdateEventFile(app) && CopyEventFiles(app, basePath))) return false;
    if (mark) app.projectMark = std::move(*mark);
    app.projectPath = basePath;
    app.dataFileOrigin = {};
    app.store.changes = isNew ? Flags{Change::NewData, Change::ModelData} : Flags<Change>{};
    RecordLastProject(app);
    return true;
}

std::vector<std::string> PromptMultiOpen(CKovraApp& app) {
    std::vector<std::string> projects;
    for (const std::string& chosen :
         app.prompter.ChooseFiles(SourceChoice(app, Purpose::Open, "Open Multiple KOVRA Source Data Files"))) {
        std::string basePath = TakeBasePath(app, chosen);
        if (!FileExists(SourcePath(basePath))) {
            app.ReportMessagePair("\nWarning!! file not exists: ", SourcePath(basePath));
        } else if (IsReadable(app, SourcePath(basePath))) {
            projects.push_back(std::move(basePath));
        }
    }
    return projects;
}

bool IsFileNewer(const CKovraApp& app, std::string_view path, std::int64_t minimumSize) {
    if (!app.IsNamed()) return false;
    const auto sourceTime = ModificationTime(SourcePath(app.projectPath));
    return sourceTime && ModificationTime(path) >= sourceTime && File(path, File::Mode::Read).Size() >= minimumSize;
}

bool SaveSourceData(CKovraApp& app) {
    // A model without a project, as the template after a failed preparation, has no file of its own to renew.
    if (!app.IsNamed()) return SaveSourceDataAs(app);
    const std::string basePath = app.projectPath;
    const std::string path = SourcePath(basePath);
    if (IsSampleProject(app, basePath)) {
        return app.prompter.Confirm(
                   path + " is a sample data file,\nand cannot be renewed.\nDo you want to try save as?",
                   ui::Icon::Warning) &&
               SaveSourceDataAs(app);
    }
    const auto text = ComposeText(app);
    if (!text) return false;
    ReplacementFile file(path);
    if (!file.IsOpen()) {
        app.ReportMessagePair("\nWarning!! cannot re-create file: ", path);
        return false;
    }
    return Finish(app, file, *text, basePath) && StoreEventsInModelUnits(app);
}

bool SaveSourceDataAs(CKovraApp& app) {
    std::optional<NewName> name = ChooseNewName(app);
    if (!name) return false;
    const std::string& basePath = name->basePath;
    // A model without a name names its input files whole, as a new file does.
    const auto text = ComposeText(app, app.IsNamed() ? std::string_view(basePath) : std::string_view());
    if (!text || !CopyEventFiles(app, basePath)) return false;
    ReplacementFile file(SourcePath(basePath));
    // Not saved, the model keeps its project, which stays this program's, and the new name's mark goes.
    if (!Finish(app, file, *text, basePath)) return false;
    if (name->mark) app.projectMark = std::move(*name->mark);
    app.windows.UpdateTitle();
    return true;
}

bool ConfirmSaveChanges(CKovraApp& app) {
    if (!app.store.changes.HasAny(Change::NotInSource)) return true;
    const ui::Answer answer = app.prompter.Ask(
        {"Current data file has been changed.\nDo you want to save it?", ui::Buttons::YesNoCancel, ui::Icon::Warning});
    if (answer == ui::Answer::No) {
        // Given up, the edits leave what a calculation stored of them in the binary data file, which the next opening
        // of the project reads: the model that the source data file was read into is kept for it to compare with.
        // What cannot be kept stays in memory, where it can still be saved.
        return !app.store.changes.Has(Change::ControlNotInSource) || KeepModelAsRead(app);
    }
    if (answer != ui::Answer::Yes) return false;
    // A model without a name has no file to save into, but the user's edits of it are no less worth keeping.
    return app.IsNamed() ? SaveSourceData(app) : SaveSourceDataAs(app);
}

}  // namespace kovra::app
