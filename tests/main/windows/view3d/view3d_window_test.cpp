#include <gmock/gmock.h>

#include <QAction>
#include <QToolBar>

#include "main/windows/view3d/view3d_window.h"
#include "main_support/test_app.h"
#include "ui_support/gui_test.h"

namespace kovra::test {
namespace {

using Range = View3DSettings::IndexRange;

/// The frame of the template model: 9 floors from RF (0) down to GF (8) on 3 × 2 frames.
class View3DWindowTest : public GuiTest {
protected:
    View3DWindowTest() : window(*app, nullptr) {
        settings.floors = settings.xFrames = settings.yFrames = {};
        window.resize(900, 700);
        EXPECT_TRUE(window.Open(View3DFlag::FrameMode));
    }

    void Type(const char* keys) { QTest::keyClicks(&window, keys); }
    std::string ToolText(int position) {
        return window.findChild<QToolBar*>()->actions().at(position)->text().toStdString();
    }

    TestApp app;
    View3DSettings& settings = app->settings.view3dSettings;
    app::CView3DWnd window;
};

TEST_F(View3DWindowTest, TheGroundButtonStepsThroughTheGroundAndTheNames) {
    Screenshot(window, "frame_3d");
    const int ground = static_cast<int>(window.findChild<QToolBar*>()->actions().size()) - 1;
    std::vector<std::string> texts{ToolText(ground)};
    for (int press = 0; press < 4; ++press) {
        Trigger(window, QString::fromStdString(texts.back()));
        texts.push_back(ToolText(ground));
    }
    EXPECT_THAT(texts, testing::ElementsAre("FF off", "GL off", "FF on", "GL on", "FF off"));
}

TEST_F(View3DWindowTest, FShowsTheTopFloorAloneAndNextWrapsRound) {
    Type("F");
    EXPECT_EQ(settings.floors, Range{0});
    EXPECT_EQ(window.Scene().Title(), "RF");
    Type("nnnnnnnn");
    EXPECT_EQ(settings.floors, Range{8});
    Type("n");
    EXPECT_EQ(settings.floors, Range{0});
    Type("b");
    EXPECT_EQ(settings.floors, Range{8});
}

// A view that has been zoomed, moved or turned is first set back, and only then is the floor left.
TEST_F(View3DWindowTest, ResetLeavesASingleFloorOnlyOnceTheViewIsAsUsual) {
    Type("F");
    Trigger(window, "Reset");
    EXPECT_EQ(settings.floors, Range{});

    Type("F");
    Trigger(window, "Enlarge");
    Type("X");
    Trigger(window, "Reset");
    EXPECT_EQ(settings.floors, Range{0});
    EXPECT_EQ(settings.zoom, 1);
    EXPECT_EQ(settings.angles, app::kObliqueAngles);
    Trigger(window, "Reset");
    EXPECT_EQ(settings.floors, Range{});
}

TEST_F(View3DWindowTest, TurningBelowZeroGoesRoundTheCircle) {
    settings.angleIncrement = 20;
    Type("xxxxxxxxx");
    EXPECT_EQ(settings.angles[0], (15 - 9 * 20 + 360) % 360);
}

}  // namespace
}  // namespace kovra::test
