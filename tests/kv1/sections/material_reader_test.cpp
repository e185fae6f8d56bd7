/*
 * Reads material and bar lines into a table that already holds one entry, and checks the values
 * stored, the messages given and the echo in the report. MaterialRun does the reading in its
 * constructor, so a test only looks at the result. The last test takes its table from a section
 * run instead, and echoes it in a run whose source has no material lines.
 */
#include "kv1/sections/section_run.h"

namespace kovra::kv1::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

/// The model is in N and mm as well, unless the test says otherwise.
struct MaterialRun : HdRun {
    explicit MaterialRun(const std::string& lines, UnitPair units = kNewtonMillimetre)
        : HdRun("//material property, unit(N mm)\n" + lines) {
        header.SetUnits(units);
        // The entry S1 with modulus 7 is there before reading. A test can tell from it whether the
        // list of materials was replaced or left alone.
        table.head.materialCount = table.head.rebarCount = 1;
        table.materials[0] = {.name = {"S1"}, .youngModulus = 7};
        ReadMaterialData(context, table);
    }

    std::string Echo() {
        EchoMaterialData(context, table);
        return report.Text();
    }

    MT_table table;
};

TEST(MaterialReaderTest, EachModelTakesItsDefaultsAndLimits) {
    struct Case {
        std::string line;
        std::string echo;
        std::vector<int> messages;
    };
    // A shear modulus that is zero or left out comes from the Young's modulus: 2600 / 2.6 = 1000
    // for the steel and 24000 / 2.4 = 10000 for the concrete. Tension is stored as negative
    // whichever sign is given. An fs left out in the SS3 line is 300 / sqrt(3) = 173.21. Values
    // out of range are moved to a limit, mostly with a message, and the messages must come in the
    // order listed.
    const Case cases[] = {
        {"S1 SSC 2600 0 100 C(300 1.5 2 0.5) P(2)",
         "E=2600.0 G=1000.0 fs=100.0 C(300.0 1.5 2.0, 1.0) P(1.0)",
         {258, 257}},
        {"S1 SST 2600 900 10 T(-300 1.5 2 4)", "G=900.0 fs=75.0 T(-300.0 1.5 20.0, 4.0) P(0)", {253, 250}},
        {"S1 SE3 T(300 0.5 20 0.5) C(200 2)", "T(-300.0 0.5 20.0 0.5) C(200.0 0 20.0 0.5)", {251, 252}},
        {"S1 SS3 T(300 0.5 0.5 0.3) P(0.5 1 1)",
         "fs=173.21 T(-300.0 0 1.0 0.2) P(1.0 0.5 0.8)",
         {253, 254, 255, 256, 257}},
        {"S1 SR3 T(-300 0 1 -2) C(250) P(2 30)",
         "T(-300.0 0 1.0 -1.0) C(250.0 0 1.0 -1.0) P(1.0 20.0)",
         {254, 257, 255}},
        {"S1 SR4 T(300 1.4 50 -0.1) C(300 1 50 0.01) U(11) P(2)",
         "T(-300.0 1.4 50.0 -0.1) C(300.0 1.1 0 0.01) U(11.0 11.0) P(1.0 1.0 1.0)",
         {257, 259}},
        {"C1 CE2 24000 C(24 9) /r", "G=10000.0 C(24.0 0.001) U(0 4.0) cc.U(0 4.0)\n", {}},
        {"C1 CS2 24000 C(24) T(30 2) U(0.5 1) P(1 1) /r",
         "T(-30.0 3.0) U(0.5 5.0) cc.U(0.5 5.0) P(0 0.5) /r",
         {268, 263, 266, 264}},
        {"C1 CS3 24000 C(24 0.001) T(-6 1 0.6 2) U(2 1) cc.U(0.3) P(0.1)",
         "C(24.0 0.00125 0.5) T(-6.0 1.0 0.5 1.0) U(1.0 5.0) cc.U(0.3 4.0) P(0.25 0)\n",
         {260, 262, 265, 267, 261}},
        {"C1 CS4 24000 C(24 0.01) T(2 4 0.3) /n",
         "C(24.0 0.005) T(-2.0 4.0 0 0) U(0 4.0) cc.U(0 4.0) P(0 0) /n",
         {261}},
    };
    for (const Case& expected : cases) {
        MaterialRun run(expected.line);
        // The added line break lets an expected text that ends in one match the last line too.
        // Such a text also proves that nothing follows, as for CE2, where "/r" is not echoed.
        EXPECT_THAT(run.Echo() + "\n", HasSubstr(expected.echo));
        EXPECT_EQ(run.Numbers(), expected.messages) << expected.line;
    }
}

