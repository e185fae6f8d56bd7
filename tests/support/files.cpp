/*
 * Gives tests a scratch folder and ways to make storing files fail. TempFolder resolves every name
 * through Path, so that Write, Read and Has agree on where a file lies. FullDisk lowers the file
 * size limit of the whole process and ProtectedFile takes away the right to write, each until it
 * goes out of scope.
 */
#include "support/files.h"

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "platform/file_faults.h"
#include "platform/paths.h"

namespace kovra::test {

namespace fs = std::filesystem;

namespace {

/// Sets the limit on file sizes and returns the previous one.
std::size_t LimitFileSize(std::size_t bytes) {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit changes. The hard limit stays as it was read, so a process without
    // privileges may raise the soft one again.
    const std::size_t previous = std::exchange(limit.rlim_cur, bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
    return previous;
}

}  // namespace

TempFolder::TempFolder() : path_((fs::temp_directory_path() / "kovra-XXXXXX").string()) {
    // mkdtemp replaces the X's in place, so path_ holds the real name from here on.
    if (!mkdtemp(path_.data())) throw std::runtime_error("cannot create " + path_);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // With an error_code a failed removal is dropped, since a throw from a destructor would end
    // the program.
    fs::remove_all(path_, ignored);
}

std::string TempFolder::Path(std::string_view name) const {
    // `name` must be relative: an absolute one would replace the folder instead of being joined to
    // it.
    return (fs::path(path_) / name).string();
}

std::string TempFolder::Write(std::string_view name, std::string_view content) const {
    const fs::path path = Path(name);
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
    return path.string();
}

std::string TempFolder::Read(std::string_view name) const {
    std::ostringstream content;
    // A file that cannot be opened yields no characters, which leaves the result empty.
    content << std::ifstream(Path(name), std::ios::binary).rdbuf();
    return content.str();
}

bool TempFolder::Has(std::string_view name) const {
    return fs::exists(Path(name));
}

FullDisk::FullDisk(std::size_t bytes) : previousLimit_(LimitFileSize(bytes)) {
    // Writing past the limit raises SIGXFSZ, which by default ends the process. Once it is
    // ignored, the write fails with an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
}

FullDisk::~FullDisk() {
    LimitFileSize(previousLimit_);
}

ProtectedFile::ProtectedFile(std::string path) : path_(std::move(path)) {
    fs::permissions(path_, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    // One who may write anything is kept only from an immutable file.
    if (IsWritable(path_)) immutable_ = std::system(("chattr +i '" + path_ + "' 2>/dev/null").c_str()) == 0;
}

ProtectedFile::~ProtectedFile() {
    // The immutable flag goes first, because while it is set the permissions cannot be changed
    // either.
    if (immutable_) std::ignore = std::system(("chattr -i '" + path_ + "'").c_str());
    fs::permissions(path_, fs::perms::owner_write, fs::perm_options::add);
}

bool ProtectedFile::Holds() const {
    return !IsWritable(path_);
}

int CountFileSteps(const std::function<void()>& run) {
    // The counter has to exist before `run` starts and is read while it still lives.
    const FileFaults counter(0);
    run();
    return counter.Count();
}

std::string SourcePath(std::string_view relative) {
    return (fs::path(KOVRA_SOURCE_DIR) / relative).string();
}

std::string SourceFileText(std::string_view relative) {
    std::ostringstream content;
    content << std::ifstream(SourcePath(relative), std::ios::binary).rdbuf();
    return content.str();
}

std::string BinFolder() {
    return KOVRA_BIN_DIR;
}

}  // namespace kovra::test
