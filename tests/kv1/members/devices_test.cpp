/*
 * Checks how springs, cables, dampers, isolators, toggles and panels are read, reported and named,
 * and how members are then marked for P-Delta and dampers checked for mass. BayRun and GridRun
 * have read their text by the time they are constructed, while a MemberRun needs its nodes added
 * before Read is called. The marking and mass tests work on equations, so they call NumberDofs on
 * the model first. Many tests loop over a table of input texts and print the text when a case
 * fails.
 */
#include "kv1/members/member_fixture.h"
#include "shared/names/member_names.h"

namespace kovra::kv1::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

TEST(SpringReader, FindsTheDirection) {
    using enum DeviceFlag;
    // Without a direction the line between the nodes decides, so N1-N3 gives TZ. TN and RN act
    // along and about that line, and a slanted line such as N1-N4 sets two axes at once. The flags
    // are compared as whole words, so a surplus flag fails as well as a missing one.
    const std::pair<std::string, Flags<DeviceFlag>> cases[] = {
        {"N1-N3 U1", TZ},
        {"N3-N1 TN U1-TX", {TZ, AlongLine}},
        {"N1-N4 RN U1", {RX, RZ, AboutLine}},
        {"N1 -TY (LC1) U1 /d", {TY, Reversed, OneNode, LocalSystem, ActsAsDamper}},
        {"N1-N3 SN U1 x(1.0 0 0) SL=1.0", {TX, RY, AcrossLine}},
    };
    for (const auto& [text, flags] : cases) {
        BayRun run("//spring\nSP1 " + text);
        EXPECT_THAT(run.Messages(), IsEmpty()) << text;
        const SpringRecord& spring = run.model.springs.at(0);
        EXPECT_EQ(spring.flags.ToWord(), flags.ToWord()) << text;
        EXPECT_EQ(run.model.elementData.CoordSystem(spring), flags.Has(LocalSystem) ? 1 : 0) << text;
    }
}

TEST(CableReader, ALongCableKeepsItsLastNode) {
    std::string text = "//cable\nA1";
    std::vector<Float3> positions;
    for (int node = 1; node <= 120; ++node) {
        text += ' ' + std::to_string(node);
        positions.push_back({static_cast<float>(node), 0, 0});
    }
    MemberRun run(text + " U1 /g");
    run.AddNumberedNodes(positions);
    run.Read();
    // Of 120 nodes 100 are kept: the first 99, with indices 0 to 98, and then the last one, index
    // 119. Nodes 100 to 119 are dropped from the middle so that the cable still ends where it
    // should.
    const auto nodes = run.model.elementData.CableNodes(run.model.cables.at(0));
    ASSERT_EQ(nodes.size(), 100U);
    EXPECT_EQ(std::pair(nodes[98], nodes[99]), std::pair(98, 119));
    ASSERT_GE(run.model.cables.size(), 1U);
    EXPECT_TRUE(run.model.cables[0].flags.Has(CableFlag::OptionG));
}

