#include "main/app/workspace.h"

#include <fmt/format.h>

#include <array>
#include <filesystem>

#include "formats/data_file.h"
#include "formats/material_table_file.h"
#include "main/app/event_files.h"
#include "main/app/model_files.h"
#include "main/app/modules.h"
#include "main/app/opening.h"
#include "main/app/prepared_record.h"
#include "main/app/project_hold.h"
#include "main/app/source_files.h"
#include "main/materials/material_files.h"
#include "platform/file.h"
#include "platform/paths.h"
#include "shared/control/event_opening.h"

namespace kovra::app {
namespace {

const std::string kSettingsName = "Kovra_U.LOG";
const std::string kTableName(kMaterialTableFile);

/// Copies a file, or a folder with all that is in it, and replaces nothing. What cannot be copied is left out: the
/// program runs without its samples.
void CopyMissing(const std::string& from, const std::string& to) {
    if (FileExists(from) && !FileExists(to)) std::ignore = CopyFile(from, to);
    if (!FolderExists(from) || !MakeFolders(to)) return;
    for (const std::string& name : ListFolder(from)) CopyMissing(from + '/' + name, to + '/' + name);
}

/// `origin` holds what a new working folder starts with.
bool InstallWorkFolder(CKovraApp& app, const std::string& origin) {
    for (const std::string& name : {std::string(), std::string("EQ"), std::string("EQ/ElCentro1940/")}) {
        if (MakeFolders(app.workFolder + name)) continue;
        const std::string shown =
            name.empty() ? app.workFolder.substr(0, app.workFolder.size() - 1) : app.workFolder + name;
        app.prompter.Retry("Failed to create directory " + shown + "\nThe program has to be termineted!");
        return false;
    }
    for (const std::string& name : {kSettingsName, kTableName, std::string("Sample"), std::string("EQ")}) {
        CopyMissing(origin + name, app.workFolder + name);
    }
    return true;
}

/// The user may put the material table back before Retry; Cancel starts with the default one.
bool FindMaterialTable(CKovraApp& app) {
    const std::string path = app.workFolder + kTableName;
    while (!FileExists(path)) {
        if (!app.prompter.Retry(path + " file not exists!\nIf you press Cancel-button, \nthe program creates new "
                                       "TBL-file to start.")) {
            return CreateDefaultMaterialTable(app);
        }
    }
    return true;
}

/// A working folder with neither settings nor a material table has not been started in: the program has never run
/// here, or the user has cleared it.
bool IsNewWorkFolder(const std::string& folder) {
    return !FileExists(folder + kSettingsName) && !FileExists(folder + kTableName);
}

bool ChooseWorkFolder(CKovraApp& app) {
    const std::string current = CurrentFolder();
    const bool hasTable = FileExists(current + kTableName);
    if (hasTable && IsWritable(current + kTableName)) {
        app.workFolder = current;
        return true;
    }
    app.workFolder = UserDataFolder();
    if (hasTable) {
        if (!InstallWorkFolder(app, current)) return false;
    } else if (IsNewWorkFolder(app.workFolder)) {
        if (!InstallWorkFolder(app, InstalledFolder("data"))) return false;
    }
    return FindMaterialTable(app);
}

/// The scratch files of the working folder. Those made at start-up show a folder that cannot take them before any
/// work is done in it; all are removed at exit, whichever run left them.
constexpr std::array<std::string_view, 2> kScratchFilesMadeAtStart{"Kovra_MSG.TMP", "Kovra_SLTD.TMP"};
constexpr std::string_view kLoadVectorScratchFile = "Kovra_SLD.TMP";

bool CreateScratchFiles(CKovraApp& app) {
    for (const std::string_view name : kScratchFilesMadeAtStart) {
        const std::string path = app.workFolder + std::string(name);
        while (!File(path, File::Mode::Create).Close()) {
            if (!app.prompter.Retry(path + " file cannot be created!", ui::Icon::None)) return false;
        }
    }
    return true;
}

void RemoveScratchFiles(const CKovraApp& app) {
    for (const std::string_view name : kScratchFilesMadeAtStart) RemoveFile(app.workFolder + std::string(name));
    RemoveFile(app.workFolder + std::string(kLoadVectorScratchFile));
}

bool WriteSettings(CKovraApp& app) {
    const std::string path = app.workFolder + kSettingsName;
    for (;;) {
        ReplacementFile file(path);
        if (file.IsOpen()) {
            const bool written = file.WriteText(EncodeSettings(app)) && file.Commit();
            if (!written) app.prompter.Tell(path + " file access error!");
            return written;
        }
        if (!app.prompter.Retry(path + " file cannot be created!")) return false;
    }
}

bool WriteSettingsQuietly(CKovraApp& app) {
    return ReplaceWholeFile(app.workFolder + kSettingsName, EncodeSettings(app));
}

bool ReadSettings(CKovraApp& app) {
    const std::string bytes = ReadWholeFile(app.workFolder + kSettingsName).value_or("");
    if (const auto settings = DecodeSettings(bytes)) {
        static_cast<SettingsFile&>(app) = *settings;
        return true;
    }
    // Where the user keeps the projects is still worth knowing from a file of another version.
    if (auto folder = DecodeSourceFolder(bytes)) app.sourceFolder = std::move(*folder);
    return WriteSettings(app);
}

/// False when the user gave up saving.
bool SaveAtExit(CKovraApp& app) {
    if (app.IsNamed() ? SaveSourceData(app) : SaveSourceDataAs(app)) return true;
    const std::string question =
        fmt::format("Failed in updating/creating soure data file {}.DAT.\nDo you want to try again?", app.projectPath);
    while (app.prompter.Retry(question)) {
        if (SaveSourceDataAs(app)) return true;
    }
    return false;
}

/// What is not saved in the source data file is at least kept in the binary data file, which is the template for a
/// model without a name, as far as that costs the project nothing. Its file would lose the state of the run that
/// it holds (results, or a stopped run to continue), and an edit that needs KV1 is lost anyway: the next start
/// finds the file unprepared and prepares the source data file again. Such edits are given up, as the user chose.
void KeepInBinaryDataFile(CKovraApp& app) {
    Flags<Change>& changes = app.store.changes;
    if (!changes.HasAny(Change::Edited)) return;
    if (app.IsNamed() && (changes.HasAny(Change::NeedsKv1) || HasLeftInitialState(app.Header()))) return;
    UpdateEventFile(app);
    if (!WriteBinaryDataFile(app) || !app.IsNamed()) return;
    changes = changes.Without({Change::ControlData, Change::EventControl}) | Change::ControlNotInSource;
}

/// False when the user cancels.
bool OfferToSave(CKovraApp& app) {
    const std::string subject = app.IsNamed() ? "Data of project " + app.projectPath : "Data in memory";
    const ui::Answer answer = app.prompter.Ask(
        {subject + " has been changed.\nDo you want to save it?", ui::Buttons::YesNoCancel, ui::Icon::Warning});
    if (answer == ui::Answer::Cancel) return false;
    if (answer != ui::Answer::Yes || !SaveAtExit(app)) KeepInBinaryDataFile(app);
    return true;
}

}  // namespace

std::string InstalledFolder(std::string_view name) {
    const std::string beside = fmt::format("{}{}/", ProgramFolder(), name);
    if (FolderExists(beside)) return beside;
    // The folder of the build, which lies two levels below the sources.
    return std::filesystem::path(fmt::format("{}../../{}/", ProgramFolder(), name)).lexically_normal().string();
}

bool InitInstance(CKovraApp& app) {
    return LoadModules(app) && ChooseWorkFolder(app) && ReadMaterialTable(app, app.store.Table(), std::nullopt) &&
           ReadSettings(app) && CreateScratchFiles(app);
}

void RecordLastProject(CKovraApp& app) {
    if (!WriteSettingsQuietly(app)) {
        app.ReportMessagePair("\nWarning!! file access error: ", app.workFolder + kSettingsName);
    }
}

void OpenFirstModel(CKovraApp& app) {
    RemoveCopiesOfGoneProjects(app);
    if (IsUpToDate(app, DataFilePath(app.projectPath), sizeof(ModelHeader)) && HoldProject(app, app.projectPath)) {
        OpenProject(app, Occasion::StartUp);
        return;
    }
    if (ReadTemplateModel(app)) app.ReportMessage("Auto-generating frame model ......");
    app.ReportMessage(
        "\nThe program has prepared a frame model and data already.\nYou can click at the icon KV2 to run for results"
        "\nor do from the File menu to open a KOVRA data file,\nor to execute 'New' to start a new data.");
}

Closing CloseWorkspace(CKovraApp& app) {
    if (app.store.changes.HasAny(Change::NotInSource) && !OfferToSave(app)) return Closing::Cancelled;
    // The next start reads the model from the binary data file, which tells nothing of what the source data file
    // lacks: the model that the source data file was read into is kept for it to compare with. Without it the edit
    // would pass for saved, so the program goes on when it cannot be kept.
    if (!app.store.changes.Has(Change::ControlNotInSource)) {
        ForgetModelAsRead(app);
    } else if (!KeepModelAsRead(app)) {
        return Closing::Cancelled;
    }
    RemoveScratchFiles(app);
    // Other programs may open the project from now on.
    app.projectMark.Release();
    return WriteSettings(app) ? Closing::Done : Closing::SettingsNotWritten;
}

}  // namespace kovra::app
