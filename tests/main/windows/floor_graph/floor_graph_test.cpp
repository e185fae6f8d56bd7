/*
 * Runs small building models through calculation and checks what the floor graph window makes of
 * the results, both as plotted numbers and as rendered pixels. The shared fixture calculates a
 * dynamic grid building and then constructs the window over the app, the marks and the app's own
 * graph settings. Tests choose what to draw by writing item kind, flags and step range into those
 * settings, call Open to plot, and read back the plot as well as the axes and frame positions that
 * the window writes into the same settings. The last test uses a model of its own, whose yield
 * shear can be worked out by hand.
 */
#include <gmock/gmock.h>

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <cmath>
#include <cstring>

#include "kv1/run/sample_sources.h"
#include "main/app/commands.h"
#include "main/windows/floor_graph/floor_graph_window.h"
#include "main_support/area_round_trip.h"
#include "main_support/test_app.h"
#include "ui_support/gui_test.h"

namespace kovra::test {
namespace {

using namespace app::floor_item;
using app::FloorGraphMarks;

/// The grid building of three stories, shaken along X and Y for 0.05 s, two steps a record interval.
class FloorGraphWindowTest : public GuiTest {
protected:
    // The calculation has to succeed before the window is constructed, because the plots are made
    // from its results. The window comes last, so it also starts from the flags and rectangle set
    // here.
    void SetUp() override {
        app.folder.Write("ground.txt", "time interval = 0.01 sec\nunit: m/sec2\n0 1 2 1 0 -1 -2 -1 0\n");
        // The ground record has nine values 0.01 s apart, so it reaches 0.08 s and outlasts the
        // analysis, which ends at 0.05 s. Two steps an interval make a step 0.005 s long.
        app.Open("G", kv1::test::With(kv1::test::kGridBuilding, "pushover analysis",
                                      "dynamic analysis\noutput all node displacement acceleration velocity\n"
                                      "output step interval 1\ngravity acceleration = 10\n"
                                      "//Dynamic event\nend time at 0.05\ndamping constant 0[K]+0.05[M]+0[K0]\n"
                                      "computation step = 2\nfactor 1 TX file = ground.txt\n"
                                      "factor 0.5 TY file = ground.txt"));
        app::OnCalculation(*app);
        ASSERT_TRUE(app->Header().IsCalculated()) << app.Log();
        record.flags = Flags<GraphOption>::FromWord(kLateralForce | kX | kY | 0x0F000000);
        // These are edges, not a size: 1040 - 40 by 740 - 40 gives the 1000 by 700 that other
        // tests also resize or render to.
        app->settings.windowRects[WindowKind::FloorGraph] = {40, 40, 1040, 740};
        window.emplace(*app, marks, nullptr);
    }

    const Model& model() { return app->store.model; }

