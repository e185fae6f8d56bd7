#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kovra {

/// What tells one content of a file from another: its size and a 64-bit hash of its bytes (FNV-1a).
struct FileDigest {
    std::uint64_t hash = 0;
    std::int64_t size = 0;

    bool operator==(const FileDigest&) const = default;
    /// Sixteen hexadecimal digits, a blank and the size.
    std::string Text() const;
    /// Nothing for a text that `Text` did not give.
    static std::optional<FileDigest> FromText(std::string_view text);
};

/// The digest of the file at `path`; nothing when it cannot be read whole.
std::optional<FileDigest> DigestOf(std::string_view path);

}  // namespace kovra
