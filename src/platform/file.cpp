#include "platform/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "platform/file_faults.h"
#include "platform/paths.h"

namespace kovra {

namespace {

const char* ModeText(File::Mode mode) {
    switch (mode) {
        case File::Mode::Read: return "rbe";
        case File::Mode::Update: return "r+be";
        case File::Mode::Create: return "w+be";
        case File::Mode::Append: return "a+be";
    }
    return "";
}

std::string DraftPath(std::string_view path, std::string_view draftPath) {
    return draftPath.empty() ? ResolvePath(path) + ".new" : ResolvePath(draftPath);
}

}  // namespace

File::File(std::string_view path, Mode mode) {
    const std::string resolved = ResolvePath(path);
    if (FolderExists(resolved)) return;
    stream_.reset(std::fopen(resolved.c_str(), ModeText(mode)));
    if (mode == Mode::Append) SeekFrom(SEEK_END, 0);
}

void File::TurnTo(bool writing) {
    if (writing == writing_) return;
    SeekFrom(SEEK_CUR, 0);
    writing_ = writing;
}

bool File::Checked(bool written) {
    if (!written) writeFailed_ = true;
    return written;
}

std::size_t File::ReadSome(std::span<std::byte> bytes) {
    if (!IsOpen() || bytes.empty()) return 0;
    TurnTo(false);
    return std::fread(bytes.data(), 1, bytes.size(), stream_.get());
}

bool File::ReadLine(std::string& line) {
    line.clear();
    if (!IsOpen()) return false;
    TurnTo(false);
    int next = getc_unlocked(stream_.get());
    if (next == EOF) return false;
    for (; next != EOF && next != '\n'; next = getc_unlocked(stream_.get())) line += static_cast<char>(next);
    if (line.ends_with('\r')) line.pop_back();
    return true;
}

bool File::WriteBytes(std::span<const std::byte> bytes) {
    if (!IsOpen()) return false;
    if (bytes.empty()) return true;
    TurnTo(true);
    const bool written = Checked(!FileFaults::Fails(FileStep::Write) &&
                                 std::fwrite(bytes.data(), 1, bytes.size(), stream_.get()) == bytes.size());
    if (written && writebackFrom_ >= 0) KickWriteback();
    return written;
}

void File::KickWriteback() {
    constexpr std::int64_t kWritebackBytes = 1 << 21;
    const std::int64_t end = ftello(stream_.get());
    if (end - writebackFrom_ < kWritebackBytes || !Checked(std::fflush(stream_.get()) == 0)) return;
    // Only a start: whatever goes wrong on the way to the disk, `Sync` reports.
    sync_file_range(fileno(stream_.get()), writebackFrom_, end - writebackFrom_, SYNC_FILE_RANGE_WRITE);
    writebackFrom_ = end;
}

bool File::SeekFrom(int origin, std::int64_t offset) {
    if (!IsOpen()) return false;
    // Seeking flushes; a failure to do so is a failed write.
    if (writing_ && !Flush()) return false;
    return fseeko(stream_.get(), offset, origin) == 0;
}

bool File::Seek(std::int64_t offset) {
    return SeekFrom(SEEK_SET, offset);
}

bool File::SeekToEnd() {
    return SeekFrom(SEEK_END, 0);
}

std::int64_t File::Tell() const {
    return IsOpen() ? ftello(stream_.get()) : -1;
}

std::int64_t File::Size() {
    struct stat status {};
    if (!IsOpen() || (writing_ && !Flush()) || fstat(fileno(stream_.get()), &status) != 0) return -1;
    return status.st_size;
}

bool File::Truncate() {
    return Flush() && Checked(ftruncate(fileno(stream_.get()), Tell()) == 0);
}

bool File::Flush() {
    if (IsOpen() && writing_) Checked(!FileFaults::Fails(FileStep::Flush) && std::fflush(stream_.get()) == 0);
    return Good();
}

bool File::Sync() {
    return Flush() && Checked(!FileFaults::Fails(FileStep::Sync) && fdatasync(fileno(stream_.get())) == 0);
}

bool File::Close() {
    const bool stored = Flush();
    const bool wasWriting = writing_;
    return IsOpen() && std::fclose(stream_.release()) == 0 && !(wasWriting && FileFaults::Fails(FileStep::Close)) &&
           stored;
}

ReplacementFile::ReplacementFile(std::string_view path, std::string_view draftPath)
    : File(DraftPath(path, draftPath), Mode::Create),
      path_(ResolvePath(path)),
      draftPath_(DraftPath(path, draftPath)),
      draftExists_(IsOpen()) {
    // The new version must reach the disk before it takes the old one's name.
    StartWritebackEarly();
}

ReplacementFile::~ReplacementFile() {
    if (draftExists_) RemoveFile(draftPath_);
}

bool ReplacementFile::Commit(std::string_view backupPath) {
    if (!Sync() || !Close()) return false;
    if (FileExists(path_)) {
        // Renaming would pass over the protection that the user has put on the old version.
        if (!IsWritable(path_)) return false;
        // A copy, not a move: at no moment is there no file under the real name.
        if (!backupPath.empty() && !CopyFile(path_, backupPath)) return false;
    }
    draftExists_ = !RenameFile(draftPath_, path_);
    return !draftExists_;
}

std::optional<std::string> ReadWholeFile(std::string_view path) {
    File file(path, File::Mode::Read);
    const std::int64_t size = file.Size();
    if (size < 0) return std::nullopt;
    std::string content(static_cast<std::size_t>(size), '\0');
    if (!file.ReadRecords(content)) return std::nullopt;
    return content;
}

bool ReplaceWholeFile(std::string_view path, std::string_view content) {
    ReplacementFile file(path);
    return file.WriteText(content) && file.Commit();
}

bool CopyFile(std::string_view from, std::string_view to) {
    constexpr std::size_t kChunkBytes = 1 << 16;
    File source(from, File::Mode::Read);
    if (!source.IsOpen()) return false;
    ReplacementFile target(to);
    std::vector<std::byte> chunk(kChunkBytes);
    while (const std::size_t count = source.ReadSome(chunk)) {
        if (!target.WriteBytes(std::span(chunk).first(count))) return false;
    }
    return source.Remaining() == 0 && target.Commit();
}

}  // namespace kovra
