/*
 * Feeds short report texts to ReportTable and checks the heads, cells, labels and damage classes
 * that it makes of them, along with the functions that name, explain, classify and colour table
 * entries. The model header and the report must describe the same run, as both shape a table. Show
 * picks a kind of result and a section, MoveTo goes round the sections, ChangeKind keeps the
 * section, and NextFilter narrows the rows by damage. Kinds are passed as bit codes, such as 0x20
 * for columns. Most tests build their own model and report; those on paging and filtering share a
 * fixture.
 */
#include "main/results/result_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "formats/results/element_tables.h"
#include "main/results/table_heads.h"
#include "main/results/table_titles.h"
#include "support/files.h"

namespace kovra::app {
namespace {

using testing::ElementsAre;

/// Two columns of multi-spring sections in a nonlinear run, to read a report's column tables by.
Model MultiSpringColumns(int nodes) {
    Model model;
    model.header.structuralNodeCount = nodes;
    model.header.memberCounts.columns = 2;
    model.header.dampingWord.Set(DampingFlag::Nonlinear);
    // Bending in one plane and the multi-spring sections are the outputs asked for, so the
    // expected heads have an x-z group and the groups of the two end sections, but no y-z group.
    model.header.outputKindWord.Set({ComponentKind::ColumnBendingX, ComponentKind::ColumnMultiSpring});
    return model;
}

/// Columns and walls in a nonlinear run with these outputs, to read a report's member tables by.
Model ColumnsAndWalls(int columns, int walls, Flags<ComponentKind> outputs) {
    // A count of zero leaves that member kind out of the model, so one helper serves tables of
    // columns, of walls, or of both in turn.
    Model model;
    model.header.structuralNodeCount = 2;
    model.header.memberCounts.columns = columns;
    model.header.memberCounts.walls = walls;
    model.header.dampingWord.Set(DampingFlag::Nonlinear);
    model.header.outputKindWord.Set(outputs);
    return model;
}

/// The damage class of each row that the table shows.
std::vector<DamageFilter> RowDamage(const ReportTable& text) {
    // Rows gives what passes the current filter, so the full list of classes has to be taken
    // before NextFilter is called.
    std::vector<DamageFilter> damage;
    for (const TableRow* row : text.Rows()) damage.push_back(row->damage);
    return damage;
}

// A nonlinear pushover of one beam, two columns and four nodes, in the report's own layout: two steps, then the
// extreme and the max~min results.
constexpr std::string_view kReport = R"(KOVRA KV2: nonlinear static and dynamic analysis of building structures

1. RESULTS UNDER INITIAL LOAD
(1) Node displacement (in global coordinate direction)
Node,TX,TZ,RY
N1,0,0,0
N2,0,0,0
N3,0.001,-0.0002,0.0001
N4,0.001,-0.0002,-0.0001

2. RESULTS AT STEP 10
(2) Node displacement (in global coordinate direction)
Node,TX,TZ,RY
N1,0,0,0
N2,0,0,0
N3,0.0123,0.0001,0.004
N4,0.0122,-0.0001,0.0039

(3) Beam element
Name,location,M1,M2,Q,N,ductility factor
B1,N3-N4,-84.139,84.139,12.5,109.78, Du1=-1.5200Y, Du2=0.8000C

(4) Column element
Name,location,N,ductility
,x-z,My1,My2,Qx,ductility
,y-z,Mx1,Mx2,Qy,ductility
C1,N1-N3,-28.046,
,x-z,-300.1,-84.371,40.2, Du1=-1.4742Y, Dus=0.5000C,
,y-z,0,0,0
C2,N2-N4,28.046,
,x-z,-12.5,-10.1,3.3
3. RESULTS AT STEP 20 (final step)
(5) Node displacement (in global coordinate direction)
Node,TX,TZ,RY
N1,0,0,0
N2,0,0,0
N3,0.053028,0.000032721,0.016435
N4,0.052809,-0.000032721,0.016371

(6) Beam element
Name,location,M1,M2,Q,N,ductility factor
B1,N3-N4,-90.5,90.5,13.1,112.4, Du1=-17.5943Y, Du2=17.5308U

4. EXTREME RESULTS

(7) Beam element extreme results
Name,location,energy,M1,M2,Q,N,ductility factor
B1,N3-N4,2.6896,-90.5,90.5,13.1,112.4, Du1=-17.5943Y, Du2=17.5308U

5. MAX~MIN RESPONSES

(8) Beam element max~min results
B1,N3-N4, e=2.6896, M1=1.5~-90.5, Du1=0.2~-17.5943Y, M2=90.5~-1.5, Du2=17.5308U~-0.1, Q=13.1~-0.2, N=112.4~0

(9) Node displacement (max min) in global coordinate disrection
Node,TXmax,TXmin,TZmax,TZmin,RYmax,RYmin
N1,0,0,0,0,0,0
N2,0,0,0,0,0,0
N3,0.053028,0,0.0001,-0.0002,0.016435,0
N4,0.052809,0,0.0001,-0.0002,0.016371,0

6. COMPUTATION TIME
Finished computation steps =20
)";

// Joins the shared report to a model that agrees with it. The report has gaps on purpose: the
// initial load has node results alone, the extreme results have beams alone, and columns appear at
// step 10 alone. Paging over these gaps is what several tests check.
class ResultTextTest : public testing::Test {
protected:
    // The header repeats what the report holds: four nodes, one beam and two columns, moving in
    // TX, TZ and RY. The nonlinear flag matters to the filter tests, because a linear run has no
    // damage filter.
    ResultTextTest() {
        ModelHeader& header = model.header;
        header.structuralNodeCount = 4;
        header.nodeCount = 4;
        header.memberCounts.beams = 1;
        header.memberCounts.columns = 2;
        header.analysisWord.Set({AnalysisFlag::Pushover, AnalysisFlag::DeformX});
        header.dampingWord.Set(DampingFlag::Nonlinear);
        header.outputWord.Set(OutputFlag::AllNodes);
        header.analysisWord.Set(AnalysisFlag::Monotonic);
        header.outputKindWord.Set(
            {ComponentKind::BeamAxial, ComponentKind::ColumnBendingX, ComponentKind::ColumnBendingY});
        // The file is written once a test, into a folder that lives as long as the fixture, so the
        // path stays valid for the tables built in the test body.
        path = folder.Write("P.TRF", kReport);
    }

    // Joins group and name with a space, as in "TX Max", and leaves an ungrouped head as its bare
    // name. Tests further down join with a bar instead, which keeps an empty group visible, as in
    // "|Name".
    static std::vector<std::string> Names(const std::vector<ColumnHead>& heads) {
        std::vector<std::string> names;
        for (const ColumnHead& head : heads)
            names.push_back(head.group.empty() ? head.name : head.group + " " + head.name);
        return names;
    }
    // Counts among the rows that pass the current filter. A row that is not there throws through
    // at, which fails the test instead of reading beyond the rows.
    static std::vector<std::string> Cells(const ReportTable& text, std::size_t row) {
        return text.Rows().at(row)->cells;
    }

