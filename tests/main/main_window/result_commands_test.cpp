/*
 * Checks what happens between choosing a result view and seeing it: the Prepare functions set the
 * outputs that the view needs and run the calculation when results are missing. The user is
 * simulated: `app.user.answers` queues replies, `app.user.texts` records the questions, and with
 * nothing queued a question ends as No. Questions come up once results exist that a run would
 * replace.
 */
#include <gtest/gtest.h>

#include "main/app/runs.h"
#include "main/main_window/result_commands.h"
#include "main_support/ground_motion.h"
#include "main_support/test_app.h"

namespace kovra::test {
namespace {

using enum OutputFlag;

/// The template model, calculated once it has a name.
class ResultCommandsTest : public ::testing::Test {
protected:
    ResultCommandsTest() {
        WriteGroundMotions(app.folder, "KOVRA");
        // The file name that the user gives when the unnamed template has to be saved before its
        // calculation.
        app.user.files = {app.folder.Path("frame.DAT")};
    }

    ModelHeader& Header() { return app->Header(); }

    TestApp app;
};

TEST_F(ResultCommandsTest, AModelWithoutSizeHasNo3DView) {
    EXPECT_EQ(app::View3DRefusal(Header(), View3DFlag::FrameMode), std::nullopt);
    // An empty size refuses the view with a text; nullopt above means that nothing stands against
    // it.
    Header().modelSize = {};
    EXPECT_EQ(app::View3DRefusal(Header(), View3DFlag::ModeShapeMode),
              "The structural model has no dimension.\nCannot show the mode in 3D frame.");
}

TEST_F(ResultCommandsTest, TheDeformationGetsItsOutputAndAsksOnlyWhenResultsExist) {
    Header().outputWord.Clear(AllNodes);
    Header().outputWord.Set(Supernodes);
    ASSERT_TRUE(app::PrepareDeformation(*app)) << app.Log();
    EXPECT_TRUE(app.user.texts.empty()) << "no results to lose, so no question";
    EXPECT_TRUE(Header().outputWord.Has({Damage, AllNodes, Displacement}));
    EXPECT_FALSE(Header().outputWord.Has(Supernodes));
    EXPECT_TRUE(Header().IsCalculated());
    EXPECT_TRUE(app->settings.view3dSettings.flags.Has(View3DFlag::DeformationPrepared));

    // Back to unprepared and without all nodes, but now with results from the first run to lose.
    app->settings.view3dSettings.flags.Clear(View3DFlag::DeformationPrepared);
    Header().outputWord.Clear(AllNodes);
    EXPECT_FALSE(app::PrepareDeformation(*app));
    ASSERT_EQ(app.user.texts.size(), 1u);
    EXPECT_EQ(app.user.texts[0],
              "Results not available for 3D deformation/animation!\nDo you want to run program KV2 to calculate "
              "for the results?");
    EXPECT_FALSE(Header().outputWord.Has(AllNodes)) << "No keeps the output as it was";
}

TEST_F(ResultCommandsTest, ARunWithoutStepsIsNotRepeatedForItsModesOrItsStaticResults) {
    app->runOptions = {Kv2Option::InitialLoadOnly, Kv2Option::ModesBeforeSteps};
    ASSERT_TRUE(CheckDataBeforeRun(*app, app::Needs::Results)) << app.Log();
    ASSERT_TRUE(Header().Has(StatusFlag::NoStepRun)) << app.Log();
    // Module runs are counted, so an unwanted recalculation shows even if its results are the
    // same.
    const int runs = app.windows.moduleRuns;

    EXPECT_TRUE(app::PrepareModeShapes(*app)) << app.Log();
    // A model with static loads has their results in the report.
    Header().analysisWord.Set(AnalysisFlag::StaticLoads);
    EXPECT_TRUE(app::PrepareResultText(*app)) << app.Log();
    EXPECT_EQ(app.windows.moduleRuns, runs);
    EXPECT_TRUE(Header().Has(StatusFlag::NoStepRun));

    // Without static loads the run has no results to show as text: the steps are calculated.
    Header().analysisWord.Clear(AnalysisFlag::StaticLoads);
    // With InitialLoadOnly still set, the new run would take no step either.
    app->runOptions = {};
    EXPECT_TRUE(app::PrepareResultText(*app)) << app.Log();
    EXPECT_GT(app.windows.moduleRuns, runs);
    EXPECT_TRUE(Header().IsCalculated()) << app.Log();
}

TEST_F(ResultCommandsTest, NodeGraphsNameTheirKindInTheQuestionAndGetTheirNodes) {
    ASSERT_TRUE(app::PrepareModeShapes(*app)) << app.Log();
    // The assignment leaves supernodes without Displacement, so their results count as missing.
    Header().outputWord = Supernodes;
    EXPECT_FALSE(app::PrepareNodeGraph(*app, DataKind::Supernode));
    EXPECT_EQ(app.user.texts.back(),
              "Supernode results not available!\nDo you want to run program KV2 for the results?");

    Header().outputWord = {Supernodes, Displacement};
    // The first Yes goes to the question about nodes. That is `texts[1]`, after the supernode
    // question that ended as No above.
    app.user.answers = {ui::Answer::Yes, ui::Answer::Yes};
    ASSERT_TRUE(app::PrepareNodeGraph(*app, DataKind::Node)) << app.Log();
    EXPECT_EQ(app.user.texts[1],
              "Structural node results not available!\nDo you want to run program KV2 for the results?");
    EXPECT_TRUE(Header().outputWord.Has({Displacement, Acceleration, Velocity, Reactions, AllNodes}));
    EXPECT_FALSE(Header().outputWord.Has(Supernodes));
    EXPECT_TRUE(Header().IsCalculated()) << app.Log();
}

}  // namespace
}  // namespace kovra::test
