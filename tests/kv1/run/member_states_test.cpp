/*
 * Checks the memory of HD states that the preparation builds for the members, and the constants
 * and initial forces that go with it. Each test changes a sample input, prepares it and reads the
 * result through the state offsets kept in the member records. The groups cover elastic stiffness,
 * HDs that do not fit, walking and checking the whole memory, the balancing of initial forces, and
 * multi-spring sections. Expected values are worked out by hand from the sample's dimensions and
 * stiffnesses.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include "formats/hd/hd_state_memory.h"
#include "formats/hd/multi_spring_record.h"
#include "formats/member_kinds.h"
#include "formats/model_check.h"
#include "kv1/run/sample_sources.h"
#include "kv1_support/test_project.h"

namespace kovra::kv1::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The component holds an offset into the model's state memory. The reference points into that
// memory, so the model must stay alive and unchanged while it is used. Sections and biaxial
// springs are read with RecordAt and their own head types instead.
const HdStateRecord& StateOf(const Model& model, ComponentRef component) {
    return RecordAt<HdStateRecord>(model.hdStates, component.state);
}

/// The portal with other lines for its beam and its left column, and further HDs.
std::string Portal(std::string_view beam, std::string_view column, std::string_view hds = "") {
    std::string source = With(kPortal, "LU1 RU1 AU2", beam);
    // The nodes are part of the search text so that the right column, with the same springs, keeps
    // its form.
    source = With(source, "N1 N3 BU1 TU1 AU2", "N1 N3 " + std::string(column));
    return With(source, "//HD\n", "//HD\n" + std::string(hds) + "\n");
}

constexpr std::string_view kBeam = "LU1 RU1 AU2";
constexpr std::string_view kColumn = "BU1 TU1 AU2";

TEST(MemberStates, EndSpringsGetTheStiffnessOfTheirEndConditions) {
    const struct {
        const char* beam;
        double stiffness;  // over EI
    } cases[] = {{"LU1 RU1", 6.0 / 6},      {"LU1 RU1 r(0.5 0.5)", 6.0 / 5}, {"LU1 b2pin", 3.0 / 6},
                 {"LU1 RU1 /sym", 2.0 / 6}, {"LU1 RU1 s2rol", 1.0 / 6},      {"LU1 RU1 /mc", 1}};
    // The span is 6. Bending in double curvature gives 6EI/L, or 6/5 once rigid ends of 0.5 leave
    // a length of 5. A pinned far end gives 3EI/L, symmetric bending 2EI/L, and a far end that
    // slides without turning EI/L.
    for (const auto& [beam, stiffness] : cases) {
        const Model model = PrepareModel(Portal(std::string(beam) + " AU2", kColumn));
        EXPECT_NEAR(StateOf(model, model.beams.at(0).flexural[kEnd1]).stiffness, stiffness * 60000, 0.01) << beam;
    }
}

TEST(MemberStates, TheShearRatioIsTimoshenkosWhateverTheSprings) {
    const std::string_view hds = "U3 EL1 500000\nS4 BL2 4 500000 XY(900) YY(900) B(0.1)";
    for (const char* beam : {"LU1 RU1 SU3 AU2", "LU1 b2pin SU3 AU2"}) {
        const Model model = PrepareModel(Portal(beam, kColumn, hds.substr(0, hds.find('\n'))));
        // The ratio is 12EI / (GA·L²), here 720000 / 18000000 = 0.04. The pin at end 2 halves the
        // stiffness of the bending spring but must not enter this ratio.
        EXPECT_NEAR(model.beams.at(0).prepared.bendShearRatio, 12 * 60000 / (500000 * 36.0), 1e-8) << beam;
    }
    for (const char* column : {"BU1 TU1 SU3 AU2", "BU1 TU1 SS4 AU2"}) {
        const Model model = PrepareModel(Portal(kBeam, column, hds));
        // With a column height of 4 the ratio is 720000 / 8000000 = 0.09, the same for a uniaxial
        // and a biaxial shear spring of equal stiffness.
        EXPECT_NEAR(model.columns.at(0).prepared.bendShearRatio[kPlaneX], 12 * 60000 / (500000 * 16.0), 1e-5) << column;
    }
}

TEST(MemberStates, ElasticZonesCompleteTheFlexibilityOfAPrismaticBeam) {
    const Model model = PrepareModel(Portal("LU1 RU1 AU2 e(0.6 1.2) Kb(4000 0) Ks(500 2000)", kColumn));
    const BeamData data = model.elementData.Read(model.beams.at(0));
    // Under the spring moments m1 and m2 the moment is linear: Σ ∫ Mi·Mj / EI dx over both zones, by Simpson's rule.
    const auto zones = [](int i, int j) {
        // The springs sit at x = 0.6 and x = 4.8, 4.2 apart. A unit moment at one falls to zero at
        // the other and runs on in a straight line to the member's end: for spring 1 it is -1 at
        // 0.6 and -4.8 / 4.2 at 0.
        const auto moment = [](int spring, double x) { return spring == kEnd1 ? (x - 4.8) / 4.2 : (x - 0.6) / 4.2; };
        const auto product = [&](double x) { return moment(i, x) * moment(j, x) / 60000; };
        // The product of two linear moments is quadratic, for which Simpson's rule is exact. That
        // is why the tolerances below can be so narrow.
        const auto over = [&](double a, double b) {
            return (b - a) / 6 * (product(a) + 4 * product((a + b) / 2) + product(b));
        };
        return over(0, 0.6) + over(4.8, 6);
    };
    EXPECT_NEAR(data.elasticZone.endFlexibilities[kEnd1], zones(kEnd1, kEnd1), 1e-10);
    EXPECT_NEAR(data.elasticZone.endFlexibilities[kEnd2], zones(kEnd2, kEnd2), 1e-10);
    EXPECT_NEAR(data.elasticZone.couplingFlexibility, zones(kEnd1, kEnd2), 1e-10);
    // A stiffness of 0 in Kb means no added flexibility, not a hinge. The two values of Ks add up
    // as flexibilities: 1/500 + 1/2000 = 0.0025.
    EXPECT_THAT(data.factors.flexural.bending, ElementsAre(1 / 4000.0F, 0));
    EXPECT_FLOAT_EQ(data.factors.flexural.shearFlexibility, 0.0025F);
}

TEST(MemberStates, AnHdThatDoesNotFitIsReportedAndMaySetTheMemberAside) {
    const struct {
        const char* member;
        const char* hd;
        std::vector<int> messages;
        bool faulty;
    } cases[] = {
        {"//link\nL1 N1 N4 U9", "ET1 100", {}, false},
        {"//link\nL1 N1 N4 U9", "AF1 100 Y(5 -5) B(0.1 0.1) P(0.1 0.1)", {344}, true},
        {"//cable\nA1 N1 N4 U9", "EL1 100", {336}, false},
        {"//spring\nSP1 N1-N4 TX U9", "AF1 100 Y(5 -5) B(0.1 0.1) P(0.1 0.1)", {344}, true},
        {"//wall\nW1 N1 N2 N3 N4 BU1 TU1 SU9 AU2", "ET1 100", {331}, true},
        {"//shear element\nSE1 N1 N2 N3 N4 x(U9)", "AF1 100 Y(5 -5) B(0.1 0.1) P(0.1 0.1)", {344}, true},
        {"//shear element\nSE1 N1 N2 N3 N4 x(U9 U2)", "AF1 100 Y(5 -5) B(0.1 0.1) P(0.1 0.1)", {}, false},
    };
    // A message does not by itself set the member aside: the cable is reported with 336 and stays
    // in use. The AF1 rule that is refused alone in a shear element is accepted when U2 stands
    // beside it.
    for (const auto& [member, hd, messages, faulty] : cases) {
        SCOPED_TRACE(std::string(member) + hd);
        TestProject project;
        ASSERT_EQ(project.Prepare(With(PortalWith(member), "//HD\n", "//HD\nU9 " + std::string(hd) + "\n")), 0);
        std::vector<int> misfits = project.Messages();
        // Numbers below 330 are left out, so that other warnings about the changed portal do not
        // disturb the comparison.
        std::erase_if(misfits, [](int number) { return number < 330; });
        EXPECT_EQ(misfits, messages);
        int faultyMembers = 0;
        ForEachMember(project.model, [&](const auto& record) { faultyMembers += IsFaulty(record); });
        EXPECT_EQ(faultyMembers, faulty);
        // The states must remain readable from start to end even when a member has been set aside.
        EXPECT_TRUE(ListStates(project.model.hdTable, project.model.hdStates));
    }
}

/// The grid building with a member of each further kind, those of some kinds in several forms.
std::string ElevenKinds() {
    // The new sections go in just before the HD section, and the new HDs stand at its head. A
    // later test cuts the text from the wall heading to the HD heading, so these sections have to
    // stay together.
    return With(kGridBuilding, "//HD\n", R"(//wall
X1-X2 Y1 1F-2F BU1 TU1 SU4 AU2
//shear element
X1-X2 Y2 2F-3F x(U4 U2) /mr
//link
X2-X3 Y1 1F-2F U2
//cable
A1 X2 Y2 1F X3 Y2 2F U5
//spring
X3 Y2 2F TZ U6
//isolation
X3 Y1 1F-2F AU6 SS8 thickness 0.2
//damper
X1-X2 Y2 1F-2F TN C(U7 U6)
X1 Y2 4F TX M=2 C(U7)
X3 Y1-Y2 2F-3F TN U6 C(U7) C(U7 U6)
X2-X3 Y2 2F-3F C(U7, 30) S(U6, -30) x(0 0 1)
//toggle
T1 X1 Y1 3F X1 Y1 4F X2 Y1 4F C(U7) A(U2) L=3.5
//panel
X3 Y1 4F D(0.5, 0.5, 0.6) SU9
//HD
U4 EL1 500000
U5 ET1 9000
U6 EL1 800
U7 EL1 30
S8 BL2 4 500 XY(90) YY(90) B(0.1)
U9 EL1 70000
)");
}

TEST(MemberStates, AllElevenKindsLeaveAMemoryThatCanBeWalked) {
    const std::string source = ElevenKinds();
    TestProject project;
    ASSERT_EQ(project.Prepare(source), 0) << project.told;
    EXPECT_EQ(project.MessageFile(), "");
    const Model& model = project.model;
    ForEachMemberArray(model, [](const auto& members) {
        ASSERT_FALSE(members.empty());
        for (const auto& member : members) EXPECT_TRUE(IsActive(member)) << InfoOf(KindOf(member)).word;
    });
    // Each HD reference has one state, except that the toggle names its arm spring once for two
    // arms, hence the start at 1.
    std::size_t components = 1;  // the toggle's second arm
    ForEachMember(model, [&](const auto& member) { ForEachHdRef(member, [&](int) { ++components; }); });
    EXPECT_EQ(ListStates(model.hdTable, model.hdStates).value().size(), components);

    ASSERT_GE(model.shearElements.size(), 1U);
    const ShearElementRecord& element = model.shearElements[0];
    EXPECT_FLOAT_EQ(StateOf(model, element.shear[kPairX]).stiffness, 500000 / 3.0F);
    EXPECT_FLOAT_EQ(element.coefficients.baseRatio, 1.5F / 6);
    EXPECT_TRUE(element.flags.Has({ShearElementFlag::BoundaryLeft, ShearElementFlag::BoundaryRight}));
    EXPECT_FALSE(element.flags.Has(ShearElementFlag::BoundaryTop)) << "the beams have no axial spring";
    ASSERT_GE(model.panels.size(), 1U);
    EXPECT_FLOAT_EQ(StateOf(model, model.panels[0].shear[kPlaneX]).stiffness, 70000 * 0.6F);
    // Each device of a damper line has a record of its own. The four lines give 1, 1, 3 and 2
    // records, so index 2 is the first device of the third line and index 5 the first of the
    // fourth.
    EXPECT_EQ(model.dampers.at(2).RowLength(), 3 + 3 + 3 + 6);
    EXPECT_EQ(model.dampers.at(5).RowLength(), 5 + 4 + 3);
    // Index 6 is the second device of the last line, at -30 degrees.
    EXPECT_FLOAT_EQ(model.dampers.at(6).sinAngle, -0.5F);

    EXPECT_EQ(project.Prepare(With(source, "X3 Y1 4F D(", "X1 Y1 2F D(")), 9) << "a panel at a wall's corner";
    EXPECT_THAT(project.MessageFile(), HasSubstr("348 Error!! panel P1"));
}

TEST(MemberStates, SwitchedOffMembersKeepStatesThatPassTheCheckOfARun) {
    // The element tables and the damage report show them all, so a run checks their states on loading.
    const std::string source = ElevenKinds();
    const std::size_t from = source.find("//wall");
    const std::size_t to = source.find("//HD");
    std::string switchedOff = source.substr(0, from);
    // Goes through the added sections line by line. Headings begin with a slash and are copied as
    // they are; each member line gets /e0. The HD heading follows the last newline, so find
    // succeeds for each line in the range.
    for (std::size_t line = from; line < to;) {
        const std::size_t end = source.find('\n', line);
        switchedOff += source.substr(line, end - line) + (source[line] == '/' ? "\n" : " /e0\n");
        line = end + 1;
    }
    switchedOff += source.substr(to);
    TestProject project;
    project.Prepare(switchedOff);
    const Model& model = project.model;
    ForEachMemberArray(model, []<typename Member>(const std::vector<Member>& members) {
        // The beams and columns belong to the grid building itself and were not switched off.
        if constexpr (!MemberOfKind<Member, BeamRecord, ColumnRecord>) {
            ASSERT_FALSE(members.empty());
            for (const Member& member : members) {
                // Being switched off by the input must stay distinct from being set aside for an
                // HD that does not fit.
                EXPECT_TRUE(IsSwitchedOff(member) && !IsFaulty(member)) << InfoOf(KindOf(member)).word;
            }
        }
    });
    EXPECT_EQ(FindAnalysisFault(model.header, model), std::nullopt);
}

TEST(MemberStates, AnInclinedColumnTakesTheInitialLoadByTheCosineOfItsAxisUnlessItIsFlat) {
    // The columns lean over by dx across their height of 4; EA = 1200000.
    const struct {
        const char* dx;
        double length;
        double cosine;  // 0: too flat to take a share
    } cases[] = {{"0", 4, 1}, {"3", 5, 0.8}, {"6.9282", 8, 0}};
    // Shifting the top by 3 gives a length of 5 and a cosine of 4/5. A shift of 6.9282 gives
    // length 8 and cosine 0.5, but the expected share is 0, as such a column is treated as too
    // flat.
    for (const auto& [dx, length, cosine] : cases) {
        SCOPED_TRACE(dx);
        std::string source = With(kPortal, "N3 0 0 4", fmt::format("N3 {} 0 4", dx));
        // The right column is shifted by the same amount, which keeps the beam level and 6 long.
        source = With(source, "N4 6 0 4", fmt::format("N4 {} 0 4", 6 + std::stod(dx)));
        const Model model = PrepareModel(source);
        const ColumnRecord& column = model.columns.at(0);
        EXPECT_EQ(column.flags.Has(ColumnFlag::LocalAxes), cosine != 1);
        // The cosine enters once: 0.8 × 1200000 / 5 = 192000, against 300000 for the upright
        // column.
        EXPECT_NEAR(column.prepared.projectedAxialStiffness, cosine * 1200000 / length, 0.5);
        EXPECT_EQ(column.extraFlags.Has(ColumnExtraFlag::CarriesInitialAxialForce), cosine != 0);
    }
}

TEST(InitialForces, AreBalancedThroughTheRuleOrReported) {
    const struct {
        const char* hd;
        float force;
        float deformation;  // 0: refused
        std::vector<int> messages;
    } cases[] = {
        {"EL1 1000", -30, -0.03F, {}},
        {"BL2 1000 Y(50 -50) B(0.1 0.1) P(0)", 30, 0.03F, {}},
        {"BL2 1000 Y(50 -50) B(0.1 0.1) P(0)", -60, -0.15F, {350}},
        {"BL2 1000 Y(50 -50) B(0 0) P(0)", 60, 0, {351}},
        {"TL3 1000 C(20 -20) Y(50 -50) A(0.5 0.5) B(0.1 0.1)", 30, 0.04F, {}},
        {"ET1 1000", 30, 0, {351}},
    };
    // The deformation is found along the rule, not from the first stiffness alone. For BL2 at -60,
    // 50 is reached at 0.05 and the other 10 at slope 100 add 0.1: -0.15. For TL3 at 30, 20 / 1000
    // + 10 / 500 = 0.04. With B(0 0) the force 60 lies beyond the level 50 and cannot be reached.
    for (const auto& [hd, force, deformation, messages] : cases) {
        SCOPED_TRACE(hd);
        TestProject project;
        const std::string source =
            PortalWith(fmt::format("//spring\nSP1 N1-N4 TX U9\n//initial force\nspring SP1 F0={}", force));
        ASSERT_EQ(project.Prepare(With(source, "//HD\n", fmt::format("//HD\nU9 {}\n", hd))), 0);
        EXPECT_EQ(project.Messages(), messages);
        const HdStateRecord& state = StateOf(project.model, project.model.springs.at(0).spring);
        // The force is kept even when no deformation can be found for it; the deformation then
        // stays 0.
        EXPECT_NEAR(state.force, force, 1e-3);
        EXPECT_NEAR(state.deformation, deformation, 1e-6);
        // The record of extremes begins at the initial deformation, so the first step of an
        // analysis does not count it as a new peak.
        EXPECT_EQ(state.minDeformation, state.deformation);
    }
}

TEST(InitialForces, AColumnRecordsThemAndItsShearRingCarriesThemWhenCracked) {
    const std::string source =
        Portal(kBeam, "BU1 TU1 SS4 AU2", "S4 TL3 4 5e+6 XC(10) YC(10) XY(900) YY(900) A(0.3) B(0.01)");
    TestProject project;
    ASSERT_EQ(project.Prepare(
                  With(source, "//load factor", "//initial force\ncolumn C1 N1=120 My1=40 My2=60\n//load factor")),
              0);
    EXPECT_THAT(project.MessageFile(), IsEmpty());
    const Model& model = project.model;
    const ColumnRecord& column = model.columns.at(0);
    // The input names N1 alone, and end 2 must carry the same 120.
    EXPECT_FLOAT_EQ(column.forces.axial[kEnd2], 120);
    EXPECT_FLOAT_EQ(StateOf(model, column.axial).deformation, 120 * 4 / 1200000.0F);
    EXPECT_FLOAT_EQ(column.forces.momentX[kEnd2], 60);
    // The shear follows from the end moments: (40 + 60) / 4 = 25. This is above the cracking level
    // 10 and far below 900, so the ring has to be balanced on its cracked branch, within a
    // tolerance. The sign is left open.
    EXPECT_NEAR(std::abs(RecordAt<IsolatorHead>(model.hdStates, column.BiaxialShear().state).forceX.value), 25, 0.03);
}

TEST(InitialForces, AnInteractionSpringIsJudgedAtItsAxialForce) {
    // The yield moment is 200 - (N - 100)² / 200 for N from -100 to 300.
    const std::string source = Portal(kBeam, "BU4 TU4 AU2", "U4 AM1 60000 Y(100,300,100,200) B(0.1)");
    const std::pair<const char*, std::vector<int>> cases[] = {
        {"N1=100 My2=190", {}}, {"N1=20 My2=190", {351}}, {"N1=-20 My2=50", {353}}, {"N1=300 My2=50", {352}}};
    // At N = 100 the yield moment is 200 and 190 stays elastic. At N = 20 it is 200 - 80² / 200 =
    // 168, less than 190. At N = 300 it is 0. At N = -20 it is 128, so 353 is not about the size
    // of the moment 50.
    for (const auto& [forces, messages] : cases) {
        TestProject project;
        project.Prepare(
            With(source, "//load factor", fmt::format("//initial force\ncolumn C1 {}\n//load factor", forces)));
        EXPECT_EQ(project.Messages(), messages) << forces;
        if (!messages.empty()) continue;
        // The end spring has the stiffness 6EI/L = 90000, which gives 190 / 90000, about 0.0021.
        EXPECT_NEAR(StateOf(project.model, project.model.columns.at(0).Flexural(kPlaneX, kEnd2)).deformation,
                    190 / (6 * 60000 / 4.0), 1e-8);
    }
}

/// The portal whose left column has multi-spring sections SC1 at both ends.
std::string MultiSpringPortal(std::string_view rest) {
    // `rest` continues the member section heading and takes the place of the load factor heading,
    // so it must supply that heading again.
    return With(Portal(kBeam, "SC1 /ms"), "//load factor", R"(//material property, unit(N mm)
C24 CS3 24000 10000 C(24 0.002 0.5) T(2 5) U(0.2 4) P(1 0.2)
SM345 SS3 200000 T(345 0 1 0.01) P(0 0.2 0.5)
CD25 507
//member section, unit(N mm)
)" + std::string(rest));
}

TEST(MultiSpringColumn, AHingeZoneIsCutAtFortyPercentOfTheLengthAndWarnedOfBelowOnePercent) {
    const struct {
        int pz;         // mm, of a column 4 m long
        double middle;  // m, between the hinge zones
        bool warned;
    } cases[] = {{400, 4 - 2 * 0.4, false}, {30, 4 - 2 * 0.03, true}, {2000, 4 - 2 * 0.401 * 4, true}};
    // Of 4 m, 30 mm is 0.75 percent and draws the warning, 400 mm is 10 percent and does not. 2000
    // mm is 50 percent and is cut; the expected zone is then 0.401 of the length, which leaves 4 -
    // 3.208 = 0.792 between the zones.
    for (const auto& [pz, middle, warned] : cases) {
        SCOPED_TRACE(pz);
        TestProject project;
        ASSERT_EQ(project.Prepare(
                      MultiSpringPortal(fmt::format("SC1 pz={}\nsquare(500) SM345(12CD25 50) C24\n//load factor", pz))),
                  0);
        const ColumnRecord& column = project.model.columns.at(0);
        const MultiSpringHead hd = MultiSpringAt(project.model.hdTable.Data(), column.Section(kEnd1).hd).head;
        // The HD keeps the length as given, even where the member works with a shorter zone.
        EXPECT_FLOAT_EQ(hd.hingeLength, pz / 1000.0F);
        // The axial constant is the flexibility of the middle part, its length over EA, so
        // multiplying by EA gives that length back.
        EXPECT_NEAR(project.model.elementData.Read(column).multiSpring.hinge.axial * hd.EA, middle, 1e-4);
        EXPECT_EQ(testing::Value(project.Messages(), testing::Contains(341)), warned);
    }
}

TEST(MultiSpringWall, AHingeZoneAtTheBaseIsWarnedOfBelowTwoPercentOfTheHeight) {
    // The wall is 4 m high: 60 mm is 1.5 percent of it, 100 mm is 2.5 percent.
    for (const auto& [pz, warned] : {std::pair{60, true}, {100, false}}) {
        SCOPED_TRACE(pz);
        TestProject project;
        std::string source =
            MultiSpringPortal(fmt::format("SW1 pz={}\nwall(6000, 200) SM345(CD10@200) C24\n//load factor", pz));
        ASSERT_EQ(project.Prepare(With(source, "//HD\n", "//wall\nW1 N1 N2 N3 N4 SW1 /ms\n//HD\n")), 0)
            << project.MessageFile();
        const WallRecord& wall = project.model.walls.at(0);
        ASSERT_TRUE(wall.flags.Has(WallFlag::MultiSpring));
        const MultiSpringHead hd = MultiSpringAt(project.model.hdTable.Data(), wall.flexural[kEnd1].hd).head;
        EXPECT_NEAR(project.model.elementData.MsBlock(wall).hinge.axial * hd.EA, 4 - 2 * pz / 1000.0, 1e-4);
        EXPECT_EQ(testing::Value(project.Messages(), testing::Contains(341)), warned) << project.MessageFile();
    }
}

TEST(MultiSpringColumn, HingesAndMiddleMakeUpTheMemberAndCarryItsInitialForces) {
    TestProject project;
    const std::string source = MultiSpringPortal(R"(SC1
square(500) SM345(12CD25 50) C24
//initial force
column C1 FORCES
//load factor)");
    // Reads the state afresh on each call and returns a copy, so it can be used after every new
    // preparation.
    const auto base = [&project] {
        return RecordAt<SectionHead>(project.model.hdStates, project.model.columns.at(0).Section(kEnd1).state);
    };
    ASSERT_EQ(project.Prepare(With(source, "FORCES", "N1=500 N2=500")), 0) << project.told;
    // This copy keeps the first model's values when the project is prepared again.
    const ColumnRecord column = project.model.columns.at(0);
    const MultiSpringHead hd = MultiSpringAt(project.model.hdTable.Data(), column.Section(kEnd1).hd).head;
    const ColumnHingeConstants hinge = project.model.elementData.Read(column).multiSpring.hinge;
    // Before cracking, the hinge section and the middle part together must give the flexibility of
    // a plain elastic member: L / 3EI at an end and -L / 6EI between the ends.
    EXPECT_NEAR((hinge.planeX.end1 + base().flexibility.f11) * hd.EIy, 4.0 / 3, 1e-4);
    EXPECT_NEAR(hinge.planeX.coupling * hd.EIy, -4.0 / 6, 1e-5);
    EXPECT_NEAR(hinge.axial * hd.EA, 4 - 2 * hd.hingeLength, 1e-4);
    EXPECT_NEAR(base().axialStrain.value, 500 * base().flexibility.fNN, 1e-9);

    ASSERT_EQ(project.Prepare(With(source, "FORCES", "N1=500 N2=500 My1=200 My2=200")), 0);
    EXPECT_THAT(project.Messages(), testing::Each(testing::Lt(350)));
    // An uncracked zone would have a flexibility of about its length over EI. Exceeding this by 30
    // percent shows that the moment of 200 opened the section.
    EXPECT_GT(base().flexibility.f11 * hd.EIy, 1.3 * hd.hingeLength) << "cracked";
    ASSERT_GE(project.model.columns.size(), 1U);
    for (int end : kBothEnds) {
        // The forces are those the springs of the section add up to after balancing, so they match
        // the input within a tolerance.
        EXPECT_NEAR(project.model.columns[0].forces.axial[end], 500, 0.7);
        EXPECT_NEAR(project.model.columns[0].forces.momentX[end], 200, 0.7);
    }

    // Forty times the first axial force is more than the section can balance in the ordinary way;
    // either message will do.
    project.Prepare(With(source, "FORCES", "N1=20000 N2=20000"));
    EXPECT_THAT(project.Messages(), testing::AnyOf(testing::Contains(350), testing::Contains(351)));
}

}  // namespace
}  // namespace kovra::kv1::test