    test::TempFolder folder;
    // A table follows later changes to this model: two tests alter the header after building the
    // table and expect its next answer to differ. The model must therefore outlive the table.
    Model model;
    std::string path;
};

TEST_F(ResultTextTest, AKindOpensAtTheLastMaxMinSectionAndPagesRoundTheReport) {
    ReportTable text(model, path);
    ASSERT_TRUE(text.Show(0x10000000)) << text.Message();
    // The report has six numbered headings, but the one on computation time holds no results and
    // is not counted. That leaves the initial load, steps 10 and 20, the extreme results and the
    // max~min responses.
    EXPECT_EQ(text.SectionCount(), 5);
    // The number before the title is the count of rows shown, here the four nodes.
    EXPECT_EQ(text.Label(), "MAX~MIN: 4 Node displacement (m)");
    EXPECT_THAT(Names(text.Heads()), ElementsAre("Name", "TX Max", "TX Min", "TZ Max", "TZ Min", "RY Max", "RY Min"));
    EXPECT_THAT(Cells(text, 2), ElementsAre("N3", "0.053028", "0", "0.0001", "-0.0002", "0.016435", "0"));
    // Grouped heads take two lines in the list file. A group is written over its first column and
    // followed by empty cells, so TX with Max and Min becomes "TX,,".
    EXPECT_TRUE(text.ListFileText().starts_with(
        "MAX~MIN results of 4 Node displacement \nUnit, kN; m\n,TX,,TZ,,RY,\nName,Max,Min,Max,Min,Max,Min\nN1,"));

    // The table stands at the last section, so Next wraps round to the first.
    ASSERT_TRUE(text.MoveTo(Move::Next));
    EXPECT_TRUE(text.Label().starts_with("INITIAL LOAD: 4 Node displacement")) << text.Label();
    ASSERT_TRUE(text.MoveTo(Move::Next));
    EXPECT_TRUE(text.Label().starts_with("STEP 10: 4 Node displacement")) << text.Label();
    EXPECT_THAT(Cells(text, 3), ElementsAre("N4", "0.0122", "-0.0001", "0.0039"));
    // From step 10 the first Prior reaches the initial load and the second wraps to the max~min
    // section.
    ASSERT_TRUE(text.MoveTo(Move::Prior));
    ASSERT_TRUE(text.MoveTo(Move::Prior));
    EXPECT_TRUE(text.Label().starts_with("MAX~MIN: ")) << "Prior at the first section wraps round";
    // A false result still moves the position. The table now stands at the extreme results with
    // nothing to show, and so the next Prior reaches step 20 rather than trying the same section
    // again.
    EXPECT_FALSE(text.MoveTo(Move::Prior)) << "the extreme results have no node table";
    EXPECT_FALSE(text.HasTable());
    ASSERT_TRUE(text.MoveTo(Move::Prior));
    EXPECT_TRUE(text.Label().starts_with("STEP 20: ")) << text.Label();
    // Jumps straight to the max~min section, whatever section is open; from step 20 it passes over
    // the extreme results.
    ASSERT_TRUE(text.MoveTo(Move::MaxMin));
    EXPECT_TRUE(text.Label().starts_with("MAX~MIN: ")) << text.Label();
}

TEST_F(ResultTextTest, ElementCellsStandUnderTheHeadsOfTheirPartsAndLabels) {
    ReportTable text(model, path);
    // A section without the table shows none: not the table of another section under its label.
    EXPECT_FALSE(text.Show(0x20));
    EXPECT_EQ(text.Message(), "Cannot find results in TRF-file!");
    EXPECT_EQ(text.Label(), "No results to list!");
    EXPECT_FALSE(text.MoveTo(Move::Next)) << "the results under the initial load have no column table";
    ASSERT_TRUE(text.MoveTo(Move::Next)) << text.Message();
    // The count of 2 also shows where the table ends: in the report the heading of step 20 follows
    // the last column without a blank line, and it must not be read as a row.
    EXPECT_EQ(text.Label(), "STEP 10: 2 Column element (kN,m)");
    // Each ductility stands behind the value that it goes with; a shear ductility takes the shear into a group of its
    // own.
    EXPECT_THAT(Names(text.Heads()),
                ElementsAre("Name", "Location", "N", "Bending in x-z plane M1", "Bending in x-z plane Du1",
                            "Bending in x-z plane M2", "Shear in x-z plane Q", "Shear in x-z plane Dus",
                            "Bending in y-z plane M1", "Bending in y-z plane M2", "Bending in y-z plane Q"));
    // The report puts the ductilities at the end of the line, behind M1, M2 and Q. In the table
    // -1.4742Y moves to directly behind M1 = -300.1, and 0.5000C to directly behind Q = 40.2.
    EXPECT_THAT(Cells(text, 0), ElementsAre("C1", "N1-N3", "-28.046", "-300.1", "-1.4742Y", "-84.371", "40.2",
                                            "0.5000C", "0", "0", "0"));
    EXPECT_THAT(Cells(text, 1), ElementsAre("C2", "N2-N4", "28.046", "-12.5", "", "-10.1", "3.3", "", "", "", ""))
        << "a member without a plane leaves its cells empty";
}

TEST_F(ResultTextTest, MaxMinRangesGoByTheirLabels) {
    ReportTable text(model, path);
    ASSERT_TRUE(text.Show(0x10));
    // This table has no head lines in the report. The heads follow from the labels in the row,
    // with "e" shown as strain energy.
    EXPECT_THAT(Names(text.Heads()),
                ElementsAre("Name", "Location", "Strain energy", "M1", "Du1", "M2", "Du2", "Q", "N"));
    EXPECT_THAT(Cells(text, 0), ElementsAre("B1", "N3-N4", "2.6896", "1.5~-90.5", "0.2~-17.5943Y", "90.5~-1.5",
                                            "17.5308U~-0.1", "13.1~-0.2", "112.4~0"));
    // The extreme results do have a head line and give most values by position, with the
    // ductilities labelled at the end. The resulting heads are the same, so a reader can compare
    // the two sections column by column.
    ASSERT_TRUE(text.MoveTo(Move::Prior));
    EXPECT_THAT(Names(text.Heads()),
                ElementsAre("Name", "Location", "Strain energy", "M1", "Du1", "M2", "Du2", "Q", "N"));
    EXPECT_THAT(Cells(text, 0),
                ElementsAre("B1", "N3-N4", "2.6896", "-90.5", "-17.5943Y", "90.5", "17.5308U", "13.1", "112.4"));
}

// A wall's base moment is shown negated, (-min)~(-max), and its ductility beside it the same way: read back, each
// range stays with its own head.
TEST(ResultTextWall, TheBaseMomentAndItsDuctilityReadAsAPair) {
    test::TempFolder folder;
    Model model;
    // Neither the nonlinear flag nor an output kind is set here, yet the ductilities labelled in
    // the row still get their heads.
    model.header.memberCounts.walls = 1;
    model.header.analysisWord.Set(AnalysisFlag::Dynamic);
    const std::string path =
        folder.Write("W.TRF", R"(KOVRA KV2: nonlinear static and dynamic analysis of building structures

1. MAX~MIN RESPONSES

(1) Wall element max~min results
W3,X1 Y2-Y3 10F-11F, e=0.027544, N=721.32~-1083.5,
,,Mb=3071.9~-3300.0, Dub=0.1835~-0.2181C, Mt=2320.4~-3456.3, Dut=0.1389~-0.2649C, Q=1277.1~-1149.8

2. COMPUTATION TIME
)");
    ReportTable text(model, path);
    // A member's values may go on over several lines. The line that starts with empty name and
    // location cells continues W3, so both lines make up one row. The location keeps its inner
    // spaces as a single cell.
    ASSERT_TRUE(text.Show(0x40)) << text.Message();
    std::vector<std::string> names;
    for (const ColumnHead& head : text.Heads()) names.push_back(head.name);
    EXPECT_THAT(names, ElementsAre("Name", "Location", "Strain energy", "N", "Mb", "Dub", "Mt", "Dut", "Q"));
    EXPECT_THAT(text.Rows().at(0)->cells,
                ElementsAre("W3", "X1 Y2-Y3 10F-11F", "0.027544", "721.32~-1083.5", "3071.9~-3300.0", "0.1835~-0.2181C",
                            "2320.4~-3456.3", "0.1389~-0.2649C", "1277.1~-1149.8"));
}

TEST(LabelTest, ATableIsNamedWithTheUnitsOfWhatItsSectionHolds) {
    using enum ResultTextKind;
    using enum TableView;
    // Newton and centimetre differ from the kN and m seen in the other labels, so a title with
    // fixed units would be noticed.
    const UnitPair units{kNewton, kCentimetre};
    // One kind can have different titles and units in different views, because a step's section
    // may hold a combined table where the max~min section has one for each quantity. Story
    // moments, for example, are listed under all three views with three sets of units. The strings
    // are compared exactly, including the leading space that parts them from the title.
    const struct {
        ResultTextKind kind;
        TableView view;
        std::string_view title;
        std::string_view units;
    } cases[] = {
        {FloorDisplacement, Step, "Floor lateral force overturning moment", " (N,cm,sec,rad)"},
        {FloorForce, MaxMin, "Floor lateral force", " (N)"},
        {FloorMoment, MaxMin, "Floor overturning moment", " (N,cm)"},
        {FloorDisplacement, MaxMin, "Floor displacement", " (cm)"},
        {FloorAcceleration, MaxMin, "Floor acceleration", " (cm/sec2)"},
        {FloorVelocity, MaxMin, "Floor velocity", " (cm/sec)"},
        {FloorTorsion, MaxMin, "Floor torsional results", " (N, cm, rad)"},
        {FloorSpecific, Extreme, "Floor results in specific direction", " (N,cm,sec,rad)"},
        {FloorSpecific, MaxMin, "Floor lateral force overturning moment", " (N,cm,sec,rad)"},
        {StoryShear, Step, "Story shear force and interstory displacement", " (N, cm, rad)"},
        {StoryShear, MaxMin, "Story shear force", " (N)"},
        {StoryDrift, Step, "Story shear force and interstory displacement", ""},
        {StoryDrift, MaxMin, "Interstory horizontal displacement angle", " (rad)"},
        {StoryNcDrift, MaxMin, "Interstory NC displacement", " (rad)"},
        {StoryMoment, Step, "Story shear force and interstory displacement", " (N, cm, rad)"},
        {StoryMoment, Extreme, "Story shear force and interstory displacement", " (N, cm)"},
        {StoryMoment, MaxMin, "Story-base overturning moment", " (N, cm, rad)"},
        {StoryPDelta, MaxMin, "Story shear P-Delta component", " (N)"},
        {StoryTorsion, MaxMin, "Story torsional results", " (N, cm, rad)"},
        {StorySpecific, Extreme, "Story results in specific direction", " (N, cm, rad)"},
        {StorySpecific, MaxMin, "Story shear force and interstory displacement", " (N, cm, rad)"},
        {StoryEccentricity, Step, "Story eccentricity", " (N,cm)"},
        {Modes, Step, "Circular frequency, Period", " (1/sec, sec)"},
        {SupernodeAcceleration, MaxMin, "Supernode absolute acceleration", " (cm/sec2)"},
        {NodeVelocity, Step, "Node relative velocity", " (cm/sec)"},
        {Reactions, MaxMin, "Support reaction", " (N,cm)"},
        {MemberTextKind(DataKind::Isolator), Extreme, "Isolation element", " (N,cm)"},
        {MemberTextKind(DataKind::Panel), Step, "Joint-panel", " (N,cm)"},
    };
    for (const auto& c : cases) {
        // The enumerators have no text form here, so a failing case is identified by the numbers
        // of its kind and view.
        const auto code = static_cast<std::uint32_t>(c.kind);
        EXPECT_EQ(LabelTitle(c.kind, c.view), c.title) << code << " " << static_cast<int>(c.view);
        EXPECT_EQ(LabelUnits(c.kind, c.view, units), c.units) << code << " " << static_cast<int>(c.view);
    }
}

// The short heads of floors, stories and ductilities are explained by the quantities whose letters they are.
TEST(HeadMeaningTest, AShortHeadIsExplainedByItsQuantityAndDirection) {
    // HeadMeaning gets the whole list of heads and an index, not a single name, because the
    // meaning depends on the table. Rz is an interstory angle where the first head is "Story" and
    // a floor rotation where it is "Floor". A head without an explanation gives an empty text.
    const auto meanings = [](std::vector<std::string> names) {
        std::vector<ColumnHead> heads;
        for (std::string& name : names) heads.push_back({"", std::move(name)});
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < heads.size(); ++i) texts.push_back(HeadMeaning(heads, i));
        return texts;
    };
    // A final x or y names the direction, while the quantities about z, Mz and Rz, are explained
    // without one.
    EXPECT_THAT(
        meanings({"Story", "Qx", "Sy", "OMx", "EMDy", "Vpx", "Mz", "Rz"}),
        ElementsAre("", "Story shear force in X", "Interstory shear displacement angle in Y",
                    "Story-base overturning moment in X", "Interstory element maximum angle in Y",
                    "Story shear P-Delta component in X", "Story torsional moment", "Interstory torsional angle"));
    EXPECT_THAT(meanings({"Floor", "Fx", "Dy", "Ax", "Rz"}),
                ElementsAre("", "Floor lateral force in X", "Floor displacement in Y", "Floor acceleration in X",
                            "Floor torsional rotation"));
    // In a member table the end of the ductility's name tells the place: 1 is end 1, s is shear
    // and t is the top. The moment M1 itself has no explanation.
    EXPECT_THAT(meanings({"Name", "Location", "M1", "Du1", "Dus", "Dut"}),
                ElementsAre("", "", "", "Ductility factor of the bending at end 1", "Ductility factor in shear",
                            "Ductility factor of the bending at the top"));
}

