/*
 * Parses single HD input lines and checks which messages a line brings, whether it is accepted,
 * and what is derived from its values. The first test runs a table of lines through ParseHdLine
 * directly. The others mostly go through Parsed, which keeps only the typed record, and compare
 * its fields with separately computed figures. Each check parses its own line afresh, so no row or
 * test depends on an earlier one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "formats/hd/axial_models.h"
#include "formats/hd/brace_models.h"
#include "formats/hd/curved_models.h"
#include "formats/hd/damper_models.h"
#include "formats/hd/one_sided_models.h"
#include "formats/hd/slip_models.h"
#include "formats/hd/soil_models.h"
#include "kv1/hysteresis/hd_fixture.h"

// The parsers of the contact, damper, interaction, one-sided, brace and soil models.

namespace kovra::kv1 {
namespace {

template <typename Hd>
Hd Parsed(std::string_view line, HdUnits units = {}) {
    // Acceptance and messages are dropped here, so a refused line shows up only through wrong
    // fields. Returning by value keeps the record usable after the temporary ParsedLine is gone.
    return HdAs<Hd>(ParseHdLine(line, units).hd);
}

TEST(SpecialParsersTest, ReportWhatTheyChangeAndRefuseWhatCannotBe) {
    const struct {
        const char* line;
        // A message does not by itself mean refusal: F1(0,0.5) F2(10) reports 317 and is accepted,
        // while F1(10) F2(5) F3(0) reports 317 and 316 and is refused.
        bool accepted;
        // Compared as a whole vector, so order and repeats count: {316, 317} would fail where
        // {317, 316} is expected. An empty list demands that nothing is reported.
        std::vector<int> messages;
    } cases[] = {
        {"U1 EM0 1 F1(10,0.5)", true, {}},
        {"U1 EM0 1 F1(0,0.5) F2(10)", true, {317}},
        {"U1 EM0 1 F1(10) F2(5) F3(0)", false, {317, 316}},
        {"U1 EF1 100 Y(500,1) P(0.4)", false, {239}},
        {"U1 EF1 Y(0,1) P(20)", false, {239, 270}},
        {"U1 EF2 Y(500) P(0.5)", false, {239}},
        {"U1 EFL P(1,0)", false, {239}},
        {"U1 VED A(2,1) B(1.5,0.2) H(2,7) T(0.02,60,20)", true, {291, 292}},
        {"U1 VED A(2,1) B(1,1,1)", false, {239}},
        {"U1 VED A(2,1) B(1)", false, {239}},
        {"U1 VH1 1 1 H(1,0.3,0.3) P(1,3,1) E(0.001,0.2) A(0.5,2,0.4)", true, {293, 275, 294}},
        {"U1 VH2 1 1 H(1,0.6,1) P(0.01,1,1)", true, {}},
        {"U1 VH3 1", false, {293, 239}},
        {"U1 AF1 1 Y(100,200) C(100,20) B(0.1)", false, {315}},
        {"U1 AF1 1 Y(100) C(10,0) P(=0.1)", true, {295, 270, 314}},
        {"U1 AM1 1 Y(100,300,100,200,120) B(0.1)", true, {}},
        {"U1 AM1 Y(100,300,100)", false, {315}},
        {"U1 AM1 1 Y(0,1000,100,200) B(0.1)", false, {315}},
        {"U1 AM1 1 Y(100,300,100,200) C(190) A(0.5) B(0.1)", false, {315}},
        // A crack moment of nine tenths of the yield moment is the last that the crack curve reaches.
        {"U1 AM1 1 Y(100,300,100,200) C(180) A(0.5) B(0.1)", true, {}},
        {"U1 AM2 1 Y(100,300,100,200) C(180) A(0.5) B(0.1)", true, {}},
        {"U1 AM1 1 Y(100,300,100,200) C(50,50,150) P(0.1)", true, {295, 270, 318}},
        {"U1 AE1 1 Y(100)", false, {236}},
        {"U1 AS1 1 Y(100,100) B(0.6,0)", false, {236}},
        {"U1 AS2 1 Y(120,50) A(1,0.9) P(2,2)", true, {270, 271, 295}},
        {"U1 AC2 1 Y(100,60) A(9,0.5) U(1.2,0.5) P(0.6)", true, {238, 276, 275, 270}},
        {"U1 STB 1000 Y(1000)", true, {313}},
        {"U1 STB 1000 Y(1000) A(7) B(0.5)", true, {312, 311}},
        {"U1 STB 1000 Y(1000) A(2)", true, {}},
        {"U1 STB 1000 A(2)", false, {236}},
        {"U1 STB A(2)", true, {}},
        {"U1 SSB 1000 Y(1000) A(2) S(2000)", false, {240, 241}},
        {"U1 ES2 100 S(10,0.4,1)", true, {242}},
        {"U1 ES2 100 S(10,0,0.4)", false, {240}},
        {"U1 BS4 100 S(60,0.4,0.1) Y(50) B(0.3) P(1)", true, {241, 270, 295}},
        {"U1 BS4 100 S(10,0.4,0.1) Y(50) B(0.05)", true, {242}},
        {"U1 BS4 100 S(10,0.4,0.02)", false, {241, 242, 236}},
        {"U1 SHD 5000 A(0.001)", true, {}},
        {"U1 SHD 5000 P(0.5)", false, {270, 308}},
        {"U1 SRO 5000 A(0.001,0.7)", false, {308}},
        {"U1 SRO 5000 C(50) A(2) B(1)", true, {307}},
        {"U1 SG3 1 C(10,90) Y(100,0.9) A(0.1) B(0.15) P(2)", true, {295, 270, 277, 278}},
        {"U1 SG3 1 C(10) A(0.5)", false, {236, 238}},
        {"U1 SGA 1 C(10,90) Y(100,0.9) A(0.5) B(0.1,1)", true, {277, 278, 295, 275}},
        {"U1 SGA 1 C(10) Y(100) A(0.5,1) B(0.1,2) N(0.1,1,0.6,1,1) E(1,1,1,1)", true, {}},
        // The unloading factor, or the bound of its degradation, is at most 10.
        {"U1 SGA 1 C(10) Y(100) A(0.5,3) B(0.1,2) N(0.1,1,0.6,1,1) E(1,1,1,1)", true, {}},
        {"U1 SGA 1 C(10) Y(100) A(0.5,0,7) B(0.1,2) N(0.1,1,0.6,1,1) E(1,1,1,1)", true, {}},
        {"U1 SGA 1 C(10) Y(100) A(0.5,11) B(0.1,2) N(0.1,1,0.6,1,1) E(1,1,1,1)", true, {275}},
        // The bound of a degradation lies on the side of 1 towards which the degradation runs.
        {"U1 SGA 1 C(10) Y(100) A(0.5,0,0.5) B(0.1,2) N(0.1,1,0.6,1,1) E(2,1,1,1)", true, {275}},
        {"U1 SGA 1 C(10) Y(100) A(0.5,0,0.5) B(0.1,2) N(0.1,1,0.6,1,1) E(0.8,1,1,1)", true, {}},
        {"U1 SGA 1 C(10) Y(100) A(0.5,0,2) B(0.1,2) N(0.1,1,0.6,1,1) E(0.8,1,1,1)", true, {275}},
    };
    for (const auto& c : cases) {
        const ParsedLine parsed = ParseHdLine(c.line);
        // EXPECT instead of ASSERT lets the remaining rows run after a failure, and the streamed
        // line tells which row failed.
        EXPECT_EQ(parsed.accepted, c.accepted) << c.line;
        EXPECT_EQ(parsed.messages, c.messages) << c.line;
    }
}

TEST(SpecialParsersTest, ASlideIsGivenForBothSidesAtOnceOrForEachAlone) {
    // A bolted joint: the slide force 4·3·2·1/(2·3) and the play 2·0.1·1.5.
    const auto bolted = Parsed<Es2Hd>("U1 ES2 100 S(0.1,1.5,0.2) N(4,3,2,1,2,3)");
    EXPECT_EQ(bolted.slideForce, Sided::Mirrored(4));
    EXPECT_FLOAT_EQ(bolted.slipDisplacement, 0.3f);
    // The bearing offset is half of the play, 0.3 / 2, since the play is shared by both
    // directions.
    EXPECT_FLOAT_EQ(bolted.bearingOffset, 0.15f);
    EXPECT_FLOAT_EQ(bolted.slideRatio, 0.2f);

    // Four values in S give each side its own slide force. The second is written as 6 but stored
    // as -6, and the play 0.4 again becomes an offset of 0.2.
    const auto sided = Parsed<Es2Hd>("U1 ES2 100 S(10,6,0.4,0.1)");
    EXPECT_EQ(sided.slideForce, (Sided{10, -6}));
    EXPECT_FLOAT_EQ(sided.bearingOffset, 0.2f);
    EXPECT_FLOAT_EQ(sided.slideRatio, 0.1f);
}

TEST(SpecialParsersTest, AMasingModelTakesItsReferenceForceFromAStrain) {
    const auto shd = Parsed<ShdHd>("U1 SHD 5000 A(0.001)");
    // The strain times the initial stiffness, 5000 · 0.001. The threshold below is a default, as
    // the line does not give it.
    EXPECT_FLOAT_EQ(shd.referenceForce, 5);
    EXPECT_FLOAT_EQ(shd.memoryThreshold, 0.98f);
    EXPECT_TRUE(shd.Has(HdRecordFlag::StrainInput));

    // πh = 0.5π/π: r = 2.5/1.5, and the branches are the skeleton itself scaled by two.
    const auto sro = Parsed<SroHd>("U1 SRO 5000 A(0.001,0.159155)");
    EXPECT_NEAR(sro.exponent, 2.5 / 1.5, 1e-4);
    // The power 1 / 1.5 is r - 1, so the skeleton coefficient is 2^0.667 = 1.587. Doubling the
    // skeleton in both directions divides its coefficient by 2^(r - 1), which leaves exactly 1 for
    // the branches.
    EXPECT_NEAR(sro.skeletonCoefficient, std::pow(2, 1 / 1.5), 1e-4);
    EXPECT_EQ(sro.branchCoefficient, 1);
}

TEST(SpecialParsersTest, DefaultsWithAUnitFollowTheUnitsOfTheSection) {
    // The two HD units and the model length differ on purpose from their defaults. A modulus goes
    // with force over length squared, so 3300 becomes 3300 · 0.001² / 0.001 = 3.3.
    const HdUnits newtonMillimetre{.hdForce = 0.001f, .hdLength = 0.001f, .modelLength = 0.01f};
    EXPECT_FLOAT_EQ(Parsed<Vh2Hd>("U1 VH2 1 1", newtonMillimetre).initialModulus, 3.3f);
    EXPECT_FLOAT_EQ(Parsed<Vh2Hd>("U1 VH2 1 1").initialModulus, 3300);
    // Without a counting force on the line, the yield force 100 takes its place.
    EXPECT_FLOAT_EQ(Parsed<SgaHd>("U1 SGA 1 Y(100)").countingForce, 100);
    EXPECT_FLOAT_EQ(Parsed<EflHd>("U1 EFL 10").linearLimit, 0.0001f);
    // This limit follows modelLength, not hdLength: 0.0001 / 0.01 = 0.01, whereas a division by
    // 0.001 would give 0.1.
    EXPECT_FLOAT_EQ(Parsed<EflHd>("U1 EFL 10", newtonMillimetre).linearLimit, 0.01f);
}

TEST(SpecialParsersTest, VedScalesItsModulusByShapeAndTemperature) {
    const auto hd = Parsed<VedHd>("U1 VED A(6,2) B(1.5,0.2) H(2) T(0.02,60,20)");
    // The shape gives 6 / 2 = 3 and the temperature exp(-0.6) = 0.549, together 1.646. Both
    // stiffnesses carry this factor and differ only in the base of the power: about 2.84 for 0.5
    // and 2.15 for 2.
    const float factor = 3 * std::exp(-0.02f * 30);
    EXPECT_FLOAT_EQ(hd.initialStiffness, factor * 1.5f * std::pow(0.5f, -0.2f));
    EXPECT_FLOAT_EQ(hd.finalStiffness, factor * 1.5f * std::pow(2.0f, -0.2f));
}

TEST(SpecialParsersTest, TheCrackLimitOfAm1LiesOnItsParabola) {
    // 200 - 0.005·(N - 100)² = 0.5·N on both sides.
    const auto hd = Parsed<Am1Hd>("U1 AM1 1 Y(100,300,100,200) C(100)");
    // The equation reduces to 0.005·N² - 0.5·N - 150 = 0 with the roots 230.278 and -130.278. Only
    // the first lies between -100 and 300, where the parabola is not negative.
    EXPECT_NEAR(hd.crackLimit.positive, 230.278f, 1e-3f);
    EXPECT_NEAR(hd.crackLimit.negative, 230.278f, 1e-3f);
}

// The axial range runs from -100 to 300: a balance point in its middle three fifths may lie in tension.
TEST(SpecialParsersTest, ABalancePointOfAm1KeepsItsSign) {
    // A fifth of the range is 80, so the middle part runs from -20 to 220 and -20 sits right on
    // its edge. The last two values belong to the negative side; without them, as in the last
    // check, both sides share the first pair.
    const auto hd = Parsed<Am1Hd>("U1 AM1 1 Y(100,300,-20,200,60,150)");
    EXPECT_FLOAT_EQ(hd.balanceForce.positive, -20);
    EXPECT_FLOAT_EQ(hd.balanceForce.negative, 60);
    EXPECT_FLOAT_EQ(Parsed<Am1Hd>("U1 AM1 1 Y(100,300,-20,200)").balanceForce.negative, -20);
}

TEST(SpecialParsersTest, ABraceBucklesWhereItsCurveMeetsTheElasticLine) {
    // K0·π²/(A²·Y) is 0.2, 2.47, 9.87 and 39.
    for (const char* slenderness : {"7.025", "2", "1", "0.5"}) {
        const auto hd = Parsed<StbHd>(std::string("U1 STB 1000 Y(1000) A(") + slenderness + ")");
        const float y = hd.bucklingForce / 1000;
        // Both sides of the check use the parsed record, so it proves that the force fits the
        // curve chosen for that slenderness, not that the curve's constants are right.
        EXPECT_NEAR(y, 1 / std::sqrt(hd.curves.bucklingSlope * y + hd.curves.bucklingConstant), 1e-4f) << slenderness;
        // Compression is positive for this model, so the tension yield force is stored with a
        // minus sign.
        EXPECT_EQ(hd.tensionYieldForce, -1000);
    }
    EXPECT_NEAR(Parsed<StbHd>("U1 STB 1000 Y(1000) A(2)").eulerRatio, 2.4674f, 1e-4f);
    // However large the factor in B, the buckling force ends at the yield force 1000 here.
    EXPECT_FLOAT_EQ(Parsed<StbHd>("U1 STB 1000 Y(1000) A(2) B(9)").bucklingForce, 1000);

    const auto bolted = Parsed<SsbHd>("U1 SSB 1000 Y(1000) S(3,0.5) N(2,4,50,1,2,1)");
    // The same product as for the bolted ES2 joint: 2·4·50·1 / (2·1) = 200. The play of 3 is
    // stored as its half.
    EXPECT_EQ(bolted.slipForce, 200);
    EXPECT_EQ(bolted.halfPlay, 1.5f);
}

TEST(SpecialParsersTest, SgaDerivesItsCyclesAndKeepsTheThirdRatioApart) {
    // The option /logS changes the default number of cycles: 0.65^-10 is about 74.3, while the
    // line without it gives 10^3.5 = 3162.28.
    EXPECT_NEAR(Parsed<SgaHd>("U1 SGA 1 Y(100) /logS").referenceCycles, std::pow(0.65f, -10.0f), 0.01f);
    EXPECT_NEAR(Parsed<SgaHd>("U1 SGA 1 Y(100)").referenceCycles, 3162.28f, 0.1f);
    const ParsedLine parsed = ParseHdLine("U1 SGA 1 C(10) Y(100) A(0.5,1,0.3)");
    // The third value of A stays as given although message 275 is reported for the line.
    EXPECT_EQ(HdAs<SgaHd>(parsed.hd).unloadingRatio, 0.3f);
    EXPECT_EQ(parsed.messages, std::vector{275});
}

TEST(SpecialParsersTest, TheClosingAndTargetForcesAreMultiplesOfTensionYield) {
    const auto hd = Parsed<As2Hd>("U1 AS2 1 Y(600,50) P(2,2) /d");
    // The tension yield force is 50, the second value of Y, so the two forces are 2 · 50 and 3 ·
    // 50. The compression value 600 does not enter.
    EXPECT_EQ(hd.closingForce, 100);
    EXPECT_EQ(hd.targetForce, 150);
    EXPECT_TRUE(hd.Has(HdRecordFlag::DegradingUnloading));
}

}  // namespace
}  // namespace kovra::kv1
