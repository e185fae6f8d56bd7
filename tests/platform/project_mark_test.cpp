#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/file.h"
#include "platform/file_digest.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/project_mark.h"
#include "support/files.h"

namespace kovra {
namespace {

using test::TempFolder;
using Outcome = ProjectMark::Outcome;

/// The id of a process of this machine that has ended.
long EndedProcess() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

// What is found beside the project decides: a live process or another machine holds it, an ended process of this
// machine leaves it to be taken over, and a mark that names nobody is not taken for a free project.
TEST(ProjectMark, AMarkIsTakenOverOnlyFromAProcessOfThisMachineThatHasEnded) {
    struct Case {
        const char* what;
        std::string found;
        Outcome outcome;
    };
    const long ended = EndedProcess();
    const Case cases[] = {
        {"live process", MarkText({"KOVRA", static_cast<long>(getppid()), MachineName()}), Outcome::HeldByOther},
        {"ended process", MarkText({"kvrun", ended, MachineName()}), Outcome::TakenOver},
        {"another machine", MarkText({"KOVRA", ended, MachineName() + "-other"}), Outcome::HeldByOther},
        {"copied with the project",
         MarkText({"KOVRA", static_cast<long>(getppid()), MachineName(), "/no/such/folder/P"}), Outcome::TakenOver},
        {"another machine's other path",
         MarkText({"KOVRA", static_cast<long>(getppid()), MachineName() + "-other", "/no/such/folder/P"}),
         Outcome::HeldByOther},
        {"not a mark", "hello\n", Outcome::HeldByOther},
        {"no process", MarkText({"KOVRA", 0, MachineName()}), Outcome::HeldByOther},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        folder.Write("P.LCK", c.found);
        MarkAttempt attempt = ProjectMark::Take(folder.Path("P"), "KOVRA");
        EXPECT_EQ(attempt.outcome, c.outcome);
        EXPECT_EQ(attempt.path, folder.Path("P.LCK"));
        if (c.outcome == Outcome::TakenOver) {
            EXPECT_EQ(attempt.ofAnotherProject, c.found.find("/no/such/") != std::string::npos);
            if (!attempt.ofAnotherProject) {
                EXPECT_EQ(attempt.holder.Text(),
                          "kvrun (process " + std::to_string(ended) + " on machine " + MachineName() + ")");
            }
            EXPECT_EQ(folder.Read("P.LCK"),
                      MarkText({"KOVRA", CurrentProcessId(), MachineName(), AbsolutePath(folder.Path("P"))}));
            attempt.mark.Release();
            EXPECT_FALSE(folder.Has("P.LCK"));
        } else {
            EXPECT_FALSE(attempt.mark.Holds());
            EXPECT_EQ(folder.Read("P.LCK"), c.found) << "another's mark stays";
        }
    }
}

// One process marks a project once: a second opener in it is told who holds it. The mark goes with its holder, but
// not once another program has replaced it.
TEST(ProjectMark, IsHeldUntilReleasedAndReleasesOnlyItsOwnMark) {
    TempFolder folder;
    {
        MarkAttempt first = ProjectMark::Take(folder.Path("P"), "KOVRA");
        ASSERT_EQ(first.outcome, Outcome::Taken);
        EXPECT_TRUE(first.mark.Marks(folder.Path("P")));
        EXPECT_TRUE(first.mark.Marks(folder.Path("./P")));
        EXPECT_FALSE(first.mark.Marks(folder.Path("Q")));
        const MarkAttempt second = ProjectMark::Take(folder.Path("P"), "kvrun");
        EXPECT_EQ(second.outcome, Outcome::HeldByOther);
        EXPECT_EQ(second.holder.program, "KOVRA");
        EXPECT_EQ(second.holder.process, CurrentProcessId());
        EXPECT_EQ(second.holder.machine, MachineName());
    }
    EXPECT_FALSE(folder.Has("P.LCK"));

    MarkAttempt taken = ProjectMark::Take(folder.Path("P"), "KOVRA");
    ASSERT_EQ(taken.outcome, Outcome::Taken);
    const std::string other = MarkText({"kvrun", 1, MachineName()});
    folder.Write("P.LCK", other);
    taken.mark.Release();
    EXPECT_EQ(folder.Read("P.LCK"), other);

    folder.Write("Q/readme", "");
    std::filesystem::permissions(folder.Path("Q"),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    if (!IsWritable(folder.Path("Q"))) {
        EXPECT_EQ(ProjectMark::Take(folder.Path("Q/P"), "KOVRA").outcome, Outcome::NotWritten);
    }
    std::filesystem::permissions(folder.Path("Q"), std::filesystem::perms::owner_all);
}

// The files that a mark is made and moved aside through have names that anyone can foresee: what lies under them,
// a link to another file of the user's included, is neither written through nor removed, and what the mark names is
// only shown.
TEST(ProjectMark, FilesLyingUnderItsNamesAreNotWrittenThrough) {
    TempFolder folder;
    const std::string kept = folder.Write("kept.txt", "the user's own\n");
    const std::string prefix = folder.Path(fmt::format("P.LCK.{}", CurrentProcessId()));
    std::filesystem::create_symlink(kept, prefix + ".new");
    std::filesystem::create_symlink(kept, prefix + ".old");
    folder.Write("P.LCK", MarkText({"kvrun", EndedProcess(), MachineName(), kept}));
    MarkAttempt attempt = ProjectMark::Take(folder.Path("P"), "KOVRA");
    EXPECT_EQ(attempt.outcome, Outcome::TakenOver);
    attempt.mark.Release();
    EXPECT_EQ(folder.Read("kept.txt"), "the user's own\n");
    EXPECT_FALSE(folder.Has("P.LCK"));
}

TEST(FileDigest, TellsContentsApartAndReadsBackItsText) {
    TempFolder folder;
    const auto a = DigestOf(folder.Write("a", "Number of modes = 5\n"));
    const auto b = DigestOf(folder.Write("b", "Number of modes = 4\n"));
    const auto c = DigestOf(folder.Write("c", "Number of modes = 5\n"));
    ASSERT_TRUE(a && b && c);
    EXPECT_NE(*a, *b);
    EXPECT_EQ(*a, *c);
    EXPECT_EQ(a->size, 20);
    EXPECT_EQ(FileDigest::FromText(a->Text()), a);
    for (const char* bad : {"", "0123456789ABCDEF", "0123456789ABCDEF -1", "0123456789ABCDEX 20", "0123456789ABCDEF 2x",
                            "0123456789ABCDE 20"}) {
        EXPECT_FALSE(FileDigest::FromText(bad)) << bad;
    }
    EXPECT_FALSE(DigestOf(folder.Path("missing")));
}

}  // namespace
}  // namespace kovra
