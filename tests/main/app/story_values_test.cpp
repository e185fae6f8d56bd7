#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>

#include "main/app/commands.h"
#include "main/app/model_files.h"
#include "main/app/runs.h"
#include "main/app/source_files.h"
#include "main/control/general_control.h"
#include "main/model/model_edits.h"
#include "main/tables/data_table.h"
#include "main_support/test_app.h"
#include "support/files.h"

// The story table shows the weights and centres that a preparation worked out. An edit leaves them as they were,
// and so does whatever forgets that the model was prepared: they are the last preparation's until the next.

namespace kovra::test {
namespace {

std::string StoryStatus(app::CKovraApp& app) {
    return app::DataTable(app.store, DataKind::Story).StatusText();
}

TEST(StoryValues, AnAddedNodeLeavesTheLastPreparationsValuesNamedAsSuch) {
    TestApp app;
    app.Open("S12", SourceFileText("data/Sample/Sample_S12.DAT"));
    ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
    const Model& model = app->store.model;
    ASSERT_FALSE(model.stories.empty());
    const float weight = model.stories[0].weightAbove;
    ASSERT_GT(weight, 0.0F);
    const std::string total = fmt::format("Total {} elements, unit ({}, {})", model.stories.size(),
                                          model.header.Units().ForceName(), model.header.Units().LengthName());
    EXPECT_EQ(StoryStatus(*app), total);

    app::EditModel(app->store, [](Model& m) {
        NodeRecord node{.floor = static_cast<std::int32_t>(m.floors.size()), .position = {50, 50, 50}};
        node.SetName("N99");
        node.flags.Set(NodeFlag::OwnName);
        ASSERT_TRUE(app::InsertNode(m, 0, node));
    });
    const std::string stale = total + "; values of the last preparation, before the latest edits";
    EXPECT_EQ(StoryStatus(*app), stale);
    ASSERT_TRUE(app::SaveSourceData(*app)) << app.Log();
    ASSERT_FALSE(app->Header().Has(StatusFlag::Kv1Completed));
    EXPECT_EQ(model.stories[0].weightAbove, weight);
    EXPECT_EQ(StoryStatus(*app), stale);
}

// A calculation that collects the story weights from the members' axial forces under a static load leaves the
// centres of gravity in the stories, and the table shows them: on a plan loaded symmetrically, at its centre.
TEST(StoryValues, ACalculationThatCollectsTheWeightsShowsTheCentresOfGravity) {
    TestApp app;
    app->settings.generatorParams.floors = 3;  // 3 × 2 frames of 6 m: a plan of 12 m × 6 m
    ASSERT_TRUE(app::GenerateFrameModel(*app));
    app::GeneralControl control(app->store, app->prompter);
    const auto pushover = std::ranges::find(app::kAnalysisFunctions, AnalysisFlag::Pushover);
    ASSERT_EQ(control.ChooseFunction(static_cast<int>(pushover - app::kAnalysisFunctions.begin())), "");
    ASSERT_EQ(control.Commit(), "");
    app.user.files = {app.folder.Path("Frame.DAT")};
    ASSERT_TRUE(app::SaveSourceDataAs(*app)) << app.Log();
    const std::string loaded =
        app.folder.Read("Frame.DAT") + "//load A, unit(kN m)\nload factor 1, 0\nnode X1&X3 Y1&Y2 RF Pz=-100\n//\n";
    app.Open("Loaded", loaded);
    ASSERT_TRUE(app->Header().HasStaticLoads()) << app.Log();
    const app::DataTable before(app->store, DataKind::Story);
    EXPECT_EQ(before.RowText(1), ",(simple),,,2F,0,0,R2,6.0,3.0") << "no centre of gravity from the preparation";

    app->runOptions.Set(Kv2Option::StoryWeightFromMembers);
    app::OnCalculation(*app);
    ASSERT_TRUE(app->Header().IsCalculated()) << app.Log();
    for (const StoryRecord& story : app->store.model.stories) {
        EXPECT_NEAR(story.gravityCentre[0], 6.0, 1e-3);
        EXPECT_NEAR(story.gravityCentre[1], 3.0, 1e-3);
    }
    const app::DataTable after(app->store, DataKind::Story);
    EXPECT_EQ(after.RowText(1), ",(simple),,,2F,6.0,3.0,R2,6.0,3.0");
}

}  // namespace
}  // namespace kovra::test
