/*
 * Feeds short member texts to the kv1 reader and checks what comes out: member records, header
 * fields, log messages and the echoed report. `BayRun` and `GridRun` add their nodes and read the
 * text in their constructors, so a test can inspect `run` at once; a plain `MemberRun` needs its
 * nodes, and whatever else it presets, before an explicit `Read`. Reading goes through
 * `ReadMemberData` and then `LoadMemberRecords`, so a check may depend on either stage. Values are
 * expected in metres and kilonewtons, whatever unit a section declares. Most tables of cases build
 * a new run per entry, which keeps members and messages from one entry out of the next.
 */
#include "kv1/members/member_fixture.h"
#include "shared/geometry/plane_member_places.h"
#include "shared/names/member_names.h"
#include "shared/names/node_names.h"

namespace kovra::kv1::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The number returned is the handle that `Name` takes, and 0 means that no name was registered.
// With the prefix "LU" the name starts at the U, so "LU12-a" is stored as "U12-a".
// `ReadHdReference` finds the same entry although the keyword differs in case and two spaces
// follow it. A name keeps 12 characters: "U1234567890123" comes back as "U12345678901".
TEST(HdNameList, HoldsEachNameOnceAndKeepsItsLimits) {
    MemberRun run("");
    HdNameList& names = run.hdNames;
    EXPECT_EQ(names.RegisterHdName("B1 LU12-a RU3", "LU"), 2);
    EXPECT_EQ(names.Name(2), "U12-a");
    EXPECT_EQ(names.ReadHdReference("stiffness (Flexural  U12-a)", "flexural"), 2);
    EXPECT_EQ(names.RegisterHdName("LUx RU3", "LU"), 0);
    EXPECT_EQ(names.RegisterHdName("Ux"), 0);
    EXPECT_EQ(names.Name(names.RegisterHdName("U12345678901")), "U12345678901");
    EXPECT_EQ(names.Name(names.RegisterHdName("U1234567890123")), "U12345678901");

    // These names are all different and shorter than 12 characters, so it is the size of the list
    // that stops them and not the cut. The whole test logs two messages, not one for each refused
    // name. A full list refuses the new "U7" with 0 but still finds "U12-a" under its old number
    // 2.
    for (int i = 0; i < 5000; ++i) names.RegisterHdName("U1name" + std::to_string(i));
    EXPECT_THAT(MessageNumbers(run), ElementsAre(322, 321));
    EXPECT_EQ(names.RegisterHdName("U7"), 0);
    EXPECT_EQ(names.RegisterHdName("U12-a"), 2);
}

TEST(BeamReader, ConvertsEveryValueFromTheSectionsUnits) {
    BayRun run(
        "//beam, unit(N mm)\nB1 N3 N4 LU5 SU6 AU7 JU8 r(200 300) ss=5 he=0.04 offset(100 0 0) offset(-400 0 0)"
        " e(500 250) Kb(2e+9 0) Ks(5 6) Ka(7 8) Kj(0 3e+6) principal angle =-750.0/mc /w1 /o\n");
    ASSERT_THAT(run.Messages(), IsEmpty());
    const BeamRecord& beam = run.model.beams.at(0);
    const BeamData data = run.model.elementData.Read(beam);
    // No RU is given, so end 2 takes the HD of LU5.
    EXPECT_EQ(run.Hd(beam.flexural[kEnd2]), "U5");
    EXPECT_EQ(run.Hd(beam.torsion), "U8");
    EXPECT_THAT((std::array{beam.length, beam.clearLength, beam.innerLength}), Near({3.5, 3, 2.25}));
    EXPECT_THAT((std::array{beam.ssRatio, beam.dampingRatio, data.localAxes.Angle()}), Near({3, 0.04, 330}));
    // A moment scales by force times length: 2e9 N mm * 1e-6 = 2000 kN m. Shear and axial
    // stiffness are forces per length, and 1 N/mm equals 1 kN/m, so the numbers 5 to 8 below stay
    // as they were written.
    EXPECT_NEAR(data.factors.flexural.bending[kEnd1], 2000, 0.01);
    EXPECT_THAT(data.factors.flexural.shear, Near({5, 6}));
    EXPECT_THAT(data.factors.axial.stiffness, Near({7, 8}));
    EXPECT_THAT(data.factors.torsion.stiffness, Near({0, 3}));
    EXPECT_TRUE(beam.flags.Has({BeamFlag::MomentCurvature, BeamFlag::Output, BeamFlag::StiffnessFactors}));
    EXPECT_EQ(run.header.memberSectionUnits.beam.units, kNewtonMillimetre);
    EXPECT_FALSE(run.flags.needsAutomaticHd);
}

