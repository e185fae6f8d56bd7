#pragma once

#include "main/app/kovra_app.h"

// What a save or a run that was cut off left beside the project.

namespace kovra::app {

/// Whether `name` is that of a file of the project `projectName` while it is being written: a project file's name
/// followed by ".new", or the prepared data file before it takes its name.
bool IsDraftOfProjectFile(std::string_view projectName, std::string_view name);

/// Removes the files of the project that were being written when their writer ended without completing them, and
/// names each in the message window: such a file is never taken for the file, and may be large. Files that a writer
/// is at work on stay.
void RemoveLeftoverDrafts(CKovraApp& app);

}  // namespace kovra::app