TEST(DamperReader, TellsTheTypesApart) {
    using enum ComponentKind;
    // The form of the parts decides the type: a bare U1 is a dashpot, but before S(U2) S(U3) it
    // becomes the spring S(U1) of a composite. "U2 C(U1)" is another way to write C(U1 U2). The
    // direction x(0 0 2) is reported at unit length. A single part with an angle is reported as an
    // MD-damper yet counts as a dashpot, and /e0 leaves no output kind.
    const std::tuple<std::string, std::string, Flags<ComponentKind>> cases[] = {
        {"U1", " Dashpot C(U1)", DashpotDamper},
        {"S(U1) factor=2.0", " Spring U1 factor=2.0", SpringDamper},
        {"C(U1 U2)", " Maxwell C(U1 U2)", {MaxwellDamper, DamperSeriesSpring}},
        {"U2 C(U1)", " Maxwell C(U1 U2)", {MaxwellDamper, DamperSeriesSpring}},
        {"C(U1) S(U2)", " Voigt C(U1) S(U2)", VoigtDamper},
        {"W=25.0 C(U1)", " Mass damper C(U1) W=25.0", {MassDamper, MassDamperDashpot}},
        {"M=2.5", " Mass damper M=2.5", MassDamper},
        {"U1 S(U2) S(U3)",
         "Composite S(U1) + 2 sub-element S(U2) S(U3)",
         {CompositeDamper, CompositeSpring, CompositeOuterSpring, SpringSubElement}},
        {"C(U1 U2) C(U3)",
         " Composite 2 sub-element C(U1 U2) C(U3)",
         {CompositeDamper, CompositeMaxwell, CompositeDashpot, CompositeBareDashpot, DamperSeriesSpring}},
        {"S(U1, 0) C(U2, -30.0) x(0 0 2) /r0",
         " MD-damper S(U1 0) C(U2 -30.0) x(0 0 1.0) /r0",
         {MultiDamper, SpringSubElement, MultiDamperDashpot}},
        {"C(U1, 30.0) x(0 0 1)", " MD-damper C(U1 30.0) x(0 0 1.0)", DashpotDamper},
        {"U1 /e0", " Dashpot C(U1) /e0", {}},
    };
    for (const auto& [parts, reported, kinds] : cases) {
        BayRun run("//link\nL1 N1 N2 U9\n//damper\nD1 N1-N2 TX " + parts);
        run.header.SetKind(AnalysisFlag::Dynamic);
        LoadMemberRecords(run.context);
        EXPECT_THAT(run.Messages(), IsEmpty()) << parts;
        EXPECT_THAT(run.Report(), testing::EndsWith("\nD1 (N1-N2) TX" + reported));
        EXPECT_EQ(run.header.outputKindWord.ToWord(), kinds.ToWord()) << parts;
        // Sub-elements are records of their own behind the head, and the head's count includes
        // itself.
        EXPECT_EQ(run.model.dampers.at(0).RecordCount(), std::ssize(run.model.dampers)) << parts;
    }
}

TEST(DamperReader, ConvertsUnitsAndCountsHeadsOnly) {
    GridRun run(
        "//link\nX1-X2 Y1 2F U9\n//damper, unit(N mm)\nX1 Y1 1F-2F TX C(U1) C(U2) factor=2\n"
        "X1 Y1 1F-2F TY M=2.5 offset(0 0 100)\nX1 Y1 2F -TX W=25000\n");
    ASSERT_THAT(run.Messages(), IsEmpty());
    const std::vector<DamperRecord>& dampers = run.model.dampers;
    // The first line gives a head and two sub-elements, records 0 to 2, so the heads are at 0, 3
    // and 4, and record 3 has the automatic number 2. M=2.5 and W=25000, in N, must end as the
    // same mass.
    ASSERT_EQ(dampers.size(), 5U);
    EXPECT_EQ(run.header.memberCounts.dampers, 3);
    EXPECT_EQ(dampers[1].groupEnergy, 0);
    EXPECT_EQ(dampers[3].name.AutomaticNumber(), "2");
    EXPECT_THAT((std::array{dampers[3].mass, dampers[4].mass}), Near({2.5, 2.5}));
    EXPECT_THAT(run.model.elementData.Read(dampers[3]).endOffsets.offsets[kEnd1], Near({0, 0, 0.1}));
}

// Without frames an unnamed damper is named by its number among the heads.
TEST(DamperReader, NumbersHeadsWithoutFrames) {
    MemberRun run("//link\nL1 1 2 U9\n//damper\n1-2 TX C(U1) C(U2)\n1-2 TY U1\n");
    run.AddNumberedNodes({{0, 0, 0}, {4, 0, 0}});
    run.Read();
    EXPECT_THAT(run.Messages(), IsEmpty());
    const std::vector<DamperRecord>& dampers = run.model.dampers;
    ASSERT_EQ(dampers.size(), 4U);
    EXPECT_EQ(dampers[0].name.View(), "D1");
    EXPECT_EQ(dampers[3].name.View(), "D2");
}

