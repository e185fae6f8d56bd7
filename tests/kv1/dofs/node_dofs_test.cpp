/*
 * Checks how the lines of the node DOF section set the state of each node's components, the
 * equations that couple them and the limited supports. StructureFixture reads a whole source text,
 * so nodes, floors and supernodes are given along with the lines under test. Messages are compared
 * by number and order. Equations are compared after ClearMcEquationRefs, when references to other
 * equations have given way to their terms.
 */
#include "kv1/dofs/equation_references.h"
#include "kv1/dofs/node_motion.h"
#include "kv1/structure_fixture.h"
#include "shared/names/node_names.h"

namespace kovra::kv1::test {
namespace {

using namespace testing;
using enum Dof;

/// Four nodes on a line at 2F and one at 1F, with these lines and this unit text in the node DOF section.
std::string SourceWith(std::string_view dofLines, std::string_view units = "") {
    // The unit text is appended directly to the heading, so it has to bring its own ", ". N1 to N4
    // lie at X = 0, 2, 4 and 6 on 2F, and N5 is at the origin, where base-fixed takes hold.
    return fmt::format(R"(//local coordinate
LC1 origin (0 0 0) angle (30 0)
//floor
1F Z=0
2F Z=3
//supernode
R1(TXTYRZ)
R2(TXTYRZ)
//node location
N1~N4 0 0 3 Xi=2
N5 0 0 0
//node DOF{}
{}
)",
                       units, dofLines);
}

std::string EquationOf(StructureFixture& run, std::string_view node, Dof dof) {
    // A component has coupled records only if it is multi-coupled, so this is checked before the
    // first one is looked up.
    if (!run.Node(node).dofWord.MultiCoupled().Has(dof)) return "none";
    return FormatCoupledDofs(run.model, run.Node(node).FirstCoupledRecord(dof), false);
}

// The lines stand in an order that would give another result if they were applied as written: the
// default set of DOFs comes after lines that already change single nodes.
TEST(NodeDofs, KindsApplyInTheirFixedOrder) {
    StructureFixture run(SourceWith(R"(node N3 prescribed TZ
base-fixed
node N2 N3 identical TZRY
node N1 N2 identical TZRY
node N4 super-coupled R1
node N4 free RZ
default node DOFs: 5DOF
node N1 N4 add RZ
node N1 eliminate RZRX
node N2 add SXSY
node N2 TDOF local LC1)"));
    // Local axes are set before nodes are made identical, and N2's differ from those of N1 and N3.
    EXPECT_THAT(run.Numbers(), ElementsAre(85, 85));
    // N1 starts from the five default DOFs, gains RZ, then loses RZ and RX, which leaves the
    // translations and RY.
    EXPECT_EQ(run.Node("N1").dofWord.Free(), kTranslationSet | RY);
    // TDOF turns only the translations of N2, so RY can still be shared while TZ is refused.
    EXPECT_EQ(run.Node("N3").dofWord.Identical(), RY);
    // N3 is tied to N2 and N2 to N1, and the master is the end of that chain, node 0.
    EXPECT_EQ(run.Node("N3").MasterNode(RY), 0);
    EXPECT_EQ(run.Node("N2").SystemOf(TX), 1);
    EXPECT_EQ(run.Node("N2").SystemOf(RX), 0);
    // R1 offers TX, TY and RZ, but the free line keeps RZ out of the coupling.
    EXPECT_EQ(run.Node("N4").dofWord.SuperCoupled(), kHorizontalSet);
    EXPECT_EQ(run.Node("N5").dofWord.Prescribed(), kFiveDofSet);
}

TEST(NodeDofs, PlaneModelsKeepThreeComponents) {
    StructureFixture run(SourceWith("node N1 N2 identical TZ\nnode N2 prescribed TZ"), AnalysisFlag::DeformX);
    EXPECT_EQ(run.Node("N1").dofWord.Present(), DofSet({TX, TZ, RY}));
    // The support was given for N2, but identical nodes share it, so it shows at N1.
    EXPECT_EQ(run.Node("N1").dofWord.Prescribed(), TZ);
    EXPECT_EQ(StructureFixture("//node location\nN1 0 0 0\n").result, Kv1Message::NoNodeDofs);
}

TEST(NodeDofs, FaultyLinesAreReported) {
    // The whole list of numbers has to match, so a case also fails on an extra message. A single
    // line can earn two: "node N9 add" names a node that is not located and gives no component.
    const std::pair<const char*, std::vector<int>> cases[] = {
        {"node N1 TX", {78}},
        {"node N9 add", {79, 80}},
        {"node N1 super-coupled R7", {57}},
        {"node N1 super-coupled R1 TZ", {56}},
        {"node N1 super-coupled R1\nnode N1 super-coupled R2", {58}},
        {"node N1 local LC7", {86, 70}},
        {"node N1 super-coupled R1\nnode N1 TDOF local LC1", {86}},
        {"node N1 eliminate TY\nnode N1 local LC1", {87}},
        {"multi-coupled TX(N1)=TX(N2)\nnode N1 prescribed TX", {118, 88}},
        {"multi-coupled TX(N1)=TX(N3)\nmulti-coupled TX(N2)=TX(N4)\nnode N1 N2 identical TX", {85}},
        {"node N1 eliminate TX\nmulti-coupled TX(N1)=TX(N2)", {92}},
        {"multi-coupled TX(N1)=0.5TX(N1)", {92}},
        {"multi-coupled TX(N1)=0TX(N2)", {93}},
        {"multi-coupled TX(N1)=2*TX(N2)", {93}},
        {"collinear N1", {84}},
        {"collinear N1 N5", {81, 83}},
        {"collinear N1 N4 N5", {83}},
        {"node N2 eliminate RY\ncollinear N1~N3", {82}},
        {"coplanar N1~N5", {81}},
        {"node N1 TZ limited gap 0", {89}},
    };
    for (const auto& [lines, messages] : cases)
        EXPECT_EQ(StructureFixture(SourceWith(lines)).Numbers(), messages) << lines;
}

// N3 = -TY(R1) + 0.5 N4 put into N2 gives -0.5 TY(R1) + (0.25 + 0.5) N4, and twice that in N1
// gives -TY(R1) + 1.5 N4. Coefficients between a translation and a rotation carry a length: -1000
// mm becomes -1 m, and 0.001 per mm becomes 1 per m.
TEST(Equations, AreReadInSavedFormAndResolvedToAnyDepth) {
    StructureFixture run(SourceWith(R"(multi-coupled TX(N1)=+2.0TX(N2)-1000RY(N5)
multi-coupled TX N2 = 0.5 TX N3 + .5 TX N4
multi-coupled TX(N3)=-TY(R1)+0.5TX(N4)
multi-coupled RX(N4)=+1.0e-3TZ(N5))",
                                    ", unit(kN mm)"));
    ClearMcEquationRefs(run.model);
    EXPECT_THAT(run.Messages(), IsEmpty());
    EXPECT_EQ(EquationOf(run, "N1", TX), "=-TY(R1)+1.5TX(N4)-RY(N5)");
    EXPECT_EQ(EquationOf(run, "N2", TX), "=-0.5TY(R1)+0.75TX(N4)");
    EXPECT_NEAR(run.model.coupledDofs.at(run.Node("N4").FirstCoupledRecord(RX)).coefficient, 1, 1e-6);
    // Counts the terms after substitution, 3 + 2 + 2 + 1; as written there are only 7.
    EXPECT_EQ(run.header.coupledDofRecordCount, 8);
}

TEST(Equations, MayMixGridPointsAndNames) {
    // The equation precedes the section that locates its nodes, so names and grid points cannot be
    // looked up while the line is first met.
    StructureFixture run(R"(//floor
1F Z=0
//frame
X1 0 X2 4 Y1 0
//node DOF
multi-coupled TZ(N7)=+0.25TZ(X1 Y1 1F)+0.75TZ(X2 Y1 1F)
//node location
X1~X2 Y1 1F
N7 3 0 0
)");
    EXPECT_THAT(run.Messages(), IsEmpty());
    EXPECT_EQ(EquationOf(run, "N7", TZ), "=+0.25TZ(X1 Y1 1F)+0.75TZ(X2 Y1 1F)");
}

TEST(Equations, ThatFormACircleAreLeftForTheNumberingToReport) {
    // N2 is identical to N1, so the term 0.5TX(N2) leads back to N1 itself. Substitution must stop
    // there and not run on.
    StructureFixture run(SourceWith("multi-coupled TX(N1)=0.5TX(N2)+TX(N3)\nnode N1 N2 identical TX"));
    ClearMcEquationRefs(run.model);
    EXPECT_EQ(EquationOf(run, "N1", TX), "=+0.5TX(N1)+TX(N3)");
}

TEST(RigidRelations, LeaveOnlyRigidBodyMotionInAnyUnit) {
    // The nodes are not sorted along their line, and the lines run mainly in X or mainly in Y, so
    // the result may not depend on node order or on one axis.
    const struct {
        const char* relation;
        const char* nodes;
    } cases[] = {
        {"collinear", "N1 4 1 0\nN2 0 1 0\nN3 10 1 0\nN4 7 1 0"},
        {"collinear", "N1~N4 1 2 0 Xi=3 Yi=-1"},
        {"collinear", "N1~N4 1 2 0 Xi=-1 Yi=3"},
        {"coplanar", "N1 0 0 0\nN2 2 20 0\nN3 10 5 0\nN4 -3 9 0"},
        {"coplanar", "N1~N2 0 0 0 Xi=6\nN3~N4 0 4 0 Xi=6"},
    };
    for (const auto& [relation, nodes] : cases) {
        // The coefficients contain lengths between nodes, so an omitted conversion would show in
        // one of the two unit systems.
        for (UnitPair units : {kKilonewtonMetre, kNewtonMillimetre}) {
            SCOPED_TRACE(nodes);
            StructureFixture run(fmt::format("//node DOF\n{} N1~N4\n//node location, unit(m)\n{}\n", relation, nodes),
                                 AnalysisFlag::Deform3D, units);
            ClearMcEquationRefs(run.model);
            EXPECT_THAT(run.Messages(), IsEmpty());
            // This shows that the relations do not hinder a rigid motion, but relations that tie
            // nothing would pass as well. The count below closes that gap.
            ExpectRigidBodyMotionPasses(run.model);

            int outOfPlane = 0;
            for (const NodeRecord& node : run.model.nodes)
                outOfPlane += CountDofs(node.dofWord.Free() & DofSet{TZ, RX, RY});
            // One vertical translation and two rotations are left for the four nodes together.
            EXPECT_EQ(outOfPlane, 3);
        }
    }
}

TEST(LimitedSupports, AreReadInSavedFormAndOrderedByNode) {
    // Two bounds are sorted, so 200, -100 gives -100 as the lower one. The second line for TZ of
    // N4 changes nothing and causes no message, which leaves four supports from five lines.
    StructureFixture run(SourceWith(R"(node N4 RY limited support 200.0, -100.0
node N4 TZ limited gap, -1.0, 2.0, K0= 30.0
node N4 TZ upper limited support 5
node N3 TX lower limited support
node N2 TZ limited gap, -3.0, K0= 1.0
node N1 N3 identical TX
node N4 prescribed 6DOF)",
                                    ", unit(kN cm)"));
    EXPECT_THAT(run.Messages(), IsEmpty());
    EXPECT_TRUE(run.header.IsNonlinear());
    ASSERT_EQ(run.header.limitedSupportCount, 4);
    // TZ and RY stay free although the node is prescribed in six DOFs, because their limited
    // supports take precedence.
    EXPECT_EQ(run.Node("N4").dofWord.Free(), DofSet({TZ, RY}));

