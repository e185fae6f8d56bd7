/*
 * Checks the fixed-end forces that member loads produce against closed formulas of beam theory,
 * and the loads passed on to the nodes against statics. Most tests write a small model as input
 * text, run it through LoadRun and read back either a member's force record or the totals at its
 * nodes; one drives BendingPlane directly. The constants below must agree with the property names
 * in the input texts, such as LU1 and SU3, because the expected values are built from them. Where
 * end forces would be awkward to write down, the resultant of the nodal loads is compared instead.
 */
#include "kv1/loads/bending_plane.h"
#include "kv1/loads/load_run.h"

namespace kovra::kv1::test {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

constexpr double kL = 6;
// Has to match the stiffness that LU1 gives the beam: R1=0.001 on the clamped beam is expected to
// give 4 · 60000 · 0.001 / 6 = 40.
constexpr double kEI = 60000;
// The shear ratio 12EI/(GA L²), here 720000 / 1800000 = 0.4. It enters the expected values where
// the input has SU3.
constexpr double kPhi = 12 * kEI / (50000 * kL * kL);

/// A beam of 6 m along X, whose local x points down.
std::string Beam(std::string_view properties, std::string_view loads) {
    return Nodes("N1 0 0 0\nN2 6 0 0") +
           fmt::format("//beam\nB1 N1 N2 {}\n{}//load A\nbeam B1 {}", properties, kHds, loads);
}

/// M1, M2, Q1, Q2, M0.
std::vector<float> Bending(const InitialBending& plane) {
    // The expected lists rely on this order. A load of 10 downwards reads -30, 30, 30, -30, 15:
    // clamped ends have opposite signs, and the middle moment is positive when the beam sags.
    return {plane.spring1.moment, plane.spring2.moment, plane.spring1.shear, plane.spring2.shear, plane.middle.moment};
}

struct BendingCase {
    const char* beam;
    const char* load;
    std::vector<double> expected;
};

// Runs a new model for each case, so loads cannot add up between cases. The ASSERT returns from
// this helper at the first line that raises a message, which skips the rest of the table but not
// the rest of the calling test.
void ExpectBending(const std::vector<BendingCase>& cases) {
    for (const auto& [beam, load, expected] : cases) {
        LoadRun run(Beam(beam, load));
        ASSERT_THAT(run.LoadMessages(), IsEmpty()) << load;
        EXPECT_THAT(Bending(run.Forces().beams[0].initialBending), Near(expected)) << beam << ", " << load;
    }
}

TEST(FixedEndForces, EachLoadShapeOnAClampedBeam) {
    const char* clamped = "LU1 RU1";
    // The slopes are 1.5 m long at both ends, so α = 1.5 / 6 = 0.25 and the end moment is 30 ·
    // 0.890625 = 26.72.
    const double trapezoid = 30 * (1 - 2 * 0.25 * 0.25 + 0.25 * 0.25 * 0.25);  // wL²/12 (1 - 2α² + α³)
    const double trapezoidMiddle = 15 * (3 - 4 * 0.25 * 0.25) - trapezoid;  // wL²/24 (3 - 4α²), less the end moment
    // Shears and middle moments follow from the end moments by statics. For CZ(2 -27) the ends get
    // 27 · 2 · 16 / 36 = 24 and 27 · 4 · 4 / 36 = 12, the shear at end 1 is 27 · 4 / 6 + (24 - 12)
    // / 6 = 20, and the middle is 9 · 3 - (24 + 12) / 2 = 9. In the last row the typed values pass
    // through with M1 changing sign, and M0 on the continued line adds to the first: 1 + 2 = 3.
    ExpectBending({
        {clamped, "LZ(-10)", {-30, 30, 30, -30, 15}},
        {clamped, "Tx(10)", {-30, 30, 30, -30, 15}},
        {clamped, "CZ(2 -27)", {-24, 12, 20, -7, 9}},        // Pab²/L², Pa²b/L²
        {clamped, "Lx(0 10)", {-12, 18, 9, -21, 7.5}},       // wL²/30, wL²/20
        {clamped, "Lx(0 16 3)", {-33, 15, 39, -9, 12}},      // half the span: 11wL²/192, 5wL²/192
        {clamped, "Ax1(16)", {-30, 30, 24, -24, 18}},        // 5wL²/96
        {clamped, "Ax2(16)", {-25.5, 25.5, 24, -24, 10.5}},  // 17wL²/384
        {clamped, "Ax3(0 9)", {-12, 12, 9, -9, 6}},          // third points: 2PL/9
        {clamped, "Tx(10 1.5)", {-trapezoid, trapezoid, 22.5, -22.5, trapezoidMiddle}},
        {clamped, "Lx(0 10 10 0 1.5 1.5)", {-trapezoid, trapezoid, 22.5, -22.5, trapezoidMiddle}},
        {clamped, "Jy(1.5 16)", {-3, 5, -3, -3, 4}},     // Mb(2a - b)/L², Ma(2b - a)/L², 6Mab/L³
        {clamped, "R1=0.001", {-40, -20, 10, 10, -10}},  // 4EI/L, 2EI/L
        {clamped, "S1=0.006", {60, 60, -20, -20, 0}},    // 6EIΔ/L²
        {clamped, "M1=5 M2=7 Q1=2 M0=1\n\tM0=2", {-5, 7, 2, 0, 3}},
    });
}

TEST(FixedEndForces, EachEndConditionUnderAUniformLoad) {
    const char* load = "LZ(-10)";
    // With one end pinned the shear correction is Φ/4, so wL²/8 = 45 drops to 45 / 1.1 = 40.91.
    const double propped = 45 / (1 + kPhi / 4);
    // The semi-rigid rows use stiffnesses that halve the rigid values: 2 · 60000 / (20000 · 6) = 1
    // turns 30 into 15, and 3 · 60000 / (30000 · 6) = 1 turns 45 into 22.5. With e(1 1) the
    // moments are those at the springs, but the shears stay those at the beam ends, 30 and not 20.
    // SU3 changes nothing between two clamped ends, because beam and load are symmetric.
    ExpectBending({
        {"LU1 b2pin", load, {-45, 0, 37.5, -22.5, 22.5}},
        {"RU1 b1pin", load, {0, 45, 22.5, -37.5, 22.5}},
        {"AU2 b1pin b2pin", load, {0, 0, 30, -30, 45}},
        {"LU1 RU1 s2rol", load, {-120, -60, 60, 0, 15}},  // guided: wL²/3, wL²/6
        {"LU1 RU1 s1rol", load, {60, 120, 0, -60, 15}},
        {"LU1 RU1 SU3", load, {-30, 30, 30, -30, 15}},
        {"LU1 b2pin SU3", load, {-propped, 0, 30 + propped / 6, propped / 6 - 30, 45 - propped / 2}},
        // Semi-rigid ends: wL²/12 / (1 + 2EI/kL), and beside a pin wL²/8 / (1 + 3EI/kL).
        {"LU1 RU1 Kb(20000 20000)", load, {-15, 15, 30, -30, 30}},
        {"LU1 b2pin Kb(30000 0)", load, {-22.5, 0, 33.75, -26.25, 33.75}},
        {"LU1 b2pin Kb(30000 0) /mc", load, {-22.5, 0, 33.75, -26.25, 33.75}},
        // A sliding spring of 12EI/L³ halves the shear at its end, half way to the guided beam.
        {"LU1 RU1 Ks(0 3333.3333)", load, {-75, -15, 45, -15, 15}},
        // The springs sit at 1 m from the ends, where M = -30 + 30 - 5.
        {"LU1 RU1 e(1 1)", load, {-5, 5, 30, -30, 15}},
        // The clear length is 4 m.
        {"LU1 RU1 r(0.5 1.5)", load, {-40.0 / 3, 40.0 / 3, 20, -20, 20.0 / 3}},
    });
}

TEST(FixedEndForces, ShearDeformationShiftsTheMomentsOfAPointLoad) {
    // Shear flexibility draws the two end moments together: 24 and 12 become 22.29 and 13.71.
    // Their sum stays 36, so the middle moment keeps its 9.
    const double m1 = 27 * 2 * 4 * (4 + kPhi * kL / 2) / (kL * kL * (1 + kPhi));
    const double m2 = 27 * 2 * 4 * (2 + kPhi * kL / 2) / (kL * kL * (1 + kPhi));
    // The lever rule gives end 1 18 of the 27, and the difference of the end moments adds 8.57 / 6
    // = 1.43.
    const double q1 = 18 + (m1 - m2) / kL;
    ExpectBending({{"LU1 RU1 SU3", "CZ(2 -27)", {-m1, m2, q1, q1 - 27, 27 - (m1 + m2) / 2}}});
}

TEST(FixedEndForces, APinInsideTheSpanJoinsTwoCantilevers) {
    // The tips of cantilevers of 2 m and 4 m deflect alike when the pin passes 3w(b⁴ - a⁴) / 8(a³ + b³).
    const double passed = 3 * 10 * (256 - 16) / (8 * 72.0);
    // The pin lies at the inner end of the 2 m elastic zone, which splits the beam into the two
    // cantilevers. The force it passes is 7200 / 576 = 12.5.
    BendingPlane plane({.clearLength = 6, .elasticZones = {2, 0}, .pinned = {true, false}});
    plane.AddLoad({.forces = {}, .pieces = {{0, 6, 10, 10}}}, 1);
    // Follows the loads and precedes the reading of end values, which are then 32.5 and -45 at end
    // 1 and 80 - 4 · 12.5 = 30 at end 2.
    plane.ReleasePinsAndRollers();
    EXPECT_NEAR(plane.EndShear(kEnd1), 20 + passed, 1e-9);
    EXPECT_NEAR(plane.EndMoment(kEnd1), -20 - 2 * passed, 1e-9);
    EXPECT_NEAR(plane.EndMoment(kEnd2), 80 - 4 * passed, 1e-9);
}

TEST(FixedEndForces, AxialLoadsAndTorquesGoByTheLeverRule) {
    const struct {
        const char* beam;
        const char* load;
        // Rigid ends of 1 m leave a span of 4 m: the 40 stands 1 m into it and splits into 30 and
        // 10, while the torque at 5.5 m lies on the rigid end and goes to end 2 whole. With /r0
        // the full 6 m counts again. A released end takes nothing, so LX(5) sends 5 · 6 = 30 to
        // end 1.
        std::vector<double> expected;  // N1, N2, Mj1, Mj2
    } cases[] = {
        {"AU2 JU4", "Cz(2 30) Jz(1.5 8)", {-20, 10, -6, 2}},
        {"AU2 JU4 r(1 1)", "Cz(2 40) Jz(5.5 8)", {-30, 10, 0, 8}},
        {"AU2 JU4 r(1 1) /r0", "Cz(2 30)", {-20, 10, 0, 0}},
        {"a2rol j1pin", "LX(5) Jz(1.5 8)", {-30, 0, 0, 8}},
        {"AU2 Ka(200000 0)", "Cz(3 40)", {-10, 30, 0, 0}},  // three times the flexibility towards end 1
        {"AU2 JU4", "D1=0.001 Rj2=0.003", {-200, -200, -10, -10}},
    };
    for (const auto& [beam, load, expected] : cases) {
        LoadRun run(Beam(std::string("LU1 RU1 ") + beam, load));
        ASSERT_GE(run.Forces().beams.size(), 1U);
        const BeamForceRecord forces = run.Forces().beams[0];
        const std::vector values{forces.initialAxial[0], forces.initialAxial[1], forces.initialTorsion[0],
                                 forces.initialTorsion[1]};
        EXPECT_THAT(values, Near(expected)) << beam << ", " << load;
    }
}

// The pin acts in the X plane, which gives the propped values, while the Y plane stays clamped.
// There the load of 20 gives -60, 60, 60, -60, 30 and the couple adds -3, 5, -3, -3, 4.
TEST(FixedEndForces, AColumnBendsInBothPlanes) {
    LoadRun run(Nodes("N1 0 0 0\nN2 0 0 6") + "//column\nC1 N1 N2 BU1 TU1 AU2 bx2pin\n" + kHds +
                "//load A\ncolumn C1 LX(10) LY(20) JX(1.5 -16)");
    ASSERT_GE(run.Forces().columns.size(), 1U);
    const ColumnForceRecord forces = run.Forces().columns[0];
    EXPECT_THAT(Bending(forces.initialBending[kPlaneX]), Near({-45, 0, 37.5, -22.5, 22.5}));
    EXPECT_THAT(Bending(forces.initialBending[kPlaneY]), Near({-63, 65, 57, -63, 34}));
    // The shears of the planes become forces along X and Y, but the moments change places: the 63
    // of the Y plane turns about X, the 45 of the X plane about Y.
    EXPECT_THAT(run.Total("N1"), Near({37.5, 57, 0, -63, 45, 0}));
    EXPECT_THAT(run.Direct("N1"), Near({0, 0, 0, 0, 0, 0}));
}

TEST(FixedEndForces, TheNodalLoadsOfAnyMemberHaveTheResultantOfItsLoads) {
    // The member runs from (1, 2, 3) by (2, -3, 6), and is 7 m long.
    const Vec3 start(1, 2, 3), axis = Vec3(2, -3, 6) / 7;
    // LY(0 3) rises from 0 to 3 over 7 m, which makes 10.5 acting at 14/3 m; LZ(-2) makes -14 at
    // 3.5 m. The moments are taken about the global origin.
    const Vec3 force(4, 10.5, -14);
    const Vec3 moment = CrossProduct(start + 2 * axis, {4, 0, 0}) +
                        CrossProduct(start + 14.0 / 3 * axis, {0, 10.5, 0}) +
                        CrossProduct(start + 3.5 * axis, {0, 0, -14});
    // A couple about global X turns the member about all three of its axes; a link has no torsion to take one.
    const double couple = 5;
    for (const char* member : {"//beam\nB1 N1 N2 LU1 b2pin AU2 SU3 JU4 principal angle =30",
                               "//column\nC1 N1 N2 BU1 TU1 AU2 SU3 JU4 r(0.5 1) by1pin", "//link\nL1 N1 N2 U2"}) {
        // The character behind the two slashes tells the kinds of member apart.
        const bool link = member[2] == 'l';
        const std::string line = member[2] == 'b' ? "beam B1" : member[2] == 'c' ? "column C1" : "link L1";
        LoadRun run(Nodes("N1 1 2 3\nN2 3 -1 9") + member + '\n' + kHds + "//load A\n" + line +
                    " CX(2 4) LY(0 3) LZ(-2)" + (link ? "" : " JX(3 5)"));
        const double turning = link ? 0 : couple;
        EXPECT_THAT(run.Resultant(), Near({force.x, force.y, force.z, moment.x + turning, moment.y, moment.z}))
            << member;
    }
}

TEST(FixedEndForces, OffsetsCarryTheEndLoadsToTheNodes) {
    LoadRun run(Beam("LU1 RU1 offset(0.5 0.2 0) offset(-0.5 0.2 0)", "LZ(-12)"));
    // The offsets leave 5 m of beam, so each end has 12 · 5 / 2 = 30 and 12 · 25 / 12 = 25. The
    // arm to the node adds 30 · 0.5 = 15 about Y and -30 · 0.2 = -6 about X.
    EXPECT_THAT(run.Total("N1"), Near({0, 0, -30, -6, 25 + 15, 0}));
    EXPECT_THAT(run.Total("N2"), Near({0, 0, -30, -6, -25 - 15, 0}));
}

TEST(FixedEndForces, ALinkPassesTransverseLoadsToItsNodes) {
    LoadRun run(Nodes("N1 0 0 0\nN2 4 0 0") + "//link\nL1 N1 N2 U2\n" + kHds + "//load A\nlink L1 CZ(1 10) D1=0.001");
    EXPECT_THAT(run.Total("N1"), Near({300, 0, 7.5, 0, 0, 0}));
    EXPECT_THAT(run.Total("N2"), Near({-300, 0, 2.5, 0, 0, 0}));
    ASSERT_GE(run.Forces().links.size(), 1U);
    EXPECT_THAT(run.Forces().links[0].axial, Near({-300, -300}));
    // Holds the transverse part alone, with the opposite sign to the 7.5 that N1 receives.
    EXPECT_THAT(run.Forces().links[0].nodeForce[kEnd1], Near({0, 0, -7.5}));
}

TEST(FixedEndForces, AWallBendsAsATimoshenkoBeamAndStaysInEquilibrium) {
    const auto wall = [](std::string_view options, std::string_view load) {
        return Nodes("N1 0 0 0\nN2 4 0 0\nN3 0 0 6\nN4 4 0 6") +
               fmt::format("//wall\nW1 N1 N2 N3 N4 BU1 TU1 SU3 AU2 {}\n{}//load A\nwall W1 {}", options, kHds, load);
    };
    LoadRun clamped(wall("", "Rb=0.001 Db=0.001"));
    // EIθ/L is 60000 · 0.001 / 6 = 10, so near is 44 / 1.4 = 31.43 and far 16 / 1.4 = 11.43;
    // without shear deformation they would be 40 and 20.
    const double near = 10 * (4 + kPhi) / (1 + kPhi), far = 10 * (2 - kPhi) / (1 + kPhi);
    ASSERT_GE(clamped.Forces().walls.size(), 1U);
    EXPECT_THAT(clamped.Forces().walls[0].initialMoment, Near({-near, -far}));
    EXPECT_THAT(clamped.Forces().walls[0].initialAxial, Near({-200, -200}));
    // Imposed displacements bring no outside load, so the loads on the four nodes must cancel.
    EXPECT_THAT(clamped.Resultant(), Near({0, 0, 0, 0, 0, 0}));

    LoadRun pinned(wall("pin", "Rt=0.001"));
    ASSERT_GE(pinned.Forces().walls.size(), 1U);
    EXPECT_THAT(pinned.Forces().walls[0].initialMoment, Near({0, -30 / (1 + kPhi / 4)}));
    EXPECT_THAT(LoadRun(wall("r(0.5 1) offset 0.5", "Rt=0.001 Sb=0.002 Dt=0.001")).Resultant(),
                Near({0, 0, 0, 0, 0, 0}));
}

TEST(FixedEndForces, AMultiSpringWallShortensThroughItsSections) {
    // Without an axial spring, the wall's axial stiffness is that of its end sections over the clear height.
    LoadRun run(Nodes("N1 0 0 0\nN2 4 0 0\nN3 0 0 3\nN4 4 0 3") + R"(//material property, unit(N mm)
C24 CS3 24000 10000 C(24 0.002 0.5) T(2 5)
SM345 SS3 200000 T(345 0 1 0.01) P(0 0.2 0.5)
CD13 127
//member section, unit(N mm)
SW1
wall(4000 250) SM345(CD13@200 40) C24
//wall
W1 N1 N2 N3 N4 SW1 /ms
//load A
wall W1 Db=0.001 Rt=0.001)");
    // The expected force below takes EA from the section, which holds for a multi-spring wall, so
    // the flag is settled first.
    ASSERT_TRUE(run.model.walls.at(0).flags.Has(WallFlag::MultiSpring));
    const double shortening = -0.001 * run.model.sectionData.sections.at(0).EA / 3;
    ASSERT_GE(run.Forces().walls.size(), 1U);
    EXPECT_THAT(run.Forces().walls[0].initialAxial, Near({shortening, shortening}, 0.5));
    EXPECT_THAT(run.Resultant(), Near({0, 0, 0, 0, 0, 0}, 0.01));
}

TEST(FixedEndForces, CablesSpringsAndIsolatorsPushTheirNodes) {
    const std::string nodes = Nodes("N1 0 0 0\nN2 4 0 0\nN3 4 0 3");
    const auto with = [&](std::string_view members, std::string_view load) {
        return fmt::format("{}{}\n{}S6 BL2 4 5000 XY(900) YY(900) B(0.1)\n//load A\n{}", nodes, members, kHds, load);
    };
    LoadRun cable(with("//cable\nA1 N1 N2 N3 U2", "cable A1 F0=10"));
    // A tension of 10 would pull N2 by -10 in X and 10 in Z; the load it receives is the reverse.
    EXPECT_THAT(cable.Total("N2"), Near({10, 0, -10, 0, 0, 0}));
    EXPECT_THAT(cable.report.Text(), HasSubstr("\nA1  F0=10.0"));

    LoadRun springs(with("//spring\nSP1 N1 -TZ U3\nSP2 N2-N3 RY U4\nSP3 N1-N3 TN U2",
                         "spring SP1 F0=5\nspring SP2 D0=0.001\nspring SP3 F0=10"));
    EXPECT_THAT(springs.Forces().springs, Near({5, -20, 10}));
    // SP3 runs along (4, 0, 3) / 5, so its 10 splits into 8 and 6, with opposite signs at its two
    // nodes.
    EXPECT_THAT(springs.Total("N1"), Near({-8, 0, 5 - 6, 0, 0, 0}));
    EXPECT_THAT(springs.Total("N3"), Near({8, 0, 6, 0, -20, 0}));

    LoadRun isolator(with("//isolation\nI1 N2-N3 AU3 SS6 Tr=1 r1=1 r2=2", "isolator I1 D0=0.001 Sx=0.002"));
    // The shear is 5000 · 0.002 = 10. Its moment over the 3 m between the nodes is shared out by
    // r1 and r2: N3 takes 10 · 2 = 20 and N2 the remaining 10, without which the resultant below
    // would not vanish.
    EXPECT_THAT(isolator.Total("N3"), Near({10, 0, -50, 0, -20, 0}));
    EXPECT_THAT(isolator.Resultant(), Near({0, 0, 0, 0, 0, 0}));
}

TEST(FixedEndForces, TheReportListsTheFactoredForces) {
    LoadRun run(Beam("LU1 RU1", "LZ(-10)\nload factor 2, 0.5\nelement selfweight"));
    // Factor 2 doubles the 30 of the clamped beam. M1 is printed with the sign it has in the
    // input, opposite to that in the force record.
    EXPECT_THAT(run.report.Text(), HasSubstr(". ELEMENT FEF UNDER LOAD A, unit (kN, m)\nEffective load factor = 2.0"
                                             "\nEffective weight factor = 0.5"
                                             "\nIncluding the load effect by element selfweight"
                                             "\nB1 (N1-N2) M1=60.0 M2=60.0 Q1=60.0 Q2=-60.0 M0=30.0\n"));
}

}  // namespace
}  // namespace kovra::kv1::test