TEST(IsolatorReader, PutsTheLowerNodeFirst) {
    // Lengths in cm become m, so a thickness of 20 is reported as Tr=0.2. The two values of he go
    // to shear and axial damping in that order, and the single Ce=0.2 is reported twice. I2 has
    // one node, is reported as a base device and accounts for the BaseDevices option. The damping
    // line is reported here with a dynamic run and element damping switched on.
    BayRun run(
        "//isolation, unit(kN cm)\ndamping he=0.03,0.01\nI1 N3-N1 AU1 SS2 thickness20.0 r1=10 r2=5 /d\n"
        "I2 N2 AU1 SS2 Tr=15 Ce=0.2\n");
    ASSERT_THAT(run.Messages(), IsEmpty());
    const IsolatorRecord& between = run.model.isolators.at(0);
    EXPECT_THAT(between.nodes, ElementsAre(0, 2));
    EXPECT_THAT((std::array{between.dampingRatio.shear, between.dampingRatio.axial}), Near({0.03, 0.01}));
    EXPECT_TRUE(run.header.Has(RunOption::BaseDevices));
    run.header.SetKind(AnalysisFlag::Dynamic);
    run.header.dampingWord.Set(DampingFlag::IncludeElementDamping);
    EXPECT_THAT(run.Report(), HasSubstr("\nDamping he=0.03,0.01\nI1 (N1-N3) SS2 AU1 Tr=0.2, r1=0.1, r2=0.05 (damper)"
                                        "\nI2 (N2)base SS2 AU1 Tr=0.15 Ce=0.2,0.2"));
}

// A message about a link or a damper that the line gives no stiffness names each of them, as the numbering will:
// the number counts the members of the kind read before it, a damper's sub-elements left out.
TEST(DeviceMessages, NameEachMemberThatTheyConcern) {
    // In the first case one line makes two links, and a message names either of them: L2 on 2F,
    // then L3 on 1F. In the last, D1 has two sub-elements, yet the next damper is D2.
    const std::pair<std::string, std::vector<std::string>> withFrames[] = {
        {"//link\nX1-X2 Y1 3F U9\nX2-X3 Y1 1F~2F\n",
         {"\n130 Error!! link L2 (X2-X3 Y1 2F): Section name or HD name is required",
          "\n130 Error!! link L3 (X2-X3 Y1 1F): Section name or HD name is required"}},
        {"//link\nL7 X1-X2 Y1 2F\n", {"\n130 Error!! link L7 (X1-X2 Y1 2F): Section name or HD name is required"}},
        {"//link\nX1-X2 Y1 2F U9\n//damper\nX1 Y1 1F-2F TX C(U1) C(U2)\nX1 Y1 1F-2F TY\n",
         {"\n163 Warning!! Damping element missing/improper or too many HD: damper D2 (X1 Y1 1F-2F) TY"}},
    };
    for (const auto& [text, lines] : withFrames) {
        GridRun run(text);
        for (const std::string& line : lines) EXPECT_THAT(std::string(run.log.Text()), HasSubstr(line)) << text;
        // The numbering gives the names that the messages used.
        for (const LinkRecord& link : run.model.links) {
            // Links that have an HD caused no message, so their names are not looked for.
            if (link.axial.hd != 0) continue;
            EXPECT_THAT(std::string(run.log.Text()), HasSubstr(LinkName(run.model, link, NameStyle::Plain) + ":"));
        }
    }

    // Without frames the number follows the kind's letter; the line still follows its messages.
    MemberRun numbered("//link\nL1 1 2 U9\n1 2\n//damper\n1-2 TX U1\n1-2 TY\n");
    numbered.AddNumberedNodes({{0, 0, 0}, {4, 0, 0}});
    numbered.Read();
    EXPECT_THAT(numbered.log.Text(),
                HasSubstr("\n130 Error!! link L2 (N1-N2): Section name or HD name is required\n1 2"));
    EXPECT_THAT(numbered.log.Text(), HasSubstr("\n163 Warning!! Damping element missing/improper or too many HD: "
                                               "damper D2 (N1-N2) TY\n1-2 TY"));
}

