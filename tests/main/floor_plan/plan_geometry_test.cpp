#include <gmock/gmock.h>

#include <cmath>
#include <cstring>

#include "main/floor_plan/plan_geometry.h"

namespace kovra::test {
namespace {

using app::PlanPoint;
using app::PlanScene;

constexpr int kPane = 800;

NodeRecord NodeAt(float x, float y, float z, int floor) {
    NodeRecord node;
    node.position = {x, y, z};
    node.floor = floor;
    return node;
}

/// Floors RF (index 0, at 3) and GF (index 1, at 0), with the nodes of each on a grid of `bays` × `bays` bays of
/// `span` in metres.
Model GridModel(int bays, float span) {
    Model model;
    for (int floor = 0; floor < 2; ++floor) {
        FloorRecord record;
        record.name.Assign(floor == 0 ? "RF" : "GF", 7);
        record.level = floor == 0 ? 3.0F : 0.0F;
        model.floors.push_back(record);
        for (int i = 0; i <= bays; ++i) {
            for (int j = 0; j <= bays; ++j) model.nodes.push_back(NodeAt(i * span, j * span, record.level, floor));
        }
    }
    UpdateCounts(model);
    return model;
}

int GridPixels(const PlanScene& plan) {
    return static_cast<int>(plan.GridSpacing());
}

TEST(FloorPlan, TheFitPutsTheGridBetween32And96PixelsAndItsButtonsStepAsTheyShould) {
    const Model model = GridModel(2, 6.0F);
    FloorPlanSettings settings;
    PlanScene plan(model, settings);
    ASSERT_TRUE(plan.FitScale(kPane, kPane));
    plan.MarkFloorNodes();
    plan.ProjectNodes(kPane, kPane);
    // 12 m over three quarters of 800 pixels: 50 pixels a metre, so the grid of 1000 mm lies 50 pixels apart.
    EXPECT_FLOAT_EQ(settings.baseScale, 50.0F);
    EXPECT_EQ(settings.gridInterval, 1000U);
    EXPECT_GE(GridPixels(plan), 32);
    EXPECT_LE(GridPixels(plan), 96);

    std::vector<std::uint32_t> up;
    while (plan.GridPlus()) up.push_back(settings.gridInterval);
    EXPECT_THAT(up, testing::ElementsAre(2000, 5000, 10000, 20000));
    std::vector<std::uint32_t> down;
    while (plan.GridMinus()) down.push_back(settings.gridInterval);
    EXPECT_THAT(down, testing::ElementsAre(10000, 5000, 2500, 1000, 500, 250, 100));
    // At 20 pixels a metre, 250 mm would lie 5 pixels apart, closer than 9.
    settings.gridInterval = 1000;
    settings.zoom = 0.4F;
    plan.ProjectNodes(kPane, kPane);
    down.clear();
    while (plan.GridMinus()) down.push_back(settings.gridInterval);
    EXPECT_THAT(down, testing::ElementsAre(500, 250));
}

// The base scale fits the nodes alone in three quarters of the pane: the automatic margins and names of a plan of
// few long bays spilled out of it on opening.
TEST(FloorPlan, APlanOfFewBaysIsZoomedOutToLieInItsPaneOnOpening) {
    struct Case {
        int bays;
        bool zoomed;
    };
    for (const Case c : {Case{2, true}, Case{8, false}}) {
        Model model = GridModel(c.bays, 6.0F);
        model.header.meanMemberLength = 6.0F;
        FloorPlanSettings settings;
        settings.flags.Set(FloorPlanFlag::AutomaticSizes);
        PlanScene plan(model, settings);
        ASSERT_TRUE(plan.FitScale(kPane, kPane));
        plan.MarkFloorNodes();
        plan.FitPicture(kPane, kPane);
        const ScreenRect picture = plan.Picture();
        EXPECT_GE(picture.left, 0) << c.bays;
        EXPECT_GE(picture.top, 0) << c.bays;
        EXPECT_LT(picture.right, kPane) << c.bays;
        EXPECT_LT(picture.bottom, kPane) << c.bays;
        // A picture that fits is left at the scale of the fit; the grid keeps its spacing on screen.
        EXPECT_EQ(settings.zoom < 1.0F, c.zoomed) << c.bays;
        EXPECT_GE(GridPixels(plan), 32) << c.bays;
        EXPECT_LE(GridPixels(plan), 96) << c.bays;
        // Only a view at its start is fitted: one that the user zoomed or moved stays.
        settings.zoom = 2;
        plan.FitPicture(kPane, kPane);
        EXPECT_EQ(settings.zoom, 2.0F);
    }
}

// Lowering by 100 from 100 gave a grid of 0 mm, drawn at every pixel, which "Grid +" could not leave.
TEST(FloorPlan, ASmallPlanNeverGetsAGridOfNoMillimetres) {
    const Model model = GridModel(1, 0.3F);
    FloorPlanSettings settings;
    PlanScene plan(model, settings);
    ASSERT_TRUE(plan.FitScale(kPane, kPane));
    EXPECT_EQ(settings.gridInterval, 100U);
    EXPECT_TRUE(plan.GridPlus());
    EXPECT_EQ(settings.gridInterval, 200U);
}

TEST(FloorPlan, APlanWithoutExtentIsNotFitted) {
    Model single = GridModel(1, 1.0F);
    single.nodes.resize(1);
    UpdateCounts(single);
    Model upright;
    upright.floors = single.floors;
    upright.nodes = {NodeAt(2, 2, 0, 0), NodeAt(2, 2, 3, 1)};
    UpdateCounts(upright);
    for (const Model* model : {&single, &upright}) {
        FloorPlanSettings settings;
        settings.flags.Set(FloorPlanFlag::Fitted);
        PlanScene plan(*model, settings);
        EXPECT_FALSE(plan.FitScale(kPane, kPane));
        EXPECT_FALSE(plan.IsFitted());
    }
}

// A floor that is one point gave a frame of no size, and the reset and the drag an infinite zoom.
TEST(FloorPlan, AFloorAtOnePointKeepsAFiniteZoom) {
    Model model = GridModel(1, 4.0F);
    model.nodes = {NodeAt(0, 0, 3, 0), NodeAt(0, 0, 0, 1), NodeAt(4, 4, 0, 1)};
    UpdateCounts(model);
    FloorPlanSettings settings;
    PlanScene plan(model, settings);
    ASSERT_TRUE(plan.FitScale(kPane, kPane));
    plan.MarkFloorNodes();
    plan.ProjectNodes(kPane, kPane);
    EXPECT_EQ(plan.Sizes().margin, 0);
    plan.ResetView(kPane, kPane);
    EXPECT_EQ(settings.zoom, 1.0F);
    const ScreenRect frame = plan.Frame();
    plan.EndDrag({frame.left, frame.top, frame.left + 200, frame.top + 200}, false);
    EXPECT_TRUE(std::isfinite(settings.zoom));
    EXPECT_EQ(settings.zoom, 1.0F);

    // A floor along one line fits by the side it has.
    model.nodes = {NodeAt(0, 0, 3, 0), NodeAt(4, 0, 3, 0), NodeAt(4, 4, 0, 1)};
    UpdateCounts(model);
    plan.MarkFloorNodes();
    plan.ProjectNodes(kPane, kPane);
    plan.ResetView(kPane, kPane);
    EXPECT_TRUE(std::isfinite(settings.zoom));
    EXPECT_GT(settings.zoom, 1.0F);
}

// The points were sized once, so that a node added with the plan open was read beyond them.
TEST(FloorPlan, NodesAddedWhileThePlanIsOpenGetTheirPoints) {
    Model model = GridModel(1, 4.0F);
    FloorPlanSettings settings;
    PlanScene plan(model, settings);
    ASSERT_TRUE(plan.FitScale(kPane, kPane));
    plan.MarkFloorNodes();
    plan.ProjectNodes(kPane, kPane);
    model.nodes.push_back(NodeAt(2, 2, 3, 0));
    UpdateCounts(model);
    const int added = static_cast<int>(model.nodes.size()) - 1;
    EXPECT_TRUE(plan.IsOnFloor(added));
    plan.ProjectNodes(kPane, kPane);
    EXPECT_TRUE(plan.IsMarked(added));
    // Halfway between the corners at (0, 0) and (4, 4).
    const PlanPoint a = plan.Point(0), b = plan.Point(3), middle = plan.Point(added);
    EXPECT_NEAR(middle.x, (a.x + b.x) / 2, 1);
    EXPECT_NEAR(middle.y, (a.y + b.y) / 2, 1);
}

TEST(FloorPlan, AStoredFloorBeyondTheModelIsTheTopFloorAndSteppingWraps) {
    const Model model = GridModel(1, 4.0F);
    FloorPlanSettings settings;
    settings.floorIndex = 7;
    PlanScene plan(model, settings);
    plan.ClampFloor();
    EXPECT_EQ(settings.floorIndex, 0);
    plan.StepFloor(false);
    EXPECT_EQ(settings.floorIndex, 1);
    plan.StepFloor(true);
    EXPECT_EQ(settings.floorIndex, 0);
}

TEST(FloorPlan, TheFarEndsOfBeamsAreMarkedButNotOnTheFloor) {
    Model model = GridModel(1, 4.0F);
    model.nodes.push_back(NodeAt(9, 0, 0, 2));  // on no floor: the floor count
    BeamRecord beam;
    beam.flags.Set(BeamFlag::AlongX);
    beam.nodes = {1, static_cast<int>(model.nodes.size()) - 1};
    model.beams.push_back(beam);
    UpdateCounts(model);
    FloorPlanSettings settings;
    PlanScene plan(model, settings);
    plan.MarkFloorNodes();
    EXPECT_TRUE(plan.IsMarked(beam.nodes[1]));
    EXPECT_FALSE(plan.IsOnFloor(beam.nodes[1]));
    EXPECT_THAT(plan.Extent(), testing::ElementsAre(0, 9, 0, 4));
}

TEST(FloorPlan, DevicesAreRoutedAlongTheirDirection) {
    const auto along = app::RouteAlong(true, {0, 0}, {100, 40}, 32);
    ASSERT_TRUE(along);
    EXPECT_EQ(along->bends, 1);
    EXPECT_EQ(along->start, (PlanPoint{0, 20}));
    EXPECT_EQ(along->end, (PlanPoint{100, 20}));
    EXPECT_FALSE(app::RouteAlong(true, {0, 5}, {100, 5}, 32));
    const auto across = app::RouteAlong(true, {50, 0}, {50, 100}, 32);
    ASSERT_TRUE(across);
    EXPECT_EQ(across->bends, 2);
    EXPECT_EQ(across->start, (PlanPoint{34, 50}));
    EXPECT_EQ(across->end, (PlanPoint{66, 50}));
    EXPECT_EQ(across->firstBend[0], (PlanPoint{50, 42}));
    const auto vertical = app::RouteAlong(false, {0, 0}, {40, 100}, 32);
    ASSERT_TRUE(vertical);
    EXPECT_EQ(vertical->start, (PlanPoint{20, 0}));
}

TEST(FloorPlan, AFrameOfALocalSystemIsTheTraceOfItsPlane) {
    const std::array<double, 4> bounds{-10, -10, 10, 10};
    // An upright plane x = 2: a vertical line across the bounds.
    const auto upright = app::FrameTraceEnds({2, 0, 0}, {1, 0, 0}, 3, bounds);
    ASSERT_TRUE(upright);
    EXPECT_THAT((*upright)[0], testing::ElementsAre(2, -10));
    EXPECT_THAT((*upright)[1], testing::ElementsAre(2, 10));
    // The plane x + y = 0 through the origin: from the left side to the right side.
    const double h = std::sqrt(0.5);
    const auto skew = app::FrameTraceEnds({0, 0, 0}, {h, h, 0}, 0, bounds);
    ASSERT_TRUE(skew);
    EXPECT_NEAR((*skew)[0][0], -10, 1e-12);
    EXPECT_NEAR((*skew)[0][1], 10, 1e-12);
    EXPECT_NEAR((*skew)[1][0], 10, 1e-12);
    EXPECT_NEAR((*skew)[1][1], -10, 1e-12);
    EXPECT_FALSE(app::FrameTraceEnds({0, 0, 0}, {0, 0, 1}, 0, bounds));
}

TEST(FloorPlan, TheSettingsDraftChangesNothingUntouchedAndReprojectsOnASizeOrTheAutomaticMode) {
    FloorPlanSettings settings;
    settings.flags.Set(FloorPlanFlag::Fitted);
    const FloorPlanSettings before = settings;
    auto draft = app::FloorPlanSettingsDraft::Of(settings);
    EXPECT_FALSE(draft.Commit(settings).accepted);
    EXPECT_EQ(std::memcmp(&before, &settings, sizeof settings), 0);

    draft.flags.Toggle(FloorPlanFlag::AutomaticSizes);
    auto outcome = draft.Commit(settings);
    EXPECT_TRUE(outcome.accepted && outcome.reproject);

    draft = app::FloorPlanSettingsDraft::Of(settings);
    draft.flags.Clear({FloorPlanFlag::Beams, FloorPlanFlag::Fitted, FloorPlanFlag::Grid});
    outcome = draft.Commit(settings);
    EXPECT_TRUE(outcome.accepted);
    EXPECT_FALSE(outcome.reproject);
    EXPECT_TRUE(settings.flags.Has(FloorPlanFlag::Fitted) && settings.flags.Has(FloorPlanFlag::Grid));
    EXPECT_FALSE(settings.flags.Has(FloorPlanFlag::Beams));
}

}  // namespace
}  // namespace kovra::test
