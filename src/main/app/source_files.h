#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "main/app/kovra_app.h"

// Choosing and saving the source data file, which gives a project its name.

namespace kovra::app {

inline constexpr std::string_view kSourceExtension = ".DAT";

/// True when the user has chosen a project, whose path is then `projectPath`. For one that does not exist yet the
/// model in memory stays, marked as `Change::NewData`.
bool PromptOpenProject(CKovraApp& app);
/// The base paths of the chosen projects that can be read.
std::vector<std::string> PromptMultiOpen(CKovraApp& app);

/// A project of the installed samples, whose files are never changed.
bool IsSampleProject(const CKovraApp& app, std::string_view basePath);

/// Whether the file exists, has that size, and is no older than the project's source data file.
bool IsFileNewer(const CKovraApp& app, std::string_view path, std::int64_t minimumSize);

/// The old file is kept as ".BAK"; it stays in its place unless the new one is written whole.
bool SaveSourceData(CKovraApp& app);
bool SaveSourceDataAs(CKovraApp& app);
/// Offers to save a model that has changed, under a new name if it has none. False when the user cancels, or wanted
/// the save and it failed: what was to replace the model then does not happen.
[[nodiscard]] bool ConfirmSaveChanges(CKovraApp& app);

}  // namespace kovra::app
