#pragma once

#include "main/app/kovra_app.h"

// Opening a project or one of its events, with a report of what was found.

namespace kovra::app {

enum class Occasion { StartUp, Command, Batch };

/// Reads and reports the binary data file of `projectPath`, if that is no older than the source data file.
bool ReadProject(CKovraApp& app, Occasion occasion);
/// Reads the project, or else prepares it. A stopped run goes on, unless the program is just starting.
bool OpenProject(CKovraApp& app, Occasion occasion);

/// False when the event cannot be opened, or cannot be calculated yet.
bool OpenEvent(CKovraApp& app, int event);
/// Opens `currentEvent`, which the user has just chosen; failing that the event that was open, or else the first.
bool OpenChosenEvent(CKovraApp& app);

}  // namespace kovra::app