// The state is a set of bits that come from the letter and from the size. Y alone gives 0x08 and C
// alone gives 0x01; so 0x88 is a Y whose size adds 0x80, and 0x41 is a C whose size adds 0x40. U
// gives 0x40 even at 1.1. The sign does not matter to the size, and a range carries its letter at
// its end.
TEST(DuctilityTest, LettersAndSizesGiveTheState) {
    struct Case {
        // The text is passed as it stands in a cell, with its letter and possibly a range. The
        // severe flag selects the lower limit: 2.10 sets a bit with it and none without it.
        std::string_view values;
        bool severe;
        std::uint8_t state;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"1.5200Y", false, 0x08},
             {"-17.5943Y", false, 0x88},  // two integer digits: beyond the ultimate limit
             {"2.10", true, 0x80},        // a shear or axial ductility fails sooner
             {"2.10", false, 0x00},
             {"4.2C", false, 0x41},
             {"0.3~-0.8C", false, 0x01},
             {"NC", false, 0x10},
             {"1.1U", false, 0x40},
         }) {
        EXPECT_EQ(ClassifyDuctility(c.values, c.severe), c.state) << c.values;
    }
}

// The head selects the rule and the cell gives the value. A head without a limit, such as M1,
// gives no colour however large its value is, and neither does a ductility of 0.3 without a
// letter.
TEST(CellColourTest, NearnessToALimitColoursTheCell) {
    struct Case {
        std::string_view head, cell;
        std::optional<std::uint32_t> colour;
    };
    // The colours are written as 0xRRGGBB. For the axial force ratio the sign counts: 0.85 is
    // orange, while -0.95, though larger in size, gets the light yellow.
    constexpr std::uint32_t kRed = 0xFF0000, kOrange = 0xFFA800, kLightRed = 0xFFD0C0, kLightYellow = 0xFFFFC0;
    for (const Case& c : std::initializer_list<Case>{
             {"Du1", "12.5Y", kOrange},
             {"Du2", "1.52Y", kLightRed},
             {"Dus", "0.4~-0.8C", kLightYellow},
             {"Du1", "0.3", std::nullopt},
             {"AF ratio", "0.85", kOrange},
             {"AF ratio", "1.2", kRed},
             {"AF ratio", "-0.95", kLightYellow},
             {"Yield ratio", "0.55", kLightRed},
             {"C max.strain", "0.2C", kLightYellow},
             {"M1", "120.5", std::nullopt},
         }) {
        EXPECT_EQ(CellColour(c.head, c.cell), c.colour) << c.head << " " << c.cell;
    }
}

TEST(SectionInfoTest, TheFieldsOfAMultiSpringLineGiveTheState) {
    // A column whose two sections have lines of their own, behind the heads of the one line of their kind.
    constexpr std::string_view kTable = R"(1. RESULTS AT STEP 5
(1) Column element
Name,location,N1,N2,ductility
,x-z,My1,My2,Qx,ductility
,MS info:, AF ratio, flex ductility, S yield-ratio, S min.strain, S max.strain, C max.strain
C1,N1-N3,-28.1,-28.0,
,x-z,-300.1,-84.4,40.2,
,bMS info,0.45,,0.05,-0.3,0.4,0.2,
,tMS info,0.62,1.2,0.55,-1.2,5.1,1.3U
C2,N2-N4,28.0,28.1,
,x-z,-12.5,-10.1,3.3,
,bMS info,0.2,,0,-0.1,0.1,0.05
)";
    test::TempFolder folder;
    // The four nodes are those that the two column locations name, N1 to N4.
    const Model model = MultiSpringColumns(4);
    ReportTable text(model, folder.Write("P.TRF", kTable));
    ASSERT_TRUE(text.Show(0x20)) << text.Message();
    std::vector<std::string> names;
    for (const ColumnHead& head : text.Heads()) names.push_back(head.group + "|" + head.name);
    // The single "MS info" head line of the report names six fields, and these are repeated for
    // the two end sections: the bMS line goes to the initial end and the tMS line to the terminal
    // end. Some fields are renamed on the way, "S yield-ratio" becoming "Yield ratio".
    EXPECT_THAT(names,
                ElementsAre("|Name", "|Location", "|N1", "|N2", "Bending in x-z plane|M1", "Bending in x-z plane|M2",
                            "Bending in x-z plane|Q", "Initial-end MS|AF ratio", "Initial-end MS|Flex ratio",
                            "Initial-end MS|Yield ratio", "Initial-end MS|S min.strain", "Initial-end MS|S max.strain",
                            "Initial-end MS|C max.strain", "Terminal-end MS|AF ratio", "Terminal-end MS|Flex ratio",
                            "Terminal-end MS|Yield ratio", "Terminal-end MS|S min.strain",
                            "Terminal-end MS|S max.strain", "Terminal-end MS|C max.strain"));
    const auto rows = text.Rows();
    ASSERT_EQ(rows.size(), 2U);
    // Seven columns stand before the section groups, so cell 7 is the first field of the initial
    // end, cell 13 the first of the terminal end and cell 18 the last of all.
    EXPECT_EQ(rows[0]->cells[7], "0.45");
    EXPECT_EQ(rows[0]->cells[18], "1.3U");
    EXPECT_EQ(rows[1]->cells[13], "") << "a single section leaves the other's cells empty";
    // C1: a flexural ductility and a yield ratio of 0.55 yield it; C2 has only a small axial force.
    EXPECT_EQ(rows[0]->damage, DamageFilter::Yielded);
    EXPECT_EQ(rows[1]->damage, DamageFilter::None);
}

// An empty last cell must stay empty. The line of N1 ends in a comma behind 1406.3, so its Mz is
// blank and the name N2 on the next line starts a new row instead of filling the gap.
TEST(NodeTableTest, ARowWhoseLastCellsAreEmptyEndsWithItsLine) {
    constexpr std::string_view kTable = R"(1. EXTREME RESULTS
(1) Support reaction (in support-direction)
Node,location,PX,PY,PZ,MZ
N1, X1 GF,,,1406.3,
N2, X2 GF,,,826.79,
N3,GF,1190.7,918.8,,69.835

2. ENERGY
)";
    test::TempFolder folder;
    Model model;
    model.header.structuralNodeCount = model.header.nodeCount = 3;
    // Support reactions exist only for nodes with a prescribed freedom, so both the header's count
    // and the freedoms of the nodes are set. Three nodes with two prescribed directions each make
    // the 6.
    model.header.prescribedDofCount = 6;
    model.nodes.resize(3);
    for (NodeRecord& node : model.nodes) node.dofWord.SetKind(DofKind::Prescribed, {Dof::TX, Dof::TZ});
    ReportTable text(model, folder.Write("P.TRF", kTable));
    ASSERT_TRUE(text.Show(0x80000000)) << text.Message();
    ASSERT_EQ(text.Rows().size(), 3U);
    std::vector<std::string> names;
    for (const ColumnHead& head : text.Heads()) names.push_back(head.name);
    EXPECT_THAT(names, ElementsAre("Name", "Location", "Px", "Py", "Pz", "Mz"));
    // The blank after the comma in "N1, X1 GF" is dropped when the list is written, while the
    // empty cells keep their commas so that the columns still line up.
    EXPECT_TRUE(
        text.ListFileText().ends_with("\nName,Location,Px,Py,Pz,Mz\nN1,X1 GF,,,1406.3,\nN2,X2 GF,,,826.79,\n"
                                      "N3,GF,1190.7,918.8,,69.835\n"))
        << "a table of one-line heads has one head line";
    EXPECT_THAT(text.Rows()[0]->cells, ElementsAre("N1", "X1 GF", "", "", "1406.3", ""));
    EXPECT_THAT(text.Rows()[2]->cells, ElementsAre("N3", "GF", "1190.7", "918.8", "", "69.835"));
}