    // Declaration order matters: `record` refers into the settings of `app`, so `app` has to be
    // constructed first, and `window`, which is given both `app` and `marks`, is destroyed before
    // them.
    TestApp app;
    ResultGraphSettings& record = app->settings.graphSettings.floor;
    FloorGraphMarks marks;
    // Optional because it can only be constructed in SetUp, once the results exist.
    std::optional<app::CFloorGraphWnd> window;
};

// Equilibrium: a story carries the lateral forces of all floors above it.
TEST_F(FloorGraphWindowTest, TheStoryShearDrawnIsTheSumOfTheFloorForcesAbove) {
    const Bytes before = ModelBytes(model());
    marks.Fit(model());
    marks.floors.assign(model().floors.size(), true);
    window->Open();
    ASSERT_TRUE(window->Plot()) << window->Message();
    // A copy, since the second Open plots the stories in this same window and the floor forces are
    // still needed for the sums.
    const app::FloorGraphPlot floors = *window->Plot();

    record.kind = DataKind::Story;
    // Swaps only the item bits, so the X and Y directions chosen in SetUp stay on and floor and
    // story curves can be paired by direction.
    record.flags = Flags<GraphOption>::FromWord((record.flags.ToWord() & ~kItemBits) | kShear);
    marks.stories.assign(model().stories.size(), true);
    window->Open();
    ASSERT_TRUE(window->Plot()) << window->Message();
    Screenshot(*window, "story_graph");
    const app::FloorGraphPlot& stories = *window->Plot();
    // Equal steps let one index `r` stand for the same moment in both plots.
    ASSERT_EQ(stories.steps, floors.steps);
    for (const app::FloorCurve& story : stories.curves) {
        const int upper = model().stories[story.item].upperFloor;
        for (std::size_t r = 0; r < story.y.size(); ++r) {
            double above = 0;
            for (const app::FloorCurve& floor : floors.curves) {
                // Floors are numbered from the top down, so those above a story have indices up to
                // its upper floor. With an upper floor of 1, the forces of floors 0 and 1 are
                // summed.
                if (floor.item <= upper && floor.direction == story.direction) above += floor.y[r];
            }
            // The tolerance is relative for large sums and absolute near zero: 0.101 for a sum of
            // 100, and 0.001 where the forces cancel out.
            EXPECT_NEAR(story.y[r], above, 1e-3 * (1 + std::abs(above))) << story.item << " " << r;
        }
    }
    // The marks are the window's: the model is as it was.
    EXPECT_TRUE(ModelBytes(model()) == before);
}

TEST_F(FloorGraphWindowTest, AnXYItemStandsInSquareFramesSideBySide) {
    record.kind = DataKind::Story;
    record.flags = Flags<GraphOption>::FromWord((record.flags.ToWord() & ~kItemBits) | kShear);
    window->Open();
    ASSERT_TRUE(window->Plot());
    // Copied before the item changes, because the new plot overwrites `record.plotRect`; `r` below
    // refers to the live value.
    const ScreenRect history = record.plotRect;
    auto& items = Find<QListWidget>(*window, "items");
    // Selecting the row is enough to change the flags and plot again; Open is not called a second
    // time.
    items.setCurrentRow(4);  // "Story shear Q-D"
    EXPECT_EQ(record.flags.ToWord() & kItemBits, kShearDrift);
    ASSERT_TRUE(window->Plot());
    EXPECT_TRUE(window->Plot()->sideBySide);
    EXPECT_EQ(window->Plot()->frames, 2);
    const ScreenRect& r = record.plotRect;
    EXPECT_EQ(r.right - r.left, r.bottom - r.top);
    EXPECT_EQ(record.secondOffset[1], 0);
    EXPECT_NE(history, r);
    Screenshot(*window, "story_shear_drift");
}

// At the window's first size every x title under a frame lies wholly inside the graph, and no label meets another or
// is cut: a floor history, a story history and the story shear against drift.
TEST_F(FloorGraphWindowTest, AtItsFirstSizeTheTitlesUnderTheFramesAreWhole) {
    // Replaces the fixture's rectangle with the one that default settings hold, which is the size
    // under test.
    app->settings.windowRects[WindowKind::FloorGraph] = AppSettings{}.windowRects[WindowKind::FloorGraph];
    const struct {
        const char* what;
        DataKind kind;
        std::uint32_t item;
    } cases[] = {{"floor", DataKind::Floor, kLateralForce},
                 {"story", DataKind::Story, kShear},
                 {"shear_drift", DataKind::Story, kShearDrift}};
    for (const auto& [what, kind, item] : cases) {
        SCOPED_TRACE(what);
        // A new window for each case, so that none inherits the size or layout of the one before.
        app::CFloorGraphWnd fresh(*app, marks, nullptr);
        record.kind = kind;
        record.flags = Flags<GraphOption>::FromWord((record.flags.ToWord() & ~kItemBits) | item);
        fresh.Open();
        fresh.show();
        // Lets pending layout and resize events run first, since the painter is made for the graph
        // widget's current size.
        QApplication::processEvents();
        ASSERT_TRUE(fresh.Plot()) << fresh.Message();
        const QWidget& graph = Find(fresh, "graph");
        const ui::GraphPainter painter = fresh.Painter(graph.size());
        EXPECT_GT(ExpectRoomForTheXTitles(painter, graph.height()), 0);
        EXPECT_EQ(CrowdedOrCutLabels(painter, graph.size()), std::vector<std::string>{});
        Screenshot(fresh, QString("floor_graph_first_size_") + what);
    }
}

TEST_F(FloorGraphWindowTest, ThreeMarkedFloorsAreDrawnInThreeColours) {
    marks.Fit(model());
    marks.floors = {true, true, true, false};
    record.itemIndex = 0;
    record.itemAux = 2;
    window->Open();
    ASSERT_TRUE(window->Plot());
    const ScreenColor c = record.curveColour;
    const QImage image = window->Painter({1000, 700}).Render({1000, 700});
    // The second and third colours are complements of the first in two channels. From a curve
    // colour of (0, 0, 255) they would be (255, 0, 0) and (0, 255, 0).
    for (const QColor colour : {QColor(c.red, c.green, c.blue), QColor(255 - c.red, c.green, 255 - c.blue),
                                QColor(c.red, 255 - c.green, 255 - c.blue)}) {
        // Only exact matches count, so pixels blended with the background at a line's edge add
        // nothing.
        int found = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) found += image.pixelColor(x, y) == colour;
        }
        EXPECT_GT(found, 20) << colour.name().toStdString();
    }
}

