/*
 * Wraps a C stream so that reads, writes and seeks can be mixed, and so that a failed write stays
 * on record until the end. `ReplacementFile` builds on it: the constructor locks and opens a draft
 * beside the target, the inherited write methods fill it, and `Commit` syncs, closes and renames
 * it, in that order. If `Commit` does not get as far as the rename, the destructor removes the
 * draft. The free functions for whole files go through these two classes, and `FileFaults` is
 * asked at the storing steps so that tests can make one of them fail.
 */
#include "platform/file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>
#include <vector>

#include "platform/file_faults.h"
#include "platform/paths.h"

namespace kovra {

namespace {

// The `e` sets close-on-exec, so that a program started from this one does not inherit the
// descriptor.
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
    return draftPath.empty() ? DraftPathOf(path) : ResolvePath(draftPath);
}

// Compares device and inode, because between an `open` and the lock another process may have
// renamed or unlinked the file. The lock would then be on a file that `path` no longer leads to.
bool IsStillNamed(int descriptor, const std::string& path) {
    struct stat opened {};
    struct stat named {};
    return fstat(descriptor, &opened) == 0 && stat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

/// Opens the new file of a replacement emptied and locked, with a second descriptor in `lock` that holds the lock.
/// The file is emptied only once it is locked, so that a writer at work keeps what it has written.
std::FILE* OpenLockedDraft(const std::string& path, int& lock) {
    // A remover of leftovers may take the file away between the opening and the locking: then it is made anew.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (descriptor < 0) return nullptr;
        if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
            close(descriptor);
            return nullptr;
        }
        if (!IsStillNamed(descriptor, path)) {
            close(descriptor);
            continue;
        }
        // A duplicate shares the lock of the original, and `flock` lets go only when the last of
        // them is closed. So the lock outlasts the `fclose` in `Close` and still covers the
        // rename.
        lock = fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
        // `fdopen` does not empty a file even with "w+b", hence the `ftruncate`.
        std::FILE* stream = lock >= 0 && ftruncate(descriptor, 0) == 0 ? fdopen(descriptor, "w+b") : nullptr;
        if (stream != nullptr) return stream;
        close(descriptor);
        if (lock >= 0) close(std::exchange(lock, -1));
        return nullptr;
    }
    return nullptr;
}

}  // namespace

File::File(std::string_view path, Mode mode) {
    const std::string resolved = ResolvePath(path);
    // Linux lets `fopen` open a folder for reading, and only the reads would then fail.
    if (FolderExists(resolved)) return;
    stream_.reset(std::fopen(resolved.c_str(), ModeText(mode)));
    // Puts the offset at the end at once, so that `Tell` is right before the first write.
    if (mode == Mode::Append) SeekFrom(SEEK_END, 0);
}

void File::TurnTo(bool writing) {
    if (writing == writing_) return;
    // The seek comes before the change of `writing_`, since `SeekFrom` flushes only while that
    // flag still says that writes may be pending.
    SeekFrom(SEEK_CUR, 0);
    writing_ = writing;
}

// Nothing sets `writeFailed_` back, so one failure makes each later `Flush`, `Sync` and `Close`
// return false.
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
    // The unlocked call saves taking the stream's lock for each character; two threads must
    // therefore not use one `File` at once.
    int next = getc_unlocked(stream_.get());
    if (next == EOF) return false;
    // A last line without a line feed still counts: "a\r\nb" gives "a", then "b", then false. An
    // empty line gives true with an empty `line`.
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
    // The flush is needed because `sync_file_range` sees only what the system already has. With
    // `writebackFrom_` at 0, nothing happens until the offset reaches 2097152; the next start is
    // then counted from that offset. After a seek backwards the difference is negative and nothing
    // is started.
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
    // `fstat` knows nothing of bytes still in the stream's buffer, so they are flushed first.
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
    // `release` gives up the pointer before `fclose`, which frees the stream even when it fails,
    // so the destructor cannot close it twice. `stored` is tested last so that a failed flush does
    // not keep the stream open.
    return IsOpen() && std::fclose(stream_.release()) == 0 && !(wasWriting && FileFaults::Fails(FileStep::Close)) &&
           stored;
}

ReplacementFile::ReplacementFile(std::string_view path, std::string_view draftPath)
    : path_(ResolvePath(path)), draftPath_(DraftPath(path, draftPath)) {
    if (!FolderExists(draftPath_)) Adopt(OpenLockedDraft(draftPath_, lock_));
    // Stays false when another writer holds the draft, so that the destructor does not delete that
    // writer's file.
    draftExists_ = IsOpen();
    // The new version must reach the disk before it takes the old one's name.
    StartWritebackEarly();
}

ReplacementFile::~ReplacementFile() {
    // The draft goes before the lock does; in the other order a new writer could lock the file in
    // between and lose it.
    if (draftExists_) RemoveFile(draftPath_);
    if (lock_ >= 0) close(lock_);
}

bool ReplacementFile::Commit(std::string_view backupPath) {
    // Contents first, name second: after a power cut the real name must not lead to a half-stored
    // file. Each early return leaves `draftExists_` true, and the destructor then discards the
    // draft.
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

std::string DraftPathOf(std::string_view path) {
    return ResolvePath(path) + ".new";
}

bool RemoveLeftoverDraft(std::string_view draftPath) {
    const std::string path = ResolvePath(draftPath);
    const int descriptor = open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (descriptor < 0) return false;
    // Getting the lock shows that no writer is at work. The name is checked again because a writer
    // may have committed, and so renamed the draft, since the `open`.
    const bool removed =
        flock(descriptor, LOCK_EX | LOCK_NB) == 0 && IsStillNamed(descriptor, path) && unlink(path.c_str()) == 0;
    close(descriptor);
    return removed;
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
    // `ReadSome` gives 0 both at the end and on a read error; only at the end is nothing
    // remaining. Otherwise `target` is dropped without a commit.
    return source.Remaining() == 0 && target.Commit();
}

}  // namespace kovra
