#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/file_digest.h"

// The record beside a project's source data file that says which content of its binary data file was prepared from
// which content of its source data file. Every program that prepares or calculates a project writes it, so that
// results are taken as current only for the source data file as it is.

namespace kovra {

inline constexpr std::string_view kPreparedRecordExtension = ".PRP";

/// Where what a project's binary data file holds comes from.
struct DataFileOrigin {
    /// The source data file that it was read or prepared from; nothing when that is not known.
    std::optional<FileDigest> source;
    /// It holds control data that the source lacks, stored since: it is then current only while it is newer than
    /// the source, which a save or an editor may have written since.
    bool holdsMore = false;
};

/// The project's binary data file, and where what it holds comes from.
struct PreparedRecord {
    DataFileOrigin origin;
    FileDigest binary;
};

/// The file that KV1 reads of the project at `basePath`: the ".SDF" file beside it where there is one, else its
/// source data file.
std::string PreparationSourcePath(std::string_view basePath);
std::optional<FileDigest> DigestOfPreparationSource(std::string_view basePath);

/// A record that exists but cannot be read tells of no source: it makes nothing current.
enum class RecordFound { None, Unreadable, Record };
RecordFound ReadPreparedRecord(std::string_view basePath, PreparedRecord& record);

/// Records that the project's binary data file, as it is now, comes from `origin`. Without a binary data file there
/// is nothing to take as current, and the record goes. False when the record cannot be written: the old one, which
/// names another binary data file, then stays and makes nothing current.
[[nodiscard]] bool WritePreparedRecord(std::string_view basePath, const DataFileOrigin& origin);

}  // namespace kovra
