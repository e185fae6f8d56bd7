/*
 * Covers what positions the structure as a whole: directions between nodes, story heights,
 * coordinate systems, frame crossings, floor master nodes and the search for a floor by level.
 * Inputs are small models or records built in place, and results are compared with literal values.
 * The frame grid draws on the coordinate systems, whose axes must be set from the angles before a
 * point is transformed. Several tests switch the length unit, because tolerances are physical
 * lengths that have to follow it.
 */
#include "geometry_support.h"
#include "shared/geometry/coord_systems.h"
#include "shared/geometry/directions.h"
#include "shared/geometry/floor_levels.h"
#include "shared/geometry/floor_masters.h"
#include "shared/geometry/frame_grid.h"
#include "shared/geometry/story_height.h"

namespace kovra {
namespace {

using testing::ElementsAre;
using testing::Optional;

// The angles go into `first`, which SetAxesFromAngles also rewrites: it brings them into range as
// well as filling in the axes.
CoordSystemRecord TurnedSystem(float turn, float tilt = 0, Flags<CoordFlag> flags = {}) {
    CoordSystemRecord system{.first = {turn, tilt, 0}, .flags = flags | CoordFlag::ByAngles};
    SetAxesFromAngles(system);
    return system;
}

TEST(Directions, ToleranceIsOneMillimetreInTheModelsUnit) {
    // Node 1 is 0.4 mm out of plumb, less than the tolerance, so the direction snaps to Z and the
    // length is exactly 3.
    Model model = ModelWithNodes({{0, 0, 0}, {0.0004F, 0, 3}, {0.5F, 0, 0}});
    EXPECT_EQ(NodeDirection(model, 0, 1).unit, Vec3(0, 0, 1));
    EXPECT_EQ(NodeDirection(model, 0, 1).length, 3);
    // The vector runs between the offset ends: (0.5, 0, 0) + (0, 0, 2) - (0, 1, 0).
    EXPECT_EQ(NodeVector(model, 0, 2, {{{0, 1, 0}, {0, 0, 2}}}), Vec3(0.5, -1, 2));
    model.header.lengthUnit = kMillimetre;
    // The same 0.5 is now half a millimetre, so the direction treats the nodes as one point, while
    // NodeDistance still returns the bare distance.
    EXPECT_EQ(NodeDirection(model, 0, 2).length, 0);
    EXPECT_EQ(NodeDistance(model, 0, 2), 0.5);
}

// h = Zu − Zl − (DZu + UZl), refused where less than a centimetre would be left, in the model's length unit.
TEST(StoryHeight, TheOffsetsOfBothFloorsAreTakenOffTheDistanceOfTheLevels) {
    struct Case {
        std::int32_t lengthUnit;
        float levels, downOfUpper, upOfLower;
        std::optional<float> height;
    };
    // In metres 3 - 2.98 leaves 0.02, which is enough, but 3 - 2.995 leaves 0.005, which is
    // refused. In millimetres 15 passes and 5 does not. Offsets that overlap, as 2 + 2 over 3, are
    // refused as well.
    const Case cases[] = {
        {kMetre, 3, 1, 0.5F, 1.5F},      {kMetre, 3, 0, 2.98F, 0.02F},     {kMetre, 3, 2.995F, 0, std::nullopt},
        {kMetre, 3, 2, 2, std::nullopt}, {kMillimetre, 3000, 2985, 0, 15}, {kMillimetre, 3000, 0, 2995, std::nullopt},
    };
    for (const Case& c : cases) {
        ModelHeader header{};
        header.lengthUnit = c.lengthUnit;
        const FloorRecord upper{.level = 10 + c.levels, .downOffset = c.downOfUpper};
        const FloorRecord lower{.level = 10, .upOffset = c.upOfLower};
        const std::optional<float> height = ClearStoryHeight(upper, lower, header);
        ASSERT_EQ(height.has_value(), c.height.has_value()) << c.levels << ' ' << c.downOfUpper << ' ' << c.upOfLower;
        if (height) {
            // The levels are floats near 10 or 3000, and their rounding carries over into the
            // difference, so the margin grows with the distance.
            EXPECT_NEAR(*height, *c.height, 1e-4 * c.levels);
        }
    }
}

TEST(Directions, NormalizingSnapsToAnAxis) {
    // The small part is about 1/70000 of the large one and is dropped, which makes the result
    // exact and allows EXPECT_EQ.
    EXPECT_EQ(NormalizeVector({0, -7, 0.0001}), Vec3(0, -1, 0));
    EXPECT_THAT(NormalizeVector({3, 0, 4}), Optional(IsVec(0.6, 0, 0.8)));
    EXPECT_FALSE(NormalizeVector({}));
}

TEST(CoordSystems, AxesFromAngles) {
    // 450 degrees are brought back to 90, and a tilt below zero becomes 0. The axes are compared
    // exactly, so no remainder of the cosine of 90 degrees may be left in them.
    const CoordSystemRecord quarter = TurnedSystem(450, -10);
    EXPECT_THAT(quarter.first, ElementsAre(90, 0, 0));
    EXPECT_EQ(Axes::FromRows(quarter.axes), (Axes{{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}));
    const double cos30 = std::sqrt(0.75);
    // Without a flag the tilt turns the system about its own first axis, which stays level. With
    // InclinedYZ it turns about the second axis, so (-1, 0, 0) stays level instead.
    EXPECT_THAT(TurnedSystem(90, 30).axes, ElementsAre(IsVec(0, 1, 0), IsVec(-cos30, 0, -0.5), IsVec(-0.5, 0, cos30)));
    EXPECT_THAT(TurnedSystem(90, 30, CoordFlag::InclinedYZ).axes,
                ElementsAre(IsVec(0, cos30, -0.5), IsVec(-1, 0, 0), IsVec(0, 0.5, cos30)));
}

TEST(CoordSystems, EveryPairOfAxesGivesTheSameSystem) {
    const Axes wanted{{0, 1, 0}, {0, 0, 1}, {1, 0, 0}};
    const Vec3 origin(1, 2, 3);
    const CoordFlag firsts[] = {CoordFlag::FirstIsX, CoordFlag::FirstIsY, CoordFlag::FirstIsZ};
    const CoordFlag seconds[] = {CoordFlag::SecondIsX, CoordFlag::SecondIsY, CoordFlag::SecondIsZ};
    for (int a = 0; a < 3; ++a) {
        for (int b = 0; b < 3; ++b) {
            // The two points lie 2 and 5 from the origin along their axes, so the result must not
            // depend on their distances. Naming the same axis twice is refused and leaves the
            // default axes in place.
            CoordSystemRecord system{.origin = Narrow(origin),
                                     .first = Narrow(origin + 2 * wanted[a]),
                                     .second = Narrow(origin + 5 * wanted[b]),
                                     .flags = {firsts[a], seconds[b]}};
            ASSERT_EQ(SetAxesFromVectors(system), a != b);
            EXPECT_EQ(system.axes, a != b ? wanted.Rows() : CoordSystemRecord().axes) << a << b;
        }
    }
    // The vectors miss a right angle by about 0.6 degrees, which is refused, not corrected.
    CoordSystemRecord oblique{.first = {1, 0, 0},
                              .second = {0.01F, 1, 0},
                              .flags = {CoordFlag::FirstIsX, CoordFlag::SecondIsY, CoordFlag::Vectors}};
    EXPECT_FALSE(SetAxesFromVectors(oblique));
}

TEST(CoordSystems, TransformsPoints) {
    CoordSystemRecord system = TurnedSystem(90);
    system.origin = {10, 0, 1};
    // A null system stands for the global one. Turned by 90 degrees, (1, 2, 3) becomes (-2, 1, 3),
    // and the origin (10, 0, 1) takes it to (8, 1, 4).
    EXPECT_EQ(TransformPoint({1, 2, 3}, &system, nullptr), Vec3(8, 1, 4));
    EXPECT_EQ(TransformPoint({8, 1, 4}, nullptr, &system), Vec3(1, 2, 3));
}

TEST(FrameGrid, CrossingsLieOnBothFramesInAnyUnit) {
    Model model;
    model.header.lengthUnit = kMillimetre;
    model.coordSystems = {CoordSystemRecord::Global(), TurnedSystem(30, 10, CoordFlag::InclinedYZ), TurnedSystem(90)};
    model.coordSystems[1].origin = {100, 200, 300};
    model.floors = {{.level = 3000}};
    model.frames = {{.name = {"X1"}, .position = 6000},
                    {.name = {"X2"}, .coordSystem = 1, .position = 6000},
                    {.name = {"Y1"}, .position = 4000},
                    {.name = {"Y2"}, .coordSystem = 2}};

    const NodeRecord plain{.xFrame = 0, .yFrame = 2};
    EXPECT_EQ(FrameNodePosition(model, plain), Vec3(6000, 4000, 3000));
    // The 500 takes the place of the frame's own 4000 and is not added to it.
    EXPECT_EQ(FrameOffsetPosition(model, plain, 2, 500, 0), Vec3(6000, 500, 3000));

    // Frame X2 is turned and tilted, so the crossing is not checked against literal coordinates
    // but taken back into the frame's own system, where its x must be 6000.
    const Vec3 point = FrameNodePosition(model, {.xFrame = 1, .yFrame = 2}).value();
    EXPECT_NEAR(TransformPoint(point, nullptr, &model.coordSystems[1]).x, 6000, 1e-6);
    EXPECT_NEAR(point.y, 4000, 1e-6);
    // In a system turned by 90 degrees the y direction is global -X, so Y2 runs parallel to X1 and
    // the two never cross.
    EXPECT_FALSE(FramesIntersect(model, 0, 3));
}

/// One floor of ten nodes with horizontal DOFs, of which `coupled` follow its supernode.
Model FloorWithSupernode(int coupled) {
    Model model;
    model.floors.resize(1);
    model.nodes.resize(11);
    // The eleventh node is the supernode. Leaving it out of this count keeps it from being counted
    // among the floor's own nodes.
    model.header.structuralNodeCount = 10;
    for (NodeRecord& node : model.nodes) node.dofWord.SetKind(DofKind::Free, kFloorPlaneSet);
    model.nodes[10].flags = {NodeFlag::Supernode, NodeFlag::OnFloor};
    for (int node = 0; node < coupled; ++node) CoupleTo(model.nodes[node], 10);
    return model;
}

TEST(FloorMasters, SupernodeMustCoverAllNodesOrMostOnRequest) {
    using enum FloorFlag;
    // When the whole floor is coupled, the supernode is taken and the floor becomes rigid. With 6
    // of 10 an existing Rigid flag is cleared, and the supernode is accepted only if
    // CentreAtSupernode asks for it. Half of the nodes, 5 of 10, is not a majority.
    const std::tuple<int, Flags<FloorFlag>, Flags<FloorFlag>> cases[] = {
        {10, {}, {HasSupernode, Rigid}},
        {6, Rigid, {}},
        {6, CentreAtSupernode, {CentreAtSupernode, HasSupernode}},
        {5, CentreAtSupernode, CentreAtSupernode}};
    for (const auto& [coupled, before, after] : cases) {
        Model model = FloorWithSupernode(coupled);
        FloorRecord& floor = model.floors[0];
        floor.flags = before;
        SetFloorMasterNodes(model);
        EXPECT_EQ(floor.flags, after) << coupled;
        EXPECT_EQ(floor.masterNode, after.Has(HasSupernode) ? 10 : 0);
    }
}

TEST(FloorMasters, TheOnlyMovingNodeIsTheMaster) {
    Model model = FloorWithSupernode(0);
    for (NodeRecord& node : model.StructuralNodes()) node.dofWord = {};
    // A prescribed movement makes node 3 count as horizontal, but it is no free DOF, so the floor
    // gets NoHorizontalDof together with OneNode.
    model.nodes[3].dofWord.SetKind(DofKind::Prescribed, Dof::TX);
    SetFloorMasterNodes(model);
    const FloorRecord& floor = model.floors[0];
    EXPECT_EQ(floor.flags, Flags<FloorFlag>({FloorFlag::OneNode, FloorFlag::NoHorizontalDof}));
    EXPECT_EQ(floor.masterNode, 3);
    EXPECT_EQ(floor.nodeCount, 10);
    EXPECT_EQ(floor.horizontalNodeCount, 1);
}

// The data preparation orders the floors from the top, the earlier of equal levels first, and takes the first within
// the tolerance; the program's table stands in any order, and gives the same floor.
TEST(FloorLevels, ANodeOfNoFloorIsOnTheHighestFloorWithinTheTolerance) {
    std::vector<FloorRecord> floors(4);
    for (std::size_t k = 0; k < floors.size(); ++k) floors[k].level = std::array{0.0F, 0.0009F, 3.0F, 3.0F}[k];
    // At 0 both lower floors are within reach, and the higher, index 1, wins. At -0.0009 that
    // floor is 0.0018 away, so index 0 is left. As a float, 0.001 lies just above the tolerance,
    // which rules out index 0. The two floors at 3 are equal, and the earlier one is taken.
    const struct {
        float z;
        std::optional<std::int32_t> floor;
        bool several;
    } cases[] = {{0, 1, true},         {-0.0009F, 0, false}, {0.001F, 1, false},
                 {-0.001F, {}, false}, {3, 2, true},         {1.5F, {}, false}};
    for (const auto& c : cases) {
        const FloorAtLevel found = FindFloorAtLevel(floors, c.z, 0.001);
        EXPECT_EQ(found.floor, c.floor) << c.z;
        EXPECT_EQ(found.several, c.several) << c.z;
    }
}

}  // namespace
}  // namespace kovra