// The report has one head for the whole eigenvector but a value for each component. The last
// column therefore takes the rest of the line, commas included, as one cell, and a mode has four
// cells however many components it has.
TEST(ModeTableTest, TheShapeOfAModeStandsUnderItsEigenvector) {
    constexpr std::string_view kModes = R"(1. MODE BEFORE STEP BY STEP ANALYSIS
* Number of required modes = 2
Mode No., Circular frequency, Period, Eigenvector
1, 7.2633,0.8651,+0.001330,-0.000207
2, 25.3398,0.2480,-0.003780,+0.000788

2. EXTREME RESULTS
)";
    test::TempFolder folder;
    Model model;
    model.header.structuralNodeCount = 2;
    model.header.modeCount = 2;
    // The modes need a count and a status flag that says they were calculated. The section's
    // heading then turns into "BEFORE LOAD" in the label, and the starred line about required
    // modes is no row.
    model.header.statusWord.Set(StatusFlag::ModesOfStage1);
    ReportTable text(model, folder.Write("P.TRF", kModes));
    ASSERT_TRUE(text.Show(0x10000)) << text.Message();
    EXPECT_EQ(text.Label(), "BEFORE LOAD: 2 Circular frequency, Period (1/sec, sec)");
    std::vector<std::string> names;
    for (const ColumnHead& head : text.Heads()) names.push_back(head.name);
    EXPECT_THAT(names, ElementsAre("Mode", "C.frequency", "Period", "Eigenvector (mode shape)"));
    EXPECT_THAT(text.Rows().at(1)->cells, ElementsAre("2", "25.3398", "0.2480", "-0.003780,+0.000788"));
}

// The report lists the peak in one direction with the value of the other direction at the same
// moment. Xmax and Yxmax thus become X and Y under "X maximum", and Xymax and Ymax become X and Y
// under "Y maximum".
TEST(StoryTableTest, TheCoordinatesAtAPeakStandUnderIt) {
    constexpr std::string_view kPeaks = R"(1. MAX~MIN RESPONSES

(1) Story shear force
Story,Xmax,Yxmax,Xmin,Yxmin,Xymax,Ymax,Xymin,Ymin,|X|max,|Y|max,(T30)max,(T30)min,(T120)max,(T120)min
1F-2F,10,1,-9,-1,2,8,-2,-7,10,8,9,-8,7,-6
)";
    test::TempFolder folder;
    Model model;
    model.header.structuralNodeCount = 2;
    model.header.floorCount = 2;
    model.header.storyCount = 1;
    ReportTable text(model, folder.Write("P.TRF", kPeaks));
    ASSERT_TRUE(text.Show(0x100000)) << text.Message();
    EXPECT_EQ(text.Label(), "MAX~MIN: 1 Story shear force (kN)");
    std::vector<std::string> names;
    for (const ColumnHead& head : text.Heads()) names.push_back(head.group + "|" + head.name);
    // In these strings the first bar parts group and name. "||X|max" is therefore an empty group
    // followed by the name "|X|max".
    EXPECT_THAT(names, ElementsAre("|Story", "X maximum|X", "X maximum|Y", "X minimum|X", "X minimum|Y", "Y maximum|X",
                                   "Y maximum|Y", "Y minimum|X", "Y minimum|Y", "||X|max", "||Y|max", "|(D30)max",
                                   "|(D30)min", "|(D120)max", "|(D120)min"));
    // Counting from the story's name at 0, cell 6 is Ymax, the second of the pair under "Y
    // maximum", which follows its X value 2 at cell 5.
    EXPECT_EQ(text.Rows().at(0)->cells.at(6), "8");
}

// A ground floor on fixed supports has no acceleration of its own: the report's title says why its 0 is no
// reading, and so do the label and the list file.
TEST(FloorTableTest, TheNoteOnFloorsWithoutADofOfTheirOwnStaysWithTheTable) {
    constexpr std::string_view kPeaks = R"(1. MAX~MIN RESPONSES

(1) Floor acceleration (0 at GF: no horizontal DOF of its own)
Floor,Xmax,Xmin,Ymax,Ymin
GF,0,0,0,0
2F,3.1,-2.9,1.2,-1.1
)";
    test::TempFolder folder;
    Model model;
    model.header.structuralNodeCount = 2;
    model.header.floorCount = 2;
    model.header.storyCount = 1;
    // Floor accelerations belong to a run with motion, so the header is marked dynamic and given a
    // step that was reached.
    model.header.analysisWord.Set(AnalysisFlag::Dynamic);
    model.header.currentStep = 100;
    ReportTable text(model, folder.Write("P.TRF", kPeaks));
    ASSERT_TRUE(text.Show(0x80001)) << text.Message();
    // The label puts the units between title and note. The list file has its units on a line of
    // their own and keeps the note directly behind the title.
    EXPECT_EQ(text.Label(), "MAX~MIN: 2 Floor acceleration (m/sec2) (0 at GF: no horizontal DOF of its own)");
    EXPECT_THAT(text.ListFileText(),
                testing::StartsWith("MAX~MIN results of 2 Floor acceleration (0 at GF: no horizontal DOF of its "
                                    "own)\nUnit, kN; m\n"));

    // A floor that has its DOF gets no note.
    ReportTable plain(model, folder.Write("Q.TRF", R"(1. MAX~MIN RESPONSES

(1) Floor acceleration
Floor,Xmax,Xmin,Ymax,Ymin
2F,3.1,-2.9,1.2,-1.1
)"));
    ASSERT_TRUE(plain.Show(0x80001)) << plain.Message();
    EXPECT_EQ(plain.Label(), "MAX~MIN: 2 Floor acceleration (m/sec2)");
}

// The report writes the values in the order Qx1, My0, Qx0, Qx2, which would put the mid-span
// between the two end shears. The table regroups them: 40.3, last of the six values, moves next to
// 40.2, and 12.0 and 1.5 go to a mid-span group at the end.
TEST(ColumnTableTest, AColumnWithItsOwnLoadShowsItsShearAtBothEndsBeforeItsMidSpan) {
    constexpr std::string_view kLoaded = R"(1. RESULTS AT STEP 5
(1) Column element
Name,location,N1,N2,ductility
,x-z,My1,My2,Qx1,My0,Qx0,Qx2,ductility
C1,N1-N3,-28.1,-28.0,
,x-z,-300.1,-84.4,40.2,12.0,1.5,40.3, Du1=-1.4742Y, Dus=0.3000C
)";
    test::TempFolder folder;
    Model model;
    model.header.structuralNodeCount = 2;
    model.header.memberCounts.columns = 1;
    // The heads of the mid-span values are expected for a column under its own load, in a run with
    // static loads and bending in the x-z plane alone.
    model.header.analysisWord.Set(AnalysisFlag::StaticLoads);
    model.header.outputKindWord.Set(ComponentKind::ColumnBendingX);
    ReportTable text(model, folder.Write("P.TRF", kLoaded));
    ASSERT_TRUE(text.Show(0x20)) << text.Message();
    std::vector<std::string> names;
    for (const ColumnHead& head : text.Heads()) names.push_back(head.group + "|" + head.name);
    EXPECT_THAT(names,
                ElementsAre("|Name", "|Location", "|N1", "|N2", "Bending in x-z plane|M1", "Bending in x-z plane|Du1",
                            "Bending in x-z plane|M2", "Shear in x-z plane|Q1", "Shear in x-z plane|Q2",
                            "Shear in x-z plane|Dus", "Mid-span MQ x-z plane|M0", "Mid-span MQ x-z plane|Q0"));
    EXPECT_THAT(text.Rows().at(0)->cells, ElementsAre("C1", "N1-N3", "-28.1", "-28.0", "-300.1", "-1.4742Y", "-84.4",
                                                      "40.2", "40.3", "0.3000C", "12.0", "1.5"));
}

