/*
 * Feeds short input texts through whole runs and checks the load vectors, node weights, unit load
 * pattern and master displacement that come out. A LoadRun does its work in its constructor, so a
 * test builds one and then reads from it. Total and Direct take a node's values from the
 * right-hand side and from the external forces, and Pattern takes them from the unit load vector.
 * Expected values are in kN and m, often written as the sum or quotient they come from.
 */
#include "kv1/loads/load_run.h"

namespace kovra::kv1::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

const std::string kCantilever = Nodes("N1 0 0 0\nN2 0 0 4", "N1") + "//column\nC1 N1 N2 BU1 TU1 AU2 JU4\n" + kHds;
const std::string kRigidFloors = "//supernode\nR2(TXTYRZ) 2F G(5 2 3)\nR3(TXTYRZ) 3F G(5 2 6)\n";
const std::string kWeights = "//node weight\nX1~X3 Y1 2F~3F W=10\nX1~X3 Y2 2F~3F W=30\n";

// Changes the first occurrence alone. The text sought must be present: find would otherwise return
// npos and replace would throw std::out_of_range. Lines put before "//node location" end up in the
// DOF section above it.
std::string Replaced(std::string text, std::string_view from, std::string_view to) {
    return text.replace(text.find(from), from.size(), to);
}

TEST(InitialLoad, NodalLoadsAndPrescribedDisplacements) {
    // The factor 2 applies to forces and displacements alike, and cm become m. My gives 300 / 100
    // * 2 = 6. The area load is 0.001 * 200 * 100 = 20, doubled to 40 downwards; its centre at
    // (0.5, -0.2) m adds moments of 0.2 * 40 = 8 about X and 0.5 * 40 = 20 about Y.
    LoadRun run(kCantilever +
                "//load A, unit(kN cm)\nload factor 2\nnode N2 Px=1 My=300 area(0.001, 200 100, 50 -20)\n"
                "node N1 Pz=7 Dx=1.5 Ry=0.002");
    EXPECT_THAT(run.Total("N2"), Near({2, 0, -40, 8, 6 + 20, 0}));
    EXPECT_EQ(run.Direct("N2"), run.Total("N2"));
    EXPECT_THAT(run.Direct("N1"), Near({0, 0, 14, 0, 0, 0}));
    // Prescribed displacements lie behind the forces, in a second stretch of equationCount values.
    // Dx is 1.5 cm * 2 = 0.03 m; Ry is an angle, so the factor alone changes it.
    const auto secondPart =
        std::span(run.model.loadVectors).subspan(run.header.equationCount, run.header.equationCount);
    EXPECT_THAT(run.At(run.Node("N1"), secondPart), Near({0.03, 0, 0, 0, 0.004, 0}, 1e-7));
}

TEST(InitialLoad, ForcesFollowRigidFloorsAndLocalAxes) {
    // Forces on a floor node move to the supernode together with their moment. X1 Y2 lies at (-5,
    // 2) from the centre, so Px=10 gives -2 * 10 and Py=1 gives -5 * 1. On R3 the force at Yx=3
    // acts 1 m off the centre and gives -10 beside Mz=1. Rz=1 adds no load, and 362 is the one
    // message.
    LoadRun floors(Grid(kRigidFloors) + "//load A\nnode X1 Y2 2F Px=10 Py=1\nsupernode R3 Px=5 Px=10(Yx=3) Mz=1 Rz=1");
    EXPECT_THAT(floors.Total("R2"), Near({10, 1, 0, 0, 0, -20 - 5}));
    EXPECT_THAT(floors.Total("R3"), Near({15, 0, 0, 0, 0, 1 - 10}));
    EXPECT_THAT(floors.LoadMessages(), ElementsAre(362));

    LoadRun turned("//local coordinate\nLC1 origin (0 0 0) angle (90 0)\n" +
                   Replaced(kCantilever, "//node location", "node N2 TDOF local LC1\n//node location") +
                   "//load A\nnode N2 Px=5");
    EXPECT_THAT(turned.Total("N2"), Near({0, -5, 0, 0, 0, 0}));
}