/// Only a length unit differs, so that a factor taken the wrong way round cannot cancel against the force unit.
TEST(BeamReader, StiffnessesPerLengthAreDividedByTheLengthUnit) {
    // Here the two kinds of stiffness move in opposite directions: 2000 kN mm becomes 2 kN m,
    // while 5 kN/mm becomes 5000 kN/m. The beam and the column carry the same numbers, so both
    // readers have to agree on the conversion.
    BayRun run(
        "//beam, unit(kN mm)\nB1 N3 N4 LU1 AU2 JU3 Kb(2000 0) Ks(5 6) Ka(5 5) Kj(3000 0)\n"
        "//column, unit(kN mm)\nC1 N1 N3 BU1 SU2 AU3 Kbx(2000 0) Ksx(5 6) Ka(5 5)\n");
    ASSERT_THAT(run.Messages(), IsEmpty());
    // Compares relative to the size of the value. Neighbouring floats near 5000 are about 0.0005
    // apart, so the fixed tolerance of 1e-4 in `Near` would accept nothing but the exact float
    // there.
    const auto Equal = [](std::vector<float> values) { return testing::Pointwise(testing::FloatEq(), values); };
    const BeamData beam = run.model.elementData.Read(run.model.beams.at(0));
    EXPECT_THAT(beam.factors.flexural.bending, Equal({2, 0}));
    EXPECT_THAT(beam.factors.flexural.shear, Equal({5000, 6000}));
    EXPECT_THAT(beam.factors.axial.stiffness, Equal({5000, 5000}));
    EXPECT_THAT(beam.factors.torsion.stiffness, Equal({3, 0}));
    const ColumnData column = run.model.elementData.Read(run.model.columns.at(0));
    EXPECT_THAT(column.factors.flexural[kPlaneX].bending, Equal({2, 0}));
    EXPECT_THAT(column.factors.flexural[kPlaneX].shear, Equal({5000, 6000}));
    EXPECT_THAT(column.factors.axial.stiffness, Equal({5000, 5000}));
}

TEST(BeamReader, SectionsOptionsOverridesAndContinuation) {
    // The options and the damping line are defaults for the members that follow. "/B2" repeats the
    // properties of B1 on other nodes. B3 states its own and undoes defaults one by one: /v1
    // brings shear back, /a0 removes the axial spring, /r1 cancels the full span and /mr the
    // moment-curvature relation. The angle 1e30 must still leave a readable member.
    BayRun run(
        "//beam\nOption (no shear, no torsion, full span, in moment-curvature relation)\ndamping he=0.03\n"
        "B1 N1 N2 SB1 SB2 principal 1e30\n/B2 N3 N4\nB3 N3 N4 SB2 /v1 /a0 /r1 /mr /sym Ce=0.1\n");
    using enum BeamFlag;
    ASSERT_EQ(run.model.beams.size(), 3U);
    const BeamRecord& repeated = run.model.beams[1];
    const BeamRecord& overriding = run.model.beams[2];
    // With two section names, the first serves the third place again. B2 has none on its own line,
    // so this also shows that the repeat carries the sections over.
    EXPECT_THAT(repeated.sections, ElementsAre(run.Section(0), run.Section(1), run.Section(0)));
    EXPECT_EQ(repeated.flags.Without(DirectionBits), (Flags{Flexural, Axial, FullSpan, MomentCurvature}));
    EXPECT_EQ(overriding.flags.Without(DirectionBits), (Flags{Flexural, Shear, Symmetric}));
    EXPECT_EQ(repeated.dampingRatio, 0.03F);
    // B3 gives Ce, and the section's he=0.03 then no longer reaches it.
    EXPECT_EQ(overriding.dampingRatio, 0);
    EXPECT_TRUE(run.flags.needsAutomaticHd);
    // SB2 is named by a beam and SC1 by none, so the flag has to follow use by members and not
    // mere definition.
    EXPECT_TRUE(run.model.sectionData.sections[1].options.Has(SectionOption::InUse));
    EXPECT_FALSE(run.model.sectionData.sections[2].options.Has(SectionOption::InUse));
}

