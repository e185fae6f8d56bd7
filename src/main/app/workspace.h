#pragma once

#include "main/app/kovra_app.h"

// The working folder, in which the program keeps its settings, its material table and the model without a name.

namespace kovra::app {

/// A folder that comes with the program, "data" or "docs": beside it, or in the source tree that it was built in.
std::string InstalledFolder(std::string_view name);

/// Binds the modules, prepares the working folder, and reads the settings. False: the program cannot start.
[[nodiscard]] bool InitInstance(CKovraApp& app);
/// Opens the project that was open at the last exit, or else the template model.
void OpenFirstModel(CKovraApp& app);
/// Writes the settings, so that the next start opens the project that is open now even when this run of the program
/// does not end by its exit. A failure is told in the message window.
void RecordLastProject(CKovraApp& app);
enum class Closing { Done, SettingsNotWritten, Cancelled };
/// Offers to save what has changed, and writes the settings. When the user cancels the offer nothing is done and the
/// program goes on.
Closing CloseWorkspace(CKovraApp& app);

}  // namespace kovra::app
