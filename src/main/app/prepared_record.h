#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "main/app/kovra_app.h"

// What the main program keeps in the record beside a project of which content of its source data file its binary
// data file was read or prepared from. Results are current only for the source data file as it is.

namespace kovra::app {

/// The file that KV1 reads of the project: its source data file, or the ".SDF" file beside it where there is one.
std::optional<FileDigest> DigestOfSource(const CKovraApp& app);
/// KV1 has just written the binary data file from the source of `source`, which it read.
void RecordPreparation(CKovraApp& app, const std::optional<FileDigest>& source);
/// The binary data file as it is now holds the model of the source data file as it is now.
void RememberPreparedSource(CKovraApp& app);
/// The binary data file was just written from the model in memory, which may hold control data that its source
/// lacks.
void RecordDataFile(CKovraApp& app);
/// After a run: records the binary data file that a single-event run wrote its state to, as `RecordDataFile` does, and
/// says so when the source data file was changed while the run went on, whose results are then not taken as current.
void RecordRunResults(CKovraApp& app);
/// The binary data file found current at an opening was read into memory: its source is the file as it is, and a
/// project that an older version of this program prepared gets its record.
void TakeDataFileAsCurrent(CKovraApp& app);

/// Whether the file at `path`, of at least `minimumSize` bytes, tells of the project's source data file as it is.
/// Where the project has a record, the record decides: the source data file must be the one recorded, and the
/// binary data file the one recorded with it; one that holds control data beyond its source must also be the newer. A
/// project without one, as an older version left it, goes by the times of the files, or by the copy of its source data
/// file that the version kept in the working folder.
bool IsUpToDate(const CKovraApp& app, std::string_view path, std::int64_t minimumSize);

/// Whether the source data file is the one recorded but the binary data file is not the one recorded with it: a
/// program that keeps no record, such as an older kvrun, has written it since.
bool IsDataFileWrittenElsewhere(const CKovraApp& app);

/// Removes the working folder's copies of source data files that an older version kept, for projects that are gone.
void RemoveCopiesOfGoneProjects(const CKovraApp& app);

}  // namespace kovra::app