// The report shows the members' damping only where it acts: a mode damping line marked off neither replaces nor
// includes it.
TEST(ElementDataChapter, ShowsTheMembersDampingWhereItActs) {
    using enum DampingFlag;
    const std::pair<Flags<DampingFlag>, bool> cases[] = {
        {IncludeElementDamping, true},
        {{ModeDamping, ModeDampingFromElements}, true},
        {{IncludeElementDamping, ModeDampingFromElements}, true},
        {ModeDampingFromElements, false},
        {ModeDamping, false},
    };
    for (const auto& [word, shown] : cases) {
        BayRun run("//beam\ndamping he=0.03\nB1 N1 N2 SB1 he=0.05\n");
        // The kind and the damping word are set after the constructor has read the text, because
        // loading can clear damping flags, as `HeaderTellsOnlyOfActiveMembers` shows. The report
        // is made afterwards and so sees exactly the word of the case.
        run.header.SetKind(AnalysisFlag::Dynamic);
        run.header.dampingWord.Set(word);
        const std::string report = run.Report();
        // The first search is for the section's own damping line, the second for the value that B1
        // sets over it. Both have to appear or vanish together.
        EXPECT_EQ(report.find("\nDamping he=0.03") != std::string::npos, shown) << word.ToWord();
        EXPECT_EQ(report.find(" he=0.05") != std::string::npos, shown) << word.ToWord();
    }
}

TEST(ColumnReader, ChoosesSpringsAndModels) {
    using enum ColumnFlag;
    // Each entry pairs the properties written after "C1 N1 N3" with the full set of flags
    // expected, direction bits aside, so an extra flag fails as well as a missing one. In "BU3 x-z
    // bx1pin", for example, the plane x-z rules out Y and the pin removes end 1 of X, which leaves
    // `FlexuralX2` alone.
    const std::pair<std::string, Flags<ColumnFlag>> cases[] = {
        {"BU3", Flexural},
        {"BU3 x-z bx1pin", FlexuralX2},
        {"BU3 SxU4 /sx/sy sy2rol", {Flexural, UniaxialShear, SymmetricX, ShearRollerY2}},
        {"SC1 /ms /ss /4w", {Flexural, MultiSpring, BiaxialShear, Torsion}},
        {"SC1 /bs /j0 a2rol", {Flexural, BiaxialShear, AxialRoller}},
        {"SC1 /ms /mc AU1 /v0 j1pin", {Flexural, MultiSpring, MomentCurvature, TorsionPin}},
        {"BU3 SS2 Ksy(2 3) ex(0.2 0.2) ey(0.1 0.3)", {Flexural, BiaxialShear, FactorsY, ElasticZones}},
    };
    for (const auto& [properties, flags] : cases) {
        BayRun run("//column\nC1 N1 N3 " + properties);
        EXPECT_THAT(run.Messages(), IsEmpty()) << properties;
        EXPECT_EQ(run.model.columns.at(0).flags.Without(DirectionBits).ToWord(), flags.ToWord()) << properties;
        EXPECT_EQ(run.model.columns.at(0).ssRatio, 0.5F) << properties;
    }
}

TEST(ColumnReader, SharesHdsAndRigidZonesBetweenPlanes) {
    // C1 names a bottom HD for y only, and the x plane borrows U3 from it. Its two rigid zone
    // values serve both planes. C2 gives four values, two for x and then two for y, so of its 3 m
    // height the clear lengths are 3 - 0 - 0 = 3 and 3 - 1 - 0 = 2.
    BayRun run(
        "//column\nAllow for uneven rigid zone\nC1 N1 N3 ByU3 TxU4 TyU5 r(0.3 0.4)\nC2 N2 N4 BU3 y-z r(0 0 1 0)");
    ASSERT_THAT(run.Messages(), IsEmpty());
    const ColumnRecord& column = run.model.columns.at(0);
    EXPECT_EQ(run.Hd(column.Flexural(kPlaneX, kEnd1)), "U3");
    EXPECT_EQ(run.Hd(column.Flexural(kPlaneY, kEnd2)), "U5");
    EXPECT_THAT(column.rigidZones[kPlaneY], Near({0.3, 0.4}));
    const ColumnRecord& planar = run.model.columns.at(1);
    // Bending is limited to y-z, so the x plane must stay without an HD (0) and not borrow one as
    // C1 does.
    EXPECT_EQ(planar.Flexural(kPlaneX, kEnd1).hd, 0);
    EXPECT_EQ(run.Hd(planar.Flexural(kPlaneY, kEnd2)), "U3");
    EXPECT_THAT(planar.clearLength, Near({3, 2}));
}

