/*
 * Opens the floor plan window on a test application, works it through keys, buttons, list rows,
 * dialogs and mouse events, and checks the settings, the projection and the painted pixels. The
 * window and the tests share one settings record inside the application, so a change made by
 * either side shows in the other. The pixel checks take a node's place from the window's
 * projection and look up the colour there in a picture of the pane. The last test builds its own
 * application and windows, since model and floor change from round to round.
 */
#include <gmock/gmock.h>

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <cstring>

#include "kv1/run/sample_sources.h"
#include "main/elements/link_draft.h"
#include "main/windows/floor_plan/floor_plan_window.h"
#include "main/windows/floor_plan/plan_painting.h"
#include "main_support/test_app.h"
#include "platform/file.h"
#include "ui_support/gui_test.h"

namespace kovra::test {
namespace {

/// On the template model: 9 floors from RF (0) down to GF (8) on 3 × 2 frames.
class FloorPlanWindowTest : public GuiTest {
protected:
    FloorPlanWindowTest() : window(*app, nullptr) {
        window.resize(1000, 700);
        window.Create();
    }

    // Paints the pane alone into an image of its own size, so that the projection's coordinates
    // can be used as pixel indices without an offset.
    QImage Picture() {
        app::CFloorPlanPane& pane = window.Pane();
        QImage image(pane.size(), QImage::Format_RGB32);
        pane.render(&image);
        return image;
    }