TEST(InitialLoad, EachCombinationHasItsOwnVector) {
    LoadRun run(
        kCantilever + "//load A\nnode N2 Px=1\n//load B\nnode N2 Py=1\n//load c\nnode N2 Pz=1",
        "static analysis of fixed load\ncombination C1=2LA\ncombination C2=1.2LA+1.6LB-Lc\ncombination C3=-LA+3Lc");
    EXPECT_THAT(run.At(run.Node("N2"), run.Load(0).rightHandSide), Near({2, 0, 0, 0, 0, 0}));
    EXPECT_THAT(run.At(run.Node("N2"), run.Load(1).rightHandSide), Near({1.2, 1.6, -1, 0, 0, 0}));
    EXPECT_THAT(run.At(run.Node("N2"), run.Load(2).rightHandSide), Near({-1, 0, 3, 0, 0, 0}));
}

TEST(InitialLoad, ACaseInOtherUnitsGivesTheSameLoadsAndWeights) {
    LoadRun metres(Grid(kAllBeams) + R"(//load A
load factor 1.5, 0.5
beam X1-X2 Y1 2F CZ(2 -5) JY(1 3) AZ3(0.5 -4 -2 1) TZ(0.5 -2 1 1) LZ(1 -1 -3 0.5 1 0.5) M1=2 Q1=3 S1=0.001 R2=0.001
node X2 Y2 3F line(2, 0 1, 3 5) Mx=4
Floor(X1~X3 Y1-Y2 3F) 5 b(2 x1) offset(1 0.5, 0 1))");
    // Loads per length keep their numbers, since 1 kN/m is 1 N/mm, and so does the angle R2.
    // Forces and lengths grow by 1000 and moments by 1e6, while the area load falls from 5 to
    // 0.005.
    LoadRun millimetres(Grid(kAllBeams) + R"(//load A, unit(N mm)
load factor 1.5, 0.5
beam X1-X2 Y1 2F CZ(2000 -5000) JY(1000 3e+6) AZ3(500 -4 -2000 1000) TZ(500 -2 1000 1000)
/ LZ(1000 -1 -3 500 1000 500) M1=2e+6 Q1=3000 S1=1 R2=0.001
node X2 Y2 3F line(2, 0 1000, 3000 5000) Mx=4e+6
Floor(X1~X3 Y1-Y2 3F) 0.005 b(2 x1) offset(1000 500, 0 1000))");
    ASSERT_THAT(millimetres.LoadMessages(), IsEmpty());
    EXPECT_THAT(millimetres.model.loadVectors, testing::Pointwise(testing::FloatNear(1e-3), metres.model.loadVectors));
    for (std::size_t i = 0; i < metres.model.nodes.size(); ++i) {
        EXPECT_NEAR(millimetres.model.nodes[i].weight[0], metres.model.nodes[i].weight[0], 1e-3);
    }
}

TEST(NodeWeights, ComeFromTheDownwardLoadsOnSimpleSpans) {
    const std::string beam = Nodes("N1 0 0 0\nN2 6 0 0") + "//beam\nB1 N1 N2 LU1 RU1\n" + kHds;
    // The second load factor, 0.5, turns loads into weights. A downward 12 at 2 m of the 6 m span
    // gives N1 12 * 4 / 6 * 0.5 = 4 and N2 2; the upward and the horizontal load add nothing. LZ(0
    // -6) totals 18, shared as 6 and 12 before halving. Lx(2) puts 6 on an end, and both Q1=4 and
    // Q2=-2 count as downwards: 10 and 8, halved.
    const std::pair<const char*, std::vector<double>> cases[] = {
        {"node N1 Pz=-10\nnode N2 Pz=10", {5, 0}},
        {"beam B1 CZ(2 -12) CZ(1 50) LY(9)", {4, 2}},
        {"beam B1 LZ(0 -6)", {3, 6}},
        {"beam B1 Lx(2) Q1=4 Q2=-2", {5, 4}},
        {"node N2 area(2 3 4)", {0, 12}},
    };
    for (const auto& [lines, expected] : cases) {
        LoadRun run(beam + "//load A\nload factor 1, 0.5\n" + lines);
        EXPECT_THAT((std::array{run.Node("N1").weight[0], run.Node("N2").weight[2]}), Near(expected)) << lines;
    }
    // Within a rigid zone a load goes to its end alone; between the zones it is shared over the whole span.
    const std::string zoned = Nodes("N1 0 0 0\nN2 6 0 0") + "//beam\nB1 N1 N2 LU1 RU1 r(1 2)\n" + kHds;
    // The part between the zones runs from 1 m to 4 m. Of Lx(2), 2 falls on the zone at N1 and 4
    // on the zone at N2. The 6 between them is centred at 2.5 m, so N1 takes 3.5 of it and N2
    // takes 2.5, before the factor 0.5.
    const std::pair<const char*, std::vector<double>> zonedCases[] = {
        {"beam B1 Cx(0.5 10) Cx(5 10)", {5, 5}},
        {"beam B1 Cx(3 10)", {2.5, 2.5}},
        {"beam B1 Lx(2)", {(2 + 3.5) / 2, (4 + 2.5) / 2}},
    };
    for (const auto& [lines, expected] : zonedCases) {
        LoadRun run(zoned + "//load A\nload factor 1, 0.5\n" + lines);
        EXPECT_THAT((std::array{run.Node("N1").weight[2], run.Node("N2").weight[2]}), Near(expected)) << lines;
    }
    // A given weight stands as it is unless the control data ask for collection, which gives 100 +
    // 10, or the 10 from the load alone with "only".
    const std::string weighed = beam + "//node weight\nN1 W=100\n//load A\nload factor 1, 1\nnode N1 Pz=-10";
    EXPECT_EQ(LoadRun(weighed).Node("N1").weight[2], 100);
    EXPECT_EQ(LoadRun(weighed, kFixedLoad + "\ncollect weight").Node("N1").weight[2], 110);
    EXPECT_EQ(LoadRun(weighed, kFixedLoad + "\ncollect weight only").Node("N1").weight[2], 10);
}

