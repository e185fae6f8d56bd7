#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "main/app/kovra_app.h"
#include "platform/host.h"
#include "support/files.h"
#include "support/scripted_prompter.h"

namespace kovra::test {

/// Dialogs that do what the test has set, and by default are accepted as they are.
struct ScriptedWindows final : app::ProjectWindows {
    std::function<bool()> runOptions = [] { return true; };
    std::function<bool()> events = [] { return true; };
    bool acceptsFrameParameters = true;
    std::optional<std::string> fileToList;
    int moduleRuns = 0;

    void UpdateTitle() override {}
    void CloseChildWindows() override {}
    void CloseGraphicWindows() override {}
    void SetModuleRunning(bool running) override { moduleRuns += running; }
    bool AskRunOptions(app::RunForm) override { return runOptions(); }
    bool AskTextOutput() override { return true; }
    bool EditEvents() override { return events(); }
    bool AskFrameParameters() override { return acceptsFrameParameters; }
    bool AskImportSettings() override { return true; }
    std::optional<std::string> AskFileToList() override { return fileToList; }
};

/// Presses ESC once the run has taken a step, and agrees to stop.
class StoppingUser final : public Host {
public:
    bool EscapePressed() override { return ++polls_ == 2; }
    bool Confirm(std::string_view, std::string_view) override { return true; }

private:
    int polls_ = 0;
};

/// The main program without its windows, with the real modules, started by a new user.
class TestApp {
public:
    TestApp();

    /// Starts the program again, without closing it properly.
    void Start();
    /// Writes a source data file, opens it as the user would, and returns the project's path.
    std::string Open(std::string_view name, std::string_view source);
    /// All that the message window holds.
    std::string Log() const;
    /// The text of the last question or message box; empty when none was shown.
    std::string LastQuestion() const { return user.texts.empty() ? std::string() : user.texts.back(); }

    app::CKovraApp& operator*() { return *app_; }
    app::CKovraApp* operator->() { return app_.get(); }

    TempFolder folder;
    ScriptedPrompter user;
    ScriptedWindows windows;

private:
    std::unique_ptr<app::CKovraApp> app_;
};

/// Copies the folder of the source data file `from` into a folder of the file's name in the test's folder, so that
/// its records are found beside it, and opens the copy as the user would.
void OpenFolderCopy(TestApp& app, const std::filesystem::path& from);

/// The source data file of the project as last saved; empty where there is none.
std::string SavedSource(const app::CKovraApp& app);
inline std::string SavedSource(TestApp& app) {
    return SavedSource(*app);
}

/// The source data file as the program writes it now.
std::string WrittenSource(app::CKovraApp& app);

}  // namespace kovra::test
