/*
 * Maps paths written with backslashes, a drive alias or the wrong case to names on this file
 * system, and wraps the system calls that take them. `ResolvePath` is the centre: it walks a path
 * part by part through `EntryIn`, which searches the folder only when the exact name is missing.
 * The other functions that take a path pass it through there first. Functions that return a folder
 * end it with a slash, so callers can append a name directly.
 */
#include "platform/paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "platform/file_faults.h"

namespace kovra {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kDataFolderAlias = "C:/KOVRA/";

bool SameButForCase(std::string_view first, std::string_view second) {
    // Folds only the ASCII letters, whatever the locale; other bytes must match exactly.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::ranges::equal(first, second, {}, lower, lower);
}

bool Exists(const fs::path& path) {
    return access(path.c_str(), F_OK) == 0;
}

std::vector<std::string> NamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator entry(folder.empty() ? "." : folder, error); !error && entry != end(entry);
         entry.increment(error)) {
        names.push_back(entry->path().filename());
    }
    // Directory order is arbitrary; sorting makes `EntryIn` choose the same entry each time when
    // several differ only in case.
    std::ranges::sort(names);
    return names;
}

fs::path EntryIn(const fs::path& folder, const fs::path& name) {
    // The part after a trailing slash is empty, and joining it keeps that slash.
    if (name.empty() || Exists(folder / name)) return folder / name;
    for (const std::string& candidate : NamesIn(folder)) {
        if (SameButForCase(candidate, name.native())) return folder / candidate;
    }
    return folder / name;
}

std::string AsFolder(const fs::path& folder) {
    return folder / "";
}

}  // namespace

std::string ResolvePath(std::string_view path) {
    std::string name(path);
    // A name that exists as written is taken untouched, since a backslash is a legal character in
    // a Linux file name.
    if (Exists(name)) return name;
    std::ranges::replace(name, '\\', '/');
    // The added slash lets "C:\KOVRA" match without its final separator, while "C:\KOVRA2" does
    // not. "c:\kovra\a.txt" becomes the data folder followed by "a.txt".
    if (SameButForCase((name + '/').substr(0, kDataFolderAlias.size()), kDataFolderAlias)) {
        name.replace(0, kDataFolderAlias.size(), UserDataFolder());
    }
    fs::path resolved;
    for (const fs::path& part : fs::path(name)) resolved = EntryIn(resolved, part);
    return resolved;
}

std::string UserDataFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome) return AsFolder(fs::path(dataHome) / "KOVRA");
    const char* home = std::getenv("HOME");
    return AsFolder(fs::path(home ? home : ".") / ".local/share/KOVRA");
}

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    return home && *home ? AsFolder(fs::path(home)) : CurrentFolder();
}

std::string ProgramFolder() {
    std::error_code ignored;
    return AsFolder(fs::read_symlink("/proc/self/exe", ignored).parent_path());
}

std::string CurrentFolder() {
    std::error_code ignored;
    return AsFolder(fs::current_path(ignored));
}

std::string AbsolutePath(std::string_view path) {
    // Joining an absolute path to a folder yields the absolute path alone, so the current folder
    // counts only for relative ones. The normalising works on the text and does not follow
    // symbolic links.
    return (fs::path(CurrentFolder()) / ResolvePath(path)).lexically_normal();
}

bool FileExists(std::string_view path) {
    const std::string resolved = ResolvePath(path);
    std::error_code ignored;
    return Exists(resolved) && !fs::is_directory(resolved, ignored);
}

bool FolderExists(std::string_view path) {
    std::error_code ignored;
    return fs::is_directory(ResolvePath(path), ignored);
}

bool IsWritable(std::string_view path) {
    return access(ResolvePath(path).c_str(), W_OK) == 0;
}

bool IsReadable(std::string_view path) {
    return access(ResolvePath(path).c_str(), R_OK) == 0;
}

bool IsSameFile(std::string_view first, std::string_view second) {
    std::error_code ignored;
    return fs::equivalent(ResolvePath(first), ResolvePath(second), ignored);
}

std::optional<std::int64_t> ModificationTime(std::string_view path) {
    constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;
    struct stat status {};
    if (stat(ResolvePath(path).c_str(), &status) != 0) return std::nullopt;
    return status.st_mtim.tv_sec * kNanosecondsPerSecond + status.st_mtim.tv_nsec;
}

std::vector<std::string> ListFolder(std::string_view folder) {
    return NamesIn(ResolvePath(folder));
}

bool MakeFolders(std::string_view folder) {
    std::error_code ignored;
    fs::create_directories(ResolvePath(folder), ignored);
    // `create_directories` returns false for a folder that was already there, so the outcome is
    // looked up instead.
    return FolderExists(folder);
}

bool MakeWritable(std::string_view path) {
    std::error_code error;
    fs::permissions(ResolvePath(path), fs::perms::owner_write, fs::perm_options::add, error);
    return !error;
}

bool RenameFile(std::string_view from, std::string_view to) {
    if (FileFaults::Fails(FileStep::Rename)) return false;
    std::error_code error;
    fs::rename(ResolvePath(from), ResolvePath(to), error);
    return !error;
}

bool RemoveFile(std::string_view path) {
    // A file that is already missing counts as removed.
    return unlink(ResolvePath(path).c_str()) == 0 || errno == ENOENT;
}

}  // namespace kovra
