/*
 * Turns lines of HD source text into records and checks what the report and the header make of
 * them. The chapter tests go through EchoOf, which reads one line and gives back its echo, so
 * input and output can be compared as text. The capacity tests add a beam or link by hand, read
 * the HDs, link them to the members and only then report, since the capacity step is run on a
 * linked model.
 */
#include <fmt/format.h>

#include "kv1/sections/hd_run.h"
#include "shared/text/characters.h"

namespace kovra::kv1::test {
namespace {

using testing::ElementsAre;
using testing::EndsWith;

/// The chapter of one line, less its title and the needless ".0".
std::string EchoOf(const std::string& line) {
    HdRun run("//HD\n" + line);
    ReadUserHd(run.context, run.names);
    EchoHdData(run.model, run.report);
    // The added space lets text[at + 2] be read even where the text ends in ".0". The return cuts
    // it off again, together with the first character.
    std::string text = run.report.Text().substr(std::string_view("\n\n1. HD").size()) + " ";
    for (std::size_t at = text.find(".0"); at != text.npos; at = text.find(".0", at + 1)) {
        // A digit behind ".0" means the zero counts: "5.0 2" becomes "5 2", while "0.05" stays as
        // it is.
        if (!IsDigit(text[at + 2])) text.erase(at, 2);
    }
    // If nothing was echoed, only the added space is left. The log is returned then, so that a
    // failed comparison shows the messages of the reader.
    return text.size() > 1 ? text.substr(1, text.size() - 2) : run.log.Text();
}

TEST(HdChapterTest, ALineInTheNotationOfTheChapterIsEchoedAsItIs) {
    for (const std::string line : {
             "U1 EL0 5 A(0.1 2) D(1 -2), elstic model with inner slip",
             "U1 EM0 5 no gap A(1 2) F1(1 0.5, -2 0.4) F2(3 0.3, -4 0.2) F3(5 0.1, -6 0.05)",
             "U1 EC1 5 A(0.5), unsymetrical elastic",
             "U1 CL2 5 Y(1 -2) B(0.1 -0.1) P(0.3) /s",
             "U1 SL2 5 Y(0 -2) B(0 0.1) P(0 0 0.5)",
             "U1 TL3 5 C(1 -2) Y(3 -4) A(0.5) B(0.1) /c",
             "U1 CP4 5 C(1 -2) Y(3 -4) A(0.5 0.4) B(0.1 0.2) U(4 5) G(0.01 -0.02) P(0.3 0.7)",
             "U1 KV7 5 C(1 0) Y(3 0) A(0.5 1) B(0.1 0) U(0.1 0.2) G(0.3 0.4) P(0.05 2 0.6)",
             "U1 EL4 5 C(1 -2) Y(3 -4) U(5 -6) A(0.5 0.4) B(0.1 0.2) G(0.01 0.02)",
             "U1 AF1 5 C(1 -2) A(0.5 0.4) Y(3 -4) B(0.1 0.2) X(0.3 0.4) P(0.02)",
             "U1 AM1 5 C(20,-15,-50) A(0.5 0.4) L(-100,300,80,40,90,-30) B(0.1 0.2) P(0.005)",
             "U1 LY3 5 Y(3 -4) C(1.2 1.3) B(0.1 0.2) A(0.01 0.02) G(0.3 0.4)",
         }) {
        EXPECT_EQ(EchoOf(line), line);
    }
}

TEST(HdChapterTest, TemplatesAndRingsHaveANotationOfTheirOwn) {
    // No number follows the model here, and the name comes back in brackets. The single value of A
    // is repeated for the second side.
    EXPECT_EQ(EchoOf("U1 CP3 A(0.2) P(0.4 0.8)"), "[U1] CP3 A(0.2 0.2) P(0.4 0.8)");
    // The echo puts the minus sign on the second value of a pair. In the ring after this one a
    // single value serves both sides, so XY(5) gives XY(5 -5), and a single 90 gives x=y.
    EXPECT_EQ(EchoOf("S1 BL2 4 90 80 X(5 6) Y(5.5 6.5) B(0.1 0.2) P(0.3)"),
              "S1 BL2 4-spring GA(x90 y80) XY(5 -6) YY(5.5 -6.5) B(0.1 0.2) P(0.3)");
    EXPECT_EQ(EchoOf("S1 TL3 6 90 XC(1) XY(5) YC(1) YY(5) A(0.5) B(0.1)"),
              "S1 TL3 6-spring GA(x=y)90 XC(1 -1) XY(5 -5) YC(1 -1) YY(5 -5) A(0.5) B(0.1)");
}

// "/b" is read for every lead-rubber model, but only the straight ones follow it, and only they show it.
TEST(HdChapterTest, OnlyTheStraightLeadRubbersShowOptionB) {
    for (const char* model : {"LRB", "LRS", "FRB", "FRS"}) {
        const std::string echo = EchoOf(fmt::format("S1 {} 4 1 1 0.05 C(100,50) /b", model));
        const bool straight = std::string_view(model) == "LRB" || std::string_view(model) == "LRS";
        EXPECT_EQ(echo.ends_with(" /b"), straight) << echo;
    }
}

TEST(HdCapacityTest, TheAveragesAreThoseOfTheStrengthRanges) {
    // The expected averages follow from ranges that run from one strength to the other: Y(10 30)
    // spans 10 + 30 = 40, the only moment. Y(4) spans 4 + 4 = 8, and XY(1) and YY(1) fit the two
    // ranges of 1 + 1 = 2, so the forces average 12 / 3 = 4.
    HdRun run(
        "//HD\nU1 BL2 5 Y(10 30) B(0.1)\nU2 BL2 5 Y(4) B(0.1)\nU3 EL1 5\nU3 EL1 5\nU3 EL1 5\n"
        "S1 BL2 2 5 XY(1) YY(1) B(0.1)");
    run.model.beams.push_back({.flags = {BeamFlag::Flexural1, BeamFlag::Shear, BeamFlag::Axial},
                               .flexural = {run.Named("U1")},
                               .shear = run.Named("U2"),
                               .axial = run.Named("U3")});
    ReadUserHd(run.context, run.names);
    LinkHdToElements(run.model, run.names, run.log);
    ReportHdCapacity(run.model, run.log, run.report);

    EXPECT_THAT(run.Numbers(), ElementsAre(247, 246, 246, 246));
    EXPECT_EQ(run.header.averageForceCapacity, (8 + 2 + 2) / 3);
    EXPECT_THAT(run.report.Text(), EndsWith("\n\nAverage force capacity =4.0\nAverage moment capacity =40.0"));
}

TEST(HdCapacityTest, OnlyAModelThatIsLinearByItsParametersNeedsNoIteration) {
    for (const auto& [line, nonlinear] :
         {std::pair("EL0 5", false), {"EC1 5 A(1)", false}, {"EC1 5", true}, {"EL1 5", true}}) {
        // U2 is declared as BL2 in every case but no member refers to it. The two linear cases
        // therefore also show that an unused HD does not make the model nonlinear.
        HdRun run("//HD\nU2 BL2 5 Y(1)\nU1 " + std::string(line));
        run.model.links.push_back({.axial = run.Named("U1")});
        ReadUserHd(run.context, run.names);
        LinkHdToElements(run.model, run.names, run.log);
        ReportHdCapacity(run.model, run.log, run.report);
        EXPECT_EQ(run.header.IsNonlinear(), nonlinear) << line;
    }
}

}  // namespace
}  // namespace kovra::kv1::test
