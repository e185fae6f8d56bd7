#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "kv1/run/sample_sources.h"
#include "main/app/commands.h"
#include "main/app/source_files.h"
#include "main_support/test_app.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/project_mark.h"
#include "support/oscillator_project.h"

// A project is open in one program at a time; a second program is told which one holds it.

namespace kovra::test {
namespace {

using testing::HasSubstr;
using testing::Not;

std::string HolderText(std::string_view program) {
    return fmt::format("{} (process {} on machine {})", program, CurrentProcessId(), MachineName());
}

void OpenExisting(TestApp& app, const std::string& project) {
    app.user.files = {project + ".DAT"};
    app::OnFileOpen(*app);
}

// The first program's project is not opened, calculated in a batch or run by kvrun while it holds it; once it has
// gone to another project, the second program opens it.
TEST(ProjectHold, ASecondProgramIsToldWhoHoldsTheProjectAndLeavesIt) {
    TestApp first;
    const std::string project = first.Open("P", kv1::test::kPortal);
    ASSERT_EQ(first->projectPath, project);
    const std::string mark = project + ".LCK";
    const std::string ours = MarkText({"KOVRA", CurrentProcessId(), MachineName(), project});
    EXPECT_EQ(first.folder.Read("P.LCK"), ours);

    TestApp second;
    const int runs = second.windows.moduleRuns;
    OpenExisting(second, project);
    EXPECT_EQ(second.LastQuestion(),
              fmt::format("{}.DAT is open in {}!\nIt is not opened while that program has it open.\nIf that program "
                          "has ended, remove the file {}.",
                          project, HolderText("KOVRA"), mark));
    EXPECT_NE(second->projectPath, project);
    EXPECT_EQ(second.windows.moduleRuns, runs);

    second.user.files = {project + ".DAT"};
    app::OnFileMultiOpen(*second);
    EXPECT_THAT(second.Log(), HasSubstr(fmt::format("Warning!! {}.DAT is open in {}!", project, HolderText("KOVRA"))));
    EXPECT_THAT(second.Log(), HasSubstr("Warning!! no completed calculations."));
    EXPECT_EQ(second.windows.moduleRuns, runs);

    const std::string messages = first.folder.Read("P.TMF");
    EXPECT_EQ(WEXITSTATUS(RunKvrun(project)), 75);
    EXPECT_EQ(first.folder.Read("P.TMF"), messages) << "kvrun ran no KV1 of its own";
    EXPECT_EQ(first.folder.Read("P.LCK"), ours);

    first.Open("Q", kv1::test::kPortal);
    EXPECT_FALSE(first.folder.Has("P.LCK"));
    OpenExisting(second, project);
    EXPECT_EQ(second->projectPath, project);
    EXPECT_TRUE(second->Header().Has(StatusFlag::Kv1Completed)) << second.Log();
    EXPECT_TRUE(first.folder.Has("P.LCK"));
}

// A mark whose process has ended, as a program killed or cut off by a power failure leaves it, is taken over with a
// line that says whose it was; so is one left by kvrun.
TEST(ProjectHold, TheMarkOfAnEndedProcessIsTakenOverWithAWord) {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    for (const char* program : {"KOVRA", "kvrun"}) {
        SCOPED_TRACE(program);
        TestApp app;
        const std::string left = MarkText({program, child, MachineName()});
        app.folder.Write("P.LCK", left);
        const std::string project = app.Open("P", kv1::test::kPortal);
        EXPECT_THAT(app.Log(), HasSubstr(fmt::format("\nWarning!! {}.LCK was left by {} (process {} on machine {}), "
                                                     "which has ended: the project is taken over",
                                                     project, program, child, MachineName())));
        EXPECT_EQ(app->projectPath, project);
        EXPECT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
        EXPECT_EQ(app.folder.Read("P.LCK"), MarkText({"KOVRA", CurrentProcessId(), MachineName(), project}));
    }
}

// A name that another program holds is refused before anything is asked of it: Save As is not asked whether to
// replace the file, nor File Open whether to create it; nothing is written under it, and the program keeps its own
// project, held.
TEST(ProjectHold, ANameHeldElsewhereIsRefusedBeforeAnyQuestion) {
    enum class Way { SaveAsOverAFile, OpenANewName };
    for (const Way way : {Way::SaveAsOverAFile, Way::OpenANewName}) {
        SCOPED_TRACE(static_cast<int>(way));
        TestApp first;
        std::string held;
        if (way == Way::SaveAsOverAFile) {
            held = first.Open("Held", kv1::test::kPortal);
        } else {
            held = first.folder.Path("New");
            first.user.files = {held + ".DAT"};
            first.user.answers = {ui::Answer::Yes};  // to create it
            app::OnFileOpen(*first);
            ASSERT_EQ(first->projectPath, held);
        }
        TestApp second;
        const std::string own = second.Open("Own", kv1::test::kPortal);
        const std::string before = way == Way::SaveAsOverAFile ? first.folder.Read("Held.DAT") : "";
        second.user.files = {held + ".DAT"};
        second.user.answers = {ui::Answer::Yes, ui::Answer::Yes};  // to whatever is asked
        if (way == Way::SaveAsOverAFile) {
            EXPECT_FALSE(app::SaveSourceDataAs(*second));
        } else {
            app::OnFileOpen(*second);
        }
        ASSERT_EQ(second.user.texts.size(), 1u) << second.user.texts.back();
        EXPECT_EQ(second.LastQuestion(),
                  fmt::format("{}.DAT is open in {}!\nIt is not {} while that program has it open.\nIf that program "
                              "has ended, remove the file {}.LCK.",
                              held, HolderText("KOVRA"), way == Way::SaveAsOverAFile ? "saved over" : "opened", held));
        EXPECT_EQ(first.folder.Has("Held.DAT") ? first.folder.Read("Held.DAT") : "", before);
        EXPECT_FALSE(first.folder.Has("New.DAT"));
        EXPECT_EQ(second->projectPath, own);
        EXPECT_EQ(second.folder.Read("Own.LCK"), MarkText({"KOVRA", CurrentProcessId(), MachineName(), own}));
    }
}

}  // namespace
}  // namespace kovra::test
