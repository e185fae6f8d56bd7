/*
 * Checks how vertical loads travel down through the members, either as initial forces in their
 * states or as the member forces of a construction load. The InitialForces tests mostly read a
 * component's state with ForceOf, while the ConstructionLoad tests read the force records through
 * Forces. For a construction load, Total shows what remains on the nodes and Direct the load
 * before the members take it over. Compression is positive in columns, walls, links and isolators;
 * a spring's sign follows its direction.
 */
#include "formats/hd/hd_state_memory.h"
#include "kv1/loads/load_run.h"

namespace kovra::kv1::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

float ForceOf(const LoadRun& run, const ComponentRef& component) {
    return RecordAt<HdStateRecord>(run.model.hdStates, component.state).force;
}

/// Two stories of 3 m; in the lower one a link, drawn downwards and three times as stiff, stands beside the column.
const std::string kStack =
    Nodes("N1 0 0 0\nN2 0 0 3\nN3 0 0 6", "N1") +
    "//column\nC1 N1 N2 BU1 TU1 AU2\nC2 N2 N3 BU1 TU1 AU2\n//link\nL1 N2 N1 U5\nL2 N1 N2 U5 /e0\n" + kHds;

TEST(InitialForces, WeightGoesDownInCompressionByStiffness) {
    // N3 brings 100 + 2 * 10 = 120, which the upper column holds alone. With the 40 of N2, 160
    // reaches the lower story and divides as 1 to 3: 40 in the column and 120 in L1, still
    // positive though the link is drawn downwards. L2 has /e0 and takes no share.
    LoadRun run(kStack + "//node weight\nN2 W=40\nN3 W=100\n//initial force\nload factor 2\nnode N3 Pz=-10",
                "pushover analysis\ntreat node weight as element initial force");
    ASSERT_GE(run.model.columns.size(), 2U);
    EXPECT_NEAR(ForceOf(run, run.model.columns[1].axial), 120, 1e-3);
    EXPECT_NEAR(ForceOf(run, run.model.columns[0].axial), 40, 1e-3);
    ASSERT_GE(run.model.links.size(), 1U);
    EXPECT_NEAR(ForceOf(run, run.model.links[0].axial), 120, 1e-3);
}

TEST(InitialForces, EachKindOfCarrierHoldsTheLoadUp) {
    const std::string nodes = Nodes("N1 0 0 0\nN2 4 0 0\nN3 0 0 3\nN4 4 0 3");
    const auto with = [&](std::string_view members) {
        return fmt::format("{}{}\n{}//initial force\nnode N3 Pz=-10\nnode N4 Pz=-30", nodes, members, kHds);
    };
    LoadRun wall(with("//wall\nW1 N1 N2 N3 N4 BU1 TU1 SU3 AU2\n//spring\nSP1 N1 TZ U5\nSP2 N2 -TZ U5"));
    ASSERT_GE(wall.model.walls.size(), 1U);
    EXPECT_NEAR(ForceOf(wall, wall.model.walls[0].axial), 40, 1e-3);
    // A spring's deformation is the motion of its first node, less that of its second.
    ASSERT_GE(wall.model.springs.size(), 2U);
    // The bottom nodes get the loads from directly above them, 10 and 30, not half of the wall's
    // 40 each. Both springs are pushed down, and -TZ turns the sign of the second.
    EXPECT_NEAR(ForceOf(wall, wall.model.springs[0].spring), -10, 1e-3);
    EXPECT_NEAR(ForceOf(wall, wall.model.springs[1].spring), 30, 1e-3);

    LoadRun springs(with("//spring\nSP1 N1-N3 TZ U5\nSP2 N4-N2 TZ U5"));
    ASSERT_GE(springs.model.springs.size(), 2U);
    EXPECT_NEAR(ForceOf(springs, springs.model.springs[0].spring), 10, 1e-3);
    EXPECT_NEAR(ForceOf(springs, springs.model.springs[1].spring), -30, 1e-3);

    LoadRun plate(with("//shear element\nSE1 N1 N2 N3 N4 x(U3 U2)"));
    ASSERT_GE(plate.model.shearElements.size(), 1U);
    EXPECT_NEAR(ForceOf(plate, plate.model.shearElements[0].axialOfPairX), 40, 1e-3);
}

