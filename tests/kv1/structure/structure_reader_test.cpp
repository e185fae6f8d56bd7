/*
 * Checks the readers of coordinate systems, floors, frames, nodes and supernodes on short source
 * texts that mix good lines with faulty ones. The first two tests call one reader on a bare
 * source, and the others let the fixture run the readers in their required order. Expected values
 * are in metres and kilonewtons whatever units a section names, and indices refer to the sorted
 * lists, not to the lines. A faulty line usually leaves a message while reading goes on, so
 * messages and records are checked together.
 */
#include "kv1/structure_fixture.h"

namespace kovra::kv1::test {
namespace {

using namespace testing;

// Compares component by component within 1e-4, since converted units and rotated axes are not
// exact in single precision.
auto Near(float x, float y, float z) {
    return Pointwise(FloatNear(1e-4F), Float3{x, y, z});
}

// Joins the names with a space after each one, the last included, so one string comparison checks
// content and order.
template <typename Record>
std::string Names(const std::vector<Record>& records) {
    std::string names;
    for (const Record& record : records) names += record.name.Text() + ' ';
    return names;
}

// LC1, LC2 and LC3 describe the same axes by angles, by points and by vectors. The second LC1 is
// refused as a repeated name, LC4 because it gives X and Y instead of X and Z, and LC5 for the
// extra word before its name.
TEST(CoordSystems, AreReadInEverySavedForm) {
    SourceFixture run(R"(//local coordinate, unit(kN cm)
Global new origin (0 0 0) vector Z(0 0 0) Z(0 0 0)
LC1 new origin (100 200 0) rotation angle (90 0)X-Z inclined
LC2 new origin (100 0 0) X(100 300 0) Z(100 0 50)
LC3 new origin (100 0 0) vector vector X(0 3 0) Z(0 0 5)
LC1 origin (0 0 0) angle (0 0)
LC4 origin (0 0 0) X(1 0 0) Y(1 1 0)
LC LC5 origin (0 0 0) angle (0 0)
)");
    ReadCoordSystems(run.context);

    EXPECT_THAT(run.Messages(), ElementsAre(Kv1Message::CoincidentCoordSystemName, Kv1Message::BadCoordSystemLine,
                                            Kv1Message::BadCoordSystemLine));
    const auto& systems = run.model.coordSystems;
    ASSERT_EQ(Names(systems), "Global LC1 LC2 LC3 ");
    for (int i : {1, 2, 3}) EXPECT_THAT(systems[i].axes, ElementsAre(Near(0, 1, 0), Near(-1, 0, 0), Near(0, 0, 1)));
    // LC2 gives a point, converted from cm: (100, 300) becomes (1, 3).
    EXPECT_THAT(systems[2].first, Near(1, 3, 0));
    // LC3 gives a vector, whose numbers are kept without conversion.
    EXPECT_THAT(systems[3].first, Near(0, 3, 0));
    EXPECT_THAT(run.report.Text(), HasSubstr("\nLC1: origin (1.0, 2.0, 0) X{0, 1.0, 0} Y{-1.0, 0, 0} Z{0, 0, 1.0}\n"));
}

// M2F names a master listed after it, so masters can be resolved only once the floors are known.
// The message for 4F, whose master 9F does not exist, therefore follows those of the later lines.
TEST(Floors, AreSortedAndFindMastersListedLater) {
    SourceFixture run(R"(//floor, unit(kN cm)
M2F Z=400 /f(2F)
1F Z=0 FCP(100 250)
2F UZ=30 Z=350 Lf=0.5 DZ=-20 FCP()
Z3F Z=700 /f
4F Z=900 /f(9F)
2F Z=10
6DOF Z=10
BF Z=-3 /f 6DOF
)");
    ReadFloors(run.context);

    EXPECT_THAT(run.Messages(), ElementsAre(Kv1Message::CoincidentFloorName, Kv1Message::BadFloorLine,
                                            Kv1Message::BadFloorLine, Kv1Message::BadFloorLine));
    const auto& floors = run.model.floors;
    ASSERT_EQ(Names(floors), "4F Z3F M2F 2F 1F BF ");
    // Without its master, 4F stays in the list as a plain false floor. BF likewise survives the
    // stray word at the end of its line, whereas 6DOF is dropped.
    EXPECT_EQ(floors[0].flags, FloorFlag::False);
    EXPECT_EQ(floors[5].flags, FloorFlag::False);
    EXPECT_FLOAT_EQ(floors[1].level, 7);
    EXPECT_TRUE(floors[2].flags.Has(FloorFlag::HasMasterFloor));
    // An index into the sorted list, where 2F is fourth.
    EXPECT_EQ(floors[2].masterFloor, 3);
    EXPECT_EQ(floors[3].flags, FloorFlag::CentreAtSupernode);
    // DZ=-20 is stored as a positive 0.2 downwards, so the sign in the source does not matter.
    EXPECT_THAT((Float3{floors[3].level, floors[3].upOffset, floors[3].downOffset}), Near(3.5F, 0.3F, 0.2F));
    EXPECT_FLOAT_EQ(floors[3].loadFactor, 0.5F);
    EXPECT_THAT(floors[4].centre, ElementsAre(FloatEq(1), FloatEq(2.5F)));
}

TEST(GridNodes, AreOrderedAndLocated) {
    StructureFixture run(R"(//local coordinate
LCX origin (10 0 0) angle (0 0)
//floor
1F Z=0
2F Z=3
//frame
Y1 0 X2=6 X1 -1.5
X3(LCX) 2.0
Y9 7 X1 4 Y2
//node DOF
//node location
NW1 1 1 3.0004 /m0
X1~X3 Y1 1F~2F
X2 Y1 2F offset(0.1 0 -0.2) /o /w0
X2 Y1 2F offset(0.1 0.3 0)
X1 Y1
//node weight, unit(N cm)
X1~X2 Y1 2F W=1000 Jz=1e+7
X2 Y1 2F Wx=500
NW1 Wz=2000
NW1 W=0
N7 W=1
)");
    EXPECT_THAT(run.Numbers(), ElementsAre(50, 51, 72, 68, 69, 52));
    // Frames along X come first, sorted by the coordinate as written: X3 is 2.0 in LCX and
    // precedes X2 at 6, although it lies at 12 globally. The second X1 and the Y2 without a value
    // add nothing.
    EXPECT_EQ(Names(run.model.frames), "X1 X3 X2 Y1 Y9 ");
    ASSERT_EQ(run.header.structuralNodeCount, 7);
    EXPECT_EQ(run.IndexOf("X1 Y1 2F"), 0);
    // Grid nodes come before named ones, so NW1 is last although it is listed first.
    EXPECT_EQ(run.IndexOf("NW1"), 6);
    EXPECT_THAT(run.Node("X3 Y1 1F").position, Near(12, 0, 0));

    const NodeRecord& moved = run.Node("X2 Y1 2F");
    // Offsets of repeated lines add up: 6 + 0.1 + 0.1, 0 + 0.3 and 3 - 0.2.
    EXPECT_THAT(moved.position, Near(6.2F, 0.3F, 2.8F));
    EXPECT_TRUE(moved.flags.Has({NodeFlag::Output, NodeFlag::NoWeight, NodeFlag::OnFloor}));
    // Weights add up too: 1000 N and 500 N give 1.5 kN in X. The /w0 sets a flag and does not
    // clear them.
    EXPECT_THAT(moved.weight, Near(1.5F, 1, 1));
    EXPECT_THAT(moved.inertia, Near(0, 0, 1));

    const NodeRecord& named = run.Node("NW1");
    EXPECT_TRUE(named.flags.Has({NodeFlag::NoVerticalMass, NodeFlag::OnFloor}));
    // A level of 3.0004 still counts as 2F at 3, which is floor 0 from the top.
    EXPECT_EQ(named.floor, 0);
    EXPECT_THAT(named.weight, Near(0, 0, 2));
}

// The step follows the local X axis, turned onto global Y. N4 is two steps on, so its local x of 1
// + 2 · 2 = 5 m becomes y = 5, beside the origin at x = 10.
TEST(ListedNodes, StepAlongLocalAxes) {
    StructureFixture run(R"(//local coordinate
LC1 origin (10 0 0) angle (90 0)
//node DOF
//node location, unit(kN cm)
2~4 (100 0 50) Xi=200 LC1
1 (0, 0, 0)
)");
    EXPECT_THAT(run.Messages(), IsEmpty());
    EXPECT_EQ(run.model.nodes.at(3).Name(), "N4");
    EXPECT_THAT(run.model.nodes.at(3).position, Near(10, 5, 0.5F));
}

// A result of None beside messages means that reading carried on past the fault. The other results
// end the fixture early, and NoFloorLevel does so without any message.
TEST(ListedNodes, FaultyLinesAreReported) {
    const struct {
        const char* text;
        Kv1Message result;
        std::vector<int> messages;
    } cases[] = {
        {"//floor\n1F Z=0\n//node location\nN1 0 0 0\nN2 0 0 1F\n", Kv1Message::None, {71, 74}},
        {"//floor\n1F Z=0\n//node location\nN1 0 0 5 7F\n", Kv1Message::None, {73, 77}},
        {"//floor\n1F Z=0\nMF Z=0.001\n//node location\nN1 0 0 0.0005\n", Kv1Message::None, {76}},
        {"//node location\n1 (0 0 0)\n9 (0 0 1)\n", Kv1Message::None, {74}},
        {"//node location\n1 (0 0 0)\n3~4 (0 0 1)\n", Kv1Message::Incomplete, {74, 75}},
        {"//node location\n1 2.5 0 0\n", Kv1Message::NoNodeLocation, {71, 74}},
        {"//frame\nX1 0 Y1 0\n//node location\nN1 0 0 0\n", Kv1Message::NoFloorLevel, {}},
        {"//local coordinate\nLC1 origin (0 0 0) angle (90 0)\n//floor\n1F Z=0\n//frame\nX1 0 Y1(LC1) 0\n"
         "//node location\nX1 Y1 1F\n",
         Kv1Message::Incomplete,
         {75}},
    };
    for (const auto& [text, result, messages] : cases) {
        const StructureFixture run(std::string("//node DOF\n") + text);
        EXPECT_EQ(run.result, result) << text;
        EXPECT_EQ(run.Numbers(), messages) << text;
    }
}

TEST(Supernodes, TakeTheirFloorsAndAreOrderedFromTheTop) {
    StructureFixture run(R"(//floor
1F Z=0
2F Z=3
RF Z=9
//supernode
R2(TXTYRZ) 2F G(1 2) W=5 Wx=7 J=4
RV(TZ)
R9
RX 1 2
R2
//node DOF
node N3 super-coupled R9
R9 prescribed RZ
//node location
N1 0 0 0
N2 0 0 3
N3 0 0 9
)");
    EXPECT_THAT(run.Numbers(), ElementsAre(63, 63));
    // Supernodes are numbered after the three structural nodes, and R9 at the top precedes R2
    // although it is written later.
    EXPECT_THAT((std::array{run.IndexOf("R9"), run.IndexOf("RV"), run.IndexOf("R2")}), ElementsAre(3, 4, 5));
    EXPECT_EQ(run.Node("N2").supernode, 5);
    // R9 names no floor; it takes RF, and its position, from N3, which the DOF section couples to
    // it.
    EXPECT_EQ(run.Node("N3").supernode, 3);
    EXPECT_EQ(run.Node("N3").dofWord.SuperCoupled(), kFloorPlaneSet);
    EXPECT_EQ(run.Node("N3").dofWord.Free(), kSixDofSet.Without(kFloorPlaneSet));
    EXPECT_EQ(run.Node("R9").dofWord.Prescribed(), Dof::RZ);
    EXPECT_THAT(run.Node("R9").position, Near(0, 0, 9));
    EXPECT_THAT(run.Node("R2").position, Near(1, 2, 3));
    // Wx replaces the X part of W, unlike the weight lines of nodes, which add up.
    EXPECT_THAT(run.Node("R2").weight, Near(7, 5, 0));
    EXPECT_THAT(run.Node("R2").inertia, Near(0, 0, 4));
    EXPECT_TRUE(run.header.Has(RunOption::SupernodeOnFloor));
}

}  // namespace
}  // namespace kovra::kv1::test
