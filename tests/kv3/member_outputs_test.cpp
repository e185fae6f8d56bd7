// The members' values on their way from KV2's writer to both forms of output.

#include <gmock/gmock.h>

#include <algorithm>

#include "formats/results/element_rows.h"
#include "kv2_support/output_fixture.h"
#include "kv3/channels/output_names.h"
#include "kv3/messages.h"
#include "output_project.h"
#include "viewer/data/text_data_file.h"

namespace kovra::kv3 {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::FloatEq;
using testing::Pointwise;

/// Saves a step and the extremes of the structure, and a data file that has lost the states' current values.
void Record(OutputProject& project, const kv2::MarkedStructure& structure) {
    kv2::OutputRun run(structure, project.basePath + ".BRF");
    // Must agree with the step saved at the end; the rows expected below begin with this 2.
    run.model.header.currentStep = 2;
    // A failed ASSERT leaves just this function; the calling test goes on.
    ASSERT_EQ(run.writer.WriteStepRecord(kv2::StepRecordKind::Step), kv2::Kv2Message{});
    ASSERT_EQ(run.writer.WriteExtremeRecords(), kv2::Kv2Message{});
    project.model = run.model;
    // Overwrites the current peak values with -1, one float for each four bytes. Output taken from
    // the model instead of the step record would then show up as -1 in the cases.
    ReadElementRows(project.model, ResultRecordKind::Peak,
                    Floats(run.model.header.outputSizes.peakElementBytes / 4, -1));
    project.model.equationMass.resize(project.model.header.equationCount);
    project.Save(2);
}

// One model with members of every kind for all the tests here. A test that needs other flags
// changes its copy before Record, because the writer works from the header it is given.
kv2::MarkedStructure Everything() {
    kv2::MarkedStructure structure;
    structure.AddEverything();
    Model& model = structure.model;
    model.header.outputWord.Set(OutputFlag::AllElements);
    model.columns[0].clearLength = model.columns[1].clearLength = {2, 3};
    // Scales the deformations of the shear sub-springs: the marks 42 and 52 appear as 420 and 520
    // in the case "Cs".
    model.columns[1].meanClearLength = 10;
    // Sub-springs are requested member by member. The cases "Cfbs" and "Cs" rely on these flags of
    // the second column, "Wb" on that of the second wall and "Is" on that of the isolator.
    model.columns[1].extraFlags.Set({ColumnExtraFlag::OutputSection2, ColumnExtraFlag::OutputShearSprings});
    model.walls[0].clearHeight = model.walls[1].clearHeight = 2;
    model.walls[1].flags.Set(WallFlag::OutputSection1);
    model.isolators[0].flags.Set(IsolatorFlag::OutputShearSprings);
    return structure;
}

struct MemberCase {
    // The output instruction, used unchanged for the text and for the binary extraction.
    std::string_view line;
    Lines heads;  ///< the lines just above the first row
    // The cells behind the step number: a heading of "Step,f,d,e," goes with three values. The
    // binary values leave out the step number as well.
    Floats text;
    Floats binary{};  ///< empty: as the text
    // Compared even when empty, so a case that leaves it out, such as "Lfde", states that the
    // extraction has no item words.
    std::vector<std::uint32_t> itemWords{};
};

// The fixture marks the state n with the force n + 1, the deformation n + 2 and the energy n + 3.
// clang-format off
const MemberCase kMemberCases[]{
    {"Bfdqe", {",B (a-b),,,,,,,,,,,,,", "Step,e,Mj,rj,Fa,da,M1,r1,M2,r2,Q1,Q2,Qc,Mc,"},
     {0.5, 41, 42, 31, 32, 11, 12, 21, 22, 20, 23, 26, 29}, {41, 42, 31, 32, 11, 12, 21, 22, 20, 23, 26, 29, 0.5},
     {0x800086DB}},
    {"Cfdq 1", {",torsion,,axial,,My1,,My2,,x-z shear,,x-z Q12 mid QM,,,,", "Step,f,d,f,d,f,d,f,d,f,d,Qx1,Qx2,Qxc,Myc,"},
     {51, 52, 41, 42, -11, -12, 21, 22, 31, 128, 24, 27, 30, 33},
     {51, 52, 41, 42, -11, -12, 21, 22, 31, 128, 24, 27, 30, 33, 36, 39, 42, 45}, {0, 0x618300DB}},
    {"Cfd 2", {",MS1 axial,,MS1 mx,,MS2 axial,,MS2 mx,,y-z shear,,", "Step,f,d,m,r,f,d,m,r,f,d,"},
     {11, 0.11, 17, 0.17, 21, 0.21, 27, 0.27, 34, 156}, {}, {1, 0xC186600}},
    {"Wfdq 1", {",axial,,base M1,,top M2,,shear Q,,,,", "Step,f,d,f,d,f,d,f,d,Qb,Qt,"},
     {41, 42, -11, -12, 21, 22, 31, 128, 6, 9}, {}, {0, 0x4C0300D8}},
    {"Wu 2", {",MS1 axial,MS1 ductility factor,,,,,MS2 axial,MS2 ductility factor,,,,,shear Q,",
              "Step,u,um,ra,(-s),(+s),c,u,um,ra,(-s),(+s),c,u,"},
     {0.11, 0.28, 0.5, -0.5, 0.5, 0, 0.21, 0.48, 0.5, -0.5, 0.5, 0, 0}, {}, {1, 0x10208820}},
    {"Zfme", {",SE (a-a)(b-b),,,,,,,,,,,,",
              ",strain,shear x-dir,axial z-dir,shear z-dir,base-top moment,,,,left-right moment,,,,",
              "Step,energy,f,f,f,mb,rb,mt,rt,ml,rl,mr,rr,"},
     {69, 11, 21, 31, 1, 4, 7, 9, 11, 14, 17, 19}, {11, -21, 31, 1, 4, 7, 9, 11, 14, 17, 19, 69}, {0x1FF049}},
    {"Lfde", {",L (a-b),,,", "Step,f,d,e,"}, {11, 12, 13}},
    {"Afe1", {",A,,", "Step,f,e,"}, {21, 23}, {}, {0}},
    {"Sd", {",S TX (a-b),", "Step,d,"}, {32}},
    {"Ifde", {",Axial,,Axial,X-Z,,Y-Z,,Lateral,", "Step,f,d,e,f,d,f,d,e,"}, {11, 12, 13, 21, 32, 24, 42, 38}},
    {"Pfde", {",P2(b),,,", ",y-z plane,,,", "Step,mx,rx,e,"}, {11, 12, 13}, {}, {0xB0}},
    {"D 1", {"Step,element d,dashpot f,v,e,"}, {1, 21, 22, 23}, {21, 22, 1, 23}, {0, 0xF}},
    {"Dfde2", {"Step,spring f,d,e,"}, {11, 12, 13}, {}, {1, 0x380}},
    {"D 3", {"Step,total d,dashpot f,v,d,e,spring f,d,e,"}, {1, 21, 22, -11, 23, 11, 12, 13},
     {21, 22, -11, 23, 1, 11, 12, 13}, {2, 0x3AF}},
    {"D 4", {"Step,element f,dashpot f,v,e,spring f,d,e,"}, {32, 21, 22, 23, 11, 12, 13}, {21, 22, 32, 23, 11, 12, 13},
     {3, 0x38F}},
    {"D 5", {"Step,element f,d,e,outer-spring f,d,e,dashpot f,v,e,spring f,d,e,dashpot f,v,e,"},
     {1, 3, 4, 11, 12, 13, 31, 32, 33, 21, 22, 23, 41, 42, 43}, {}, {4, 0x7F0}},
    {"D 6", {"Step,element d,mass f,a,e,total f,dashpot f,v,e,"}, {1, 31, 32, 33, 41, 21, 22, 23},
     {31, 32, 1, 33, 41, 21, 22, 23}, {7, 0xFF}},
    {"D 7", {"Step,Fz,Dz,Fx,Dx,energy,spring f,d,e,dashpot f,v,d,e,"}, {31, 51, 41, 61, 4, 11, 12, 13, 21, 22, 3, 23},
     {}, {8, 0x7B0}},
    {"Tcn", {"27-channels per element",
             ",T,dashpot,,,,damper,spring,,,arm 0-1,,,flexural,,,arm 0-3,,,element-end,,,,,,inner node,,,",
             "Step,total e,f,v,d,e,d,f,d,e,f,d,e,m,r,e,f,d,e,dx1,dz1,dx2,dz2,dx3,dz3,dx0,dz0,ry0,"},
     {99, 11, 12, 60, 13, 82, 21, 22, 23, 31, 32, 33, 51, 52, 53, 41, 42, 43, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {},
     {0x1FF7FFDF}},
    {"Cfbs", {"Column MS (a-b) top MS element", "force-displacement of 2 sub-springs", "Step,f1,d1,f2,d2,"},
     {-5, -0.05, 5, 0.05}, {}, {1}},
    {"Cs", {"spring force-displacement of 2 shear sub-springs", "Step,f1,d1,f2,d2,"}, {41, 420, 51, 520}, {}, {1}},
    {"Wb", {"Wall MW (a-a)(b-b) base MS element", "force-displacement of 2 sub-springs", "Step,f1,d1,f2,d2,"},
     {-5, -0.05, 5, 0.05}, {}, {1}},
    {"Is", {"Isolator I (a-b)", "Total 2-shear sub-springsforce-displacement", "Step,f1,d1,f2,d2,"}, {31, 32, 41, 42},
     {}, {0}},
};
// clang-format on

TEST(MemberOutputs, EveryKindArrivesInBothForms) {
    OutputProject project;
    Record(project, Everything());
    for (const MemberCase& c : kMemberCases) {
        SCOPED_TRACE(c.line);
        const Lines text = project.Text(c.line);
        // Keeps the iterators below in range: there must be a line for each heading and one more
        // for the row.
        ASSERT_GT(text.size(), c.heads.size());
        // A single step was saved, so the last line is its row and the headings end just before
        // it. With two headings they are the third and second lines from the end.
        EXPECT_EQ(Lines(text.end() - 1 - std::ssize(c.heads), text.end() - 1), c.heads);
        EXPECT_THAT(Cells(text.back()), Pointwise(FloatEq(), c.text));

        const Extraction file = project.Extract(c.line);
        EXPECT_EQ(file.itemWords, c.itemWords);
        // The binary form may differ in order, sign or number of values. For "Zfme" the energy
        // moves from first to last and 21 becomes -21.
        EXPECT_THAT(file.Values(0), Pointwise(FloatEq(), c.binary.empty() ? c.text : c.binary));
    }
    // Goes through the table of kinds rather than the cases, so a kind newly added there is
    // requested here too. For panels it asks for number 2, as the fixture's first panel is a
    // faulty one.
    for (const MemberKindInfo& info : kMemberKinds) {
        EXPECT_EQ(project.Request({ElementExtractionInstruction(info.kind, info.kind == MemberKind::Panel ? 2 : 1)}),
                  0);
    }
}

/// The graph viewer takes the cells of a row from the heading, and draws first the cell behind the step number.
TEST(MemberOutputs, TheViewerCountsTheCellsOfEveryKind) {
    OutputProject project;
    Record(project, Everything());
    for (const MemberCase& c : kMemberCases) {
        SCOPED_TRACE(c.line);
        std::string text;
        // The viewer gets one string, so the lines are joined again with their line ends.
        for (const std::string& line : project.Text(c.line)) text += line + '\n';
        const viewer::DataDescription description = viewer::DescriptionOf(text);
        // The step number counts as a channel here: "Lfde" has three values and four channels.
        EXPECT_EQ(description.ChannelCount(), 1 + c.text.size());
        EXPECT_TRUE(description.BeginsWithStepNumber());
    }
}

TEST(MemberOutputs, HeadingCountsAndExplainsJustItsChannels) {
    OutputProject project;
    Record(project, Everything());
    // The matcher names the complete text, so an explanation of a channel that was not requested
    // would fail the test. The row has five cells, the step number 2 and the four channels.
    EXPECT_THAT(
        project.Text("Bu"),
        ElementsAre("Output at time interval = 0", "Beam element",
                    "Total 1-element 4-channels in output (+ Chn.1 = step number)", "dja = torsional ductility factor",
                    "dua = axial ductility factor", "du1 = initial-end ductility factor",
                    "du2 = terminal-end ductility factor", ",B (a-b),,,,", "Step,duj,dua,du1,du2,", "2,0,0,0,0"));
}

// The link's force has the extremes 17 and -14. The wall's bottom spring carries the same mark,
// and with its sign turned the two swap places: the largest becomes 14 and the smallest -17. The
// other wall channels keep their signs, as with 47 and -44 for the axial force.
TEST(MemberOutputs, ExtremesAreAddedOrStandAlone) {
    OutputProject project;
    Record(project, Everything());
    // The bottom spring is shown negated, so its largest moment is its state's smallest.
    EXPECT_THAT(
        project.Text("Wf1", "Add extreme results"),
        testing::IsSupersetOf({"2,41.0,-11.0,21.0,31.0", "Max,47.0,14.0,27.0,37.0", "Min,-44.0,-17.0,-24.0,-34.0"}));
    EXPECT_THAT(project.Text("Lf", "Output extreme results"),
                ElementsAre(testing::_, "Link element extreme results", "Total 1-element 1-channel in output",
                            "f = element force", ",L (a-b),", ",f,", "Max,17.0", "Min,-14.0"));

    // Added extremes are kept apart from the records: first the largest value of each channel,
    // then the smallest. For force and deformation that is 17, 15, then -14, -16, while the record
    // still holds the step's 11 and 12.
    const Extraction added = project.Extract("Lfd", "Add extreme results");
    EXPECT_EQ(added.head.kindWord, 0x1001803U);
    EXPECT_THAT(added.extremes, ElementsAre(17, 15, -14, -16));
    EXPECT_THAT(added.Values(0), ElementsAre(11, 12));
    // On their own, the extremes take the place of the step's values in the records, in the same
    // order.
    EXPECT_THAT(project.Extract("Lfd", "Output extreme results").records, ElementsAre(17, 15, -14, -16));

    // Sub-springs have no extremes, and keep their steps whatever is asked.
    EXPECT_EQ(project.Extract("Is", "Output extreme results").head.recordCount, 1);
    // The one record is that of the single step saved by Record.
    EXPECT_EQ(project.Extract("Is", "Add extreme results").head.recordCount, 1);
}

/// The rows of a monotonic run's extreme record lack it, so a column would show the last step's value as its extreme.
TEST(MemberOutputs, TheStressDifferenceHasNoExtreme) {
    kv2::MarkedStructure structure = Everything();
    // Both flags go in before Record, so that the run is written with them and the column has the
    // additional channel.
    structure.model.header.analysisWord.Set(AnalysisFlag::Monotonic);
    structure.model.header.dampingWord.Set(DampingFlag::MsBondStress);
    OutputProject project;
    Record(project, structure);
    // Adds a second step with its own extreme record behind the step 2 that Record has saved.
    project.Save(4);
    project.AddRecord({4, ResultRecordKind::Step});
    project.AddRecord({4, ResultRecordKind::Extreme}, 100);

    // Behind the axial force and the moment of both sections.
    constexpr std::size_t kStressDifference = 8;
    const Extraction file = project.Extract("Cfd 2", "Add extreme results");
    // A record also holds the step number, which has no extreme and is taken off.
    const std::size_t channels = file.head.valuesPerRecord - 1;
    // Stops the test here if the length is wrong, since the indexing below is unchecked. The
    // largest values fill the first half, so an index below `channels` reads one of those.
    ASSERT_EQ(file.extremes.size(), 2 * channels);
    // Two sections with two pairs of values fill the places 0 to 7, which puts the difference at
    // 8. Record 1 is the added step; a value other than 0 there shows that the channel itself is
    // filled.
    EXPECT_NE(file.Values(1).at(kStressDifference), 0);
    EXPECT_EQ(file.extremes[kStressDifference], 0);
    // The neighbouring channel does have an extreme, so the 0 before it does not come from an
    // empty extreme record.
    EXPECT_NE(file.extremes[kStressDifference + 1], 0);
}

TEST(MemberOutputs, WhatTheStepsDoNotHoldIsNotMadeUp) {
    kv2::MarkedStructure structure = Everything();
    // Assigns instead of setting a flag, which drops the AllElements that Everything has put
    // there. Only the wall marked on the next line then has step rows.
    structure.model.header.outputWord = OutputFlag::SelectedWalls;
    structure.model.walls[1].flags.Set(WallFlag::Output);
    OutputProject project;
    Record(project, structure);
    // The first wall has no step rows: it is left out rather than shown with zeros, also beside its extremes.
    const Lines walls = project.Text("Wq", "Add extreme results");
    EXPECT_THAT(walls, Contains("Total 1-element 2-channels in output (+ Chn.1 = step number)"));
    EXPECT_THAT(walls, Contains(",MW (a-a)(b-b),,"));
    // Step 2 with the shear at the two ends of the second wall, the same 6 and 9 that end the case
    // "Wfdq 1".
    EXPECT_THAT(walls, Contains("2,6.0,9.0"));
    EXPECT_THAT(walls, Contains("Max,7.0,10.0"));
    // Members are numbered from one, so this asks for the unmarked wall by itself. With nothing
    // left to show, the instruction fails, whereas "Wq" above just leaves that wall out.
    EXPECT_EQ(project.RunFile("T/Wq 1"), static_cast<int>(Kv3Message::Failed));
    EXPECT_THAT(project.told, testing::HasSubstr("11 Warning!! output-instruction not accepted: T/Wq 1"));
    // The extreme record covers both walls whatever is selected, hence two elements with two
    // channels each.
    EXPECT_THAT(project.Text("Wq", "Output extreme results"), Contains("Total 2-element 4-channels in output"));
    EXPECT_EQ(project.Extract("Wq").head.itemCount, 1);
    // Nor are the members of a kind that the steps hold none of, as when the run outputs selected members and none is
    // marked: rows of the step number alone would be no output, and the line is not accepted. The extremes hold them.
    EXPECT_EQ(project.RunFile("T/Bf"), static_cast<int>(Kv3Message::Failed));
    EXPECT_THAT(project.told, testing::HasSubstr("11 Warning!! output-instruction not accepted: T/Bf"));
    EXPECT_THAT(project.Text("Bf", "Output extreme results"), Contains(testing::StartsWith("Total 1-element")));
}

TEST(MemberOutputs, DamageIsListedByItsCodes) {
    kv2::MarkedStructure structure = Everything();
    // Set before Record, so that the model from which the records are made has the damage block
    // filled below.
    structure.model.header.outputWord.Set(OutputFlag::Damage);
    OutputProject project;
    Record(project, structure);
    // Beam, two columns, two walls, shear element, link, cable, spring, isolator, a faulty panel and a panel.
    const std::vector<std::uint32_t> words{0x80101, 0x4000004, 0x408005, 0,        0x100C00, 0x8080,
                                           8,       2,         0,        0x210000, 1,        0x200};
    // Writes one word for each member, twelve in all, in the order given above. The copy does not
    // check the size of its target, so the block must have room for all of them.
    project.AddRecord({2, ResultRecordKind::Step}, 0, [&](ResultRecord& record) {
        std::ranges::copy(words, record.Block<std::uint32_t>(ResultBlock::Damage).begin());
    });
    const Lines text = project.Text("X");
    EXPECT_THAT(text, Contains("total number of isolation element = 1"));
    // The last nine lines are the title and eight members. The first wall and the spring have the
    // word 0 and are not listed; nor are the cable and the faulty panel, although their words are
    // not 0.
    EXPECT_THAT(
        Lines(text.end() - 9, text.end()),
        ElementsAre("MEMBER DAMAGE INFORMATION at STEP 2", "B (a-b) 1(+C) 2(+C) A(U,+Y)",
                    "C (a-b) 1[x-z](+Y) S[y-z](+Y)", "MS (a-b) 1(Ct,Sc) 2(Y) S(over)", "MW (a-a)(b-b) T(Sc,St) S(+C)",
                    "SE (a-a)(b-b) Az(U,+Y) Ax(+Y,U)", "L (a-b) (+Y,U)", "I (a-b) A(-C) S(Y)", "P2(b) Sy(-C)"));

    const Extraction file = project.Extract("X");
    // These agree with the numbers of members of the kinds after the beam: two columns, two walls,
    // one each from shear element to isolator, and two panels.
    EXPECT_THAT(file.itemWords, ElementsAre(2, 2, 1, 1, 1, 1, 1, 2));
    // The words travel unconverted in the places of floats, so the bits are compared and not the
    // values. Record 1 is the one added above, and place 2 belongs to the second column.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(file.Values(1).at(2)), words[2]);
}

TEST(MemberOutputs, NamesFollowTheFrames) {
    Model model;
    model.frames = {{.name = {"X1"}}, {.name = {"X2"}}, {.name = {"Y1"}}};
    model.floors = {{.name = {"3F"}}};
    // Both frame indices point into the one list of frames, so yFrame 2 is "Y1". The nodes differ
    // in their X frame and share the Y frame.
    model.nodes = {{.xFrame = 0, .yFrame = 2}, {.xFrame = 1, .yFrame = 2}};
    model.beams.push_back({.nodes = {0, 1}});
    model.beams[0].name.SetAutomatic(1);
    model.springs.push_back({.flags = {DeviceFlag::Reversed, DeviceFlag::TX}, .nodes = {1, 1}});
    model.springs[0].name.SetAutomatic(3);
    // Where the two ends differ, both frames are named, as in X1-X2; what they share is named
    // once.
    EXPECT_EQ(FormatOutputName(model, MemberKind::Beam, 0), "B1 (X1-X2 Y1 3F)");
    // Both ends are the same node, so a single X frame remains. The reversed direction shows as
    // the minus sign before TX.
    EXPECT_EQ(FormatOutputName(model, MemberKind::Spring, 0), "SP3 -TX (X2 Y1 3F)");
    // The index counts from zero and the name from one, so node 1 is N2.
    EXPECT_EQ(NodeItemName(model, 1), "N2(X2 Y1 3F)");
}

}  // namespace
}  // namespace kovra::kv3
