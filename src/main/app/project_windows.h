#pragma once

#include <optional>
#include <string>

namespace kovra::app {

enum class RunForm { Single, Batch };

/// What the project commands need of the windows. Each dialog is modal, works on the `CKovraApp` itself, and returns
/// whether the user has accepted it.
class ProjectWindows {
public:
    virtual void UpdateTitle() = 0;
    /// The windows that list the model or its results.
    virtual void CloseChildWindows() = 0;
    virtual void CloseGraphicWindows() = 0;
    /// While a module runs the messages are painted and ESC is heard, but no command can be entered.
    virtual void SetModuleRunning(bool running) = 0;

    virtual bool AskRunOptions(RunForm form) = 0;
    /// Writes the output-instruction file.
    virtual bool AskTextOutput() = 0;
    /// Writes the event files, and leaves the chosen event in `currentEvent`.
    virtual bool EditEvents() = 0;
    virtual bool AskFrameParameters() = 0;
    virtual bool AskImportSettings() = 0;
    virtual std::optional<std::string> AskFileToList() = 0;

protected:
    ~ProjectWindows() = default;
};

}  // namespace kovra::app