    const auto expect = [&](const char* node, Dof dof, Flags<SupportFlag> flags, std::array<float, 5> values) {
        const LimitedSupportRecord& s = run.model.limitedSupports.at(run.Node(node).LimitedSupportIndex(dof));
        EXPECT_EQ(s.node, run.IndexOf(node));
        EXPECT_EQ(s.flags, FlagsWithDofs<SupportFlag>(dof, flags));
        EXPECT_THAT((std::array{s.lowerForce, s.upperForce, s.lowerGap, s.upperGap, s.stiffness}),
                    Pointwise(FloatEq(), values));
    };
    using enum SupportFlag;
    // The line was given for N3, but N1 and N3 are identical in TX, so the support is stored at
    // N1.
    expect("N1", TX, LowerLimit, {});
    expect("N2", TZ, {Gap, LowerLimit}, {-3, 0, -0.03F, 0, 100});
    // 30 kN/cm are 3000 kN/m, and the limit forces follow from stiffness times gap: 3000 x -0.01 =
    // -30 and 3000 x 0.02 = 60.
    expect("N4", TZ, {Gap, LowerLimit, UpperLimit}, {-30, 60, -0.01F, 0.02F, 3000});
    expect("N4", RY, {LowerLimit, UpperLimit}, {-1, 2});
}

}  // namespace
}  // namespace kovra::kv1::test