// A column or wall that the analysis has taken out is failed, whatever its sections' lines say, and its row says so.
TEST(ColumnTableTest, AMemberMarkedFailedCountsAsFailed) {
    // C55 and C56 have identical section lines, strains with Y and U letters included. The one
    // difference that counts is "state=failed" in the first line of C56, so nothing else can
    // explain why one row fails and the other does not.
    constexpr std::string_view kFailedColumn = R"(1. RESULTS AT STEP 577
(1) Column element
Name,location,N1,N2,ductility
,x-z,My1,My2,Qx,ductility
,MS info:, AF ratio, flex ductility, S yield-ratio, S min.strain, S max.strain, C max.strain
C55,X2 Y2 GF-2F,-2208.1,-2208.1,
,x-z,-1350.2,1102.5,-547.1,
,bMS info,0.29186,3.2218,0.875,-4.3763Y,3.6607Y,5.1452CU,
,tMS info,0.2922,,0,0.0000,0.4468,0.5892
C56,X3 Y2 GF-2F,-2210.4,-2210.4, state=failed,
,x-z,-2025.2,-616.45,-750.2,
,bMS info,0.29186,3.2218,0.875,-4.3763Y,3.6607Y,5.1452CU,
,tMS info,0.2922,,0,0.0000,0.4468,0.5892
)";
    // The wall table puts its energy and forces in the first line and its state at the end of that
    // line. As with the columns, the second row is the failed one, so the same checks serve both
    // tables.
    constexpr std::string_view kFailedWall = R"(1. RESULTS AT STEP 49
(1) Wall element
Name,location,energy,Nb,Nt,Mb,Mt,Q,ductility
,MS info:, AF ratio, flex ductility, S yield-ratio, S min.strain, S max.strain, C max.strain
W1,N1-N2 N3-N4,2.1,110.2,110.2,380.4,70.2,-132.5,
,bMS info,0.29186,3.2218,0.875,-4.3763Y,3.6607Y,5.1452CU,
,tMS info,0.011768,,0,-0.0127,0.0166,0.0140
W2,N2-N5 N4-N6,2.2135,116.15,116.14,395.2,71.797,-137.11, state=failed,
,bMS info,0.011769,10.38,1.0,-31.5237Y,1.4556Y,0.8110C,
,tMS info,0.011768,,0,-0.0127,0.0166,0.0140
)";
    const struct {
        std::string_view text;
        std::uint32_t kind;
        const char* failed;
    } tables[] = {{kFailedColumn, 0x20, "C56"}, {kFailedWall, 0x40, "W2"}};
    for (const auto& [table, kind, failedName] : tables) {
        SCOPED_TRACE(failedName);
        test::TempFolder folder;
        // Only the member kind under test gets a count, while the outputs cover both kinds and can
        // stay the same.
        const Model model = ColumnsAndWalls(
            kind == 0x20 ? 2 : 0, kind == 0x40 ? 2 : 0,
            {ComponentKind::ColumnBendingX, ComponentKind::ColumnMultiSpring, ComponentKind::WallMultiSpring});
        ReportTable text(model, folder.Write("P.TRF", table));
        ASSERT_TRUE(text.Show(kind)) << text.Message();
        // Counts are cumulative: a failed row is also counted as yielded. Hence 2 yielded and 1
        // failed from two rows.
        EXPECT_EQ(text.Count(DamageFilter::Yielded), 2);
        EXPECT_EQ(text.Count(DamageFilter::Failed), 1);
        const auto& heads = text.Heads();
        // The state has a column of its own whose place depends on the other heads, so it is
        // looked up by name rather than by a fixed index.
        const auto state = std::ranges::find(heads, std::string(kMemberStateLabel), &ColumnHead::name);
        ASSERT_NE(state, heads.end());
        const std::size_t cell = state - heads.begin();
        EXPECT_EQ(text.Rows().at(1)->cells.at(cell), kFailedState);
        // A row without a state may have fewer cells than there are heads. The size is tested
        // first, and a missing cell counts as empty.
        EXPECT_EQ(text.Rows().at(0)->cells.size() > cell ? text.Rows().at(0)->cells[cell] : "", "");
        // One press may pass over filters that would not change the rows, so the number of presses
        // is not fixed. The limit of four ends the loop if the failed filter is not reached, and
        // the assertion below reports it.
        for (int press = 0; press < 4 && text.Filter() != DamageFilter::Failed; ++press) text.NextFilter();
        ASSERT_EQ(text.Filter(), DamageFilter::Failed);
        ASSERT_EQ(text.Rows().size(), 1U);
        EXPECT_EQ(text.Rows()[0]->cells[0], failedName);
    }
}

// The max~min tables of columns and walls have one head line, that of the sections' lines, and labelled cells. Every
// member is classed by all its lines, the first row too, where the heads of its sections' lines are met first. A
// ductility or a ratio past the ultimate point is not a failure: only the analysis fails a member.
TEST(MaxMinDamageTest, EveryRowIsClassedByAllItsLinesUnderTheSectionsHeads) {
    // The columns are chosen so that the five rows have five different classes, which makes a row
    // classed by its neighbour's lines show up at once. C1 and C5 have nearly the same section
    // values; the C behind the last strain of C1 is what sets them apart.
    constexpr std::string_view kColumns = R"(1. MAX~MIN RESPONSES

(1) Column element max~min results
,MS info:, AF ratio, flex ductility, S yield-ratio, S min.strain, S max.strain, C max.strain
C1,X2 Y2 6F-RF, e=0.80411, N1=243.11~176.86, N2=245.73~178.2,
,x-z, M1=212.4~-251.7, M2=288.9~-330.5,
,y-z, M1=160.2~-199.8, M2=204.1~-262.3,
,bMS info,0.0101~0.0139,,0,-0.1254,0.0936,0.0812,
,tMS info,0.0102~0.0141,,0,-0.1377,0.1262,0.1087C
C2,X2 Y2 GF-2F, e=9.2901, N1=6179.0~4022.9, N2=6179.0~4022.9,
,x-z, M1=1416.2~-1248.7, M2=647.54~-660.29,
,y-z, M1=801.21~-966.3, M2=449.38~-559.29,
,bMS info,0.16566~0.25444,1.7746,0,-0.3931,0.8221,0.9132C,
,tMS info,0.16566~0.25444,,0,0.0000,0.4083,0.5375
C3,X2 Y1 GF-2F, e=49.31, N1=15435.3~-2102.0, N2=15434.2~-2102.1,
,x-z, M1=815.03~-321.67, M2=266.8~-210.46,
,y-z, M1=532.86~-682.25, M2=224.67~-278.42,
,bMS info,-1.002~0.35444,,0,-0.7053,0.1474,0.4421C,
,tMS info,-1.0021~0.35439,,0,-0.7855,0.1305,0.4708C
C4,X3 Y1 GF-2F, e=55.237, N1=14470.0~-2103.9, N2=14470.9~-2103.9, state=failed,
,x-z, M1=317.91~-817.85, M2=187.42~-301.41,
,y-z, M1=555.91~-714.61, M2=225.05~-269.66,
,bMS info,-0.9029~0.31351,,0,-0.2926,0.5084,0.9879C,
,tMS info,-0.9029~0.31355,,0,-0.2925,0.3188,0.5883C
C5,X4 Y2 6F-RF, e=0.1, N1=243.0~176.0, N2=245.0~178.0,
,x-z, M1=2.4~-2.7, M2=2.9~-3.5,
,y-z, M1=1.2~-1.8, M2=2.1~-2.3,
,bMS info,0.0101~0.0139,,0,-0.0254,0.0136,0.0112,
,tMS info,0.0102~0.0141,,0,-0.0377,0.0262,0.0187

2. COMPUTATION TIME
)";
    // W1 has no section lines at all, so its class can come only from Dut in its second line. It
    // stands last, behind walls whose classes come from their sections.
    constexpr std::string_view kWalls = R"(1. MAX~MIN RESPONSES

(1) Wall element max~min results
,MS info:, AF ratio, flex ductility, S yield-ratio, S min.strain, S max.strain, C max.strain
W6,X1 Y2-Y3 GF-2F, e=101.9, Nb=4176.3~-1345.4, Nt=4176.3~-1345.8,
,,Mb=9974.4~-12048.1, Mt=5076.6~-5926.9, Q=3908.9~-2828.3,
,bMS info,-0.2431~0.0702,1.2530~-0.9707,0.2963,-2.7139Y,0.8105,0.6398,
,tMS info,-0.2432~0.0702,,0,-0.4591,0.2129,0.1779
W7,X5 Y2-Y3 12F-RF, e=0.080917, Nb=321.63~-1109.0, Nt=159.04~-1109.0,
,,Mb=1973.5~-2503.1, Mt=1860.3~-1597.0, Q=952.58~-960.42,
,bMS info,-0.0698~0.0076379,,0,-0.0516,0.0921,0.0767,
,tMS info,-0.0698~0.0037767,,0,-0.0345,0.0293,0.0246
W1,X2-X3 Y1 12F-RF, e=3.4417, Nb=159.4~-1317.2, Nt=159.4~-1317.2,
,,Mb=2723.2~-2366.5, Mt=852.72~-620.4, Dut=20.2390Y~-0.0531C, Q=684.54~-917.83

