#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>

#include "kv1/run/sample_sources.h"
#include "main/app/commands.h"
#include "main/app/runs.h"
#include "main/app/source_files.h"
#include "main_support/test_app.h"

namespace kovra::test {
namespace {

using testing::HasSubstr;
using testing::Not;

// KV1 prepares a model that lacks only what its analysis is to be driven by, and says that it is incomplete.
TEST(Kv1Run, AnIncompleteRunLeavesItsModelToBeCorrectedButNotCalculated) {
    TestApp app;
    const std::string undriven = kv1::test::With(kv1::test::kPortal, "destination load 1 increment 0.25", "");
    app.Open("P", undriven);
    ASSERT_THAT(app.Log(), HasSubstr("Warning!! KV1 incompleted"));

    EXPECT_THAT(app.Log(), Not(HasSubstr("system template model is recovered")));
    EXPECT_EQ(app->projectPath, app.folder.Path("P"));
    EXPECT_EQ(app->store.model.beams.size(), 1u);
    EXPECT_TRUE(app->Header().Has(StatusFlag::PreparedData));
    EXPECT_FALSE(app->Header().Has(StatusFlag::Kv1Completed));
    EXPECT_TRUE(app->store.changes.None());

    // Nothing to calculate: KV1 is asked again, and KV2 never.
    app::OnCalculation(*app);
    EXPECT_EQ(app.windows.moduleRuns, 2);
    EXPECT_FALSE(app->Header().IsCalculated());
}

// KV1 reads the edits from the source data file, so a run that cannot store what it prepared loses none of them:
// the template takes the place of a model that is no longer prepared, and the project opens with them again.
TEST(Kv1Run, AFailedRunLeavesTheSavedEditsInTheSourceDataFile) {
    TestApp app;
    const std::string project = app.Open("P", kv1::test::kPortal);
    ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
    ASSERT_GE(app->store.model.nodes.size(), 3U);
    app->store.model.nodes[2].weight = {250, 250, 250};
    app->store.MarkChanged(app::Change::ModelData);
    std::filesystem::create_directory(project + ".BEF");  // where KV1 writes the prepared data

    app::OnPreprocessing(*app);
    EXPECT_THAT(app.Log(), HasSubstr("\nFailed in executing KV1, system template model is recovered!"));
    EXPECT_FALSE(app->IsNamed());
    EXPECT_THAT(app.folder.Read("P.DAT"), HasSubstr("W=250"));

    std::filesystem::remove(project + ".BEF");
    app.Open("P", app.folder.Read("P.DAT"));
    ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
    EXPECT_FLOAT_EQ(app->store.model.nodes[2].weight[0], 250);
}

// The template that takes the place of a model KV1 could not prepare has no project: whatever saves it first asks
// for a name, and no file without one (".DAT" in the working folder) is written.
TEST(Kv1Run, AfterAFailedRunASaveAsksForAName) {
    TestApp app;
    const std::string project = app.Open("P", kv1::test::kPortal);
    ASSERT_GE(app->store.model.nodes.size(), 3U);
    app->store.model.nodes[2].weight = {250, 250, 250};
    app->store.MarkChanged(app::Change::ModelData);
    std::filesystem::create_directory(project + ".BEF");
    app::OnPreprocessing(*app);
    std::filesystem::remove(project + ".BEF");
    ASSERT_FALSE(app->IsNamed()) << app.Log();
    const std::string saved = app.folder.Read("P.DAT");

    EXPECT_FALSE(app::RunDataPreparation(*app));  // its first step saves; the name is not given
    EXPECT_FALSE(app::SaveSourceData(*app));
    EXPECT_EQ(
        std::ranges::count(app.user.choices, std::string("Save as new KOVRA Source Data File"), &ui::FileChoice::title),
        2);
    EXPECT_FALSE(std::filesystem::exists(app::kSourceExtension));
    EXPECT_FALSE(std::filesystem::exists(".BAK"));
    EXPECT_FALSE(app->IsNamed());

    app.user.files = {app.folder.Path("Q.DAT")};
    ASSERT_TRUE(app::SaveSourceData(*app)) << app.Log();
    EXPECT_EQ(app->projectPath, app.folder.Path("Q"));
    EXPECT_EQ(app.folder.Read("P.DAT"), saved);
    EXPECT_THAT(app.folder.Read("Q.DAT"), HasSubstr("New KOVRA data file created at"));
}

}  // namespace
}  // namespace kovra::test