TEST(InitialForces, GivenMomentsComeWithTheShearThatBalancesThem) {
    // Values double and kN cm become kN m. The beam's shear is (30 - 10) / 5 = 4. The column's
    // axial force is the mean of its ends, (80 + 120) / 2 = 100, while an axial force or torsion
    // given at one end counts in full. Plane X holds -6 and 10 over 4 m, so its shear is (-6 - 10)
    // / 4 = -4.
    LoadRun run(Nodes("N1 0 0 0\nN2 0 0 4\nN3 5 0 4", "N1") +
                "//column\nC1 N1 N2 BU1 TU1 SU3 AU2 JU4\n//beam\nB1 N2 N3 LU1 RU1 SU3 AU2\n" + kHds +
                "//initial force, unit(kN cm)\nload factor 2\nbeam B1 N1=50 M1=1500 M2=500\n"
                "column C1 N1=40 N2=60 Mj2=100 My1=300 My2=500 Mx1=200");
    ASSERT_GE(run.model.beams.size(), 1U);
    const BeamRecord& beam = run.model.beams[0];
    EXPECT_THAT((std::array{ForceOf(run, beam.flexural[kEnd1]), ForceOf(run, beam.flexural[kEnd2]),
                            ForceOf(run, beam.shear), ForceOf(run, beam.axial)}),
                Near({30, 10, 4, 100}));
    ASSERT_GE(run.model.columns.size(), 1U);
    const ColumnRecord& column = run.model.columns[0];
    EXPECT_THAT(
        (std::array{ForceOf(run, column.Flexural(kPlaneX, kEnd1)), ForceOf(run, column.Flexural(kPlaneX, kEnd2)),
                    ForceOf(run, column.shear[kPlaneX]), ForceOf(run, column.shear[kPlaneY]),
                    ForceOf(run, column.axial), ForceOf(run, column.torsion)}),
        Near({-6, 10, -4, -1, 100, 2}));
}

TEST(ConstructionLoad, VerticalLoadsBecomeForcesOfTheMembersBelow) {
    LoadRun run(kStack + "//load A\nconstruction load\nnode N3 Px=5 Pz=-100\nnode N2 Pz=-60");
    EXPECT_THAT(run.LoadMessages(), IsEmpty());
    // The vertical part has left the right-hand side for the members, while Px remains an ordinary
    // load.
    EXPECT_THAT(run.Total("N3"), Near({5, 0, 0, 0, 0, 0}));
    EXPECT_THAT(run.Total("N2"), Near({0, 0, 0, 0, 0, 0}));
    EXPECT_THAT(run.Direct("N3"), Near({5, 0, -100, 0, 0, 0}));
    ASSERT_GE(run.Forces().columns.size(), 2U);
    EXPECT_THAT(run.Forces().columns[1].initialAxial, Near({100, 100}));
    EXPECT_THAT(run.Forces().columns[0].initialAxial, Near({40, 40}));
    ASSERT_GE(run.Forces().links.size(), 1U);
    EXPECT_THAT(run.Forces().links[0].axial, Near({120, 120}));
}

TEST(ConstructionLoad, ALeaningColumnCarriesItsLoadAsACantilever) {
    const auto leaning = [](std::string_view ends) {
        return Nodes("N1 0 0 0\nN2 3 0 4", "N1") + fmt::format("//column\nC1 N1 N2 BU1 TU1 AU2 {}\n", ends) + kHds +
               "//load A\nconstruction load\nnode N2 Pz=-100";
    };
    // The column is 5 m long, so the 100 splits into 80 along its axis and 60 across it, and the
    // foot takes 60 * 5 = 300. With both ends pinned it carries the 80 alone; its push of (48, 64)
    // in X and Z against the load leaves (48, -36) on N2.
    LoadRun run(leaning(""));
    ASSERT_GE(run.Forces().columns.size(), 1U);
    const ColumnForceRecord forces = run.Forces().columns[0];
    EXPECT_THAT(forces.initialAxial, Near({80, 80}));
    EXPECT_NEAR(forces.initialBending[kPlaneX].spring1.moment, -300, 1e-3);
    EXPECT_NEAR(forces.initialBending[kPlaneX].spring2.shear, 60, 1e-3);
    EXPECT_THAT(run.Total("N2"), Near({0, 0, 0, 0, 0, 0}));
    // Pinned in that plane it takes only the part along its axis.
    EXPECT_THAT(LoadRun(leaning("bx1pin bx2pin")).Total("N2"), Near({48, 0, -36, 0, 0, 0}));
}