TEST(WallReader, ReadsOptionsAndDimensions) {
    GridRun run(
        "//wall, unit(kN cm)\nOption (rigid, group, midnode 0.5, in MS model, in MC LF)\n"
        "X1-X2 Y1 1F-2F SC1 /o1\n"
        "X1 Y1-Y2 2F-3F BU1 TU1 SU2 AU3 r(10 20) offset -50.0 perforate(100 150) /d0 /g0 /mr /L2 /m0 /sym\n");
    using enum WallFlag;
    ASSERT_THAT(run.Messages(), IsEmpty());
    const WallRecord& first = run.model.walls.at(0);
    EXPECT_TRUE(first.flags.Has(
        {Continued, Rigid, Grouped, MidNodes, MultiSpring, MomentCurvature, LinearFlexibility, OutputSection1}));
    // The ratio 0.5 from the option line is stored as 0.9.
    EXPECT_EQ(first.midNodeRatio, 0.9F);
    const WallRecord& second = run.model.walls.at(1);
    // Compared for equality, because the switches on the second line must cancel every option of
    // the section. In centimetres, its zones of 10 and 20 leave 3 - 0.1 - 0.2 = 2.7 m of clear
    // height.
    EXPECT_EQ(second.flags, (Flags{AlongY, Symmetric}));
    EXPECT_THAT((std::array{second.clearHeight, second.axialOffset, second.perforation[1]}), Near({2.7, -0.5, 1.5}));
    EXPECT_TRUE(run.header.Has(ComponentKind::WallShare));
    EXPECT_THAT(run.Report(), HasSubstr("\nOption (rigid, group, midnode, MS, MC LF, MC equilibration)"));
}

TEST(ShearElementReader, ReadsEachPartOnItsOwn) {
    // The names are listed as shear and axial of pair x, then shear and axial of pair z, with an
    // empty string for a spring that is absent. The order of the brackets in the text does not
    // matter, and /a0 drops the axial spring even when its HD is written.
    const std::pair<std::string, std::array<std::string_view, 4>> cases[] = {
        {"z(U1 U2) x(U3)", {"U3", "", "U1", "U2"}},
        {"x(U1U2 z(U3 L0=1.0", {"U1", "U2", "U3", ""}},
        {"x(U1U2)", {"U1U2", "", "", ""}},
        {"x(U1 U2) /a0", {"U1", "", "", ""}},
    };
    for (const auto& [parts, names] : cases) {
        BayRun run("//shear element\nSE1 N1 N2 N3 N4 " + parts);
        const ShearElementRecord& element = run.model.shearElements.at(0);
        EXPECT_EQ((std::array{run.Hd(element.shear[kPairX]), run.Hd(element.Axial(kPairX)),
                              run.Hd(element.shear[kPairZ]), run.Hd(element.Axial(kPairZ))}),
                  names);
        EXPECT_EQ(element.flags.Has(ShearElementFlag::AxialOfPairX), !names[1].empty()) << parts;
    }

    // The first line lies wholly on 2F, so X1~X3 gives two level panels, X1-X2 and X2-X3, and
    // these belong to no story. The second line stands between two floors and becomes the third
    // element.
    GridRun run("//shear element\nX1~X3 Y1-Y2 2F x(SC1 /mr H0=2.0\nX1-X2 Y1 1F-2F x(U1) /4w\n");
    ASSERT_EQ(run.model.shearElements.size(), 3U);
    EXPECT_TRUE(run.model.shearElements[1].flags.Has(ShearElementFlag::NoStory));
    EXPECT_EQ(run.model.shearElements[1].springHeight, 2);
    EXPECT_EQ(ElementDataLength(run.model.shearElements[1]), 48);
    EXPECT_TRUE(run.model.shearElements[2].flags.Has(ShearElementFlag::CountsAsWall));
}

TEST(MemberLocations, GridLocationsExpandByKind) {
    // "~" steps through the neighbouring grid lines, "-" makes one span from end to end, and "&"
    // picks single lines. The first case has, per floor, 2 * 2 beams along X and 3 along Y, thus
    // 7, and 14 on two floors. "X1&X3" has no neighbours along X, so just the two beams along Y
    // remain.
    const std::pair<std::string, int> cases[] = {
        {"//beam\nX1~X3 Y1~Y2 2F~3F SB1", 14},
        {"//beam\nX1&X3 Y1~Y2 2F SB1", 2},
        {"//beam\nX1 Y1 1F~3F SB1", 2},
        {"//beam\nX1-X3 Y1~Y2 1F-2F SB1", 2},
        {"//beam\nG1 X1 Y1 2F-N9 SB1", 1},
        {"//column\nX1~X3 Y1~Y2 1F~3F SC1", 12},
        {"//column\nX1~X3 Y1 2F SC1", 2},
        {"//link\nX1~X2 Y1~Y2 1F~2F U1", 12},
        {"//wall\nX1~X3 Y1~Y2 1F~2F SC1", 7},
        {"//wall\nX1-X2 Y1~Y2 1F~3F SC1", 4},
        {"//spring\nX1~X3 Y1 1F TX TY U1", 6},
        {"//spring\nSP1 N9-X2 Y1 3F TN U1", 1},
        {"//isolation\nX1~X3 Y1 1F-2F AU1 SS2", 3},
    };
    for (const auto& [text, count] : cases) {
        GridRun run(text);
        int members = 0;
        ForEachMember(run.model, [&](const auto&) { ++members; });
        EXPECT_EQ(members, count) << text;
        EXPECT_THAT(run.Messages(), IsEmpty()) << text;
    }
}

