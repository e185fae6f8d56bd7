/*
 * Checks how a 3D view chooses what it shows and how it turns and scales the picture. The
 * selection and angle tests build a bare header and settings, call the free functions and compare
 * the settings or the projection afterwards. The scene tests go through a fixture that copies the
 * template model, may override its mean member length, and selects for a pane of a given size
 * before the scale and the visible flags are read. Frame indices run through one table, X frames
 * first, so an expected Y frame index is offset by the number of X frames.
 */
#include <gmock/gmock.h>

#include "main/view3d/view_scene.h"
#include "main/view3d/view_selection.h"
#include "main_support/test_app.h"

namespace kovra::test {
namespace {

using app::IndexSpan;
using app::ViewAngles;
using app::ViewProjection;
using Range = View3DSettings::IndexRange;

// One row of the stepping table: the model's size, the three ranges before the step, the direction
// of the step and the three ranges expected after it. The text goes into the failure trace, so a
// failing row can be told from the others.
struct SelectionStep {
    const char* what;
    std::int32_t floors, xFrames, yFrames;
    Range floor, xFrame, yFrame;  ///< shown before
    int step;
    Range floorAfter, xFrameAfter, yFrameAfter;
};

// The X frames come first in the frame table, the Y frames after them.
TEST(ViewSelection, NextAndPriorWalkFromFloorToFloorAndRoundTheFrames) {
    // A default range restricts nothing. When floors, X frames and Y frames are all like this, the
    // whole model is shown, and that state is itself one stop on the walk.
    const Range none;
    // With 3 X and 2 Y frames the X frames are 0 to 2 and the Y frames 3 and 4. Stepping on from X
    // frame 2 clears the X range and sets the Y range to 3. Stepping on from 4 clears both, and
    // stepping back from the whole model gives 4 again. With a single X frame the step goes
    // straight to frame 1, the first Y frame.
    const SelectionStep steps[] = {
        {"the only X frame is passed by", 5, 1, 3, none, none, none, 1, none, none, {1}},
        {"after the last Y frame the whole model", 5, 3, 2, none, none, {4}, 1, none, none, none},
        {"before the first X frame the whole model", 5, 3, 2, none, {0}, none, -1, none, none, none},
        {"after the last X frame the first Y frame", 5, 3, 2, none, {2}, none, 1, none, none, {3}},
        {"before the first Y frame the last X frame", 5, 3, 2, none, none, {3}, -1, none, {2}, none},
        {"from the whole model back to the last frame", 5, 3, 2, none, none, none, -1, none, none, {4}},
        {"the floors wrap round", 5, 3, 2, {4}, none, none, 1, {0}, none, none},
        {"without frames, the first floor", 5, 0, 0, none, none, none, 1, {0}, none, none},
        {"without frames, back to the last floor", 5, 0, 0, none, none, none, -1, {4}, none, none},
    };
    for (const SelectionStep& test : steps) {
        SCOPED_TRACE(test.what);
        ModelHeader header;
        header.floorCount = test.floors;
        header.xFrameCount = test.xFrames;
        // The header holds the total and the X count, so the number of Y frames is the difference
        // of the two.
        header.frameCount = test.xFrames + test.yFrames;
        View3DSettings settings;
        settings.floors = test.floor;
        settings.xFrames = test.xFrame;
        settings.yFrames = test.yFrame;
        app::StepSelection(settings, header, test.step);
        EXPECT_EQ(settings.floors, test.floorAfter);
        EXPECT_EQ(settings.xFrames, test.xFrameAfter);
        EXPECT_EQ(settings.yFrames, test.yFrameAfter);
    }
}

TEST(ViewSelection, ASingleFrameIsFacedAndLeavingTheSingleViewsTurnsBack) {
    ModelHeader header;
    header.floorCount = 5;
    header.xFrameCount = 1;
    header.frameCount = 4;
    View3DSettings settings;
    // The selection is taken before the step, because FaceSelection is given the earlier selection
    // to compare with what the settings hold now.
    const app::ViewSelection whole = app::ViewSelection::Of(settings, header);
    app::StepSelection(settings, header, 1);
    app::FaceSelection(settings, header, whole);
    EXPECT_EQ(settings.angles, app::kAnglesAlongY);

    // Now nothing is selected, while the earlier selection passed below was a single Y frame.
    // Leaving it must bring back the oblique view, whatever angles were set meanwhile; 30, 0, 60
    // differ from those of the first half.
    settings.yFrames = {};
    settings.angles = {30, 0, 60};
    header.xFrameCount = 2;
    app::FaceSelection(settings, header, app::ViewSelection{{}, {}, IndexSpan{3, 4}});
    EXPECT_EQ(settings.angles, app::kObliqueAngles);
}

TEST(ViewAngles, AnglesAreTakenRoundTheFullCircle) {
    // Compares the projected axes instead of the angles, since different angles may give the same
    // view. The tolerance takes up the rounding of the trigonometric functions.
    const auto sameView = [](const ViewAngles& a, const ViewAngles& b) {
        const ViewProjection p = ViewProjection::FromAngles(a);
        const ViewProjection q = ViewProjection::FromAngles(b);
        for (int axis = 0; axis < 3; ++axis) {
            if (std::abs(p.right[axis] - q.right[axis]) > 1e-12 || std::abs(p.up[axis] - q.up[axis]) > 1e-12)
                return false;
        }
        return true;
    };
    EXPECT_TRUE(sameView({360, 0, 0}, {0, 0, 0}));
    EXPECT_TRUE(sameView({-1, 0, 0}, {359, 0, 0}));
    // 725 is two full turns and 5 degrees.
    EXPECT_TRUE(sameView({0, 725, 0}, {0, 5, 0}));

    // The second argument is the axis to turn about and the third the degrees to add. The result
    // is brought into the range from 0 up to but not including 360: 0 - 5 gives 355, and 355 + 5
    // gives 0. A turn by 0 still does this, so -270 becomes 90.
    EXPECT_EQ(app::Turned({0, 0, 0}, 0, -5), (ViewAngles{355, 0, 0}));
    EXPECT_EQ(app::Turned({15, 0, 355}, 2, 5), (ViewAngles{15, 0, 0}));
    EXPECT_EQ(app::Turned({0, 0, -270}, 2, 0), app::kAnglesAlongX);
}

// Along Y, X points right and Z up; along X, -Y points right. Edge-on frames must have no width at all.
TEST(ViewAngles, TheViewsAlongTheAxesAreExact) {
    // Compared without a tolerance: a cosine of 90 degrees that came out as about 6e-17 instead of
    // 0 would fail here.
    const ViewProjection alongY = ViewProjection::FromAngles(app::kAnglesAlongY);
    EXPECT_EQ(alongY.right, Vec3(1, 0, 0));
    EXPECT_EQ(alongY.up, Vec3(0, 0, 1));
    const ViewProjection alongX = ViewProjection::FromAngles(app::kAnglesAlongX);
    EXPECT_EQ(alongX.right, Vec3(0, -1, 0));
    EXPECT_EQ(alongX.up, Vec3(0, 0, 1));
}

class ViewSceneTest : public ::testing::Test {
protected:
    /// The template model: 9 floors on 3 × 2 frames, spans of 6 m, stories of 3 m.
    app::ViewScene Scene(const View3DSettings& settings, int paneWidth = 800, int paneHeight = 600) {
        // A copy, so that the overridden member length stays out of the app's model and the scene
        // can take the copy over.
        Model model = app->store.model;
        if (memberLength) model.header.meanMemberLength = *memberLength;
        app::ViewScene scene(std::move(model), settings);
        scene.Select(paneWidth, paneHeight);
        return scene;
    }

