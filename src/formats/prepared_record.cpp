/*
 * Keeps a small text record that ties the digest of a project's binary data file to the digest of
 * the source it was prepared from. Writing hashes the binary file as it stands on disk and
 * replaces the record whole. Reading takes the head and three keyed lines in the same fixed order
 * and accepts nothing else. The digests are only handed over here; comparing them with the files
 * as they are is left to the caller.
 */
#include "formats/prepared_record.h"

#include <fmt/format.h>

#include "formats/data_file.h"
#include "platform/file.h"
#include "platform/paths.h"

namespace kovra {
namespace {

constexpr std::string_view kHead = "KOVRA prepared-file record\n";
constexpr std::string_view kSourceKey = "source = ";
constexpr std::string_view kBinaryKey = "binary = ";
constexpr std::string_view kHoldsMoreKey = "control data beyond the source = ";
constexpr std::string_view kUnknown = "unknown";

std::string RecordPath(std::string_view basePath) {
    return std::string(basePath).append(kPreparedRecordExtension);
}

std::string RecordText(const PreparedRecord& record) {
    const std::optional<FileDigest>& source = record.origin.source;
    return fmt::format("{}{}{}\n{}{}\n{}{}\n", kHead, kSourceKey, source ? source->Text() : kUnknown, kBinaryKey,
                       record.binary.Text(), kHoldsMoreKey, record.origin.holdsMore ? "yes" : "no");
}

/// The rest of the line that `text` begins with, behind `key`; nothing when it does not begin with `key` or has no
/// end. `text` is moved behind the line.
std::optional<std::string_view> TakeLine(std::string_view& text, std::string_view key) {
    // A key holds no line end, so in a text that starts with it the first line end lies at or
    // behind key.size(), and the length below cannot wrap.
    const std::size_t end = text.find('\n');
    if (!text.starts_with(key) || end == std::string_view::npos) return std::nullopt;
    const std::string_view value = text.substr(key.size(), end - key.size());
    text.remove_prefix(end + 1);
    return value;
}

}  // namespace

std::string PreparationSourcePath(std::string_view basePath) {
    const std::string alternative = std::string(basePath).append(".SDF");
    return FileExists(alternative) ? alternative : std::string(basePath).append(".DAT");
}

std::optional<FileDigest> DigestOfPreparationSource(std::string_view basePath) {
    return DigestOf(PreparationSourcePath(basePath));
}

RecordFound ReadPreparedRecord(std::string_view basePath, PreparedRecord& record) {
    const std::string path = RecordPath(basePath);
    const std::optional<std::string> text = ReadWholeFile(path);
    if (!text) return FileExists(path) ? RecordFound::Unreadable : RecordFound::None;
    std::string_view rest = *text;
    if (!rest.starts_with(kHead)) return RecordFound::Unreadable;
    rest.remove_prefix(kHead.size());
    const std::optional<std::string_view> source = TakeLine(rest, kSourceKey);
    const std::optional<std::string_view> binary = TakeLine(rest, kBinaryKey);
    const std::optional<std::string_view> holdsMore = TakeLine(rest, kHoldsMoreKey);
    if (!source || !binary || !holdsMore || !rest.empty() || (*holdsMore != "yes" && *holdsMore != "no")) {
        return RecordFound::Unreadable;
    }
    record.origin.source = FileDigest::FromText(*source);
    const std::optional<FileDigest> binaryDigest = FileDigest::FromText(*binary);
    // A source without a digest is accepted only as the word that stands for an unknown one. The
    // source in `record` is already overwritten by now, so its content counts only when Record is
    // returned.
    if (!binaryDigest || (!record.origin.source && *source != kUnknown)) return RecordFound::Unreadable;
    record.binary = *binaryDigest;
    record.origin.holdsMore = *holdsMore == "yes";
    return RecordFound::Record;
}

bool WritePreparedRecord(std::string_view basePath, const DataFileOrigin& origin) {
    // The digest is of the file on disk at this moment, so the binary data file must be completely
    // written before the call.
    const std::optional<FileDigest> binary = DigestOf(DataFilePath(basePath));
    if (!binary) {
        RemoveFile(RecordPath(basePath));
        return true;
    }
    return ReplaceWholeFile(RecordPath(basePath), RecordText({origin, *binary}));
}

}  // namespace kovra
