/*
 * Hashes a file in chunks and converts the digest to and from one line of text, so that it can be
 * stored and compared later.
 */
#include "platform/file_digest.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cstddef>

#include "platform/file.h"

namespace kovra {

std::string FileDigest::Text() const {
    return fmt::format("{:016X} {}", hash, size);
}

std::optional<FileDigest> FileDigest::FromText(std::string_view text) {
    constexpr std::size_t kDigits = 16;
    // The shortest valid text has 18 characters: 16 digits, the blank and one digit of the size.
    if (text.size() < kDigits + 2 || text[kDigits] != ' ') return std::nullopt;
    FileDigest digest;
    const char* hashEnd = text.data() + kDigits;
    const auto hashRead = std::from_chars(text.data(), hashEnd, digest.hash, 16);
    const char* end = text.data() + text.size();
    const auto sizeRead = std::from_chars(hashEnd + 1, end, digest.size);
    // `from_chars` stops quietly at the first character that does not fit, so both end pointers
    // are compared: "12x" as the size is refused.
    if (hashRead.ec != std::errc() || hashRead.ptr != hashEnd || sizeRead.ec != std::errc() || sizeRead.ptr != end ||
        digest.size < 0) {
        return std::nullopt;
    }
    return digest;
}

std::optional<FileDigest> DigestOf(std::string_view path) {
    File file(path, File::Mode::Read);
    if (!file.IsOpen()) return std::nullopt;
    FileDigest digest{14695981039346656037u, 0};
    std::array<std::byte, 1 << 16> chunk;
    for (;;) {
        const std::size_t read = file.ReadSome(chunk);
        for (std::size_t i = 0; i < read; ++i) {
            digest.hash = (digest.hash ^ static_cast<std::uint8_t>(chunk[i])) * 1099511628211u;
        }
        digest.size += static_cast<std::int64_t>(read);
        if (read < chunk.size()) break;
    }
    // A short chunk ends the loop on a read error too; the comparison with the real size then
    // rejects the partial hash.
    if (digest.size != file.Size()) return std::nullopt;
    return digest;
}

}  // namespace kovra
