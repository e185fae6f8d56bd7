/*
 * Decides whether a project's binary data file and results still belong to its source data file,
 * by comparing content digests kept in a record. `app.dataFileOrigin` is the state in memory: the
 * recording functions update it or write it out, and `TakeDataFileAsCurrent` fills it at an
 * opening. `IsUpToDate` and `IsDataFileWrittenElsewhere` read the record from disk instead and
 * change nothing. Without a record, file times or a copy of the source decide.
 */
#include "main/app/prepared_record.h"

#include <fmt/format.h>

#include <optional>
#include <string>

#include "formats/data_file.h"
#include "main/app/source_files.h"
#include "platform/file.h"
#include "platform/paths.h"

namespace kovra::app {
namespace {

std::string RecordPath(const CKovraApp& app) {
    return app.projectPath + std::string(kPreparedRecordExtension);
}

std::string SourcePath(const CKovraApp& app) {
    return app.projectPath + std::string(kSourceExtension);
}

std::string DataPath(const CKovraApp& app) {
    return DataFilePath(app.projectPath);
}

RecordFound ReadRecord(const CKovraApp& app, PreparedRecord& record) {
    return ReadPreparedRecord(app.projectPath, record);
}

void WriteRecord(CKovraApp& app) {
    if (!app.IsNamed()) return;
    if (!WritePreparedRecord(app.projectPath, app.dataFileOrigin)) {
        app.ReportMessagePair("\nWarning!! file cannot be created: ", RecordPath(app));
    }
}

// An older version kept a copy of the source data file in the working folder, named by a hash of the project's path.
constexpr std::string_view kCopyPrefix = "Kovra_Prepared_";

std::string ProjectKey(const CKovraApp& app) {
    return AbsolutePath(app.projectPath);
}

std::string CopyPath(const CKovraApp& app) {
    std::uint64_t hash = 14695981039346656037u;
    // This is 64-bit FNV-1a, whose product wraps on overflow by design. The cast keeps a byte such
    // as 0xE9 at 233; a negative `char` would flip the upper bits and give another file name.
    for (const char c : ProjectKey(app)) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211u;
    return fmt::format("{}{}{:016X}.TXT", app.workFolder, kCopyPrefix, hash);
}

/// The copy's first line names its project: two projects whose paths share a hash are not taken for each other.
std::optional<std::string> CopiedSource(const CKovraApp& app) {
    std::optional<std::string> copy = ReadWholeFile(CopyPath(app));
    if (!copy) return std::nullopt;
    const std::size_t end = copy->find('\n');
    if (end == std::string::npos || std::string_view(*copy).substr(0, end) != ProjectKey(app)) return std::nullopt;
    return copy->substr(end + 1);
}

bool IsUpToDateWithoutRecord(const CKovraApp& app, std::string_view path, std::int64_t minimumSize) {
    if (IsFileNewer(app, path, minimumSize)) return true;
    const std::optional<std::string> copy = CopiedSource(app);
    // Two empty optionals compare equal, so `copy` is tested first; a missing copy beside an
    // unreadable source would otherwise count as a match.
    return copy && copy == ReadWholeFile(SourcePath(app)) && File(path, File::Mode::Read).Size() >= minimumSize;
}

}  // namespace

std::optional<FileDigest> DigestOfSource(const CKovraApp& app) {
    return DigestOfPreparationSource(app.projectPath);
}

void RememberPreparedSource(CKovraApp& app) {
    if (!app.IsNamed()) return;
    app.dataFileOrigin = {DigestOfSource(app), false};
    WriteRecord(app);
}

// `source` is the digest that the caller took before KV1 ran, so an edit made during the
// preparation shows later as a difference. While an empty one is on record, `IsUpToDate` answers
// false.
void RecordPreparation(CKovraApp& app, const std::optional<FileDigest>& source) {
    app.dataFileOrigin = {source, false};
    WriteRecord(app);
}

void RecordDataFile(CKovraApp& app) {
    app.dataFileOrigin.holdsMore = true;
    WriteRecord(app);
}

void RecordRunResults(CKovraApp& app) {
    if (!app.IsNamed()) return;
    // An event's run leaves its state in the event's file: the project's binary data file stays as recorded.
    if (!app.Header().IsMultiEvent()) WriteRecord(app);
    const std::optional<FileDigest>& source = app.dataFileOrigin.source;
    // The recorded digest stays as it was, which is why `IsUpToDate` then refuses the results.
    if (source && DigestOfSource(app) != source) {
        app.ReportMessagePair(
            "\nWarning!! the source data file was changed while KV2 ran; the results are not those of the file as it "
            "is now, and the next opening runs KV1 again: ",
            PreparationSourcePath(app.projectPath));
    }
}

void TakeDataFileAsCurrent(CKovraApp& app) {
    PreparedRecord record;
    if (ReadRecord(app, record) == RecordFound::Record) {
        app.dataFileOrigin = record.origin;
        return;
    }
    // Without the copy, or with one of another text, the times of the files decided, and go on deciding.
    const std::optional<std::string> copy = CopiedSource(app);
    const bool copyDecided = copy && copy == ReadWholeFile(SourcePath(app));
    // With `holdsMore` true, `IsUpToDate` asks for the newer file time as well. A matching copy
    // has already proved the content, so false is enough there.
    app.dataFileOrigin = {DigestOfSource(app), !copyDecided};
    WriteRecord(app);
    if (copy) RemoveFile(CopyPath(app));
}

bool IsUpToDate(const CKovraApp& app, std::string_view path, std::int64_t minimumSize) {
    if (!app.IsNamed()) return false;
    PreparedRecord record;
    switch (ReadRecord(app, record)) {
        case RecordFound::None: return IsUpToDateWithoutRecord(app, path, minimumSize);
        case RecordFound::Unreadable: return false;
        case RecordFound::Record: break;
    }
    // An empty source is refused first, since it would equal another empty digest.
    if (!record.origin.source || DigestOfSource(app) != record.origin.source) return false;
    if (record.origin.holdsMore && !IsFileNewer(app, DataPath(app), 0)) return false;
    // Only the binary data file is checked against a digest; another file passes on its size. The
    // paths are compared as text, so callers must spell this one as `DataPath` does.
    if (path == DataPath(app)) return DigestOf(path) == record.binary && record.binary.size >= minimumSize;
    return File(path, File::Mode::Read).Size() >= minimumSize;
}

bool IsDataFileWrittenElsewhere(const CKovraApp& app) {
    PreparedRecord record;
    return app.IsNamed() && ReadRecord(app, record) == RecordFound::Record && record.origin.source &&
           DigestOfSource(app) == record.origin.source && DigestOf(DataPath(app)) != record.binary;
}

void RemoveCopiesOfGoneProjects(const CKovraApp& app) {
    for (const std::string& name : ListFolder(app.workFolder)) {
        if (!name.starts_with(kCopyPrefix) || !name.ends_with(".TXT")) continue;
        const std::string path = app.workFolder + name;
        const std::optional<std::string> copy = ReadWholeFile(path);
        // A copy with no line break counts whole as the path, since `substr` accepts `npos`. One
        // that cannot be read gives an empty name and is kept.
        const std::string_view project = copy ? std::string_view(*copy).substr(0, copy->find('\n')) : "";
        if (!project.empty() && !FileExists(std::string(project).append(kSourceExtension))) RemoveFile(path);
    }
}

}  // namespace kovra::app
