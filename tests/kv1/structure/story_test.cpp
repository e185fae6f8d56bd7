/*
 * Checks how floors gather weight, centre and inertia from their nodes, how stories are found
 * between floors by following members, and how the outline prints the outcome. The fixture reads
 * each model from source text, and the tests then push members straight into the model by node
 * index, since the texts hold no member sections. Weights come first, stories next and the outline
 * last, because each step uses what the one before left in the shared model. Floors are indexed
 * from the top down, and so are the stories between them.
 */
#include "kv1/structure/story_builder.h"
#include "kv1/structure/story_finder.h"
#include "kv1/structure/structure_outline.h"
#include "kv1/structure/weights.h"
#include "kv1/structure_fixture.h"

namespace kovra::kv1::test {
namespace {

using namespace testing;

// Adds members and the weight and story steps to a structure that has been read. Pushover is set
// beside the 3D analysis, and several tests check the lateral load factors of the floors.
struct Building : StructureFixture {
    explicit Building(std::string text)
        : StructureFixture(std::move(text), {AnalysisFlag::Deform3D, AnalysisFlag::Pushover}) {}

    void AddColumn(int bottom, int top) {
        // The lower node goes first. The indices refer to the sorted node list, not to the order
        // of the source lines.
        model.columns.push_back({.flags = ColumnFlag::AlongZ, .nodes = {bottom, top}});
    }
    void AddColumns(std::initializer_list<std::pair<const char*, const char*>> ends) {
        for (const auto& [bottom, top] : ends) AddColumn(IndexOf(bottom), IndexOf(top));
    }

    // Supernode weights must precede floor weights, as a supernode such as R3 gets its weight and
    // centre from its nodes. `result` then holds the outcome of the floor step in place of that of
    // the reading, and the stories are built whatever it says.
    void Build() {
        ComputeSupernodeWeights(context);
        result = ComputeFloorWeights(context);
        BuildStories(context);
    }