// A wall or shear element line of a frame model names its place by its first and last corners. For every two nodes
// of the grid, the member that the line written from them gives has the corners that the dialogs accept, and no
// member is read where they expect none.
TEST(MemberLocations, APlaneMemberLineGivesTheCornersItsEndsName) {
    // Serves to write the locations before the text exists. The run that reads the text builds the
    // same grid in the same order, so the node indexes `first` and `last` mean the same nodes in
    // both.
    const GridRun grid("");
    const int nodes = static_cast<int>(grid.model.nodes.size());
    // The last value tells whether a level panel is acceptable. It is for a plain shear element,
    // but not for a wall or a shear element with /4w.
    const std::tuple<std::string, std::string, bool> kinds[] = {{"//wall\n", " SC1", false},
                                                                {"//shear element\n", " x(SC1)", true},
                                                                {"//shear element\n", " x(SC1) /4w", false}};
    for (const auto& [title, properties, level] : kinds) {
        std::string text = title;
        for (int first = 0; first < nodes; ++first) {
            for (int last = 0; last < nodes; ++last) {
                // The number is unique for each ordered pair, so a member can be traced back to
                // its line. With 19 nodes, the pair (2, 5) gets 2 * 19 + 5 + 1 = 44. The check
                // below must build the name by the same formula.
                const std::string name = fmt::format("{}{}", title[2] == 'w' ? "W" : "SE", first * nodes + last + 1);
                text += name + ' ' + FormatFrameLocation(grid.model, first, last, false) + properties + '\n';
            }
        }
        GridRun run(text);
        int found = 0;
        for (int first = 0; first < nodes; ++first) {
            for (int last = 0; last < nodes; ++last) {
                const auto expected = CornersAtFrameLocation(run.index, first, last, level);
                const std::string name = fmt::format("{}{}", title[2] == 'w' ? "W" : "SE", first * nodes + last + 1);
                // Stays empty when no member has the name, which then has to match an empty
                // `expected`. A rejected line is thus checked as strictly as an accepted one.
                std::optional<PlaneCorners> read;
                const auto take = [&](const auto& members) {
                    for (const auto& member : members) {
                        if (member.name.View() == name) read = member.nodes;
                    }
                };
                take(run.model.walls);
                take(run.model.shearElements);
                EXPECT_EQ(read, expected) << title << FormatFrameLocation(grid.model, first, last, false);
                found += read.has_value();
            }
        }
        // Some lines of each kind name a member, and not all of them.
        EXPECT_GT(found, 0) << title;
        EXPECT_LT(found, nodes * nodes) << title;
    }
}

TEST(MemberLocations, NumberedNodesGiveNumberedMembers) {
    // The six nodes of the wall line make one wall of four and leave two over, which gives the
    // single message 126. The line with the backslash repeats the beam properties for N1-N4, the
    // third beam.
    MemberRun run("//beam\n1-2 3-4 LU1\n\\1 4\n//wall\n1 2 3 4 1 2 SC1\n//spring\n1 -TX U1\n//cable\nA1 1 3 4 U1");
    run.AddNumberedNodes({{0, 0, 0}, {4, 0, 0}, {0, 0, 3}, {4, 0, 3}});
    run.Read();
    EXPECT_THAT(MessageNumbers(run), ElementsAre(126));
    EXPECT_EQ(BeamName(run.model, run.model.beams.at(2)), "beam B3 (N1-N4)");
    EXPECT_EQ(run.model.walls.size(), 1U);
    EXPECT_EQ(SpringName(run.model, run.model.springs.at(0)), "spring SP1 (N1) -TX");
    EXPECT_EQ(run.model.cables.at(0).length, 7);
    // The three beams count with 4, 4 and 5 m and the wall with its height of 3 m. The cable of 7
    // m and the spring on a single node are left out of the mean.
    EXPECT_FLOAT_EQ(run.header.meanMemberLength, (4 + 4 + 5 + 3) / 4.0F);
    EXPECT_EQ(run.header.loadVectorPart, 3 * 32 + 12 + 1 + 1);
}