2. COMPUTATION TIME
)";
    using enum DamageFilter;
    const struct {
        std::string_view text;
        std::uint32_t kind;
        std::vector<DamageFilter> damage;
        // A filter keeps the rows of its class and worse, so the counts fall with each press: of
        // five columns 4 are cracked or worse, 3 yielded or worse, 2 ultimate or worse and 1
        // failed. The last press removes the filter and the label ends in its units. The walls
        // start at yield, since the cracked filter would keep the same two rows.
        std::vector<std::string> labelEnds;  ///< one press of Damage after another
        std::string_view group;
    } tables[] = {
        // C1 cracked by its top section's concrete alone, C2 yielded in bending, C3 at its capacity in tension,
        // C4 taken out, C5 untouched.
        {kColumns,
         0x20,
         {Cracked, Yielded, Ultimate, Failed, None},
         {" (4 crack)", " (3 yield)", " (2 ultimate)", " (1 failure)", "(kN,m)"},
         "Initial-end MS"},
        // W6, first in the table, yielded in bending by its base section's line alone; W1's ductility of 20 is past its
        // ultimate point, and no wall was taken out.
        {kWalls, 0x40, {Yielded, None, Ultimate}, {" (2 yield)", " (1 ultimate)", "(kN,m)"}, "Wall-base MS"},
    };
    for (const auto& table : tables) {
        SCOPED_TRACE(table.group);
        test::TempFolder folder;
        // One model with both member kinds serves both tables; the code passed to Show decides
        // which is read.
        Model model = ColumnsAndWalls(5, 3,
                                      {ComponentKind::ColumnBendingX, ComponentKind::ColumnBendingY,
                                       ComponentKind::ColumnMultiSpring, ComponentKind::WallMultiSpring});
        model.header.analysisWord.Set(AnalysisFlag::Dynamic);
        ReportTable text(model, folder.Write("P.TRF", table.text));
        ASSERT_TRUE(text.Show(table.kind)) << text.Message();

        // The heads of the sections' lines stand over their cells, as in the other sections' tables.
        std::vector<std::string> sectionHeads;
        for (const ColumnHead& head : text.Heads()) {
            // The head line of the sections starts with empty cells and the words "MS info:".
            // Neither may become a column, or the cells behind would stand under the wrong heads.
            EXPECT_FALSE(head.name.empty()) << "a head without a name in group '" << head.group << "'";
            EXPECT_EQ(head.name.find("MS info"), std::string::npos);
            if (head.group == table.group) sectionHeads.push_back(head.name);
        }
        EXPECT_THAT(sectionHeads, ElementsAre("AF ratio", "Flex ratio", "Yield ratio", "S min.strain", "S max.strain",
                                              "C max.strain"));

        // The classes are compared before the first press, while no filter hides a row.
        EXPECT_EQ(RowDamage(text), table.damage);
        for (const std::string& end : table.labelEnds) {
            text.NextFilter();
            EXPECT_TRUE(text.Label().ends_with(end)) << text.Label();
        }
        // After the last expected label the filter is off again, so the presses have gone once
        // round.
        EXPECT_EQ(text.Filter(), None);
    }
}

// A shear or an axial ductility is past its ultimate point from 2 on in every kind of member; a flexural one of the
// same size has only yielded.
TEST(StepDamageTest, AShearOrAxialDuctilityOfTwoIsPastTheUltimatePoint) {
    constexpr std::string_view kColumns = R"(1. RESULTS AT STEP 10
(1) Column element
Name,location,N,ductility
,x-z,My1,My2,Qx,ductility
C1,N1-N3,-28.046,
,x-z,-300.1,-84.371,40.2, Du1=-1.4742Y, Dus=2.1000Y
C2,N2-N4,28.046,
,x-z,-312.5,-210.1,43.3, Du1=2.1000Y
)";
    constexpr std::string_view kWalls = R"(1. RESULTS AT STEP 10
(1) Wall element
Name,location,energy,Nb,Nt,Mb,Mt,Q,ductility
W1,N1-N2 N3-N4,2.1,110.2,110.2,380.4,70.2,-132.5, Dub=2.3000Y
W2,N2-N5 N4-N6,2.2,116.1,116.1,395.2,71.8,-137.1, Dua=-2.3000Y
)";
    using enum DamageFilter;
    const struct {
        std::string_view text;
        std::uint32_t kind;
        // The expected classes are in row order: for the columns the ultimate one comes first, for
        // the walls second, so a result that follows the row's place instead of its ductility
        // fails.
        std::vector<DamageFilter> damage;
    } tables[] = {{kColumns, 0x20, {Ultimate, Yielded}}, {kWalls, 0x40, {Yielded, Ultimate}}};
    for (const auto& table : tables) {
        SCOPED_TRACE(table.kind);
        test::TempFolder folder;
        const Model model = ColumnsAndWalls(2, 2, {ComponentKind::ColumnBendingX});
        ReportTable text(model, folder.Write("P.TRF", table.text));
        ASSERT_TRUE(text.Show(table.kind)) << text.Message();
        EXPECT_EQ(RowDamage(text), table.damage);
    }
}

TEST(ShearElementTableTest, EachPairShowsItsShearAxialForceAndEndMomentsInGroups) {
    Model model;
    model.header.structuralNodeCount = 2;
    model.header.memberCounts.shearElements = 1;
    // The three outputs together fill the groups checked below: shear in the x-direction, the
    // axial pair and the moment-rotation pairs at base and top.
    model.header.outputKindWord.Set(
        {ComponentKind::ShearX, ComponentKind::ShearSecondX, ComponentKind::ShearBoundaryMembers});
    std::string report = "1. RESULTS AT STEP 5\n(1) Shear element\n";
    // The head lines are taken from ElementHeadLines and not typed in, so the test breaks if the
    // heads it gives and the reading of them no longer fit together.
    for (const std::string& line : ElementHeadLines(model.header, MemberKind::ShearElement, TableView::Step, true))
        report += line + '\n';
    report += "E1,N1-N2,\n,x-dir,12.5,0.001,3.0,0.0002,-40,0,40,0.0005, Dus=0.5000C, Dua=0.1000C\n";
    test::TempFolder folder;
    ReportTable text(model, folder.Write("P.TRF", report));
    ASSERT_TRUE(text.Show(0x80)) << text.Message();
    std::vector<std::string> names;
    for (const ColumnHead& head : text.Heads()) names.push_back(head.group + "|" + head.name);
    EXPECT_THAT(names, ElementsAre("|Name", "|Location", "Shear in x-direction|Qx", "Shear in x-direction|Ds",
                                   "Shear in x-direction|Dus", "Axial in z-direction|Nz", "Axial in z-direction|Da",
                                   "Axial in z-direction|Dua", "Base moment-rotation|M1", "Base moment-rotation|R1",
                                   "Top moment-rotation|M2", "Top moment-rotation|R2"));
    // The two ductilities are labelled at the end of the line and move to the ends of their
    // groups: Dus = 0.5000C behind the shear pair 12.5 and 0.001, and Dua = 0.1000C behind the
    // axial pair 3.0 and 0.0002. The remaining four values fill the moment-rotation pairs in
    // order.
    EXPECT_THAT(text.Rows().at(0)->cells, ElementsAre("E1", "N1-N2", "12.5", "0.001", "0.5000C", "3.0", "0.0002",
                                                      "0.1000C", "-40", "0", "40", "0.0005"));
}

TEST(IsolatorTableTest, EachDirectionShowsItsForceAndDeformationInAGroup) {
    // The deformations of a step have no labels; in the extreme results the shear directions have lines of their own.
    constexpr std::string_view kIsolators = R"(1. RESULTS AT STEP 5
(1) Isolation element
I1,N1-N2, N=11, D=12, Fx=21,32, Fy=24,42

2. EXTREME RESULTS

(2) Isolation element extreme results
I1,N1-N2, N=-14, D=-16, ea=13, es=38, Fv=27, Dv=28,
,X-Z, Fx=22, Dx=-36,
,Y-Z, Fy=26, Dy=-46
)";
    test::TempFolder folder;
    Model model;
    model.header.structuralNodeCount = 2;
    model.header.memberCounts.isolators = 1;
    ReportTable text(model, folder.Write("P.TRF", kIsolators));
    // Reads the heads anew at each call, because moving to another section replaces them.
    const auto names = [&] {
        std::vector<std::string> all;
        for (const ColumnHead& head : text.Heads()) all.push_back(head.group + "|" + head.name);
        return all;
    };
    // With no max~min section in the report, the table opens at the extreme results, its last
    // section.
    ASSERT_TRUE(text.Show(0x800)) << text.Message();
    EXPECT_THAT(names(), ElementsAre("|Name", "|Location", "Strain energy|Axial", "Strain energy|Lateral",
                                     "Vector max|Fv", "Vector max|Dv", "Axial|F", "Axial|D", "X-direction|Fx",
                                     "X-direction|Dx", "Y-direction|Fy", "Y-direction|Dy"));
    // The energies ea = 13 and es = 38 and the vector maxima 27 and 28 stand behind N and D in the
    // report but come first in the table. The lines X-Z and Y-Z continue the same isolator and add
    // its two shear directions.
    EXPECT_THAT(text.Rows().at(0)->cells,
                ElementsAre("I1", "N1-N2", "13", "38", "27", "28", "-14", "-16", "22", "-36", "26", "-46"));
    ASSERT_TRUE(text.MoveTo(Move::Prior));
    EXPECT_THAT(names(), ElementsAre("|Name", "|Location", "Axial|F", "Axial|D", "X-direction|Fx", "X-direction|Dx",
                                     "Y-direction|Fy", "Y-direction|Dy"));
    // In "Fx=21,32" the second value has no label and is taken as the deformation that belongs to
    // Fx. The energy and vector groups are gone, since a step has no such values.
    EXPECT_THAT(text.Rows().at(0)->cells, ElementsAre("I1", "N1-N2", "11", "12", "21", "32", "24", "42"));
}

