#pragma once

namespace kovra {

/// The steps of storing a file at which the system can refuse: a full disk, a broken device, a lost share.
enum class FileStep { Write, Flush, Sync, Close, Rename };

/// Makes one step of `File` and `RenameFile` fail, for the tests that prove that every writer notices every
/// refusal: while it lives, the steps are counted from 1 and the `failing`-th one fails, as the system would
/// fail it, and no other. With 0 nothing fails, and `Count` tells how many steps a run has.
///
///     int steps = [] { FileFaults counter(0); Save(); return counter.Count(); }();
///     for (int step = 1; step <= steps; ++step) { FileFaults faults(step); EXPECT_FALSE(Save()); }
///
/// The newest one counts, on the thread that writes. A module that the program loads has its own copy of the file
/// layer, and so is not reached.
class FileFaults {
public:
    explicit FileFaults(int failing);
    ~FileFaults();
    FileFaults(const FileFaults&) = delete;
    FileFaults& operator=(const FileFaults&) = delete;

    int Count() const { return count_; }
    /// Whether the failing step has come.
    bool HasFailed() const { return failing_ != 0 && count_ >= failing_; }
    /// The kind of the step that failed, when one has.
    FileStep FailedStep() const { return failedStep_; }

    /// Counts a step that is about to be taken, and tells whether it is to fail.
    static bool Fails(FileStep step);

private:
    int failing_;
    int count_ = 0;
    FileStep failedStep_ = FileStep::Write;
    FileFaults* previous_;
};

}  // namespace kovra