TEST(ToggleReader, GivesEachOffsetToItsNode) {
    // A bare "offset" holds the place of its node with zeros, so the third one reaches the third
    // node and not the first.
    GridRun run(
        "//toggle\nT1 (X1 Y1 1F) (X1 Y1 2F) (X2 Y1 2F) C(U1 U2) A(U3 U4) offset offset offset-0.5 0 -0.2)"
        " r(0.2 70.0) L=3.3 W=5.0 /L0 /g0");
    ASSERT_THAT(run.Messages(), IsEmpty());
    const ToggleRecord& toggle = run.model.toggles.at(0);
    using enum ToggleFlag;
    EXPECT_EQ(toggle.flags, (Flags{PlusX, Maxwell, FixedArmLength, NoGeometricNonlinearity}));
    EXPECT_THAT(run.Report(), HasSubstr("\nT1 (X1 Y1 1F) (X1 Y1 2F) (X2 Y1 2F) offset(0 0 0) offset(0 0 0)"
                                        " offset(-0.5 0 -0.2) Maxwell C(U1 U2) A(U3 U4) r(0.2 70.0) La=3.3 Ld="));
    EXPECT_EQ(toggle.weight, 5);

    // An inner link keeps the place of its joint's HD in the report even while that HD is missing.
    BayRun lacking("//link\nL1 N1 N2 U9\n//toggle\nT1 N1 N3 N4 C(U1) A(U2) r(0.2) L=2.6");
    EXPECT_THAT(MessageNumbers(lacking), ElementsAre(155));
    EXPECT_TRUE(lacking.model.toggles.at(0).flags.Has(Faulty));
    // The line gives r one value; the second is reported as 65.0.
    EXPECT_THAT(lacking.Report(), HasSubstr(" Dashpot C(U1) A(U2 ) r(0.2 65.0) La=2.6"));
}

TEST(PanelReader, PanelsGiveDofsAndShortenTheMembersAtThem) {
    // The beam is read before the panels and is still shortened by them. At N3 it loses half of 60
    // cm plus the 10 cm offset, 0.4 m; at N4 half of 40 cm over 0.8, 0.25 m, which leaves 3.35 m.
    // A single SxU1 frees SX alone, a section frees the whole set, and /e0 frees none.
    BayRun run(
        "//beam\nB1 N3 N4 LU1\n//panel, unit(kN cm)\nN3 D(60.0, 60.0, 80.0) offset(10.0, 0, 0) SxU1\n"
        "N4 D(40, 40, 80) SC1 x-z (LC1)\nN1 D(40, 40, 80) SU1 /e0\n");
    ASSERT_THAT(run.Messages(), IsEmpty());
    const auto shearDofs = [&](int node) { return run.model.nodes[node].dofWord.Free() & kShearDofSet; };
    EXPECT_EQ(shearDofs(2), Dof::SX);
    EXPECT_EQ(shearDofs(3), kShearDofSet);
    EXPECT_TRUE(shearDofs(0).None());
    EXPECT_TRUE(run.flags.needsAutomaticHd);
    // The beam leaves the turned panel through a face whose normal has 0.8 along the beam.
    EXPECT_NEAR(run.model.beams.at(0).length, 4 - 0.4 - 0.2 / 0.8, 1e-5);
}

/// Numbers the DOFs node by node, all free and without mass.
void NumberDofs(Model& model) {
    model.dofFlags.clear();
    for (std::int32_t node = 0; node < std::ssize(model.nodes); ++node) {
        for (Dof dof : kSixDofs) {
            model.nodes[node].dofNumbers[dof] = static_cast<std::int32_t>(model.dofFlags.size());
            model.dofFlags.emplace_back(dof, Flags<DofFlag>{});
            model.dofNodes.push_back(node);
        }
    }
    model.header.equationCount = model.header.dofCount = static_cast<std::int32_t>(model.dofFlags.size());
    model.dofFlags.emplace_back();
}