TEST(Selfweight, LoadsTheMembersAndWeighsTheNodes) {
    // Members weigh 2 per metre. B1 counts its clear 4 m under /w1 and weighs 8, B2 adds nothing
    // under /w0, and either column and the wall weigh 2 * 4 = 8, which makes 32 in total. C2 with
    // /i0 still loads its nodes but has no initial axial force.
    LoadRun run(Nodes("N1 0 0 0\nN2 6 0 0\nN3 0 0 4\nN4 6 0 4") + R"(//material property, unit(N mm)
C24 CS3 24000 10000 C(24 0.002 0.5)
//member section
SA1 uw=2
rectangle(0.3 0.5) C24
//beam
B1 N3 N4 SA1 LU1 RU1 r(1 1) /w1
B2 N1 N2 SA1 LU1 RU1 /w0
//column
C1 N1 N3 SA1 BU1 TU1 AU2
C2 N2 N4 SA1 BU1 TU1 AU2 /i0
//wall
W1 N1 N2 N3 N4 SA1 BU1 TU1 SU3 AU2
)" + kHds + "//load A\nload factor 1, 0.5\nelement selfweight");
    ASSERT_GE(run.Forces().beams.size(), 1U);
    EXPECT_NEAR(run.Forces().beams[0].initialBending.spring2.moment, 2 * 16 / 12.0, 1e-4) << run.log.Text();
    ASSERT_GE(run.Forces().columns.size(), 2U);
    EXPECT_THAT(run.Forces().columns[0].initialAxial, Near({4, -4}));
    EXPECT_THAT(run.Forces().columns[1].initialAxial, Near({0, 0}));
    EXPECT_THAT(run.Resultant(), Near({0, 0, -32, 0, 32 * 3, 0}));
    // N1 takes half of its column and a quarter of the wall; N4 has half of B1 as well. The second
    // load factor, 0.5, does not reduce these weights.
    EXPECT_NEAR(run.Node("N1").weight[1], 4 + 2, 1e-4);
    EXPECT_NEAR(run.Node("N4").weight[1], 4 + 4 + 2, 1e-4);
}

std::vector<float> Pattern(const LoadRun& run, std::string_view node) {
    return run.At(run.Node(node), UnitLoadVector(run.header, run.model.loadVectors));
}

