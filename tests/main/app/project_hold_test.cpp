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

// Save As does not write under the name of a project that another program has open: the user is asked for another.
TEST(ProjectHold, SaveAsOfferAnotherNameForAProjectHeldElsewhere) {
    TestApp first;
    const std::string held = first.Open("Held", kv1::test::kPortal);
    TestApp second;
    const std::string own = second.Open("Own", kv1::test::kPortal);
    const std::string before = first.folder.Read("Held.DAT");
    second.user.files = {held + ".DAT"};
    second.user.answers = {ui::Answer::Yes};
    EXPECT_FALSE(app::SaveSourceDataAs(*second));
    EXPECT_THAT(second.LastQuestion(), HasSubstr(held + ".DAT is open in KOVRA"));
    EXPECT_EQ(first.folder.Read("Held.DAT"), before);
    EXPECT_EQ(second->projectPath, own);
    EXPECT_TRUE(second.folder.Has("Own.LCK"));
}

}  // namespace
}  // namespace kovra::test