TEST(PDeltaMarks, SteepMembersWithAxialStiffnessCount) {
    // The last number is the lowest TY equation of the marked members: 6 * 1 + 1 = 7 for N2, 19
    // for N4, and 24, the number of equations, when none is marked. Members with /e0, level links
    // and springs that do not act vertically stay out. The damper with sub-elements counts once.
    const std::tuple<std::string, int, int> cases[] = {
        {"//beam\nB1 N2 N4 LU1 AU2", 1, 7},
        {"//beam\nB1 N2 N4 LU1", 0, 24},
        {"//beam\nB1 N1 N4 LU1 AU2 offset(0 0 2.2)", 0, 24},
        {"//column\nC1 N2 N4 SC1 /ms\nC2 N1 N3 SC1 /e0", 1, 7},
        {"//wall\nW1 N1 N2 N3 N4 SC1", 1, 1},
        {"//shear element\nSE1 N1 N2 N3 N4 x(U1 U2) z(U1 U2)", 1, 1},
        {"//link\nL1 N2 N3 U1\nL2 N1 N2 U1", 1, 7},
        {"//spring\nSP1 N2-N4 TZ U1\nSP2 N1-N3 TX U1\nSP3 N1-N3 TX (LC1) U1\nSP4 N1 TZ U1", 1, 7},
        {"//isolation\nI1 N4 AU1 SS2", 1, 19},
        {"//damper\nD1 N2-N3 U1 C(U1) C(U2)", 1, 7},
        {"//toggle\nT1 N1 N3 N4 C(U1) A(U2) L=2.6", 1, 1},
    };
    for (const auto& [text, count, firstEquation] : cases) {
        BayRun run(text);
        NumberDofs(run.model);
        run.header.analysisWord.Set(AnalysisFlag::DeformY);
        MarkPDeltaMembers(run.model);
        int marked = 0;
        ForEachMember(run.model, [&](const auto& member) { marked += IsPDeltaContributor(member); });
        EXPECT_EQ(marked, count) << text;
        EXPECT_EQ(run.header.pDeltaMemberCount, count) << text;
        EXPECT_EQ(run.header.firstPDeltaEquation, firstEquation) << text;
    }
}

TEST(PDeltaMarks, DependentDofsLeadToTheirMasters) {
    BayRun run("//isolation\nI1 N4 AU1 SS2");
    Model& model = run.model;
    NumberDofs(model);
    model.header.analysisWord.Set(AnalysisFlag::DeformX);
    ASSERT_GE(model.nodes.size(), 4U);
    NodeRecord& node = model.nodes[3];
    DofFlags& flags = model.dofFlags[node.dofNumbers[Dof::TX]];

    // A coupled DOF has no equation of its own to report, so the search goes to its supernode,
    // here node index 1. TX follows the supernode's TX, still 6, and its RZ, set to 2; the lower
    // one wins. RX is set to 0 to show that it is not followed, as it would give 0.
    flags.Set(DofFlag::SuperCoupled);
    node.supernode = 1;
    model.nodes[1].dofNumbers[Dof::RX] = 0;
    model.nodes[1].dofNumbers[Dof::RZ] = 2;
    MarkPDeltaMembers(model);
    EXPECT_EQ(model.header.firstPDeltaEquation, 2);

    // One call swaps the two flags, since the first is set and the second is not. MoreFollow on
    // the first entry leads on to the second, so the lower of 12 and 5 is found.
    flags.Toggle({DofFlag::SuperCoupled, DofFlag::MultiCoupled});
    model.coupledDofs = {{.flags = CoupledFlag::MoreFollow, .dofNumber = 12}, {.dofNumber = 5}};
    MarkPDeltaMembers(model);
    EXPECT_EQ(model.header.firstPDeltaEquation, 5);
}

TEST(DamperMassCheck, NamesTheNodesWithoutMass) {
    BayRun run("//damper\nD1 N1-N3 TZ U1\nD2 N1-N3 TZ C(U1 U2)\nD3 N3 TZ U1");
    NumberDofs(run.model);
    ASSERT_GE(run.model.nodes.size(), 3U);
    // Must come after NumberDofs, which fills dofFlags anew without mass. With mass at N3 alone,
    // dashpot D1 lacks it at N1 and is named; D2, a Maxwell damper between the same nodes, and D3,
    // which acts on N3 only, give no message.
    run.model.dofFlags[run.model.nodes[2].dofNumbers[Dof::TZ]].Set(DofFlag::Mass);
    CheckDamperMassDofs(run.model, run.log);
    EXPECT_EQ(run.log.Text(), "\n349 Warning!! damper D1 (N1-N3) TZ relevant DOFs in zero-mass: N1(TZ)");
}

}  // namespace
}  // namespace kovra::kv1::test