    // The order of these members matters: the settings reference and the window are both made from
    // the application, and the window is destroyed before it.
    TestApp app;
    FloorPlanSettings& settings = app->settings.floorPlanSettings;
    app::CFloorPlanWnd window;
};

TEST_F(FloorPlanWindowTest, TheNodesOfTheFloorAreDrawnWhereTheyAreProjected) {
    Screenshot(window, "floor_plan");
    ASSERT_TRUE(window.Plan().IsFitted());
    // The frame and the frame names lie in the pane from the first picture on.
    const ScreenRect shown = window.Plan().Picture();
    // Both rectangles include their last pixel: in a pane 800 wide, a right edge of 799 passes and
    // 800 fails.
    EXPECT_TRUE(QRect(QPoint(), window.Pane().size())
                    .contains(QRect(QPoint(shown.left, shown.top), QPoint(shown.right, shown.bottom))));
    EXPECT_GE(window.Plan().GridSpacing(), 32);
    EXPECT_LE(window.Plan().GridSpacing(), 96);
    const QImage image = Picture();
    const Model& model = app->store.model;
    int drawn = 0;
    for (int node = 0; node < model.header.structuralNodeCount; ++node) {
        if (model.nodes[node].floor != settings.floorIndex) continue;
        const app::PlanPoint at = window.Plan().Point(node);
        EXPECT_EQ(image.pixelColor(at.x, at.y), QColor(255, 32, 32)) << node;
        ++drawn;
    }
    // Without this count the test would also pass if no node lay on the floor and the loop
    // compared nothing.
    EXPECT_EQ(drawn, 6);  // 3 × 2 crossings of the frames
}

TEST_F(FloorPlanWindowTest, KeysStepTheFloorsRoundAndTheListFollows) {
    auto& floors = Find<QListWidget>(window, "floors");
    EXPECT_EQ(floors.count(), 9);
    EXPECT_EQ(floors.item(0)->text().toStdString().substr(0, 2), "RF");
    QTest::keyClicks(&window, "b");
    EXPECT_EQ(settings.floorIndex, 8);
    EXPECT_EQ(floors.currentRow(), 8);
    // From 8, the last of the nine rows, one step on arrives at 0, so the index wraps instead of
    // stopping or running past the list.
    QTest::keyClicks(&window, "n");
    EXPECT_EQ(settings.floorIndex, 0);
    floors.setCurrentRow(3);
    EXPECT_EQ(settings.floorIndex, 3);
}

TEST_F(FloorPlanWindowTest, TheGridButtonSaysWhatItWillDo) {
    // The button is searched for by the start of its caption at each call, because the rest
    // changes with a click. A missing button throws, as a lambda that returns a reference cannot
    // use ASSERT.
    const auto gridButton = [&]() -> QPushButton& {
        for (auto* button : window.findChildren<QPushButton*>()) {
            if (button->text().startsWith("Grid line")) return *button;
        }
        throw std::runtime_error("no grid button");
    };
    // The caption names the next action: "off" stands there while the grid is shown, and the click
    // clears the flag.
    EXPECT_EQ(gridButton().text(), "Grid line off");
    gridButton().click();
    EXPECT_FALSE(settings.flags.Has(FloorPlanFlag::Grid));
    EXPECT_EQ(gridButton().text(), "Grid line on");
}

TEST_F(FloorPlanWindowTest, AnUntouchedSettingsDialogChangesNothingAndAutomaticSizesReproject) {
    const FloorPlanSettings before = settings;
    app::FloorPlanSettingsDraft::Outcome outcome;
    WithDialogs(
        [&] {
            app::CFloorPlanSettingsDlg dialog(app->store.model, settings, nullptr);
            outcome = dialog.Run();
        },
        {[](QDialog& shown) {
            Screenshot(shown, "floor_plan_settings");
            shown.accept();
        }});
    // The handler accepts the dialog here as well, so the outcome tells whether something was
    // changed, not which way the dialog was closed.
    EXPECT_FALSE(outcome.accepted);
    EXPECT_EQ(std::memcmp(&before, &settings, sizeof settings), 0);

    WithDialogs(
        [&] {
            app::CFloorPlanSettingsDlg dialog(app->store.model, settings, nullptr);
            outcome = dialog.Run();
        },
        {[](QDialog& shown) {
            Click(shown, "Automatic size");
            shown.accept();
        }});
    EXPECT_TRUE(outcome.accepted && outcome.reproject);
    // Comparing the two states with != demands that the flag flipped, whichever state it started
    // in.
    EXPECT_TRUE(settings.flags.Has(FloorPlanFlag::AutomaticSizes) != before.flags.Has(FloorPlanFlag::AutomaticSizes));
}

TEST_F(FloorPlanWindowTest, DraggingThePlanMovesItAndDraggingItsEdgeZoomsIt) {
    QApplication::processEvents();
    auto& pane = window.Pane();
    const auto drag = [&](QPoint from, QPoint to) {
        QTest::mousePress(&pane, Qt::LeftButton, {}, from);
        // The move is built by hand so that it reports the left button as held. Its global
        // position stays at the origin, so the drag is carried by the local position alone.
        QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(&pane, &move);
        QTest::mouseRelease(&pane, Qt::LeftButton, {}, to);
    };
    const ScreenRect frame = window.Plan().Frame();
    // The middle of the frame is far from its edges, so a press there pans and leaves the zoom
    // alone.
    const QPoint centre((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2);
    const float zoom = settings.zoom;
    drag(centre, centre + QPoint(-40, 25));
    EXPECT_EQ(settings.panX, -40);
    EXPECT_EQ(settings.panY, 25);
    EXPECT_EQ(settings.zoom, zoom);

    // The frame is read again because the pan has shifted it; the old corner would be off by (-40,
    // 25).
    const ScreenRect moved = window.Plan().Frame();
    const QPoint corner(moved.right, moved.bottom);
    // The corner is pulled half way to the opposite one: a frame of 600 × 400 is dragged by (300,
    // 200), which should about halve the zoom. The bounds of 0.4 and 0.6 leave room for rounding.
    drag(corner, corner - QPoint((moved.right - moved.left) / 2, (moved.bottom - moved.top) / 2));
    EXPECT_LT(settings.zoom, 0.6F * zoom);
    EXPECT_GT(settings.zoom, 0.4F * zoom);
}

// A node added under the open window must not be read beyond the points of the last projection.
TEST_F(FloorPlanWindowTest, ANodeAddedWithThePlanOpenIsDrawnAfterTheRefresh) {
    Model& model = app->store.model;
    ASSERT_GE(model.nodes.size(), 1U);
    NodeRecord node = model.nodes[0];
    // The copy is shifted so that it does not share its place with node 0, whose own mark would
    // otherwise satisfy the colour check.
    node.position[0] += 1.0F;
    // Inserted behind the last structural node, ahead of any others: with a count of 54 it gets
    // index 54, which is the new count of 55 less one.
    model.nodes.insert(model.nodes.begin() + model.header.structuralNodeCount, node);
    UpdateCounts(model);
    // The picture itself is dropped; what matters is that painting runs between the change of the
    // model and the refresh.
    Picture();
    window.ModelChanged();
    const int added = model.header.structuralNodeCount - 1;
    const app::PlanPoint at = window.Plan().Point(added);
    EXPECT_EQ(Picture().pixelColor(at.x, at.y), QColor(255, 32, 32));
}

// A brace between two floors, typed in the file or added in its dialog, is drawn on both floors that it meets: from
// its end on the floor to the plan place of its other end.
TEST_F(GuiTest, ABraceIsDrawnOnTheFloorsItMeets) {
    const std::string sample = *ReadWholeFile(SourcePath("data/Sample/Sample_S12.DAT"));
    for (const bool typed : {true, false}) {
        SCOPED_TRACE(typed ? "typed" : "added");
        TestApp app;
        // The replacement ends with the column heading that it replaces, so the link section goes
        // in before it and the columns stay. The typed line has the same ends as the draft below:
        // X1 Y1 on 2F and X2 Y1 on 3F.
        const std::string source = typed ? kv1::test::With(sample, "//column, unit(kN m)",
                                                           "//link\nL1 X1-X2 Y1 2F-3F SG1\n//column, unit(kN m)")
                                         : sample;
        ASSERT_FALSE(app.Open("S12", source).empty()) << app.Log();
        Model& model = app->store.model;
        if (!typed) {
            app::LinkDraft added(*app, app::RecordOpening::Add(0, 0));
            added.name = "L1";
            added.nodes = {"X1 Y1 2F", "X2 Y1 3F"};
            added.section = "SG1";
            // The draft's fields are assigned directly, without a dialog, so the mark of a change
            // is set by hand too.
            added.changed = true;
            ASSERT_EQ(added.Commit(app.user), ui::CommitResult::Written) << app.LastQuestion();
        }
        ASSERT_EQ(model.links.size(), 1U);
        const LinkRecord& brace = model.links[0];

        FloorPlanSettings& settings = app->settings.floorPlanSettings;
        // This replaces the whole set of flags, so the grid is off and cannot colour the pixel
        // sampled below.
        settings.flags = Flags<FloorPlanFlag>{FloorPlanFlag::Links, FloorPlanFlag::Walls};
        for (const std::int32_t floor : {model.nodes[brace.nodes[0]].floor, model.nodes[brace.nodes[1]].floor}) {
            settings.floorIndex = floor;
            app::CFloorPlanWnd window(*app, nullptr);
            window.resize(1000, 700);
            window.Create();
            Screenshot(window, QString("floor_plan_brace_%1").arg(floor));
            QImage image(window.Pane().size(), QImage::Format_RGB32);
            window.Pane().render(&image);
            const app::PlanPoint a = window.Plan().Point(brace.nodes[0]);
            const app::PlanPoint b = window.Plan().Point(brace.nodes[1]);
            // The middle of the line is sampled, clear of the nodes at its ends: from (200, 300)
            // to (600, 300) that is (400, 300). One end always lies on another floor, yet its
            // projected point is needed on both.
            EXPECT_EQ(image.pixelColor((a.x + b.x) / 2, (a.y + b.y) / 2), QColor(255, 192, 0)) << floor;
        }
    }
}

}  // namespace
}  // namespace kovra::test
