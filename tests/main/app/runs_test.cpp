#include "main/app/runs.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "formats/data_file.h"
#include "kv1/run/sample_sources.h"
#include "main/app/commands.h"
#include "main_support/test_app.h"

namespace kovra::test {
namespace {

using testing::HasSubstr;

// Cables and dampers hang in a frame; without one of the members that make it there is nothing to analyse.
TEST(Runs, AModelOfCablesAndDampersAloneIsNotReady) {
    TestApp app;
    Model& model = app->store.model;
    ASSERT_FALSE(model.cables.empty() && model.dampers.empty() && model.beams.empty());
    model.beams.clear();
    model.columns.clear();
    model.walls.clear();
    model.cables.resize(1);
    model.dampers.resize(1);
    app->store.MarkChanged(app::Change::ModelData);
    EXPECT_FALSE(app::CheckDataBeforeRun(*app, app::Needs::PreparedData));
    EXPECT_EQ(app.user.texts, std::vector<std::string>{"The current data is not OK!\nKV1 or KV2 cannot be executed!"});
    EXPECT_EQ(app.windows.moduleRuns, 0);
}

TEST(Runs, AModelWithoutANameRunsOnlyOnceItIsSavedUnderOne) {
    TestApp app;
    ASSERT_FALSE(app->IsNamed());
    app::OnCalculation(*app);
    EXPECT_THAT(app.Log(), HasSubstr("\nFailed in or canceled creating new DAT file!"));
    EXPECT_EQ(app.windows.moduleRuns, 0);

    app->Header().endTime = 0.5F;  // a short run serves as well as the template's whole record
    app->MarkEventChanged();
    app.user.files = {app.folder.Path("Named.DAT")};
    app::OnCalculation(*app);
    EXPECT_EQ(app->projectPath, app.folder.Path("Named"));
    EXPECT_TRUE(app->Header().IsCalculated()) << app.Log();
    // The steps of a time history are shown against the last one.
    EXPECT_THAT(app.Log(), HasSubstr(fmt::format(" of {}", app->Header().stepTotal))) << app.Log();
}

// Control data alone go to the binary data file; the model that KV1 prepared stays.
TEST(Runs, ChangedControlDataAloneRewriteTheBinaryDataFileWithoutKv1) {
    TestApp app;
    app.Open("P", kv1::test::kPortal);
    ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
    const int runs = app.windows.moduleRuns;
    app->Header().modeCount = 3;
    app->MarkEventChanged();
    ASSERT_TRUE(app::CheckDataBeforeRun(*app, app::Needs::PreparedData));
    EXPECT_EQ(app.windows.moduleRuns, runs);
    ModelHeader stored;
    ASSERT_TRUE(ReadDataFileHeader(app.folder.Path("P.BDF"), stored));
    EXPECT_EQ(stored.modeCount, 3);
    EXPECT_TRUE(stored.Has(StatusFlag::Kv1Completed));
}

}  // namespace
}  // namespace kovra::test