TEST(UnitLoad, FloorsShareTheirFactorsByWeight) {
    LoadRun run(Grid(kWeights), "pushover analysis");
    ASSERT_EQ(run.result, Kv1Message::None);
    // A floor weighs 3 * 10 + 3 * 30 = 120, of which this node has 30. The floor factors 2 and 1
    // enter as 1 and 0.5, so a node of 10 on 2F gets 0.5 * 10 / 120.
    EXPECT_THAT(Pattern(run, "X1 Y2 3F"), Near({0.25, 0, 0, 0, 0, 0}, 1e-6));
    EXPECT_THAT(Pattern(run, "X3 Y1 2F"), Near({0.5 / 12, 0, 0, 0, 0, 0}, 1e-6));
    EXPECT_EQ(run.header.masterDispDof, run.Node("X1 Y2 3F").dofNumbers[Dof::TX]);
    EXPECT_FALSE(run.header.HasSecondMasterDisp());

    // A node on a limited support in X is left out of its floor's weight and of the pattern.
    LoadRun limited(Replaced(Grid(kWeights), "//node location", "node X1 Y2 3F TX limited support 5\n//node location"),
                    "pushover analysis");
    ASSERT_EQ(limited.result, Kv1Message::None);
    EXPECT_THAT(Pattern(limited, "X1 Y2 3F"), Near({0, 0, 0, 0, 0, 0}, 1e-6));
    EXPECT_THAT(Pattern(limited, "X2 Y2 3F"), Near({30.0 / 90, 0, 0, 0, 0, 0}, 1e-6));
    EXPECT_THAT(Pattern(limited, "X1 Y1 3F"), Near({10.0 / 90, 0, 0, 0, 0, 0}, 1e-6));
}

TEST(UnitLoad, ANodeInLocalAxesTakesItsShareAlongThem) {
    // x' runs along Y and y' along -X, so the node's share of 0.25 in X is -0.25 along y'.
    const std::string turned =
        "//local coordinate\nLC1 origin (0 0 0) angle (90 0)\n" +
        Replaced(Grid(kWeights), "//node location", "node X1 Y2 3F TDOF local LC1\n//node location");
    LoadRun run(turned, "pushover analysis");
    ASSERT_EQ(run.result, Kv1Message::None);
    EXPECT_THAT(Pattern(run, "X1 Y2 3F"), Near({0, -0.25, 0, 0, 0, 0}, 1e-6));
    EXPECT_THAT(Pattern(run, "X2 Y2 3F"), Near({0.25, 0, 0, 0, 0, 0}, 1e-6));
    EXPECT_EQ(run.header.masterDispDof, run.Node("X2 Y2 3F").dofNumbers[Dof::TX]);
}

TEST(UnitLoad, TheMasterMustFitTheLoadingDirection) {
    const std::string control = "pushover analysis\nfloor lateral load\nloading direction 90\n";
    LoadRun chosen(Grid(kWeights), control);
    EXPECT_EQ(chosen.header.masterDispDof, chosen.Node("X1 Y2 3F").dofNumbers[Dof::TY]);

    const std::string given = control + "master displacement at node X1 Y1 3F";
    // The named node is kept although heavier ones share its floor. TY leads because the load acts
    // along Y, and TX of the same node becomes the second master.
    LoadRun exchanged(Grid(kWeights), given);
    EXPECT_EQ(exchanged.header.masterDispDof, exchanged.Node("X1 Y1 3F").dofNumbers[Dof::TY]);
    EXPECT_EQ(exchanged.header.masterDispDof2, exchanged.Node("X1 Y1 3F").dofNumbers[Dof::TX]);
    const std::string held =
        Replaced(Grid(kWeights), "//node location", "node X1 Y1 3F prescribed TY\n//node location");
    EXPECT_EQ(LoadRun(held, given).result, Kv1Message::ImproperMasterDisplacement);
}

TEST(UnitLoad, ADynamicRunAtGroundLevelTakesTheHeaviestMass) {
    // Masses of 100 at N2 and 300 at N3, on columns from below: at level 0 or below no product of mass and level is
    // positive, so the heavier mass serves; a mass raised above the ground outweighs it by that product.
    const auto run = [](double level2, double level3) {
        const std::string nodes =
            Nodes(fmt::format("N1 0 0 -4\nN2 0 0 {}\nN3 5 0 {}\nN4 5 0 -4", level2, level3), "N1|N4");
        return LoadRun(nodes + "//column\nC1 N1 N2 BU1 TU1 AU2 JU4\nC2 N4 N3 BU1 TU1 AU2 JU4\n" + kHds +
                           "//node weight\nN2 W=100\nN3 W=300\n",
                       "dynamic analysis");
    };
    for (const auto& [level2, level3, master] : {std::tuple(0.0, 0.0, "N3"), {0.0, -1.0, "N3"}, {0.5, 0.0, "N2"}}) {
        const LoadRun chosen = run(level2, level3);
        ASSERT_EQ(chosen.result, Kv1Message::None) << level2 << ' ' << level3;
        EXPECT_EQ(chosen.header.masterDispDof, chosen.Node(master).dofNumbers[Dof::TX]) << level2 << ' ' << level3;
        EXPECT_EQ(chosen.header.masterDispDof2, chosen.Node(master).dofNumbers[Dof::TY]) << level2 << ' ' << level3;
    }
}