TEST_F(FloorGraphWindowTest, DraggingTheFirstFrameMovesItAndItsMarginsFollow) {
    window->resize(1000, 700);
    window->Open();
    ASSERT_TRUE(window->Plot());
    auto& graph = Find(*window, "graph");
    // The frame's position is read only after pending events have run, so that a late resize
    // cannot shift it between the reading and the press.
    QApplication::processEvents();
    const ScreenRect before = record.plotRect;
    const QPoint inside((before.left + before.right) / 2, (before.top + before.bottom) / 2);
    QTest::mousePress(&graph, Qt::LeftButton, {}, inside);
    // Built by hand so that it reports the left button as held during the move, which is what
    // makes it a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(inside + QPoint(-30, 20)), QPointF(), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(&graph, &move);
    QTest::mouseRelease(&graph, Qt::LeftButton, {}, inside + QPoint(-30, 20));
    EXPECT_EQ(record.plotRect.left, before.left - 30);
    EXPECT_EQ(record.plotRect.top, before.top + 20);
    // The width must not change: the frame is moved, not stretched.
    EXPECT_EQ(record.plotRect.right - record.plotRect.left, before.right - before.left);
    EXPECT_EQ(record.marginLeft, record.plotRect.left);
    EXPECT_EQ(record.marginTop, record.plotRect.top);
}

// A window of one step gave an axis of no length, and pixel scales that divided by it.
TEST_F(FloorGraphWindowTest, AWindowOfOneStepStillSpansAStep) {
    record.firstStep = record.lastStep = 5;
    window->Open();
    ASSERT_TRUE(window->Plot());
    EXPECT_GT(record.xAxis.axisMax, record.xAxis.axisMin);
    EXPECT_EQ(window->Plot()->steps, std::vector<std::uint32_t>{5});
    // One left from a longer run shows the whole of this one.
    record.firstStep = 500;
    record.lastStep = 900;
    window->Open();
    ASSERT_TRUE(window->Plot());
    // Ten steps of 0.005 s fill the 0.05 s, and the starting state makes eleven. The stale range
    // of 500 to 900 lies wholly outside them.
    EXPECT_EQ(window->Plot()->steps.size(), 11U);
}

TEST_F(FloorGraphWindowTest, ShearFactorsHaveNoPowerOfTenAndNoUnit) {
    EXPECT_EQ(app::FloorGraphYTitle(kFactorDrift, model().header, AxisScale{}), "Story shear factor (/Wi)");
    record.kind = DataKind::Story;
    record.flags = Flags<GraphOption>::FromWord((record.flags.ToWord() & ~kItemBits) | kFactorDrift);
    window->Open();
    ASSERT_TRUE(window->Plot());
    EXPECT_EQ(record.yAxis.scaleFactor, 0);
    // An animation draws the curves from the first record, a few a tick, to the last.
    window->OnAnimation();
    EXPECT_EQ(window->Cursor(), 0U);
    // The step label at the top-left corner covers nothing of the graph.
    const ui::GraphText label = app::AnimationStepLabel(model().header, window->Plot()->steps.back());
    // With the flag cleared the whole graph is drawn without a step label, so any ink found in
    // that corner would belong to the graph itself. The flag is set again so that the animation
    // can go on.
    record.flags.Clear(GraphOption::Animating);
    EXPECT_EQ(InkUnder(window->Painter({1000, 700}).Render({1000, 700}), label), 0);
    record.flags.Set(GraphOption::Animating);
    // While it runs, the step of the last record drawn stands in the corner; once it has ended, no step does.
    ASSERT_TRUE(window->AnimateStep());
    // The cursor counts the records drawn so far, so the last one drawn is at the cursor less one.
    const ui::GraphText first = app::AnimationStepLabel(model().header, window->Plot()->steps[window->Cursor() - 1]);
    EXPECT_GT(InkUnder(window->Painter({1000, 700}).Render({1000, 700}), first), 0);
    // Starts at one for the AnimateStep already made above; the final call, which returns false,
    // is not counted.
    int ticks = 1;
    while (window->AnimateStep()) ++ticks;
    EXPECT_EQ(window->Cursor(), window->Plot()->steps.size());
    // Division rounded up, as the last tick may draw fewer records. Eleven records at an interval
    // of four would take (11 + 3) / 4 = 3 ticks.
    EXPECT_EQ(ticks,
              static_cast<int>((window->Plot()->steps.size() + app->graphStepInterval - 1) / app->graphStepInterval));
    EXPECT_FALSE(window->IsAnimating());
    EXPECT_EQ(InkUnder(window->Painter({1000, 700}).Render({1000, 700}), label), 0);
}

