#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>

#include "kv1/run/sample_sources.h"
#include "main/app/commands.h"
#include "main/app/source_files.h"
#include "main_support/changing_user.h"
#include "main_support/test_app.h"
#include "platform/file.h"
#include "platform/host.h"
#include "platform/paths.h"
#include "support/oscillator_project.h"

// Results are taken as current at an opening only when they were calculated from the source data file as it is now,
// whatever the times of the files say, and wherever the program was started from.

namespace kovra::test {
namespace {

using testing::HasSubstr;
using testing::Not;

constexpr std::string_view kGivenUp =
    "\nDAT file changed since last KV1: KV1 will renew BDF file, and the results calculated already are given up";
constexpr std::string_view kCalculated = "\nLast time KV2 completed (results calculated already)";

/// The portal as another program or an editor saves it, with two modes to extract in place of one.
std::string WithTwoModes() {
    std::string text = kv1::test::kPortal;
    const std::string one = "required modes to extract = 1";
    text.replace(text.find(one), one.size(), "required modes to extract = 2");
    return text;
}

/// Gives the file at `path` a time `seconds` after that of `than`.
void MakeLater(const std::string& path, const std::string& than, int seconds) {
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(than) + std::chrono::seconds(seconds));
}

void OpenAgain(TestApp& app, const std::string& project) {
    app.user.files = {project + ".DAT"};
    app::OnFileOpen(*app);
}

enum class SourceChange { DuringRun, AfterRun, PreparationFailed };

// A source data file changed by another program, during the run or after it, leaves a binary data file that is newer
// than it: the opening runs KV1 all the same, and shows what the file says. So does one whose preparation failed and
// left the old binary data file behind.
TEST(PreparedRecord, ResultsOfAnotherSourceAreNotCurrentWhateverTheTimes) {
    for (const SourceChange change :
         {SourceChange::DuringRun, SourceChange::AfterRun, SourceChange::PreparationFailed}) {
        SCOPED_TRACE(static_cast<int>(change));
        TestApp app;
        const std::string project = app.Open("P", kv1::test::kPortal);
        if (change == SourceChange::DuringRun) {
            ChangingUser user(project + ".DAT", WithTwoModes());
            const HostInstallation installation(user);
            app::OnCalculation(*app);
            EXPECT_THAT(app.Log(), HasSubstr("\nWarning!! the source data file was changed while KV2 ran; the results "
                                             "are not those of the file as it is now, and the next opening runs KV1 "
                                             "again: " +
                                             project + ".DAT"));
        } else {
            app::OnCalculation(*app);
            ASSERT_THAT(app.Log(), Not(HasSubstr("changed while KV2 ran")));
            app.folder.Write("P.DAT", WithTwoModes());
        }
        ASSERT_TRUE(app->Header().IsCalculated()) << app.Log();
        if (change == SourceChange::PreparationFailed) {
            std::filesystem::create_directory(project + ".BEF");  // where KV1 writes the prepared data
            OpenAgain(app, project);
            ASSERT_THAT(app.Log(), HasSubstr("Error!! Cannot open/create I/O file")) << app.Log();
            std::filesystem::remove(project + ".BEF");
        }
        // As the run of another program that ends after the change leaves them.
        MakeLater(project + ".BDF", project + ".DAT", 2);

        const int runs = app.windows.moduleRuns;
        OpenAgain(app, project);
        EXPECT_THAT(app.Log(), HasSubstr(kGivenUp));
        EXPECT_EQ(app.windows.moduleRuns, runs + 1);
        EXPECT_EQ(app->Header().modeCount, 2);
        EXPECT_FALSE(app->Header().IsCalculated());
    }
}

// What decides lies beside the project: a program started from another working folder keeps the results of a
// source data file whose time is later than theirs but whose text is the one prepared. The working folder keeps no
// copy of the source.
TEST(PreparedRecord, TheRecordTravelsWithTheProjectAcrossWorkingFolders) {
    TestApp second;
    const std::string project = second.folder.Path("P");
    {
        TestApp first;
        first.user.files = {second.folder.Write("P.DAT", kv1::test::kPortal)};
        app::OnFileOpen(*first);
        app::OnCalculation(*first);
        ASSERT_TRUE(first->Header().IsCalculated()) << first.Log();
        ASSERT_NE(first->workFolder, second->workFolder);
        for (const std::string& name : ListFolder(first->workFolder)) EXPECT_FALSE(name.starts_with("Kovra_Prepared_"));
    }
    EXPECT_TRUE(second.folder.Has("P.PRP"));
    MakeLater(project + ".DAT", project + ".BDF", 2);

    const int runs = second.windows.moduleRuns;
    OpenAgain(second, project);
    EXPECT_THAT(second.Log(), HasSubstr(kCalculated));
    EXPECT_EQ(second.windows.moduleRuns, runs) << second.Log();
    EXPECT_TRUE(second->Header().IsCalculated());

    // A record that cannot be read makes nothing current.
    second.folder.Write("P.PRP", "KOVRA prepared-file record\nsource = what\n");
    OpenAgain(second, second->projectPath);
    EXPECT_EQ(second.windows.moduleRuns, runs + 1);
}

// kvrun records what it prepared from as the main program does, whether or not the main program has seen the
// project: its results stay current for the source data file that it read, whatever the times of the files, and
// are not taken as current for one edited by hand while it ran, which leaves a binary data file newer than the edit.
TEST(PreparedRecord, KvrunRecordsWhatItPreparedFrom) {
    for (const bool edited : {false, true}) {
        SCOPED_TRACE(edited);
        TestApp app;
        const std::string project = app.folder.Path("P");
        app.folder.Write("P.DAT", kv1::test::kPortal);
        ASSERT_EQ(WEXITSTATUS(RunKvrun(project)), 0);
        EXPECT_TRUE(app.folder.Has("P.PRP"));
        if (edited) {
            app.folder.Write("P.DAT", WithTwoModes());
            MakeLater(project + ".BDF", project + ".DAT", 2);
        } else {
            app.folder.Write("P.DAT", kv1::test::kPortal);
            MakeLater(project + ".DAT", project + ".BDF", 2);
        }
        const int runs = app.windows.moduleRuns;
        OpenAgain(app, project);
        EXPECT_THAT(app.Log(), HasSubstr(edited ? kGivenUp : kCalculated));
        EXPECT_EQ(app.windows.moduleRuns, runs + (edited ? 1 : 0)) << app.Log();
        EXPECT_EQ(app->Header().modeCount, edited ? 2 : 1);
        EXPECT_EQ(app->Header().IsCalculated(), !edited);
    }
}

// A program that keeps no record, as an older kvrun, may write the binary data file of another source data file,
// put back since: the opening prepares it again, and says why.
TEST(PreparedRecord, ABinaryDataFileWrittenWithoutARecordIsPreparedAgain) {
    TestApp app;
    const std::string project = app.Open("P", kv1::test::kPortal);
    app::OnCalculation(*app);
    ASSERT_TRUE(app->Header().IsCalculated()) << app.Log();
    const std::string record = app.folder.Read("P.PRP");
    app.Open("Q", kv1::test::kPortal);
    app.folder.Write("P.DAT", WithTwoModes());
    ASSERT_EQ(WEXITSTATUS(RunKvrun(project)), 0);
    app.folder.Write("P.PRP", record);
    app.folder.Write("P.DAT", kv1::test::kPortal);
    MakeLater(project + ".BDF", project + ".DAT", 2);
    const int runs = app.windows.moduleRuns;
    OpenAgain(app, project);
    EXPECT_THAT(app.Log(), HasSubstr("\nBDF file written by another program since KOVRA last wrote it: KV1 will renew "
                                     "BDF file, and the results calculated already are given up"));
    EXPECT_EQ(app.windows.moduleRuns, runs + 1);
    EXPECT_EQ(app->Header().modeCount, 1);
}

/// The working folder's copy of the source data file that an older version of the program kept for `project`.
std::string OlderCopyName(const std::string& project) {
    std::uint64_t hash = 14695981039346656037u;
    for (const char c : AbsolutePath(project)) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211u;
    return fmt::format("Kovra_Prepared_{:016X}.TXT", hash);
}

// A project that an older version prepared has no record: the copy that the version kept decides once, the record
// takes its place, and the copy goes. Copies of projects that are gone are removed at the start.
TEST(PreparedRecord, AnOlderVersionsCopyIsTakenOverAndCopiesOfGoneProjectsGo) {
    TestApp app;
    const std::string project = app.Open("P", kv1::test::kPortal);
    app::OnCalculation(*app);
    ASSERT_TRUE(app->Header().IsCalculated()) << app.Log();
    const std::string work = app->workFolder;
    const std::string copy = work + OlderCopyName(project);
    const std::string gone = work + "Kovra_Prepared_0123456789ABCDEF.TXT";
    RemoveFile(project + ".PRP");
    ASSERT_TRUE(ReplaceWholeFile(copy, AbsolutePath(project) + "\n" + app.folder.Read("P.DAT")));
    ASSERT_TRUE(ReplaceWholeFile(gone, app.folder.Path("Gone") + "\n" + app.folder.Read("P.DAT")));
    MakeLater(project + ".DAT", project + ".BDF", 2);

    // The start reopens the project, the last one opened, whose opening the copy decides.
    const int runs = app.windows.moduleRuns;
    app.Start();
    EXPECT_FALSE(FileExists(gone));
    ASSERT_EQ(app->projectPath, project);
    EXPECT_THAT(app.Log(), HasSubstr(kCalculated));
    EXPECT_EQ(app.windows.moduleRuns, runs) << app.Log();
    EXPECT_FALSE(FileExists(copy));
    EXPECT_TRUE(app.folder.Has("P.PRP"));
}

}  // namespace
}  // namespace kovra::test