TEST(MaterialReaderTest, FaultyLinesAreDroppedAndDoubtfulOnesKept) {
    const MaterialRun run(
        "C1 SS3 T(300)\nC2 CE4 C(24)\nS12345678 SSC C(1 1)\nS1234567 SSC C(1 1)\nCD10 0\nCD13 127\nCD13 127\nsteel");
    EXPECT_THAT(run.Numbers(), ElementsAre(181, 180, 188, 182, 187, 186, 188));
    EXPECT_THAT(run.log.Text(), HasSubstr("invalid HN for material properties\nC1 SS3 T(300)"));
    EXPECT_EQ(run.table.head.steelCount, 2);
    // Eight lines leave two materials and two bars: 28 + 2 * 76 + 2 * 20 = 220. Both lines for
    // CD13 are kept, while CD10 with no area is dropped.
    EXPECT_EQ(run.header.materialDataLength, 28 + 2 * 76 + 2 * 20);
    EXPECT_TRUE(run.header.Has(StatusFlag::MaterialPart));
}

TEST(MaterialReaderTest, OnlyTheListsThatAreGivenAreReplacedAndConverted) {
    // Only a bar is given, so the materials stay as they were. The diameter comes from the area:
    // sqrt(4 * 314.16 / pi) = 20 mm, which is 0.02 in the metres of the model.
    const MaterialRun bars("CD20 = 314.16", kKilonewtonMetre);
    EXPECT_EQ(bars.table.materials[0].youngModulus, 7);
    EXPECT_NEAR(bars.model.materialPart.rebars.at(0).diameter, 0.02, 1e-7);

    const MaterialRun steel("S2 SSC C(300 1.5 30 10)", kKilonewtonMetre);
    EXPECT_THAT(steel.Numbers(), IsEmpty());
    // The line gives no modulus and gets the default of 205000 N/mm2, stored as 2.05e8 kN/m2.
    EXPECT_FLOAT_EQ(steel.table.materials[0].youngModulus, 2.05e8f);
    // The slope uses the converted modulus: 0.5 * 2.05e8 / (10 - 30) = -5.125e6.
    EXPECT_FLOAT_EQ(steel.table.materials[0].steel.compression.beta, 0.5f * 2.05e8f / (10 - 30));
    EXPECT_FALSE(MaterialRun("").header.Has(StatusFlag::MaterialPart));
}

TEST(MaterialReaderTest, AFullTableEndsTheMaterialsButNotTheBars) {
    std::string lines;
    // Two lines more than the table holds, yet the message 183 comes once, and the bar behind them
    // is still read.
    for (int i = 0; i < kMaxMaterials + 2; ++i) lines += "C" + std::to_string(i) + " CE2 C(24)\n";
    const MaterialRun run(lines + "CD10 71");
    EXPECT_THAT(run.Numbers(), ElementsAre(183));
    EXPECT_EQ(run.table.head.materialCount, kMaxMaterials);
    EXPECT_EQ(run.table.rebars[0].name, "CD10");
}

TEST(MaterialChapterTest, WithoutAMaterialSectionOnlyWhatIsInUseIsListed) {
    const SectionRun read("SC1\nsquare(500) SM345(8CD25 50) C24\nJH400 SM345");
    // This run gets the sections but no material text of its own, so the chapter is limited to
    // what those sections use. S45C-2 and CD10 are in the table too and must not appear.
    SourceFixture run;
    run.model.sectionData = read.model.sectionData;
    EchoMaterialData(run.context, read.table);
    EXPECT_THAT(run.report.Text(),
                testing::AllOf(HasSubstr("\nSM345 SS3"), HasSubstr("\nCD25 "), HasSubstr("\nJH400 A=0.0084"),
                               Not(HasSubstr("S45C")), Not(HasSubstr("CD10"))));
}

}  // namespace
}  // namespace kovra::kv1::test
