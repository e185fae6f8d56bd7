#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kovra::fuzz {

/// The bytes that libFuzzer hands to a target.
inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// A folder of this process's own below the temporary folder, removed at exit. Every file that a target reads or
/// writes lies in it, and the user's data folder does too.
class ScratchFolder {
public:
    static ScratchFolder& Get();

    /// Ends with a '/'.
    const std::string& Path() const { return path_; }
    std::string PathOf(std::string_view name) const { return path_ + std::string(name); }
    /// Writes the bytes as the file `name` in the folder and returns its path.
    std::string Write(std::string_view name, std::string_view bytes) const;
    /// The names of the files now in the folder.
    std::vector<std::string> FileNames() const;
    /// Empties the folder but for the files whose names are kept.
    void Clear(std::span<const std::string_view> kept = {}) const;
    void Clear(std::span<const std::string> kept) const;

private:
    ScratchFolder();
    ~ScratchFolder();

    std::string path_;
};

}  // namespace kovra::fuzz