    std::vector<float> WeightsAbove() const {
        std::vector<float> weights;
        for (const StoryRecord& story : model.stories) weights.push_back(story.weightAbove);
        return weights;
    }
};

// The loads give 3F 100 + 100 + 300 + 300 = 800, since the second weight line adds to the first,
// and 2F 4 · 100 = 400. R3 has no G and must find its centre, while R2 states one.
TEST(Stories, OfRigidFloorsCarryTheCollectedWeights) {
    Building run(R"(//floor
1F Z=0
2F Z=4 DZ=0.5
EF Z=6
3F Z=8
//frame
X1 0 X2 8 Y1 0 Y2 4
//supernode
R3 3F
R2 2F G(4 2)
//node DOF
base-fixed
//node location
X1~X2 Y1~Y2 1F~3F
//node weight
X1~X2 Y1~Y2 2F~3F W=100
X2 Y1~Y2 3F W=200
)");
    // Nodes 0 to 3 lie on 3F, 4 to 7 on 2F and 8 to 11 on 1F, so columns 0 to 3 stand in the upper
    // story and 4 to 7 in the lower.
    for (int top = 0; top < 8; ++top) run.AddColumn(top + 4, top);
    run.model.springs.push_back({.flags = DeviceFlag::TX, .nodes = {4, 2}, .spring = {.hd = 2}});
    // Both ends lie on 3F, so this beam spans no story and is expected to get 2, the number of
    // stories, as its index.
    run.model.beams.push_back({.flags = BeamFlag::AlongX, .nodes = {0, 2}});
    run.Build();

    // EF has no node on it, which is reported but does not split the story from 2F to 3F.
    EXPECT_THAT(run.Messages(), ElementsAre(Kv1Message::IsolatedFloor));
    // 200 at x = 0 and 600 at x = 8; J = 200·6² + 600·2² + 800·2².
    EXPECT_THAT(run.Node("R3").position, ElementsAre(6, 2, 8));
    EXPECT_THAT(run.Node("R3").inertia, ElementsAre(0, 0, 12800));
    EXPECT_THAT(run.Node("X1 Y1 3F").offset, ElementsAre(-6, -2, 0));
    EXPECT_THAT(run.header.totalWeight, Each(1200));
    EXPECT_THAT(run.header.modelSize, ElementsAre(8, 4, 8));
    ASSERT_GE(run.model.floors.size(), 3U);
    // The factor is level times weight, relative to the floor where that product is greatest: 1600
    // / 6400 = 0.25 for 2F, and 1 for 3F.
    EXPECT_FLOAT_EQ(run.model.floors[2].loadFactor, 4.0F * 400 / (8 * 800));

    ASSERT_THAT(run.WeightsAbove(), ElementsAre(800, 1200));
    const auto& stories = run.model.stories;
    ASSERT_GE(stories.size(), 2U);
    // The height is the clear one: 4 less the DZ of 0.5 at 2F.
    EXPECT_FLOAT_EQ(stories[1].pDeltaCoefficient, 1200 / 3.5F);
    EXPECT_TRUE(stories[0].flags.Has(StoryFlag::PDeltaSpring));
    EXPECT_FALSE(stories[1].flags.Has(StoryFlag::PDeltaSpring));
    ASSERT_GE(run.model.columns.size(), 5U);
    EXPECT_EQ(run.model.columns[4].story, 1);
    EXPECT_THAT(run.model.columns[0].planPosition, ElementsAre(-6, -2));
    ASSERT_GE(run.model.springs.size(), 1U);
    // Plan positions are measured from the centre of the upper floor. Nodes 4 and 2 stand at (0,
    // 0) and (8, 0), so the middle (4, 0) less (6, 2) gives (-2, -2).
    EXPECT_THAT(run.model.springs[0].planPosition, ElementsAre(-2, -2));
    ASSERT_GE(run.model.beams.size(), 1U);
    EXPECT_EQ(run.model.beams[0].story, 2);

    const StoryFinder finder(run.model);
    EXPECT_FALSE(finder.SpansStory(0, 4));
    EXPECT_TRUE(finder.SpansStory(4, 8));

    EchoStructureOutline(run.context);
    // The leading line break in each text ties the match to the start of a report line.
    for (const char* line : {"\n* Simple story system\n", "\n3F: Z=8.0 Lf=1.0 W=800.0 FCP(R3)(0,0)\n",
                             "\n1F-2F: z=3.5 Wa=1200.0 AC(4.0 2.0) superior R2(4.0 2.0) inferior FCP(4.0 2.0)\n",
                             "\n(3) Frame location\nX1: 0 to Y-Z plane\n",
                             "\nN1 (X1 Y1 3F) 0 0 8.0 W(100.0 100.0 100.0) R3(-6.0 -2.0 0)\n",
                             "\n(5) Supernode data\nR3 (3F) TXTYRZ G(6.0 2.0 8.0) Wx=800.0 Wy=800.0 Jz=12800.0\n"}) {
        EXPECT_THAT(run.report.Text(), HasSubstr(line));
    }
}

// RF is reached from 2F under N1 and N2, and straight from 1F under N3, so two stories share it as
// their upper floor.
TEST(Stories, BelowOneFloorShareItsWeightByTheirMembers) {
    Building run(R"(//floor
RF Z=6
2F Z=3
1F Z=0
//node DOF
//node location
N1~N3 0 0 6 Xi=4
N4~N5 0 0 3 Xi=4
N6~N8 0 0 0 Xi=4
//node weight
N1~N5 W=30
)");
    // Nodes 3 and 4 are N4 and N5, below N1 and N2. The wall alone brings N2 into the story from
    // 2F to RF.
    run.model.walls.push_back({.flags = WallFlag::AlongX, .nodes = {3, 4, 0, 1}});
    run.AddColumns({{"N4", "N1"}, {"N8", "N3"}, {"N6", "N4"}, {"N7", "N5"}});
    run.Build();

    // The stories are 2F-RF, 1F-RF and 1F-2F. RF's 90 splits into 60 and 30 by its nodes, and the
    // last story carries that 60 plus the 60 of 2F.
    EXPECT_THAT(run.WeightsAbove(), ElementsAre(FloatEq(60), FloatEq(30), FloatEq(120)));
    EXPECT_FALSE(run.header.Has(DampingFlag::SimpleStories));
    const auto& stories = run.model.stories;
    ASSERT_GE(stories.size(), 2U);
    EXPECT_THAT(stories[0].centre, ElementsAre(2, 0));
    // The mean squared distance from the centre: N1 and N2 at x = 0 and 4 both lie 2 from x = 2.
    EXPECT_EQ(stories[0].upperFit.polarSpread, 4);
    // N4 and N5 are the whole of 2F, but N3 is missing from the upper side, so just the lower
    // floor is whole.
    EXPECT_EQ(stories[0].flags, StoryFlag::WholeLowerFloor);

    // A node belongs to a story on one side when its bits and the story's bits for that side
    // overlap. `side` is a pointer to member that picks the upper or the lower set.
    const auto belongs = [&](const char* node, int story, auto side) {
        return (run.Node(node).storyBits.*side & stories[story].nodeBits.*side) != 0;
    };
    EXPECT_TRUE(belongs("N2", 0, &StoryBits::asUpper) && belongs("N3", 1, &StoryBits::asUpper));
    EXPECT_FALSE(belongs("N3", 0, &StoryBits::asUpper) || belongs("N2", 1, &StoryBits::asUpper));
    EXPECT_TRUE(belongs("N8", 1, &StoryBits::asLower) && belongs("N6", 2, &StoryBits::asLower));
    EXPECT_FALSE(belongs("N6", 1, &StoryBits::asLower) || belongs("N8", 2, &StoryBits::asLower));
}

// SF is a slave of 2F and hands it the full 100. MF has no master, so its 40 is shared between 1F
// and 2F by height. Below 3F's 100 the lower story carries 100 + 100 + 100 + 10 = 310.
TEST(Stories, TakeTheWeightsOfFalseFloors) {
    Building run(R"(//floor
3F Z=8
SF Z=4.5 /f(2F)
2F Z=4
MF Z=1 /f
1F Z=0
//node DOF
//node location
N1 0 0 0
N2 0 0 1
N3 0 0 4
N4 0 0 4.5
N5 0 0 8
//node weight
N2 W=40
N3~N5 W=100
)");
    run.AddColumns({{"N1", "N2"}, {"N2", "N3"}, {"N3", "N4"}, {"N4", "N5"}});
    run.Build();

    // The lever rule gives 2F a quarter of the mezzanine.
    EXPECT_THAT(run.WeightsAbove(), ElementsAre(100, FloatEq(310)));
    // N2 to N3 counts for the lower story although it starts at MF, and N4 to N5 for the upper
    // one, as SF stands for 2F. N1 to N2 stops at a false floor and N3 to N4 stays within 2F and
    // its slave, so both get 2, meaning no story.
    EXPECT_THAT(run.model.columns, ElementsAre(Field(&ColumnRecord::story, 2), Field(&ColumnRecord::story, 1),
                                               Field(&ColumnRecord::story, 2), Field(&ColumnRecord::story, 0)));
}

// The 59,999 nodes between the floors lie on no floor, so the search must pass through them all. A
// search that called itself once per node would need that depth of stack.
TEST(Stories, AreFoundThroughAChainOfAnyLength) {
    constexpr int kCount = 60'000;
    Building run(fmt::format("//floor\n2F Z={0}\n1F Z=0\n//node DOF\n//node location\n1~{1} (0 0 {0}) Zi=-1\n", kCount,
                             kCount + 1));
    for (int top = 0; top < kCount; ++top) run.AddColumn(top + 1, top);
    run.Build();

    ASSERT_EQ(run.model.stories.size(), 1U);
    ASSERT_GE(run.model.nodes.size(), 2U);
    EXPECT_EQ(run.model.nodes[1].floorNodeBelow, kCount);
    EXPECT_THAT(run.log.Text(), EndsWith("114 Warning!! Story 1F-2F: no above-weight"));
}

// Wx and Wy differ at two nodes, so mixing up the directions would change the centre. Each sums to
// 600.
TEST(FloorWeights, TheCentreIsWhereTheInertiaForcesActAndTheNodesAreFittedAboutIt) {
    Building run(R"(//floor
2F Z=4
1F Z=0
//frame
X1 0 X2 8 Y1 0 Y2 4
//node DOF
base-fixed
//node location
X1~X2 Y1~Y2 1F~2F
//node weight
X1 Y1 2F Wx=100 Wy=300
X2 Y1 2F Wx=300 Wy=100
X1~X2 Y2 2F Wx=100 Wy=100
)");
    run.Build();
    ASSERT_EQ(run.result, Kv1Message::None) << run.log.Text();
    ASSERT_GE(run.model.floors.size(), 2U);
    const FloorRecord& floor = run.model.floors[0];
    EXPECT_FLOAT_EQ(floor.weight, (600 + 600) / 2);
    // x from the forces in Y: 1600 / 600; y from those in X: 800 / 600.
    EXPECT_THAT(floor.centre, ElementsAre(FloatEq(8.0F / 3), FloatEq(4.0F / 3)));
    // The mean offsets from that centre, and the spread about the mean: (4² + 2²).
    EXPECT_FLOAT_EQ(floor.fit.ex, 4 - 8.0F / 3);
    EXPECT_FLOAT_EQ(floor.fit.ey, 2 - 4.0F / 3);
    EXPECT_FLOAT_EQ(floor.fit.polarSpread, 20);
    EXPECT_FLOAT_EQ(floor.loadFactor, 1);

    // Weightless and fixed, the base is centred on its nodes and not fitted.
    const FloorRecord& base = run.model.floors[1];
    EXPECT_EQ(base.weight, 0);
    EXPECT_THAT(base.centre, ElementsAre(4, 2));
    EXPECT_TRUE(base.flags.Has(FloorFlag::NoHorizontalDof));
    EXPECT_EQ(base.loadFactor, 0);
}

// Section numbers are not fixed: the node data is (1) in a model without floors and frames, and
// (4) once stories and frames are listed before it.
TEST(StructureOutline, NumbersItsListsByWhatTheModelHas) {
    const struct {
        const char* sections;
        std::vector<const char*> lines;
    } cases[] = {
        {"//node location\nN1 0 0 0\nN2 1 0 2\n",
         {"\n* Total number of structural nodes = 2\n", "\n(1) Structural node data\nNo(location) X Y Z W(wx wy wz)"}},
        {"//frame\nX1 0 X2 4 Y1 0\n//floor\n1F Z=0\n//node location\nX1~X2 Y1 1F\n",
         {"\n* Total number of floor levels = 1\n", "\n(2) Story data",
          "\n(3) Frame location\nX1: 0 to Y-Z plane\nX2: 4.0 to Y-Z plane\nY1: 0 to X-Z plane",
          "\n(4) Structural node data"}},
    };
    for (const auto& [sections, lines] : cases) {
        StructureFixture run(std::string(sections) + "//node DOF\n");
        EchoStructureOutline(run.context);
        for (const char* line : lines) EXPECT_THAT(run.report.Text(), HasSubstr(line)) << sections;
        EXPECT_EQ(run.report.Text().find("floor levels") != std::string::npos, !run.model.floors.empty());
    }
}

// A floor with one node names that node, while 1F has N1 and N5 and shows a centre instead. The UZ
// of 3F leaves the story height at 6 - 3 = 3.0.
TEST(StructureOutline, ShowsWhatEachFloorMovesWith) {
    StructureFixture run(R"(//floor
3F Z=6 UZ=0.2
SF Z=3.5 /f(2F)
2F Z=3
MF Z=1.5 /f
1F Z=0
//node DOF
//node location
N1 0 0 0
N2 0 0 3
N3 0 0 3.5
N4 0 0 1.5
N5 4 0 0
N6 0 0 6
)");
    for (const auto& [bottom, top] : {std::pair("N1", "N2"), std::pair("N2", "N6")}) {
        run.model.columns.push_back({.flags = ColumnFlag::AlongZ, .nodes = {run.IndexOf(bottom), run.IndexOf(top)}});
    }
    // The same steps as in `Build`, called by hand because this run is a plain fixture without
    // Pushover.
    ComputeSupernodeWeights(run.context);
    ASSERT_EQ(ComputeFloorWeights(run.context), Kv1Message::None);
    BuildStories(run.context);
    EchoStructureOutline(run.context);

    for (const char* line : {"\n3F: Z=6.0 UZ=0.2 W=0 1-node(N6)\n", "\nSF: Z=3.5 W=0 1-node(N3) slave floor (2F)\n",
                             "\nMF: Z=1.5 W=0 1-node(N4) false floor\n", "\n1F: Z=0 W=0 GCP(",
                             "\n2F-3F: z=3.0 Wa=1.0 AC(0 0) superior N6 inferior N2\n"}) {
        EXPECT_THAT(run.report.Text(), HasSubstr(line));
    }
}

// The two floors lie at Z = 0 and Z = -3, so neither has a height above zero from which to get a
// share of the lateral load.
TEST(FloorFactors, FailWhenNoFloorTakesLateralLoad) {
    Building run("//floor\n1F Z=0\nB1F Z=-3\n//node DOF\n//node location\nN1~N2 0 0 0 Zi=-3\n");
    run.Build();
    EXPECT_EQ(run.result, Kv1Message::FaultyLateralLoadMode);
}

}  // namespace
}  // namespace kovra::kv1::test
