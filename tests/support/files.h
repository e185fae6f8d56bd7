#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace kovra::test {

/// A new empty folder that is removed, with all it holds, when the object goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    /// The path of `name` inside the folder.
    std::string Path(std::string_view name) const;
    /// Writes a file, making its folders, and returns its path.
    std::string Write(std::string_view name, std::string_view content) const;
    /// The whole content of a file; empty when there is none.
    std::string Read(std::string_view name) const;
    bool Has(std::string_view name) const;

private:
    std::string path_;
};

/// While it lives, no file can grow beyond `bytes`: writes fail as on a full disk.
class FullDisk {
public:
    explicit FullDisk(std::size_t bytes);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    std::size_t previousLimit_;
};

/// Makes a file or a folder unwritable for as long as it lives, as the user can.
class ProtectedFile {
public:
    explicit ProtectedFile(std::string path);
    ~ProtectedFile();
    ProtectedFile(const ProtectedFile&) = delete;
    ProtectedFile& operator=(const ProtectedFile&) = delete;

    /// False when this user cannot be kept from writing it.
    bool Holds() const;

private:
    std::string path_;
    bool immutable_ = false;
};

/// The number of steps of storing files (`FileFaults`) that `run` takes when none fails.
int CountFileSteps(const std::function<void()>& run);

/// The path of a file of the source tree, such as "data/Sample/Sample_SDOF.DAT".
std::string SourcePath(std::string_view relative);
/// The whole content of a file of the source tree; empty when there is none.
std::string SourceFileText(std::string_view relative);

/// The folder that holds the built programs and modules.
std::string BinFolder();

}  // namespace kovra::test
