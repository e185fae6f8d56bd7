/*
 * Exercises the platform layer on real files in temporary folders, checking both what a call
 * returns and what it leaves on disk. Failures are produced on purpose: FullDisk and FileFaults
 * act for as long as their object lives, so the blocks and loop bodies around them decide which
 * calls are hit. A ReplacementFile collects its text in a draft beside the target, and the target
 * changes only at Commit. The tests therefore look at the target, the backup and the folder
 * listing after each success or failure.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "platform/file.h"
#include "platform/file_faults.h"
#include "platform/host.h"
#include "platform/module.h"
#include "platform/paths.h"
#include "support/files.h"

namespace kovra {
namespace {

using test::FullDisk;
using test::TempFolder;

TEST(Paths, ResolveSeparatorsAndCaseWithoutChangingNewNames) {
    TempFolder folder;
    folder.Write("Quakes/Site.ns", "");
    folder.Write("twin.dat", "");
    // The two names differ only in case, so this test needs a file system that tells case apart.
    folder.Write("TWIN.DAT", "");
    EXPECT_EQ(ResolvePath(folder.Path("QUAKES\\site.NS")), folder.Path("Quakes/Site.ns"));
    // The folder exists and takes its spelling from the disk; the two parts after it do not exist
    // and keep the case they were given.
    EXPECT_EQ(ResolvePath(folder.Path("quakes/New/File.Txt")), folder.Path("Quakes/New/File.Txt"));
    EXPECT_EQ(ResolvePath(folder.Path("quakes\\")), folder.Path("Quakes/"));
    // With both spellings on disk, an exact match wins over one that differs in case.
    EXPECT_EQ(ResolvePath(folder.Path("twin.dat")), folder.Path("twin.dat"));
    EXPECT_EQ(ResolvePath(folder.Path("TWIN.DAT")), folder.Path("TWIN.DAT"));

    setenv("XDG_DATA_HOME", folder.Path().c_str(), 1);
    EXPECT_EQ(ResolvePath("c:\\Kovra\\EQ\\a.txt"), folder.Path("KOVRA/EQ/a.txt"));
    EXPECT_EQ(ResolvePath("C:\\KOVRA"), folder.Path("KOVRA/"));
    // The mapped folder must match as a whole name: KOVRAS merely begins with it, so only the
    // separators change.
    EXPECT_EQ(ResolvePath("C:\\KOVRAS\\a"), "C:/KOVRAS/a");
}

TEST(File, ReadsLinesOfEitherEndingAndMixesReadsWithWrites) {
    TempFolder folder;
    File file(folder.Write("a.txt", "one\r\ntwo\n\nlast"), File::Mode::Update);
    std::string line;
    ASSERT_TRUE(file.ReadLine(line));
    EXPECT_EQ(line, "one");
    // Reading has consumed "one\r\n", so the write must land at byte 5, however far a buffer has
    // read ahead. It replaces "two" and leaves its line end, which is why the next line read is
    // empty.
    file.WriteText("TWO");
    std::vector<std::string> rest;
    while (file.ReadLine(line)) rest.push_back(line);
    EXPECT_EQ(rest, (std::vector<std::string>{"", "", "last"}));
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(folder.Read("a.txt"), "one\r\nTWO\n\nlast");
    EXPECT_FALSE(File(folder.Path(), File::Mode::Read).IsOpen());
}

TEST(File, ReachesBeyondFourGigabytes) {
    // Above 2^32, so an offset cut to 32 bits would land at 705,032,704 instead.
    constexpr std::int64_t kFar = 5'000'000'000;
    TempFolder folder;
    File file(folder.Path("sparse"), File::Mode::Create);
    ASSERT_TRUE(file.Seek(kFar) && file.WriteRecord(42));
    EXPECT_EQ(file.Size(), kFar + 4);
    int value = 0;
    EXPECT_TRUE(file.Seek(kFar) && file.ReadRecord(value));
    EXPECT_EQ(value, 42);
    // The only record has been read and the position is at the end, so another read must fail.
    EXPECT_FALSE(file.ReadRecord(value));
}

TEST(ReplacementFile, KeepsTheOldVersionUntilTheNewOneIsWhole) {
    TempFolder folder;
    const std::string path = folder.Write("work.DAT", "old");
    // The temporary dies at the end of this statement without a Commit, which must discard its
    // draft.
    ReplacementFile(path).WriteText("abandoned");
    {
        const FullDisk full(4);
        EXPECT_FALSE(ReplaceWholeFile(path, "too long for the disk"));
    }
    EXPECT_EQ(folder.Read("work.DAT"), "old");
    // Neither the abandoned draft nor the one that ran out of space may remain.
    EXPECT_EQ(ListFolder(folder.Path()), std::vector<std::string>{"work.DAT"});

    ReplacementFile file(path);
    file.WriteText("new");
    EXPECT_TRUE(file.Commit(folder.Path("work.BAK")));
    EXPECT_EQ(folder.Read("work.DAT"), "new");
    EXPECT_EQ(folder.Read("work.BAK"), "old");
}

// A new file that its writer left behind is told from one that is being written, which nobody else writes into.
TEST(ReplacementFile, ALeftoverNewFileIsToldFromOneAtWork) {
    TempFolder folder;
    const std::string path = folder.Write("work.BDF", "old");
    const std::string draft = DraftPathOf(path);
    {
        ReplacementFile writer(path);
        // The flush brings the text to the draft on disk, where it is read back below while the
        // writer is still open.
        ASSERT_TRUE(writer.WriteText("new") && writer.Flush());
        EXPECT_FALSE(ReplacementFile(path).IsOpen());
        EXPECT_FALSE(RemoveLeftoverDraft(draft));
        EXPECT_EQ(folder.Read("work.BDF.new"), "new");
        ASSERT_TRUE(writer.Commit());
    }
    EXPECT_EQ(folder.Read("work.BDF"), "new");
    // Commit has turned the draft into the target, so there is nothing to remove, and that too is
    // reported as false.
    EXPECT_FALSE(RemoveLeftoverDraft(draft));

    // What a killed writer leaves: a new file that nobody holds.
    folder.Write("work.BDF.new", "cut");
    EXPECT_TRUE(RemoveLeftoverDraft(draft));
    EXPECT_FALSE(folder.Has("work.BDF.new"));
    // This time the leftover is not removed first: a new replacement has to get past it by itself.
    folder.Write("work.BDF.new", "cut");
    EXPECT_TRUE(ReplaceWholeFile(path, "newer"));
    EXPECT_EQ(ListFolder(folder.Path()), std::vector<std::string>{"work.BDF"});
    EXPECT_EQ(folder.Read("work.BDF"), "newer");
}

TEST(ReplacementFile, ALargeFileReachesTheDiskWholeWhileItIsWritten) {
    // Pieces of many sizes, some larger than the stretch that is handed to the disk while the rest is written, and
    // the ends of the stretches falling inside them.
    constexpr std::size_t kPieces[] = {1, 3'000'000, 7, 1'048'576, 2'097'153, 4, 5'000'000, 11};
    TempFolder folder;
    const std::string path = folder.Write("work.BDF", "old");
    std::string content;
    for (const std::size_t piece : kPieces) {
        const std::size_t from = content.size();
        content.resize(from + piece);
        // The letter depends on the position in the whole content (a, h, o, v, c, ...), so a piece
        // written at a wrong offset shows, unless it is off by a multiple of 26.
        for (std::size_t i = from; i < content.size(); ++i) content[i] = static_cast<char>('a' + i * 7 % 26);
    }
    const auto write = [&](ReplacementFile& file) {
        std::string_view rest = content;
        for (const std::size_t piece : kPieces) {
            if (!file.WriteText(rest.substr(0, piece))) return false;
            rest.remove_prefix(piece);
        }
        return true;
    };
    {
        // The pieces add up to 11,145,752 bytes; the limit is crossed inside the fourth, which
        // runs from 3,000,008 to 4,048,584.
        const FullDisk full(4'000'000);
        ReplacementFile file(path);
        // The error may surface in a write or only at Commit, so the two are judged together.
        EXPECT_FALSE(write(file) && file.Commit());
    }
    EXPECT_EQ(folder.Read("work.BDF"), "old");
    ReplacementFile file(path);
    ASSERT_TRUE(write(file));
    EXPECT_EQ(file.Size(), std::ssize(content));
    ASSERT_TRUE(file.Commit());
    // Compared as a bool, since EXPECT_EQ would print megabytes of text on a mismatch.
    EXPECT_TRUE(folder.Read("work.BDF") == content);
    EXPECT_EQ(ListFolder(folder.Path()), std::vector<std::string>{"work.BDF"});
}

TEST(ReplacementFile, NoFailingStepOfAReplacementPassesForSuccess) {
    TempFolder folder;
    const std::string path = folder.Write("work.DAT", "old");
    const std::string backup = folder.Path("work.BAK");
    const auto replace = [&] {
        ReplacementFile file(path);
        // Two writes and an explicit flush, so that each kind of step has its turn.
        return file.WriteText("new ") && file.Flush() && file.WriteText("text") && file.Commit(backup);
    };
    // A run without faults counts the steps, so the loop below can fail each one in turn, however
    // many there are.
    const int steps = test::CountFileSteps([&] { ASSERT_TRUE(replace()); });
    std::set<FileStep> failed;
    for (int step = 1; step <= steps; ++step) {
        // The counting run has already replaced the file and made a backup, so every round starts
        // by restoring the old state, before the faults are in force.
        folder.Write("work.DAT", "old");
        RemoveFile(backup);
        const FileFaults faults(step);
        EXPECT_FALSE(replace()) << "step " << step;
        failed.insert(faults.FailedStep());
        EXPECT_EQ(folder.Read("work.DAT"), "old") << "step " << step;
        // A backup may be missing or complete, depending on the step that failed, but never
        // partial.
        EXPECT_TRUE(!folder.Has("work.BAK") || folder.Read("work.BAK") == "old") << "step " << step;
        EXPECT_FALSE(folder.Has("work.DAT.new") || folder.Has("work.BAK.new")) << "step " << step;
    }
    using enum FileStep;
    // Shows that the loop really reached every one of these kinds of step.
    EXPECT_EQ(failed, (std::set{Write, Flush, Sync, Close, Rename}));
    EXPECT_TRUE(replace());
    EXPECT_EQ(folder.Read("work.DAT"), "new text");
}

TEST(Host, NeverStopsARunUnlessOneIsInstalled) {
    // Declared outside the block, so the host outlives the installation that refers to it.
    struct Impatient : Host {
        bool EscapePressed() override { return true; }
        bool Confirm(std::string_view, std::string_view) override { return true; }
    } impatient;
    {
        const HostInstallation installation(impatient);
        EXPECT_TRUE(CurrentHost().EscapePressed());
    }
    // The installation has ended, and the host in force without one answers false.
    EXPECT_FALSE(CurrentHost().EscapePressed());
}

TEST(Module, WithoutItsEntryCountsAsNotLoaded) {
    EXPECT_NE(LoadModuleSymbol("libm.so.6", "cos"), nullptr);
    // The library itself loads, yet a missing entry gives the same null as the missing library
    // below.
    EXPECT_EQ(LoadModuleSymbol("libm.so.6", "KV1_entry"), nullptr);
    EXPECT_EQ(LoadModuleSymbol("MISSING.DLL", "KV1_entry"), nullptr);
}

}  // namespace
}  // namespace kovra