// One faulty text and its expected outcome. `stored` counts the records left in the model and
// `active` those among them that `IsActive` accepts. A fault can therefore leave a member working
// (1, 1), keep it but switch it off (1, 0) or drop it (0, 0).
struct FaultCase {
    std::string text;
    std::vector<int> messages;
    int stored;
    int active;
};

// `Run` has to read the text in its constructor, as `BayRun` and `GridRun` do. The message numbers
// are compared as a list, so their order and any extra message count.
template <typename Run>
void ExpectFaults(const std::vector<FaultCase>& cases) {
    for (const FaultCase& fault : cases) {
        Run run(fault.text);
        int stored = 0;
        int active = 0;
        ForEachMember(run.model, [&](const auto& member) {
            ++stored;
            active += IsActive(member);
        });
        EXPECT_EQ(MessageNumbers(run), fault.messages) << fault.text;
        EXPECT_EQ(std::pair(stored, active), std::pair(fault.stored, fault.active)) << fault.text;
    }
}

TEST(MemberFaults, AreReportedAndKeepTheMemberWhereTheyCan) {
    const std::string tenDashpots = "C(U1) C(U1) C(U1) C(U1) C(U1) C(U1) C(U1) C(U1) C(U1) C(U1)";
    // Neighbouring entries often differ in one detail that changes the outcome. On the 4 m beam,
    // r(2 2) leaves no clear length and the member is dropped, while e(2 2) leaves no inner length
    // and the member is kept inactive; both report 172. The toggle lengths 2.4 and 2.6 lie on
    // either side of 2.5, half the 5 m diagonal N1-N4, and just the longer is accepted.
    ExpectFaults<BayRun>({
        {"//beam\nB1 N2 N1 LU1", {120}, 1, 1},
        {"//beam\nB1 N1 N2 LU1 a1rol a2rol", {121}, 1, 1},
        {"//beam\nB1 N1 N2 LU1 Y(0 1)", {122}, 1, 1},
        {"//beam\nB1 N1 N2 b1pin b2pin", {124}, 1, 0},
        {"//beam\nB1~B3 N1-N2-N4 LU1", {125}, 2, 2},
        {"//beam\nB1 N1 N2 LU1 b1pin s1rol", {129}, 1, 1},
        {"//beam\nB1 N1 N2", {130}, 1, 0},
        {"//beam\nB1 N1 N2 SB1 SB9", {157}, 1, 1},
        {"//beam\nN1 N2 LU1", {171}, 0, 0},
        {"//beam\nB1 N1 N2 LU1 r(2 2)", {172}, 0, 0},
        {"//beam\nB1 N1 N2 LU1 e(2 2)", {172}, 1, 0},
        {"//beam\nB1 N1 N2 LU1\nB1 N3 N4 LU1", {156}, 2, 2},
        {"//column\nC1 N1 N3 AU1", {123}, 1, 0},
        {"//column\nC1 N1 N3 BU1 r(0 0 1 0)", {127}, 1, 1},
        {"//column\nC1 N1 N3 SC1 /ms sx1rol a1rol", {128, 128}, 1, 1},
        {"//column\nC1 N1 N3 SC1 /ms /mc /r0", {149}, 1, 1},
        {"//column\nC1 N1 N3 SC1 /ms bx1pin by2pin", {158}, 1, 1},
        {"//wall\nW1 N1 N2 N3 N4 BU1 TU1 AU2", {130}, 1, 0},
        {"//wall\nW1 N3 N4 N1 N2 SC1", {140}, 1, 1},
        {"//shear element\nSE1 N1 N2 N4 N3 x(U1)", {135}, 1, 1},
        {"//link\nL1 N1 N4 SB9", {157, 130}, 1, 0},
        {"//cable\nA1 N1-N2 U1", {126}, 0, 0},
        {"//cable\nA1~A2 N1 N1 U1", {147, 172}, 1, 0},
        {"//spring\nSP1 N1-N2 -TX RY (LC7) U1", {70, 146, 144}, 1, 1},
        {"//spring\nSP1 N1 U1", {145}, 0, 0},
        {"//spring\nSP1 N1-N2 SN U1 x(0 0 0)", {150}, 0, 0},
        {"//spring\nSP1 N1-N2 SN U1 x(0 0 1) SL=4", {152}, 1, 1},
        {"//spring\nSP1 N1 TX", {155}, 1, 0},
        {"//isolation\nI1 N1 AU1", {155}, 1, 0},
        {"//damper\nD1 N1-N2 TX U1 factor=11", {151}, 1, 1},
        {"//damper\nD1 N1-N2 TX " + tenDashpots, {162}, 10, 0},
        {"//damper\nD1 N1-N2 TX", {163}, 1, 0},
        {"//damper\nD1 N1-N2 TX S(U1 U2)", {163}, 1, 0},
        {"//damper\nD1 N1-N2 SN M=1 x(0 0 1)", {164}, 0, 0},
        {"//damper\nD1 N1-N2 TX M=0", {165}, 1, 0},
        {"//damper\nD1 N1 RX M=1", {145}, 0, 0},
        {"//damper\nD1 N1-N2 RN W=10", {145}, 0, 0},
        {"//toggle\nT1 N1 N3 N4 C(U1) S() A(U2) L=2.6", {155}, 1, 0},
        {"//toggle\nT1 N1 N3 N4 C(U1) A(U2) L=2.4", {172}, 1, 0},
        {"//toggle\nT1 N1 N3 N4 C(U1) A(U2) offset offset(0 1 0) L=2.6", {143}, 1, 0},
        {"//link\nL1 N1 N2 U9\n//toggle\nT1 N1 N3 N4 C(U1) A(U2) L=2.6\nT1 N2 N4 N3 C(U1) A(U2) L=2.6", {156}, 3, 3},
        {"//panel\nN3 D(1, 1, 1) SU1\nN3 D(1, 1, 1) SU1", {160}, 1, 1},
        {"//panel\nN3 D(1, 1, 1) offset(0, 0, 0.6) SU1", {161}, 1, 1},
        {"//panel\nN3 D(1, 0, 1) SU1", {172}, 0, 0},
    });
    // These need grid locations. The first beam, from a grid point to N9, fails here without a
    // name, whereas `GridLocationsExpandByKind` reads the same place as G1 without a message.
    // Members that repeat a place are reported but stay active.
    ExpectFaults<GridRun>({
        {"//beam\nX1 Y1 2F-N9 SB1", {141, 171}, 0, 0},
        {"//beam\nB1 X1~X3 Y1 2F SB1", {125}, 2, 2},
        {"//beam\nX1-X2 Y1 2F SB1\nX1-X2 Y1 2F SB2", {174}, 2, 2},
        // Only the third damper repeats the nodes and the direction of an earlier head.
        {"//link\nX1-X2 Y1 2F U9\n//damper\nX1 Y1 1F-2F TX C(U1) C(U2)\nX1 Y1 1F-2F TY U1\nX1 Y1 1F-2F TX U1",
         {174},
         6,
         6},
        {"//cable\nA1 (X1 Y1 1F) (X2 Y1 9F) (X3 Y1 1F) U1", {171}, 0, 0},
    });
}

