#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kovra {

/// The name of a path on this machine. Both '/' and '\' separate; "C:\KOVRA\" stands for `UserDataFolder`.
/// Each part is taken as written when it exists, else as the entry that differs from it only in case, else,
/// when there is none, as written. Every function below, and `File`, resolves its paths so.
std::string ResolvePath(std::string_view path);

/// The user's data folder, ending in '/': $XDG_DATA_HOME/KOVRA, else ~/.local/share/KOVRA.
std::string UserDataFolder();

/// The user's home folder, ending in '/'; the current folder when none is known.
std::string HomeFolder();

/// The folder of the running program, ending in '/'.
std::string ProgramFolder();

/// The current folder, ending in '/'.
std::string CurrentFolder();

/// The resolved path from the root, without "." and "..".
std::string AbsolutePath(std::string_view path);

bool FileExists(std::string_view path);
bool FolderExists(std::string_view path);
bool IsWritable(std::string_view path);
bool IsReadable(std::string_view path);
/// Whether both paths lead to one existing file or folder.
bool IsSameFile(std::string_view first, std::string_view second);

/// The time of the last change, in nanoseconds since 1970.
std::optional<std::int64_t> ModificationTime(std::string_view path);

/// The names in a folder, sorted.
std::vector<std::string> ListFolder(std::string_view folder);

/// Makes a folder and those above it; true when it exists afterwards.
[[nodiscard]] bool MakeFolders(std::string_view folder);
/// Gives the owner the right to write.
[[nodiscard]] bool MakeWritable(std::string_view path);
/// Renames, replacing a file of the new name in one step.
[[nodiscard]] bool RenameFile(std::string_view from, std::string_view to);
/// True when there is no such file afterwards.
bool RemoveFile(std::string_view path);

}  // namespace kovra