TEST(ConstructionLoad, AWallTakesItsLoadOnItsAxisAndOverhangsAreListed) {
    // N3 stands off the wall's axis, yet the wall takes the 100 centrally, and Direct shows the
    // load as 50 a node. Nothing stands below N5, so its 7 stays on the node and N5 is listed. Two
    // construction loads are read, but 383 is reported once.
    LoadRun run(
        Nodes("N1 0 0 0\nN2 4 0 0\nN3 0 0 3\nN4 4 0 3\nN5 6 0 3", "N1 N2") +
        "//wall\nW1 N1 N2 N3 N4 BU1 TU1 SU3 AU2\n//beam\nB1 N4 N5 LU1 RU1\n" + kHds +
        "//load A\nconstruction load\nnode N3 Pz=-100\nnode N5 Pz=-7\n//load B\nconstruction load\nnode N3 Pz=-1");
    ASSERT_GE(run.Forces().walls.size(), 1U);
    EXPECT_THAT(run.Forces().walls[0].initialAxial, Near({100, 100}));
    EXPECT_NEAR(run.Direct("N4")[2], -50, 1e-3);
    EXPECT_NEAR(run.Direct("N1")[2], -50, 1e-3);
    EXPECT_NEAR(run.Total("N5")[2], -7, 1e-3);
    EXPECT_THAT(run.LoadMessages(), ElementsAre(383));
    EXPECT_THAT(run.log.Text(), HasSubstr("List of CLE-unavailable nodes:\nN5"));
}

TEST(ConstructionLoad, DevicesAndShearElementsCarryToo) {
    // The text of kHds ends inside the //HD section, so the S6 line that follows it is read as one
    // more HD.
    LoadRun run(Nodes("N1 0 0 0\nN2 4 0 0\nN3 0 0 3\nN4 4 0 3\nN5 0 0 6\nN6 4 0 6") +
                "//shear element\nSE1 N1 N2 N3 N4 x(U3 U2)\n//spring\nSP1 N1 TZ U5\n//isolation\nI1 N2 AU5 SS6 Tr=1\n" +
                kHds +
                "S6 BL2 4 5000 XY(900) YY(900) B(0.1)\n//load A\nconstruction load\nnode N3 Pz=-10\nnode N4 Pz=-30");
    EXPECT_THAT(run.Forces().shearElements, Near({40}));
    EXPECT_THAT(run.Forces().springs, Near({-10}));
    ASSERT_GE(run.Forces().isolators.size(), 1U);
    EXPECT_NEAR(run.Forces().isolators[0].axial, 30, 1e-3);
    EXPECT_THAT(run.Resultant(), Near({0, 0, 0, 0, 0, 0}));
    EXPECT_NEAR(run.Direct("N3")[2], -20, 1e-3);

    // N1 is the one support here and nothing stands below N2, so the wall cannot pass its load on
    // at both bottom nodes.
    LoadRun hanging(Nodes("N1 0 0 0\nN2 4 0 0\nN3 0 0 3\nN4 4 0 3", "N1") + "//wall\nW1 N1 N2 N3 N4 BU1 TU1 SU3 AU2\n" +
                    kHds + "//load A\nconstruction load\nnode N4 Pz=-30");
    EXPECT_THAT(hanging.LoadMessages(), ElementsAre(382, 383));
}

TEST(InitialForces, MultiSpringSectionsTakeTheForcesAndGiveTheStiffness) {
    LoadRun run(Nodes("N1 0 0 0\nN2 0 0 4", "N1") + R"(//material property, unit(N mm)
C24 CS3 24000 10000 C(24 0.002 0.5) T(2 5)
SM345 SS3 200000 T(345 0 1 0.01) P(0 0.2 0.5)
CD25 507
//member section, unit(N mm)
SC1
rectangle(400 600) SM345(12CD25 50) C24
//column
C1 N1 N2 SC1 /ms
//initial force
column C1 My1=3 Mx2=2
node N2 Pz=-500
//load A
column C1 D1=0.001 Ry1=0.001 Rx1=0.001)");
    const ColumnRecord& column = run.model.columns.at(0);
    // Forces of this /ms column are read from the state of the section at an end, not from a
    // component as ForceOf does.
    const auto head = [&](int end) { return RecordAt<SectionHead>(run.model.hdStates, column.Section(end).state); };
    EXPECT_THAT((std::array{head(kEnd1).axialForce.value, head(kEnd1).moment1.value, head(kEnd2).moment2.value}),
                Near({500, 3, 2}, 0.6));

    const Section& section = run.model.sectionData.sections[0];
    ASSERT_GE(run.Forces().columns.size(), 1U);
    const ColumnForceRecord forces = run.Forces().columns[0];
    EXPECT_NEAR(forces.initialAxial[kEnd1], -0.001 * section.EA / 4, 1);
    // The plane in which the section is 400 mm deep is the softer one.
    EXPECT_LT(-forces.initialBending[kPlaneX].spring1.moment, -0.6 * forces.initialBending[kPlaneY].spring1.moment);
}

}  // namespace
}  // namespace kovra::kv1::test