TEST(MemberFaults, TheLineFollowsItsMessagesOnce) {
    BayRun run("//link\nL1 N1 N4 SB9 // brace\n");
    // Both messages come first and the source line once after them. The trailing comment is cut
    // off, but the space before it stays.
    EXPECT_EQ(run.log.Text(),
              "\n157 Error!! Element data refers to undefined section name"
              "\n130 Error!! link L1 (N1-N4): Section name or HD name is required\nL1 N1 N4 SB9 ");
}

TEST(LoadMemberRecords, ArrangesBeforeItNumbers) {
    // The lines are out of order on purpose. Beams along X come first, frame by frame, each from
    // the top floor down and then from left to right; beams along Y follow. Numbers given before
    // the sort would show up here in the order of the lines.
    GridRun run("//beam\noption arrange\nX2 Y1-Y2 2F SB1\nX1-X2 Y2 3F SB1\nX1~X3 Y1 2F SB1\nX2-X3 Y1 3F SB1\n");
    std::vector<std::string> names;
    for (const BeamRecord& beam : run.model.beams) names.push_back(BeamName(run.model, beam));
    EXPECT_THAT(names, ElementsAre("beam B1 (X2-X3 Y1 3F)", "beam B2 (X1-X2 Y1 2F)", "beam B3 (X2-X3 Y1 2F)",
                                   "beam B4 (X1-X2 Y2 3F)", "beam B5 (X2 Y1-Y2 2F)"));
}