// Unlike the beams' max~min table, this one gives a maximum and a minimum in separate columns and
// has a head line. Fmax and Fmin are split into the group F with the names max and min, and D
// likewise.
TEST(SpringTableTest, AMaxMinRangeStandsUnderItsQuantity) {
    constexpr std::string_view kSprings = R"(1. MAX~MIN RESPONSES

(1) Spring element max~min results
Name,location,direction,energy,Fmax,Fmin,Dmax,Dmin
S1,N1-N2,TX,33,37,-34,35,-36
)";
    test::TempFolder folder;
    Model model;
    model.header.structuralNodeCount = 2;
    model.header.memberCounts.springs = 1;
    ReportTable text(model, folder.Write("P.TRF", kSprings));
    ASSERT_TRUE(text.Show(0x400)) << text.Message();
    std::vector<std::string> names;
    for (const ColumnHead& head : text.Heads()) names.push_back(head.group + "|" + head.name);
    EXPECT_THAT(names, ElementsAre("|Name", "|Location", "|Dir", "|Strain energy", "F|max", "F|min", "D|max", "D|min"));
    EXPECT_THAT(text.Rows().at(0)->cells, ElementsAre("S1", "N1-N2", "TX", "33", "37", "-34", "35", "-36"));
}

TEST(DeviceTableTest, LabelsInParenthesesBelongToTheirPlane) {
    // Joint panels have no head lines: every value has its label, inside the group of its plane.
    constexpr std::string_view kTable = R"(1. RESULTS AT STEP 5
(1) Joint-panel element
P1,N5, Sy(Msx=4.5, rx=0.0004)
P2,N6, Sx(Msy=12.3, ry=0.0012, Dus=1.2000Y), Sy(Msx=-3.1, rx=0.0002, Dus=0.4000C)
)";
    test::TempFolder folder;
    Model model;
    model.header.structuralNodeCount = 6;
    model.header.memberCounts.panels = 2;
    // The run is marked nonlinear because the damage classes of the two rows are checked at the
    // end.
    model.header.dampingWord.Set(DampingFlag::Nonlinear);
    ReportTable text(model, folder.Write("P.TRF", kTable));
    ASSERT_TRUE(text.Show(0x8000)) << text.Message();
    std::vector<std::string> names;
    for (const ColumnHead& head : text.Heads()) names.push_back(head.group + "|" + head.name);
    // The x-z plane comes first, though the first row has only the y-z plane.
    EXPECT_THAT(names, ElementsAre("|Name", "|Location", "Shear in x-z plane|Msy", "Shear in x-z plane|ry",
                                   "Shear in x-z plane|Dus", "Shear in y-z plane|Msx", "Shear in y-z plane|rx",
                                   "Shear in y-z plane|Dus"));
    const auto rows = text.Rows();
    ASSERT_EQ(rows.size(), 2U);
    // P1 has values for one plane alone. They go to the y-z columns, 4.5 being the sixth cell, and
    // the three x-z cells before them stay empty instead of being filled from the left.
    EXPECT_THAT(rows[0]->cells, ElementsAre("P1", "N5", "", "", "", "4.5", "0.0004", ""));
    EXPECT_THAT(rows[1]->cells, ElementsAre("P2", "N6", "12.3", "0.0012", "1.2000Y", "-3.1", "0.0002", "0.4000C"));
    // A missing or empty ductility gives no damage. P2 has 1.2000Y in one plane and 0.4000C in the
    // other, and the worse of the two decides.
    EXPECT_EQ(rows[0]->damage, DamageFilter::None);
    EXPECT_EQ(rows[1]->damage, DamageFilter::Yielded);
}

// The report has one head line for each damper type, and the type in a row tells which line
// explains its values. The fourth value cell is thus a force for the Voigt damper D1 and a
// deformation for the Maxwell damper D2.
TEST(DeviceTableTest, EachTypeOfDamperHasItsOwnHeads) {
    constexpr std::string_view kTable = R"(1. RESULTS AT STEP 5
(1) Damping element
Name,location,dir,Maxwell,element D, spring fs,d,e, dashpot fd,v,e
Name,location,dir,Voigt,element F, spring fs,d,e, dashpot fd,v,e
D1,N1-N2,X,Voigt,12.5,10.1,0.002,0.01,2.4,0.3,0.05
D2,N3-N4,X,Maxwell,0.004,8.2,0.001,0.02,8.2,0.2,0.07
)";
    test::TempFolder folder;
    Model model;
    model.header.structuralNodeCount = 4;
    model.header.memberCounts.dampers = 2;
    model.header.analysisWord.Set(AnalysisFlag::Dynamic);
    model.header.outputKindWord.Set({ComponentKind::MaxwellDamper, ComponentKind::VoigtDamper});
    ReportTable text(model, folder.Write("P.TRF", kTable));
    ASSERT_TRUE(text.Show(0x1000)) << text.Message();
    // Finds the head by the text of a cell, so the test does not depend on the order of the two
    // types' columns. It takes the first match and so needs a value that occurs once in its row;
    // 8.2, which D2 has twice, would not do.
    const auto headOf = [&](const TableRow& row, std::string_view value) {
        const auto at = std::ranges::find(row.cells, value);
        const ColumnHead& head = text.Heads().at(static_cast<std::size_t>(at - row.cells.begin()));
        return head.group + "|" + head.name;
    };
    const auto rows = text.Rows();
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(headOf(*rows[0], "Voigt"), "|Type");
    EXPECT_EQ(headOf(*rows[0], "12.5"), "Voigt|element F") << "a Voigt damper's force, not a Maxwell's deformation";
    EXPECT_EQ(headOf(*rows[1], "0.004"), "Maxwell|element D");
    EXPECT_EQ(headOf(*rows[1], "0.07"), "Maxwell|e");
    EXPECT_EQ(rows[1]->cells[0], "D2");
}

TEST_F(ResultTextTest, TheDamageFilterKeepsTheDamagedRows) {
    ReportTable text(model, path);
    // The results are left unchecked because these two calls find no column table, at the max~min
    // section and at the initial load. They just bring the table to the step before 10.
    text.Show(0x20);
    text.MoveTo(Move::Next);
    ASSERT_TRUE(text.MoveTo(Move::Next));
    // C1 has a Y and a C among its ductilities and counts once under both classes; C2 has no
    // ductility and counts under neither.
    EXPECT_EQ(text.Count(DamageFilter::Cracked), 1);
    EXPECT_EQ(text.Count(DamageFilter::Yielded), 1);
    EXPECT_EQ(text.Count(DamageFilter::Failed), 0);
    text.NextFilter();
    EXPECT_EQ(text.Filter(), DamageFilter::Yielded) << "cracked holds the same rows as yielded";
    ASSERT_EQ(text.Rows().size(), 1U);
    EXPECT_EQ(text.Rows()[0]->cells[0], "C1");
    EXPECT_TRUE(text.Label().ends_with(" (1 yield)")) << text.Label();
    // The list file holds the filtered rows alone and says so in its first line with "1-yield".
    // Its group line starts with three empty cells, for Name, Location and N, which have no group.
    EXPECT_EQ(text.ListFileText(),
              "STEP 10 results of 1-yield Column element \nUnit, kN; m\n"
              ",,,Bending in x-z plane,,,Shear in x-z plane,,Bending in y-z plane,,\n"
              "Name,Location,N,M1,Du1,M2,Q,Dus,M1,M2,Q\n"
              "C1,N1-N3,-28.046,-300.1,-1.4742Y,-84.371,40.2,0.5000C,0,0,0\n");
    text.NextFilter();
    EXPECT_EQ(text.Filter(), DamageFilter::None) << "no row went past its ultimate point, nor was taken out";

    // The flag is cleared in the model that the table already uses, so the next press has to see
    // the changed run.
    model.header.dampingWord.Clear(DampingFlag::Nonlinear);
    text.NextFilter();
    EXPECT_EQ(text.Filter(), DamageFilter::None) << "a linear run has no filter";
}

