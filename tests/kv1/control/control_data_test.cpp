/*
 * Checks how the control section of a source text becomes fields of the model header, and how the
 * report echoes them. ControlRun takes just the lines of that section, while SourceFixture takes a
 * whole source and leaves the call of ReadAnalysis to the test, which can add a grid or nodes
 * first. Refused lines are judged by the sequence of messages, limits and defaults by the header
 * or by text made from it. The expected texts are exact, so a changed word or space in the report
 * shows up here.
 */
#include "formats/source_keywords.h"
#include "kv1/control/control_chapter.h"
#include "kv1/control/control_fixture.h"
#include "shared/control/control_texts.h"

namespace kovra::kv1 {
namespace {

using test::ControlRun;
using test::SourceFixture;
using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;

/// A written line, alone in the control data, must bring its own flag and no other of the table.
template <typename Table>
void ExpectEachLineSetsItsFlag(const Table& table, const std::string& start = "") {
    // Both loops go by reference, since the inner one recognises the keyword by its address; a
    // copy would never match. The heading behind the line ends the control section.
    for (const auto& keyword : table) {
        ControlRun run(start + std::string(keyword.written) + "\n//node weight");
        for (const auto& other : table) EXPECT_EQ(run.header.Has(other.flag), &other == &keyword) << keyword.written;
        EXPECT_EQ(run.log.Text(), "") << keyword.written;
    }
}

TEST(ControlData, ReadsEveryFlagThatTheMainProgramWrites) {
    ExpectEachLineSetsItsFlag(kPlaneKeywords);
    ExpectEachLineSetsItsFlag(kPDeltaKeywords);
    // The start is joined to the keyword without a space, so the written text must bring its own
    // separator where one is needed.
    ExpectEachLineSetsItsFlag(kPDeltaOptionKeywords, "P-Delta in equilibrium load");
    ExpectEachLineSetsItsFlag(kAnalysisOptionKeywords);
    ExpectEachLineSetsItsFlag(kWeightKeywords);
    ExpectEachLineSetsItsFlag(kTerminationKeywords);
    ExpectEachLineSetsItsFlag(kResultOutputKeywords, "output");
    ExpectEachLineSetsItsFlag(kNodeQuantityKeywords, "output selected node");
    ExpectEachLineSetsItsFlag(kDynamicOptionKeywords, "//Dynamic event\n");
    ExpectEachLineSetsItsFlag(kEventLinkKeywords, "//Dynamic event\n");
    for (const MemberOutputKeyword& keyword : kMemberOutputKeywords) {
        const MemberKindInfo& kind = InfoOf(keyword.kind);
        // Comparing the whole word shows that no second output flag comes with the right one.
        EXPECT_EQ(ControlRun(fmt::format("output selected{}", keyword.writtenSelected)).header.outputWord,
                  kind.outputSelected)
            << kind.word;
        EXPECT_EQ(ControlRun(fmt::format("output all{}", keyword.writtenAll)).header.outputWord, kind.outputAll)
            << kind.word;
    }
    // Without "all", a kind means its selected members.
    EXPECT_EQ(ControlRun("output wall elements").header.outputWord, OutputFlag::SelectedWalls);
    EXPECT_EQ(ControlRun("output all elements").header.outputWord, OutputFlag::AllElements);

    // This line sets a value and is no request for output, though it contains the word "output".
    const ControlRun peakLimit("dynamic analysis\npeak displacement 0.3 for output");
    EXPECT_FLOAT_EQ(peakLimit.header.peakDispOutput, 0.3F);
    EXPECT_TRUE(peakLimit.header.outputWord.None());
}

TEST(ControlData, TheFirstKindNamesTheAnalysis) {
    // In the first case the second line names another kind and has no effect. Directions are
    // reduced to one turn, 390 to 30, and put on an axis where the analysis is 2D or mode-based:
    // 200 becomes -X.
    const std::pair<const char*, const char*> cases[] = {
        {"static analysis of fixed load\npseudo danymic analysis\n2D deformation in Y-direction",
         "2D FIXED LOAD STATIC analysis in Y-direction"},
        {"pushover static analysis\nloading direction =390", "3D STATIC PUSHOVER in 30.0 direction"},
        {"pushover static analysis\nloading direction =200\nX-direction", "2D STATIC PUSHOVER in -X direction"},
        {"pushover static analysis\n//load factor", "3D STATIC PUSHOVER"},
        {"mode-based load pushover analysis (0.1, 0.01, 0.001)\nloading direction =200",
         "3D MODE-BASED LOAD PUSHOVER in -X direction"},
        {"mode/displacement-based load pushover analysis (0, 0.01, 0)",
         "3D MODE/DISPLACEMENT-BASED LOAD PUSHOVER in +X direction"},
        {"static analysis automatic loading\nloading direction 270\ndestination load 1 increment 1",
         "3D STATIC AUTOMATIC LOADING in Y-direction"},
        {"static analysis external loading", "3D EXTERNAL LOADING STATIC analysis"},
        {"pseudo danymic analysis", "3D PSEUDO-DYNAMIC analysis"},
        {"", "3D DYNAMIC analysis"},
    };
    for (const auto& [lines, name] : cases) EXPECT_EQ(ControlRun(lines).header.analysisText.View(), name);
}

TEST(ControlData, ModeBasedPushoverTakesItsParameters) {
    const ControlRun run("mode-based load pushover analysis (0.15, 0.02, 0.004)");
    EXPECT_EQ(run.header.Kind(), AnalysisFlag::ModePushover);
    EXPECT_EQ(run.header.pushoverBe, 0.15F);
    EXPECT_EQ(run.header.loadControl.stepSize, 0.02F);
    EXPECT_EQ(run.header.pushoverDB, 0.004F);
    EXPECT_EQ(run.header.controlOptionByte, ControlLetter::Mode);
    EXPECT_EQ(run.header.relDispLimit, 0.02F);
}

TEST(ControlData, DirectionsFollowTheLoadOrTheOutput) {
    const ControlRun skew("pushover\nloading direction 300");
    EXPECT_FLOAT_EQ(skew.header.directionCos, 0.5F);
    EXPECT_FLOAT_EQ(skew.header.directionSin, -0.8660254F);
    // The second value is the perpendicular direction: 300 + 90 - 360 = 30.
    EXPECT_THAT(skew.header.specificDir, ElementsAre(300, 30));

    const ControlRun dynamic("output direction 270");
    // A direction along Y is stored as exactly (0, 1), without the rounding rest of a computed
    // cosine and without the negative sine of 270 degrees.
    EXPECT_EQ(std::pair(dynamic.header.directionCos, dynamic.header.directionSin), std::pair(0.0F, 1.0F));
    EXPECT_FALSE(dynamic.header.HasSpecificDirection());
    EXPECT_EQ(ControlRun("output direction 360").header.directionCos, 1);
    // Too large for a float, so the direction falls back to 0.
    EXPECT_EQ(ControlRun("pushover\nloading direction 1e99").header.loadingDirection, 0);
}

TEST(ControlData, ValuesAreConvertedFromTheUnitsOfTheSection) {
    SourceFixture run(
        "Title=  Office \t tower\nTitle: unit B\nUnit system: N mm sec\n//analysis control data, unit(kN cm)\n"
        "gravity acceleration = -980\nforce tolerance = 2\nmoment tolerance = 3\nabsolute displacement limit = 4\n"
        "relative displacement limit = 0.04 (to structural dimension)\ninterstory displacement limit = 0.01\n"
        "relative tolerance = 0.005 (to structural weight)\npeak displacement 5 for output\n"
        "mode extraction at every 25 steps at fixed base -6\n");
    test::ReadAnalysis(run);
    const ModelHeader& header = run.header;
    EXPECT_EQ(header.title.View(), "Office tower");
    EXPECT_EQ(header.subtitle.View(), "unit B");
    EXPECT_EQ(header.Units(), kNewtonMillimetre);
    // The section is in kN and cm, the model in N and mm: 2 kN become 2000, and 3 kN cm become 3 *
    // 1000 * 10 = 30000. Limits given as ratios are not scaled. Gravity loses its sign, -980 to
    // 9800, but the fixed base keeps it, -6 to -60.
    EXPECT_THAT((std::array{header.gravity, header.forceTol, header.momentTol, header.absDispLimit, header.relDispLimit,
                            header.driftLimit, header.relTol, header.peakDispOutput, header.fixedBaseZ}),
                testing::Pointwise(testing::FloatEq(),
                                   {9800.0F, 2000.0F, 30000.0F, 40.0F, 0.04F, 0.01F, 0.005F, 50.0F, -60.0F}));
    EXPECT_EQ(header.modeInterval, 25);
}

TEST(ControlData, TitleLinesOutweighCommentsThatSpeakOfATitle) {
    // In the first case the loose mention gives way to two lines that begin with Title. Where
    // fewer lines begin so, those with the word further in supply what is left, in their order.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"As on the title sheet\nTitle=Tower\nTitle=Frame B\n", "Tower", "Frame B"},
        {"Project title: Tower\nFrame title: B\n", "Tower", "B"},
        {"Title: Tower\nFrame title: B\n", "Tower", "B"},
    };
    for (const auto& [head, title, subtitle] : cases) {
        SourceFixture run(std::string(head) + "//analysis control data\n");
        test::ReadAnalysis(run);
        EXPECT_EQ(run.header.title.View(), title) << head;
        EXPECT_EQ(run.header.subtitle.View(), subtitle) << head;
    }
}

TEST(ControlData, LimitsAndOrderOfValues) {
    // Values outside the limits are moved, not refused: 0.5 and 0.001 both end at 0.01, and step
    // 80 at 50. Without a pair in brackets the defaults 0.0001 and 0.05 stand.
    EXPECT_EQ(MsElementText(ControlRun("MS element (0.5, 0.001) equilibration step = 80").header),
              "MS element (0.01, 0.01) equilibration step = 50");
    EXPECT_EQ(MsElementText(ControlRun("MS equilibration step 30").header),
              "MS element (0.0001, 0.05) equilibration step = 30");
    EXPECT_EQ(ControlRun("modifying load pattern after stiffness reduced to less than 1/5").header.patternDivisor, 10);
    EXPECT_EQ(ControlRun("pushover static analysis\npushover speed = 3").header.pushoverSpeed, 3);
    EXPECT_EQ(ControlRun("pushover static analysis\npushover speed 12").header.pushoverSpeed, 10);
    // Only the first five values are read, which drops the 7; zeros are taken out and fill the
    // end. At a base shear the rest ascends; otherwise, as below, it descends.
    EXPECT_THAT(ControlRun("story eccentricity at base shear 5, 0, 20, 10, 0, 7").header.eccentricityValues,
                ElementsAre(5, 10, 20, 0, 0));
    EXPECT_THAT(ControlRun("story eccentricity 5, 0, 20, 10").header.eccentricityValues, ElementsAre(20, 10, 5, 0, 0));
}

TEST(ControlData, WithoutTheSectionItIsAPushover) {
    SourceFixture run("Unit system: kN cm\n//floor\n");
    test::ReadAnalysis(run);
    // An absent section differs from an empty one, which gives a dynamic analysis.
    EXPECT_EQ(run.header.analysisText.View(), "3D STATIC PUSHOVER in +X direction");
    EXPECT_FLOAT_EQ(run.header.gravity, 980);
    EXPECT_EQ(run.header.outputInterval, 1);
}

TEST(Combinations, FormulasAreNormalisedOrRefused) {
    ControlRun run(
        "static analysis of fixed load\ncombination C1 = 1.2 LA - .5lb /d /i\ncombination c12: -LA + 2e-012LA\n"
        "combination c1=LA\ncombination C2=0LA\ncombination C3=1.2*LA\ncombination C4=LB\ncombination D1=LA\n"
        "combination C12=1.2.3LA\n//load A\n//load b\n");
    using enum Kv1Message;
    // Names ignore case, so c1 repeats C1, but the letter of a load does not: LB finds no load, as
    // only A and b exist. The coefficient 0, the asterisk and the name D1 are refused too. The
    // last line draws two messages, for 1.2.3 and then for its repeated name.
    EXPECT_THAT(run.Messages(), ElementsAre(RepeatedCombinationName, BadCombinationFormula, BadCombinationFormula,
                                            BadCombinationFormula, BadCombinationFormula, BadCombinationFormula,
                                            RepeatedCombinationName));
    EXPECT_EQ(run.header.combinationCount, 2);
    WriteControlChapter(run.context);
    // The echo is normalised, not copied: .5lb becomes 0.5Lb and 2e-012 becomes 2e-12.
    EXPECT_THAT(run.report.Text(), EndsWith("load-displacement analysis:\nC1=1.2LA-0.5Lb /d /i\nC12=-LA+2e-12LA"));
    EXPECT_THAT(ControlRun("static analysis of fixed load").Messages(), ElementsAre(NoCombinations));
}

TEST(MasterDisplacement, TakesTheFirstNodeWithAnUnconstrainedDof) {
    // Nodes and numbering are filled in before ReadMasterDisplacement runs, as it resolves the
    // written names to DOF numbers. Number 5 equals dofCount and marks a DOF that the node lacks.
    const auto pick = [](ControlRun& run) {
        for (const char* name : {"N1", "N2"}) run.AddNamedNode(name);
        run.model.nodes[0].dofNumbers = {{0, 4, 5, 5, 5, 5, 5, 5}};
        run.model.nodes[1].dofNumbers = {{1, 2, 3, 5, 5, 5, 5, 5}};
        run.model.dofFlags = {{Dof::TX, DofFlag::LimitedSupport},
                              {Dof::TX, {}},
                              {Dof::TY, {}},
                              {Dof::TZ, {}},
                              {Dof::TY, DofFlag::Prescribed},
                              {}};
        run.header.independentDofCount = 4;
        run.header.dofCount = 5;
        ReadMasterDisplacement(run.context);
        return std::pair(run.header.masterDispDof, run.header.masterDispDof2);
    };
    ControlRun named("master displacement TXTY at node N1\nmaster displacement TZ at node N1~N2");
    // N1 has its TX limited and its TY prescribed, so the first line finds nothing and brings the
    // message. In the range N1 lacks TZ and N2 supplies DOF 3; the second DOF stays at dofCount,
    // for none.
    EXPECT_EQ(pick(named), std::pair(3, 5));
    EXPECT_THAT(named.Messages(), ElementsAre(Kv1Message::InvalidMasterDisplacementLine));
    EXPECT_TRUE(named.model.nodes[1].flags.Has(NodeFlag::MasterDisplacement));

    ControlRun floorLoad("pushover\nmaster displacement TZ at node N2");
    // In this pushover the written TZ gives way to the node's horizontal pair, DOFs 1 and 2, and
    // no message tells of it.
    EXPECT_EQ(pick(floorLoad), std::pair(1, 2));
    EXPECT_EQ(floorLoad.header.masterDof, kHorizontalSet);
    EXPECT_THAT(floorLoad.Messages(), IsEmpty());
}

TEST(ControlChapter, EchoesAPushover) {
    SourceFixture run(
        "Title=T\n//analysis control data\npushover static analysis\nloading direction =30\n"
        "P-Delta in equilibrium load, always in element\ncollect weight\noverall iteration limit = 3\nmoment tolerance "
        "= 2\n"
        "story eccentricity at base shear 20 10\nterminate at wall failure\noutput damage info EMD peak results\n"
        "output supernode velocity\noutput selected beam wall\noutput all beam panel\n");
    run.AddGrid(2, 1, 1);
    run.AddSupernode("R1");
    test::ReadAnalysis(run);
    WriteControlChapter(run.context);
    // Beams asked for as selected and again as all appear only under all, while walls stay with
    // the marked ones. Quantities that the source does not set, such as the ten eigenvalues, are
    // echoed with their defaults.
    EXPECT_EQ(run.report.Text(),
              "\nProject: Project\nTitle: T\nSubtitle: \nAnalysis method: 3D STATIC PUSHOVER in 30.0 direction"
              "\nUnit system: kN, m, sec, rad.\n\n1. ANALYSIS CONTROL DATA\nframe-floor system"
              "\nP-Delta effect in equilibrium lateral load, in element\nnumber of required eigenvalues = 10"
              "\ngravity acceleration = 9.8 m/sec2\nloading in 30.0 degrees from X-direction"
              "\ncollecting dead load for node weight\nstory eccentricity analysis at base shear factor 10%,20%"
              "\n\noverall iteration limit = 3\nabsolute moment tolerance = 2.0 kN m"
              "\n\nrelative displacement limit = 0.02 (to structural dimension)\nterminate when any wall element failed"
              "\nbinary-format output for:\n\tfloor/story results\n\tinterstory displacement of element maximum, and"
              "\n\tdamage information\n\tsupernode, velocity\n\tthe results of all beams, panels"
              "\n\tthe results of output-marked walls\nbinary-format output step interval = 1");
}

TEST(ControlChapter, EquivalentPDeltaLoadsNeedFloors) {
    // No floors are added, so the effect is left out with a message, and the chapter is still
    // written to its end.
    ControlRun run("P-Delta in equivalent load");
    WriteControlChapter(run.context);
    EXPECT_THAT(run.Messages(), ElementsAre(Kv1Message::PDeltaNotIncluded));
    EXPECT_THAT(run.report.Text(), EndsWith("NO displacement limit\nbinary-format output for:\n\tfloor/story results"));
}

}  // namespace
}  // namespace kovra::kv1