    TestApp app;
    // Left empty, the model keeps its own mean member length.
    std::optional<float> memberLength;
};

// No member may be drawn longer than 128 pixels at zoom 1, however small the model.
TEST_F(ViewSceneTest, AMeanMemberIsNeverDrawnLongerThan128Pixels) {
    View3DSettings settings;
    settings.flags.Set(View3DFlag::FrameMode);
    memberLength = 100;
    // 128 pixels / 100 units of length = 1.28 pixels per unit.
    EXPECT_DOUBLE_EQ(Scene(settings).baseScale, 1.28);
}

// The picture fills a share of the pane that it is drawn in, however small, so its scale goes with the pane's size;
// only a pane too small to draw in is fitted as one of 800 x 600.
TEST_F(ViewSceneTest, ThePictureIsFittedToThePaneAsItIs) {
    View3DSettings settings;
    settings.flags.Set(View3DFlag::FrameMode);
    const double usual = Scene(settings).baseScale;
    // The largest pane below scales the picture by 1.25. If the 128 pixel limit took hold there,
    // the scale would no longer follow the pane and the comparisons would say nothing about the
    // fit.
    ASSERT_LT(1.25 * usual * app->Header().meanMemberLength, 128) << "the fit, not the longest member, sets the scale";
    // Each pane keeps the 4:3 shape of 800 x 600, so width and height ask for the same factor:
    // 400/800 = 300/600 = 0.5, and 1000/800 = 750/600 = 1.25.
    EXPECT_DOUBLE_EQ(Scene(settings, 400, 300).baseScale, usual / 2);
    EXPECT_DOUBLE_EQ(Scene(settings, 1000, 750).baseScale, usual * 1.25);
    EXPECT_DOUBLE_EQ(Scene(settings, 0, 0).baseScale, usual);
}

// The floors are kept from the highest down, so floor 0 is the roof.
TEST_F(ViewSceneTest, ASingleFloorShowsTheNodesOnItsLevelOnly) {
    View3DSettings settings;
    settings.flags.Set(View3DFlag::FrameMode);
    // The first, the middle and the last of the nine floors.
    for (int floor : {0, 4, 8}) {
        SCOPED_TRACE(floor);
        settings.floors = {floor};
        const app::ViewScene scene = Scene(settings);
        const float level = scene.model.floors[floor].level;
        int shown = 0;
        for (int node = 0; node < std::ssize(scene.visible.nodes); ++node) {
            // The visible flags run parallel to the model's nodes, so one index serves both. Nodes
            // off the level are checked as well, since they must be hidden.
            const bool onLevel = scene.model.nodes[node].position[2] == level;
            EXPECT_EQ(scene.visible.nodes[node], onLevel) << "node " << node + 1;
            shown += onLevel;
        }
        // Without this the loop would also pass if no node lay on the level and none were shown.
        EXPECT_GT(shown, 0);
        EXPECT_TRUE(scene.visible.floors[floor]);
        EXPECT_EQ(std::ranges::count(scene.visible.floors, true), 1);
    }
}

TEST_F(ViewSceneTest, RangesThatLeaveNoNodeShowTheWholeModel) {
    View3DSettings settings;
    settings.flags.Set(View3DFlag::FrameMode);
    // Far beyond the few spans of 6 m in the template, so no node has an X coordinate in the
    // range.
    settings.coordinateRanges[0] = {1000, 2000};
    const app::ViewScene scene = Scene(settings);
    // Counting the hidden entries proves that everything is shown: an empty choice falls back to
    // the whole model, and the scene stays valid.
    EXPECT_EQ(std::ranges::count(scene.visible.nodes, false), 0);
    EXPECT_EQ(std::ranges::count(scene.visible.floors, false), 0);
    EXPECT_TRUE(scene.isValid);
}

}  // namespace
}  // namespace kovra::test