TEST_F(ResultTextTest, TheDamageFilterFollowsTheRowsOfEachSection) {
    ReportTable text(model, path);
    ASSERT_TRUE(text.Show(0x10));
    // The only beam is past its ultimate point, so the cracked and yielded filters would keep the
    // same single row. The press goes on to the strictest filter that still keeps it.
    text.NextFilter();
    EXPECT_EQ(text.Filter(), DamageFilter::Ultimate) << "the beam's max~min ductility is past its ultimate point";
    ASSERT_TRUE(text.MoveTo(Move::Prior));
    EXPECT_EQ(text.Filter(), DamageFilter::Ultimate);
    // Two more steps back lead over step 20 to step 10, where the beam's ductility of -1.5200Y
    // does not reach the ultimate class. An ultimate filter would leave no row, so it is dropped
    // and the beam is shown.
    ASSERT_TRUE(text.MoveTo(Move::Prior));
    ASSERT_TRUE(text.MoveTo(Move::Prior));
    EXPECT_TRUE(text.Label().starts_with("STEP 10: 1 Beam element (kN,m)")) << text.Label();
    EXPECT_EQ(text.Filter(), DamageFilter::None) << "the beam has only yielded at step 10";
    EXPECT_EQ(text.Rows().size(), 1U);
    text.NextFilter();
    EXPECT_EQ(text.Filter(), DamageFilter::Yielded);
    // Changing the kind keeps both the section and the filter, provided that the new table has
    // rows for it. At step 10 column C1 does.
    ASSERT_TRUE(text.ChangeKind(0x20));
    EXPECT_EQ(text.Filter(), DamageFilter::Yielded) << "a column has yielded at step 10 too";
    EXPECT_EQ(text.Rows().size(), 1U);
    ASSERT_TRUE(text.ChangeKind(0x10));
    // The filter was set to yielded, but at step 20 it would keep the same row as the ultimate
    // one, so it moves up to that.
    ASSERT_TRUE(text.MoveTo(Move::Next));
    EXPECT_EQ(text.Filter(), DamageFilter::Ultimate) << "at step 20 the beam is past its ultimate point";
    ASSERT_TRUE(text.ChangeKind(0x10000000));
    EXPECT_EQ(text.Filter(), DamageFilter::None) << "nodes have no damage";
    ASSERT_TRUE(text.ChangeKind(0x10));
    // The nodes have cleared the filter, and returning to the beams does not bring it back; it
    // must be chosen again.
    text.NextFilter();
    ASSERT_TRUE(text.MoveTo(Move::MaxMin));
    EXPECT_EQ(text.Filter(), DamageFilter::Ultimate);
    // Next from the last section wraps to the initial load. A section without the table clears the
    // filter too.
    EXPECT_FALSE(text.MoveTo(Move::Next)) << "the initial load has no beam table";
    EXPECT_EQ(text.Filter(), DamageFilter::None);
}

TEST_F(ResultTextTest, AReportWithoutTheKindsSectionsSaysSo) {
    // The report opens and has a heading, but none for results: this is not the same case as a
    // report that cannot be read, which is tested at the end with a message of its own.
    ReportTable text(model, folder.Write("Q.TRF", "1. COMPUTATION TIME\n"));
    EXPECT_FALSE(text.Show(0x10000000));
    EXPECT_EQ(text.Message(), "Cannot find results in TRF-file!");
    EXPECT_EQ(text.Label(), "No results to list!");
    // Paging with no section to go to gives another message than a failed Show.
    EXPECT_FALSE(text.MoveTo(Move::Next));
    EXPECT_EQ(text.Message(), "No results or TRF-file access error!");

    // A run stopped by the user has written no extreme results yet.
    model.header.statusWord.Set(StatusFlag::Restartable);
    model.header.currentStep = 1234;
    EXPECT_FALSE(text.Show(0x10000000));
    EXPECT_EQ(text.Message(),
              "Cannot find results in TRF-file!\nThe run stopped at step 1234: its extreme results are reported once "
              "Caculation has continued it to its end. Until then the 3D view and Results output show the steps "
              "calculated.");

    ReportTable missing(model, folder.Path("none.TRF"));
    EXPECT_FALSE(missing.Show(0x10000000));
    EXPECT_EQ(missing.Message(), "Internal TRF-file access error!");
}

TEST_F(ResultTextTest, TheKindListFollowsTheModel) {
    // Builds the list afresh from the header at each call, so the two checks see the header before
    // and after the changes.
    const auto codes = [&] {
        std::vector<std::uint32_t> list;
        for (const TextKind& kind : ListedKinds(model.header)) list.push_back(kind.code);
        return list;
    };
    EXPECT_THAT(codes(), ElementsAre(0x10000000, 0x10, 0x20)) << "no floors, no motion, no supports";
    // These settings open the groups that were missing: floors, stories and reactions, and with
    // the motion of a dynamic run also the nodes' velocities and accelerations. That makes 6 + 6 +
    // 3 + 1 + 1 + 1 = 18 kinds.
    model.header.floorCount = 3;
    model.header.storyCount = 2;
    model.header.prescribedDofCount = 6;
    model.header.analysisWord.Set(AnalysisFlag::Dynamic);
    model.header.currentStep = 5;
    const auto listed = codes();
    EXPECT_EQ(listed.size(), 18U) << "six of floors, six of stories, three of nodes, reactions, beams and columns";
    // The number of items depends on the kind: floors for 0x20000, stories for 0x100000.
    EXPECT_EQ(ItemCount(model, 0x20000), 3);
    EXPECT_EQ(ItemCount(model, 0x100000), 2);
    EXPECT_EQ(ItemCount(model, 0x10000), 0) << "no mode records";
}

TEST_F(ResultTextTest, AModelWithEverythingListsEveryKindWithItsItems) {
    ModelHeader& h = model.header;
    // From here on the header gets each flag and count that some kind of the list depends on.
    // Leaving one out would shorten the list and fail the size check below.
    h.statusWord.Set({StatusFlag::ModesOfStage1, StatusFlag::EccentricityWritten});
    h.modeCount = 5;
    h.floorCount = 3;
    h.storyCount = 2;
    h.specificDir[1] = 30;
    h.outputWord.Set({OutputFlag::Emd, OutputFlag::Ncd});
    h.analysisWord.Set({AnalysisFlag::Dynamic, AnalysisFlag::PDeltaEquivalent});
    h.currentStep = 5;
    h.supernodeCount = 2;
    h.prescribedDofCount = 1;
    // The support reactions are counted from the nodes themselves, so one of the four gets a
    // prescribed freedom and the expected count is 1.
    model.nodes.resize(4);
    model.nodes[2].dofWord.SetKind(DofKind::Prescribed, Dof::TX);
    // The member kinds have different counts, from 1 to 11, so a kind that took its number of
    // items from another member would not pass. The dampers and their records are equal on
    // purpose.
    h.memberCounts = {.beams = 1,
                      .columns = 2,
                      .walls = 3,
                      .shearElements = 4,
                      .links = 5,
                      .cables = 6,
                      .springs = 7,
                      .isolators = 8,
                      .dampers = 9,
                      .damperRecords = 9,
                      .toggles = 10,
                      .panels = 11};
    struct Expected {
        std::uint32_t code;
        std::string_view text;
        std::int32_t items;
    };
    // The kind list's order, texts and codes; the items as each kind's table has rows. No damper has sub-elements,
    // so the dampers have a row for each record.
    constexpr std::array<Expected, 37> kExpected{{
        {0x10000, "Mode period", 5},
        {0x20000, "Floor lateral force", 3},
        {0x40000, "Floor overturn-moment", 3},
        {0x80000, "Floor displacement", 3},
        {0x80001, "Floor acceleration", 3},
        {0x40001, "Floor velocity", 3},
        {0x20001, "Floor torional results", 3},
        {0x1, "Floor results sp-direction", 3},
        {0x400002, "Story eccentricity", 6},
        {0x100000, "Story shear force", 2},
        {0x200000, "Interstory center D", 2},
        {0x400000, "Interstory shear D", 2},
        {0x800000, "Interstory rotation", 2},
        {0x1000000, "Story overturn-moment", 2},
        {0x1000002, "Element maximum drift", 2},
        {0x200002, "Interstory NC D", 2},
        {0x800002, "P-Delta shear force", 2},
        {0x100002, "Story torional results", 2},
        {0x2, "Story results sp-direction", 2},
        {0x10000004, "Supernode displacement", 2},
        {0x20000004, "Supernode acceleration", 2},
        {0x40000004, "Supernode velocity", 2},
        {0x10000000, "Node displacement", 4},
        {0x20000000, "Node acceleration", 4},
        {0x40000000, "Node velocity", 4},
        {0x80000000, "Support reactions", 1},
        {0x10, "Beam element results", 1},
        {0x20, "Column element results", 2},
        {0x40, "Wall element results", 3},
        {0x80, "Shear element results", 4},
        {0x100, "Link element results", 5},
        {0x200, "Cable element results", 6},
        {0x400, "Spring element results", 7},
        {0x800, "Isolator results", 8},
        {0x1000, "Damping element results", 9},
        {0x2000, "Toggle element results", 10},
        {0x8000, "Panel element results", 11},
    }};
    const std::vector<TextKind> listed = ListedKinds(h);
    // The sizes must agree before the loop, which indexes both lists with the same number.
    ASSERT_EQ(listed.size(), kExpected.size());
    for (std::size_t i = 0; i < listed.size(); ++i) {
        SCOPED_TRACE(kExpected[i].text);
        EXPECT_EQ(listed[i].code, kExpected[i].code);
        EXPECT_EQ(listed[i].text, kExpected[i].text);
        EXPECT_EQ(ItemCount(model, kExpected[i].code), kExpected[i].items);
    }
    // 0x4000 lies between the codes of the toggles, 0x2000, and the panels, 0x8000, but belongs to
    // no kind; it gives no items instead of failing.
    EXPECT_EQ(ItemCount(model, 0x4000), 0) << "a bit of no member kind";
}

}  // namespace
}  // namespace kovra::app
