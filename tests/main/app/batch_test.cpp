/*
 * Runs the batch command over several project files in a temporary folder and checks its closing
 * message and what it leaves behind. Each test puts the paths into the list that stands for the
 * user's choice of files, calls the command and reads the log.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "kv1/run/sample_sources.h"
#include "main/app/commands.h"
#include "main_support/test_app.h"

namespace kovra::test {
namespace {

using testing::HasSubstr;

TEST(Batch, CountsTheCalculationsDoneBeforeAndThoseDoneNow) {
    TestApp app;
    app.Open("A", kv1::test::kPortal);
    // A is calculated on its own first, so the batch finds its results and counts it as done
    // before, while B and C are new.
    app::OnCalculation(*app);
    ASSERT_TRUE(app->Header().IsCalculated()) << app.Log();

    app.user.files = {app.folder.Path("A.DAT"), app.folder.Write("B.DAT", kv1::test::kPortal),
                      app.folder.Write("C.DAT", kv1::test::kPortal)};
    app::OnFileMultiOpen(*app);
    EXPECT_THAT(app.Log(), HasSubstr("\nTotal 1-calculation already completed!\nTotal 2-calculation newly completed!"));
    EXPECT_TRUE(app.folder.Has("C.BRF"));
}

TEST(Batch, SaysSoWhenNothingIsCalculated) {
    TestApp app;
    // Without its load line the project has nothing to calculate.
    const std::string undriven = kv1::test::With(kv1::test::kPortal, "destination load 1 increment 0.25", "");
    app.user.files = {app.folder.Write("U.DAT", undriven)};
    app::OnFileMultiOpen(*app);
    EXPECT_THAT(app.Log(), HasSubstr("\nWarning!! no completed calculations."));
}

// The batch must not end on an emptied model that still bears the name of a project, which a save would empty too.
TEST(Batch, AProjectThatKv1CannotPrepareLeavesNoEmptyModelBehind) {
    TestApp app;
    const std::string project = app.folder.Write("F.DAT", kv1::test::kPortal);
    std::filesystem::create_directory(app.folder.Path("F.BEF"));  // where KV1 writes the prepared data
    app.user.files = {project};
    app::OnFileMultiOpen(*app);
    EXPECT_THAT(app.Log(), HasSubstr("\nWarning!! no completed calculations."));
    // Either an unnamed model or one with nodes is acceptable. Just the two together, a name and
    // no nodes, would let a save overwrite the project with nothing.
    EXPECT_FALSE(app->IsNamed() && app->store.model.nodes.empty()) << app->projectPath;
    EXPECT_EQ(app.folder.Read("F.DAT"), kv1::test::kPortal);
}

}  // namespace
}  // namespace kovra::test
