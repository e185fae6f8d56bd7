/*
 * Keeps one temporary folder for the whole process, made by the first call of Get() and removed
 * with its contents when the static object is destroyed at normal exit. That first call also
 * points XDG_DATA_HOME at the folder, so it has to come before anything looks the variable up.
 */
#include "support/scratch_folder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace kovra::fuzz {

ScratchFolder& ScratchFolder::Get() {
    static ScratchFolder folder;
    return folder;
}

ScratchFolder::ScratchFolder() {
    const char* temporary = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset; otherwise the folder would land in the root directory.
    std::string pattern = std::string(temporary && *temporary ? temporary : "/tmp") + "/kovra_fuzz_XXXXXX";
    // mkdtemp replaces the X's in place, so afterwards `pattern` holds the real name.
    if (!mkdtemp(pattern.data())) {
        std::perror("Cannot make a scratch folder");
        std::abort();
    }
    // With the slash at the end, PathOf() can simply append a name.
    path_ = pattern + '/';
    // The user's data folder, which a path that begins with "C:\KOVRA\" names.
    setenv("XDG_DATA_HOME", path_.c_str(), 1);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string ScratchFolder::Write(std::string_view name, std::string_view bytes) const {
    const std::string path = PathOf(name);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    // Buffered bytes may reach the disk only on closing, so a failed fclose counts as a failed
    // write.
    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || std::fclose(file) != 0) {
        std::perror("Cannot write into the scratch folder");
        std::abort();
    }
    return path;
}

std::vector<std::string> ScratchFolder::FileNames() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_))
        names.push_back(entry.path().filename().string());
    return names;
}

void ScratchFolder::Clear(std::span<const std::string_view> kept) const {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(path_, ignored)) {
        // Names are compared whole, extension included.
        if (std::ranges::find(kept, entry.path().filename().string()) == kept.end()) {
            std::filesystem::remove_all(entry.path(), ignored);
        }
    }
}

void ScratchFolder::Clear(std::span<const std::string> kept) const {
    // The views point into the strings of `kept`, which outlive this call.
    const std::vector<std::string_view> names(kept.begin(), kept.end());
    Clear(names);
}

}  // namespace kovra::fuzz