TEST(LoadMemberRecords, HeaderTellsOnlyOfActiveMembers) {
    MemberRun run("//beam\nB1 N1 N2 LU1 he=0.1 /o /i0 /e0\n//link\nL1 N1 N2 U1 /d /o\n");
    run.AddNamedNode("N1");
    run.AddNamedNode("N2", {1, 0, 0});
    // The flags must be set before `Read`, which removes those that no active member supports. The
    // link keeps its output flag, while the beam's he, /o and /i0 leave no trace in the header.
    run.header.outputWord = {OutputFlag::SelectedBeams, OutputFlag::SelectedLinks, OutputFlag::SelectedWalls};
    run.header.dampingWord = {DampingFlag::IncludeElementDamping, DampingFlag::ModeDamping};
    run.Read();
    EXPECT_EQ(run.header.outputWord, (Flags{OutputFlag::SelectedLinks, OutputFlag::SelectedWalls}));
    EXPECT_TRUE(run.header.dampingWord.None());
    EXPECT_FALSE(run.header.Has(AnalysisFlag::HasI0Elements));
    EXPECT_TRUE(run.header.Has(ComponentKind::HystereticDamper));

    // A damper alone does not make a model that can be loaded.
    EXPECT_EQ(BayRun("//damper\nD1 N1-N2 TX U1").result, Kv1Message::NoElements);
    // With no length to average, the mean is 6. In the next line the spring on one node is not
    // counted as zero length, or the result would be 2.5 and not 5.
    EXPECT_EQ(BayRun("//spring\nSP1 N1 TX U1").header.meanMemberLength, 6);
    EXPECT_EQ(BayRun("//spring\nSP1 N1-N4 U1\nSP2 N1 TX U1").header.meanMemberLength, 5);
}

TEST(LoadMemberRecords, ReportsEachRepeatOfAName) {
    // "B1" twice more; "B12" and "B1A" only begin like it, "B01" and "B001" read as the same number, and the names
    // of seven characters differ only in their last.
    BayRun run(
        "//beam\nB1 N3 N4 SB1\nB12 N3 N4 SB1\nB1 N1 N2 SB1\nB1A N1 N2 SB1\nB01 N1 N2 SB1\nB001 N3 N4 SB1\n"
        "B123456 N1 N2 SB1\nB123457 N3 N4 SB1\nB1 N3 N4 SB2\n");
    // The whole log is compared, so a warning for any of the similar names would fail the test.
    EXPECT_EQ(run.log.Text(), "\n156 Warning!! B1: not unique element name\n156 Warning!! B1: not unique element name");
}

TEST(LoadMemberRecords, NumbersBeyondFiveDigitsFitTheName) {
    MemberRun run("");
    run.AddNumberedNodes({{0, 0, 0}});
    // The springs are put straight into the model, without names, and `Read` numbers them from an
    // empty text. The record at index i gets number i + 1: index 99,998 is the last to fit five
    // digits, and the next one starts with a letter so that the name stays at seven characters.
    run.model.springs.resize(165'535);
    run.Read();
    EXPECT_EQ(run.model.springs[99'998].name, "SP99999");
    EXPECT_EQ(run.model.springs[99'999].name, "SPa0000");
    EXPECT_EQ(run.model.springs.back().name, "SPb0000");
}

TEST(ElementDataChapter, ListsFrameMembers) {
    GridRun run(
        "//beam\noption no torsion\nX1-X2 Y1 2F LU1 RU2 AU3 r(0.3 0.4) Ks(5 6) b2pin /o\n"
        "//column\nC7 X1 Y1 1F-2F BU1 SS7 b2pin ss=1\n//cable\nA1 (X1 Y1 1F) (N9) (X2 Y1 2F) U4");
    // The report is compared in full, spacing included. It spells out what the input leaves
    // implicit: BU1 appears as BxU1 ByU1, the unnamed beam as B1, and springs that are absent as
    // /v0, /a0 or /j0. Torsion is off by option for the beams, so it stands in the option line and
    // not on B1. The cable's length is the sum of its segments, 4.2426 + 3 = 7.2426.
    EXPECT_EQ(run.Report(),
              "\n\n1. ELEMENT DATA"
              "\n(1) Beam\nTotal number of beams = 1\nNo N1-N2(location) type HD L r(r1 r2) vector xyz"
              "\nOption (no torsion)"
              "\nB1 (X1-X2 Y1 2F) X LU1 RU2 AU3 6.0 r(0.3 0.4) Ks(5.0,6.0) b2pin /v0 /o"
              "\n(2) Column\nTotal number of columns = 1\nNo N1-N2(location) type HD H r(r1 r2) vector xyz"
              "\nC7 (X1 Y1 1F-2F) Zxy BxU1 ByU1 SS7 3.0 ss=1.0 b2pin /ss /a0 /j0"
              "\n(3) Cable\nA1 U4 7.2426"
              "\n\tsegment-1 (X1 Y1 1F)-(N9) XZ(0.70711,0,0.70711)\n\tsegment-2 (N9)-(X2 Y1 2F) X(1.0,0,0)");
}

}  // namespace
}  // namespace kovra::kv1::test
