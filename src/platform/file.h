#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace kovra {

/// A buffered file with 64-bit offsets. A write that fails is remembered, so that a writer of many lines
/// may check once, with `Flush` or `Close`. Every operation on a file that is not open fails.
class File {
public:
    enum class Mode {
        Read,    ///< an existing file
        Update,  ///< an existing file, for reading and writing
        Create,  ///< a new or emptied file, for reading and writing
        Append,  ///< writes go to the end; the file is created when missing
    };

    File() = default;
    /// Opens `path` as `ResolvePath` finds it; `IsOpen` tells the outcome. A folder does not open.
    File(std::string_view path, Mode mode);

    bool IsOpen() const { return stream_ != nullptr; }
    /// Whether the file is open and no write has failed.
    bool Good() const { return IsOpen() && !writeFailed_; }

    /// Reads as many bytes as there are, up to the size of `bytes`, and returns their number.
    std::size_t ReadSome(std::span<std::byte> bytes);
    [[nodiscard]] bool ReadBytes(std::span<std::byte> bytes) { return ReadSome(bytes) == bytes.size(); }
    template <typename Record>
    [[nodiscard]] bool ReadRecord(Record& record) {
        return ReadRecords(std::span(&record, 1));
    }
    /// Fills a vector, array or span of plain records.
    template <typename Records>
    [[nodiscard]] bool ReadRecords(Records&& records) {
        static_assert(std::is_trivially_copyable_v<typename decltype(std::span(records))::value_type>);
        return ReadBytes(std::as_writable_bytes(std::span(records)));
    }
    /// Reads a line of any length, without its LF or CRLF. False at the end of the file.
    bool ReadLine(std::string& line);

    bool WriteBytes(std::span<const std::byte> bytes);
    bool WriteText(std::string_view text) { return WriteRecords(text); }
    template <typename Record>
    bool WriteRecord(const Record& record) {
        return WriteRecords(std::span(&record, 1));
    }
    /// Writes a vector, array or span of plain records.
    template <typename Records>
    bool WriteRecords(const Records& records) {
        static_assert(std::is_trivially_copyable_v<typename decltype(std::span(records))::value_type>);
        return WriteBytes(std::as_bytes(std::span(records)));
    }

    [[nodiscard]] bool Seek(std::int64_t offset);
    [[nodiscard]] bool SeekToEnd();
    /// The current offset; -1 on failure.
    std::int64_t Tell() const;
    /// The length, buffered writes included; -1 on failure.
    std::int64_t Size();
    /// The bytes from the current offset to the end: the bound for any count that the file itself states.
    std::int64_t Remaining() { return Size() - Tell(); }
    /// Cuts the file off at the current offset.
    [[nodiscard]] bool Truncate();

    /// Whether everything written so far has reached the operating system.
    [[nodiscard]] bool Flush();
    /// As `Flush`, and waits until it has reached the disk.
    [[nodiscard]] bool Sync();
    /// Whether the file was open and everything written has been stored.
    [[nodiscard]] bool Close();

private:
    struct Closer {
        void operator()(std::FILE* stream) const { std::fclose(stream); }
    };

    /// A C stream must be repositioned whenever it turns from reading to writing or back.
    void TurnTo(bool writing);
    bool SeekFrom(int origin, std::int64_t offset);
    bool Checked(bool written);

protected:
    /// Takes over a stream that has been opened otherwise.
    void Adopt(std::FILE* stream) { stream_.reset(stream); }
    /// From now on, hands what has been written to the disk every few megabytes, without waiting for it, so that
    /// a `Sync` at the end waits only for the last of it.
    void StartWritebackEarly() { writebackFrom_ = 0; }

private:
    void KickWriteback();

    std::unique_ptr<std::FILE, Closer> stream_;
    std::int64_t writebackFrom_ = -1;  ///< where the bytes not yet handed to the disk begin; -1 when not asked
    bool writing_ = false;
    bool writeFailed_ = false;
};

/// A file that is written beside its old version and renamed over it by `Commit`. Without a successful
/// `Commit` the new file is removed and the old version stays whole.
///
/// The new file is locked while it exists: so one that a process left behind when it was killed is told from one that
/// is being written (`RemoveLeftoverDraft`), and two writers of one file do not write into one new file. A second
/// writer does not open.
class ReplacementFile : public File {
public:
    /// `draftPath` names the file while it is being written; by default it is `path` + ".new".
    explicit ReplacementFile(std::string_view path, std::string_view draftPath = {});
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    /// Puts the new file in place. With a `backupPath`, the old version, if any, is kept there.
    [[nodiscard]] bool Commit(std::string_view backupPath = {});

private:
    std::string path_;
    std::string draftPath_;
    bool draftExists_ = false;
    int lock_ = -1;  ///< a second descriptor of the new file, which holds its lock until it is renamed or removed
};

/// The path that a `ReplacementFile` for `path` writes while it is not whole.
std::string DraftPathOf(std::string_view path);

/// Removes the new file of a `ReplacementFile` that will never be completed, the writer having ended without
/// removing it. True when it was such a file and has gone; false when there is none, or its writer is at work.
bool RemoveLeftoverDraft(std::string_view draftPath);

std::optional<std::string> ReadWholeFile(std::string_view path);

/// Writes a whole file through a `ReplacementFile`.
[[nodiscard]] bool ReplaceWholeFile(std::string_view path, std::string_view content);

/// Copies a file through a `ReplacementFile`.
[[nodiscard]] bool CopyFile(std::string_view from, std::string_view to);

}  // namespace kovra