TEST(UnitLoad, APatternKeepsItsForcesAndScalesToTheWeight) {
    const auto automatic = [](std::string_view destination) {
        return fmt::format("static analysis automatic loading\n//Static event\ndestination {} 1 increment 0.5",
                           destination);
    };
    const std::string weighed = kCantilever + "//node weight\nN2 W=100\n";
    // The pattern keeps its forces of 3 and 4 as given and converts the length in the moment, so
    // 200 N cm becomes 2. The scale is the weight over the horizontal resultant, 100 / 5 = 20.
    LoadRun run(weighed + "//load A\nnode N2 Pz=-9\n//load factor, unit(N cm)\nnode N2 Px=3 Py=4 Mz=200",
                automatic("load"));
    EXPECT_THAT(Pattern(run, "N2"), Near({3, 4, 0, 0, 0, 2}));
    EXPECT_THAT(run.Total("N2"), Near({0, 0, -9, 0, 0, 0}));
    EXPECT_NEAR(run.header.integrationConstants.LoadScale(), 20, 1e-6);

    const std::string vertical = weighed + "//load factor\nnode N2 Pz=-1";
    LoadRun byLoad(vertical, automatic("load"));
    EXPECT_EQ(byLoad.result, Kv1Message::None);
    EXPECT_EQ(byLoad.header.masterDispDof, byLoad.Node("N2").dofNumbers[Dof::TZ]);
    EXPECT_EQ(LoadRun(vertical, automatic("base shear factor")).result, Kv1Message::NoCombinations);

    LoadRun none(weighed, automatic("load"));
    EXPECT_THAT(none.Messages(), testing::Contains(Kv1Message::NoLoadDistribution));
    EXPECT_THAT(Pattern(none, "N2"), Near({0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(std::ssize(none.model.loadVectors), none.header.independentDofCount);
}

TEST(InitialLoad, AForceOnACoupledDofGoesToItsMasters) {
    const std::string nodes = Replaced(Nodes("N1 0 0 0\nN2 3 0 0\nN3 6 0 0"), "//node location",
                                       "multi-coupled TZ(N2)=0.75TZ(N1)+0.25TZ(N3)\n//node location");
    LoadRun run(nodes + "//beam\nB1 N1 N2 LU1 RU1\nB2 N2 N3 LU1 RU1\n" + kHds + "//load A\nnode N2 Pz=-8");
    EXPECT_NEAR(run.Total("N1")[2], -6, 1e-5);
    EXPECT_NEAR(run.Total("N3")[2], -2, 1e-5);
}

TEST(NodeWeights, OfAWallComeFromItsEndForces) {
    // Nb=20 gives 10 to either bottom node. The shear over the 0.5 m rigid zone reduces the moment
    // to 12 - 8 * 0.5 = 8, a couple of 2 over the width of 4 m, hence 12 and 8. Nt=-10 presses
    // down on the top, 5 a node.
    LoadRun run(Nodes("N1 0 0 0\nN2 4 0 0\nN3 0 0 3\nN4 4 0 3") + "//wall\nW1 N1 N2 N3 N4 BU1 TU1 SU3 AU2 r(0.5 0)\n" +
                kHds + "//load A\nload factor 1, 1\nwall W1 Nb=20 Nt=-10 Mb=12 Qb=8");
    const auto weight = [&](std::string_view node) { return run.Node(node).weight[2]; };
    EXPECT_THAT((std::array{weight("N1"), weight("N2"), weight("N3"), weight("N4")}), Near({12, 8, 5, 5}));
    EXPECT_NEAR(run.Total("N1")[2], -12, 1e-4);
}

}  // namespace
}  // namespace kovra::kv1::test
