/*
 * Checks walls and shear elements given by four corner nodes, comparing flags, problems and
 * derived sizes with literal values. The helpers number the nodes like the corners: two along the
 * base, then two along the top in the same direction. The table tests build a fresh model and
 * record for each shape, while the others change one model or record step by step, so their
 * assertions depend on the calls before. The update functions are run on records that a check has
 * already filled in.
 */
#include "geometry_support.h"
#include "shared/geometry/member_axes.h"
#include "shared/geometry/shear_geometry.h"
#include "shared/geometry/wall_geometry.h"

namespace kovra {
namespace {

using testing::ElementsAre;
using testing::FloatEq;

using Corners = std::array<Float3, 4>;
constexpr Corners kUpright{{{0, 0, 0}, {6, 0, 0}, {0, 0, 4}, {6, 0, 4}}};

// Corner i becomes node i, which the node lists in Wall() and ShearElement() rely on.
Model ModelWithCorners(const Corners& c) {
    return ModelWithNodes({c[0], c[1], c[2], c[3]});
}

WallRecord Wall() {
    return {.nodes = {0, 1, 2, 3}, .sections = {60, 60, 60}};
}

ShearElementRecord ShearElement() {
    return {.nodes = {0, 1, 2, 3}, .sections = {60, 0}};
}

TEST(WallGeometry, FlagsAndProblemsByShape) {
    using enum WallFlag;
    using enum WallProblem;
    // The Faulty rows are those with crossed corners, no width or no height; leaning, sloping,
    // exchanged or slightly warped walls are reported but stay usable. The side to (3, 4) counts
    // as SkewedY, its larger part being along Y. One corner 0.01 out of the plane is enough for
    // NotPlanar. Where the two top corners coincide, no direction flag is set at all.
    const std::tuple<Corners, Flags<WallFlag>, WallProblems> cases[] = {
        {kUpright, AlongX, {}},
        {{{{0, 0, 0}, {0, 6, 0}, {0, 0, 4}, {0, 6, 4}}}, AlongY, {}},
        {{{{6, 0, 0}, {0, 0, 0}, {6, 0, 4}, {0, 0, 4}}}, {AlongX, LocalAxes}, {}},
        {{{{0, 0, 0}, {3, 4, 0}, {0, 0, 4}, {3, 4, 4}}}, {SkewedY, LocalAxes}, {}},
        {{{{0, 0, 0}, {6, 0, 0}, {0, 4, 3}, {6, 4, 3}}}, {AlongX, Inclined, LocalAxes}, LeansOutOfPlane},
        {{{{0, 0, 4}, {6, 0, 4}, {0, 0, 0}, {6, 0, 0}}}, AlongX, TopAndBaseExchanged},
        {{{{0, 0, 0}, {6, 0, 1}, {0, 0, 4}, {6, 0, 4}}}, AlongX, BaseOrTopSlopes},
        {{{{0, 0, 0}, {6, 0, 0}, {4, 0, 4}, {10, 0, 4}}}, AlongX, SidesLean},
        {{{{0, 0, 0}, {6, 0, 0}, {0, 0, 4}, {6, 0.01F, 4}}}, AlongX, NotPlanar},
        {{{{0, 0, 0}, {6, 0, 0}, {6, 0, 4}, {0, 0, 4}}}, {AlongX, Faulty}, CornersOutOfOrder},
        {{{{0, 0, 0}, {6, 0, 0}, {3, 0, 4}, {3, 0, 4}}}, Faulty, ZeroWidth},
        {{{{0, 0, 0}, {6, 0, 0}, {0, 0, 0}, {6, 0, 0}}}, {AlongX, Faulty}, ZeroHeight}};
    for (const auto& [corners, flags, problems] : cases) {
        WallRecord wall = Wall();
        WallData data;
        // Whole words are compared, so an extra flag or problem fails a row just as a missing one
        // does.
        EXPECT_EQ(CheckWallGeometry(ModelWithCorners(corners), wall, data).ToWord(), problems.ToWord());
        EXPECT_EQ(wall.flags.ToWord(), flags.ToWord());
    }
}

TEST(WallGeometry, CornersOfOneSideShareFloorAndSupernode) {
    Model model = ModelWithCorners(kUpright);
    WallRecord wall = Wall();
    WallData data;
    // Node 3, the other top corner, is still uncoupled here. Coupling it to the same supernode
    // removes this problem, so the next check reports the floors alone.
    CoupleTo(model.nodes[2], 4);
    EXPECT_EQ(CheckWallGeometry(model, wall, data), WallProblem::DifferentSupernodes);
    CoupleTo(model.nodes[3], 4);
    model.nodes[1].floor = 1;
    EXPECT_EQ(CheckWallGeometry(model, wall, data), WallProblem::DifferentFloors);
    EXPECT_TRUE(IsFaulty(wall));
}

TEST(WallGeometry, AxialLineOfAnInclinedTrapezoid) {
    // The base is 8 wide, the top 4, and the wall leans 3 over a rise of 4, so its height along
    // the slope is 5, less the zones 3.5. The axial offset counts from the middle of the base: 4 +
    // 2 = 6. That is 6 / 8 of the base and (6 - 3) / 4 of the top, hence 0.75 for the second
    // corner of both sides.
    const Model model = ModelWithCorners({{{0, 0, 0}, {8, 0, 0}, {3, 3, 4}, {7, 3, 4}}});
    WallRecord wall = Wall();
    wall.axialOffset = 2;
    wall.rigidZones = {0.5, 1};
    WallData data;
    EXPECT_TRUE(CheckWallGeometry(model, wall, data).None());
    EXPECT_THAT(data.localAxes.axes, ElementsAre(IsVec(1, 0, 0), IsVec(0, 0.8, -0.6), IsVec(0, 0.6, 0.8)));
    EXPECT_THAT(wall.topCentre, ElementsAre(6, FloatEq(3)));
    EXPECT_THAT(wall.cornerWeights, ElementsAre(ElementsAre(0.25, 0.75), ElementsAre(0.25, 0.75)));
    EXPECT_FLOAT_EQ(wall.height, 5);
    EXPECT_FLOAT_EQ(wall.clearHeight, 3.5);

    // The line would now stand at x = 8.1, past the base corner at 8.
    wall.axialOffset = 4.1F;
    EXPECT_EQ(CheckWallGeometry(model, wall, data), WallProblem::AxialOffsetTooLarge);
}

TEST(WallGeometry, FindsMidNodesOnBaseAndTop) {
    // Node 4 lies on the top and node 5 close to the base. Node 6 is too far from the line, node 7
    // beyond the corner, node 8 excluded by its flag, and node 9 in the place of a corner. Seen
    // from a base corner, nodes 5 and 6 have cosines of 0.9994 and 0.949 to the base, on either
    // side of the 0.99 set below.
    Model model = ModelWithNodes({{0, 0, 0},
                                  {6, 0, 0},
                                  {0, 0, 4},
                                  {6, 0, 4},
                                  {2, 0, 4},
                                  {3, 0.1F, 0},
                                  {3, 1, 0},
                                  {7, 0, 0},
                                  {4, 0, 0},
                                  {0, 0, 0}});
    model.nodes[8].flags = NodeFlag::NotWallMidNode;
    WallRecord wall = Wall();
    wall.flags = WallFlag::MidNodes;
    wall.midNodeRatio = 0.99F;
    WallData data;
    CheckWallGeometry(model, wall, data);
    EXPECT_THAT(data.midNodes, ElementsAre(ElementsAre(5), ElementsAre(4)));
    EXPECT_THAT(wall.midNodeCounts, ElementsAre(1, 1));
}

TEST(WallGeometry, UpdateKeepsTheZoneLengths) {
    Model model = ModelWithCorners(kUpright);
    WallRecord wall = Wall();
    wall.rigidZones = {0.25, 0.75};
    WallData data;
    CheckWallGeometry(model, wall, data);
    RigidZonesToRatios(wall);
    model.nodes[1].position[0] = model.nodes[3].position[0] = 5;
    EXPECT_TRUE(UpdateWallGeometry(model, wall, data));
    // The stored value is the zone divided by width and clear height. The zones of 0.25 + 0.75
    // leave 3 of the height of 4, and the new width is 5, which gives the 15.
    EXPECT_THAT(wall.rigidZones, ElementsAre(FloatEq(0.25F / 15), FloatEq(0.75F / 15)));
    EXPECT_THAT(wall.inverseWidths, ElementsAre(0.2F, 0.2F));

    // Without sections the update fails, and the zones are left as lengths again.
    wall.sections = {};
    EXPECT_FALSE(UpdateWallGeometry(model, wall, data));
    EXPECT_THAT(wall.rigidZones, ElementsAre(FloatEq(0.25), FloatEq(0.75)));
}

TEST(ShearGeometry, FlagsAndProblemsByShape) {
    using enum ShearElementFlag;
    using enum ShearProblem;
    // The flag names the direction the plane faces, so a side along (3, 4) gives both NormalX and
    // NormalY. The trapezoid with 0.5 cut off at both ends is symmetric and passes, while a top
    // shifted by 3 is Skewed. Unlike for walls, crossed corners do not make the element Faulty; in
    // this table just the row with two coinciding corners does.
    const std::tuple<Corners, Flags<ShearElementFlag>, ShearProblems> cases[] = {
        {kUpright, NormalY, {}},
        {{{{0, 0, 0}, {0, 6, 0}, {0, 0, 4}, {0, 6, 4}}}, NormalX, {}},
        {{{{0, 0, 0}, {6, 0, 0}, {0, 4, 0}, {6, 4, 0}}}, NormalZ, {}},
        {{{{6, 0, 0}, {0, 0, 0}, {6, 0, 4}, {0, 0, 4}}}, {NormalY, LocalAxes}, {}},
        {{{{0, 0, 0}, {3, 4, 0}, {0, 0, 4}, {3, 4, 4}}}, {NormalX, NormalY, LocalAxes}, {}},
        {{{{0, 0, 0}, {0, 6, 0}, {4, 0.5, 0}, {4, 5.5, 0}}}, {NormalZ, LocalAxes}, {}},
        {{{{0, 0, 0}, {6, 0, 0}, {3, 0, 4}, {9, 0, 4}}}, NormalY, Skewed},
        {{{{0, 0, 0}, {6, 0, 0}, {0, 0, 4}, {6, 0.01F, 4}}}, NormalY, NotPlanar},
        {{{{0, 0, 0}, {6, 0, 0}, {6, 0, 4}, {0, 0, 4}}}, NormalY, CornersOutOfOrder},
        {{{{0, 0, 4}, {6, 0, 0}, {0, 0, 0}, {6, 0, 4}}}, NormalY, CornersOutOfOrder},
        {{{{0, 0, 0}, {6, 0, 0}, {0, 0, 0}, {6, 0, 4}}}, Faulty, Size}};
    for (const auto& [corners, flags, problems] : cases) {
        ShearElementRecord element = ShearElement();
        ShearElementData data;
        EXPECT_EQ(ShearElementGeometry(ModelWithCorners(corners), element, data).ToWord(), problems.ToWord());
        EXPECT_EQ(element.flags.ToWord(), flags.ToWord());
    }
}

TEST(ShearGeometry, SizesAtTheSpringsInMillimetres) {
    Model model = ModelWithCorners({{{0, 0, 0}, {7000, 0, 0}, {0, 0, 4000}, {4000, 0, 4000}}});
    model.header.lengthUnit = kMillimetre;
    ShearElementRecord element = ShearElement();
    element.springHeight = 1000;
    // A distance of 7000 does not fit the width of 6250 found at height 1000, which is 7000 less a
    // quarter of 3000. The springs go to the middle, where the height is the mean of the sides of
    // 4000 and 5000, that is 4500.
    element.springDistance = 7000;
    ShearElementData data;
    EXPECT_EQ(ShearElementGeometry(model, element, data), ShearProblem::SpringRelocated);
    EXPECT_EQ(element.flags, Flags<ShearElementFlag>({ShearElementFlag::NormalY, ShearElementFlag::SpringHeightGiven}));
    EXPECT_EQ(element.length, 6250);
    EXPECT_EQ(element.height, 4500);

    // 3125 is half of 6250, so the update takes it for the default place and does not mark the
    // distance as given.
    element.springDistance = 3125;  // as KV1 leaves it
    for (NodeRecord& node : model.nodes) CoupleTo(node, 4);
    EXPECT_EQ(UpdateShearElementGeometry(model, element, data), ShearProblem::InsideRigidBody);
    EXPECT_FALSE(element.flags.Has(ShearElementFlag::SpringDistanceGiven));
}

}  // namespace
}  // namespace kovra