/// One column, fixed at both ends, with bilinear end springs: its story yields at the shear 2 My / h.
constexpr const char* kYieldingStory = R"(Unit system: kN m sec
//analysis control data
pushover static analysis
2D deformation in X-direction
absolute displacement limit = 0.05
output all node displacement
output step interval 1
master displacement TX at node N2
gravity acceleration = 9.80665
//floor, unit(kN m)
2F Z=3
1F Z=0
//node DOF, unit(kN m)
default node DOFs: TX
node N1 prescribed TX
//node location, unit(kN m)
N1 0 0 0 1F
N2 0 0 3 2F
//node weight, unit(kN m)
N2 W=1000
//column, unit(kN m)
C1 N1 N2 BU1 TU1
//HD, unit(kN m)
U1 BL2 36200 Y(178 -178) B(0.0001 0.0001) P(0)
//load factor
node N2 Px=1
//
)";

class FloorGraphOfAYieldingStory : public GuiTest {};

TEST_F(FloorGraphOfAYieldingStory, TheShearDriftCurveLevelsOutAtTheStoryYield) {
    TestApp app;
    app.Open("Y", kYieldingStory);
    app::OnCalculation(*app);
    ASSERT_TRUE(app->Header().IsCalculated()) << app.Log();
    ASSERT_EQ(app->store.model.stories.size(), 1U);
    ResultGraphSettings& record = app->settings.graphSettings.floor;
    record.kind = DataKind::Story;
    // X alone, because the model deforms only in that direction, which leaves the story's curve as
    // the first one.
    record.flags = Flags<GraphOption>::FromWord(kShearDrift | kX | 0x0F000000);
    FloorGraphMarks marks;
    app->settings.windowRects[WindowKind::FloorGraph] = {40, 40, 1040, 740};
    app::CFloorGraphWnd window(*app, marks, nullptr);
    window.Open();
    ASSERT_TRUE(window.Plot()) << window.Message();
    Screenshot(window, "story_yield");
    const app::FloorCurve& curve = window.Plot()->curves.at(0);
    // The elastic stiffness of a column fixed at both ends, 12 EI / h³: 434400 / 27, or about
    // 16089 kN/m.
    constexpr double kMy = 178, kHeight = 3, kStiffness = 12 * 36200 / (kHeight * kHeight * kHeight);
    // 2 × 178 / 3 gives about 118.7 kN, reached at a displacement of some 0.0074 m. The limit of
    // 0.05 m is nearly seven times that, so the curve has a long plateau to check.
    const double yield = 2 * kMy / kHeight;
    // Elastic at first: Q = k h θ.
    ASSERT_GT(curve.x.size(), 3U);
    ASSERT_EQ(curve.y.size(), curve.x.size());
    // The drift is an angle, so it is multiplied by the height to get the displacement that the
    // stiffness applies to.
    EXPECT_NEAR(curve.y[1], kStiffness * kHeight * curve.x[1], 0.01 * std::abs(curve.y[1]));
    // Beyond yield, the plateau.
    EXPECT_NEAR(curve.y.back(), yield, 0.005 * yield);
    // Loading ends at the displacement limit, hence a last drift of 0.05 / 3, about 0.0167.
    EXPECT_NEAR(curve.x.back(), 0.05 / kHeight, 1e-4);
    // The last point alone would not show an overshoot earlier on the curve, so the peak is held
    // to the yield shear too.
    EXPECT_NEAR(*std::ranges::max_element(curve.y), yield, 0.005 * yield);
}

}  // namespace
}  // namespace kovra::test
