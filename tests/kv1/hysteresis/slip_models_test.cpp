#include "formats/hd/slip_models.h"
#include "formats/hd/axial_models.h"
#include "kv1/hysteresis/hd_fixture.h"

// The capped slide SBC, the pinching skeleton WP5, the slip-and-reload models SD4 and SD5 and the axial models BD3
// and BD4: their parsers, hand-worked cycles and properties.

namespace kovra::kv1 {
namespace {

template <typename Hd>
Hd Parsed(std::string_view line) {
    return HdAs<Hd>(ParseHdLine(line).hd);
}

/// Fy = 15 at ey = 0.15, a yield line falling at -k0 to the cap 12 at eu = 0.18; slide forces ±(F - 10).
const std::string kSbc = "U1 SBC 100 Y(10,0.5,0.2) B(1)";

TEST(SlipParsersTest, ReportWhatTheyChangeAndRefuseWhatCannotBe) {
    const struct {
        const char* line;
        bool accepted;
        std::vector<int> messages;
    } cases[] = {
        {"U1 SBC 100 Y(10,0.5,0.2) B(1)", true, {}},
        {"U1 SBC 100 Y(10,0.5,0.2) B(3)", true, {293}},
        {"U1 SBC 100 Y(10,0.5,0.2)", true, {293}},
        {"U1 SBC 100 Y(10,0.2,0.5) B(1)", false, {243}},
        {"U1 SBC 100 Y(10,1,0.5) B(1)", false, {243}},
        {"U1 SBC 100 Y(10,0.5) B(1)", false, {243}},
        {"U1 WP5 100 A(0.5,0.3) B(0.2,0.6) W(50,0.2) U(0.5,0.1) P(0.8,0.5,0.8)", true, {}},
        {"U1 WP5 100 W(50)", true, {293}},
        {"U1 WP5 100 W(50,0.2) P(1,0.5,1)", true, {}},
        {"U1 WP5 100 W(50,0.2) P(0,0.1)", true, {293}},
        {"U1 WP5 100 A(0.5,0) W(0,0.2)", false, {293, 237}},
        {"U1 BD3 100 F(20,50,60) K(0.3,0.02,-0.1)", true, {}},
        {"U1 BD3 100 K(0.3)", true, {}},
        {"U1 BD3 100 F(50,20,60) K(0.3,0.02)", false, {236}},
        {"U1 BD3 100 F(20,50,40) K(0.3,0.02)", false, {236}},
        {"U1 BD3 100 F(20,50,60) K(0,0.5) P(0,0,1,0.6,1,2)", true, {295, 275}},
        {"U1 BD4 100 F(20,50,60) K(0.3,0.02,-0.1)", true, {}},
        {"U1 BD4 100 F(20,50,60) K(0.3,0.02) P(1,0.9,0.2,0.25,0.75,1.05)", true, {275}},
        {"U1 BD4 100 F(50,20,60) K(0.3,0.02)", false, {236}},
        {"U1 SD4 100 C(20) Y(50) A(0.3) B(0.02)", true, {}},
        {"U1 SD4 100 C(20) Y(50)", true, {295}},
        {"U1 SD4 100 C(20) Y(50) A(0.3) B(0.02) U(40)", false, {235}},
        {"U1 SD4 100 C(50) Y(50) A(0.3) B(0.02)", false, {235}},
        {"U1 SD4 100 C(20) Y(50) A(0.9) B(0.5) G(-2) P(0.5,0.5,0,1,0,1)", true, {295, 275}},
    };
    for (const auto& c : cases) {
        const ParsedLine parsed = ParseHdLine(c.line);
        EXPECT_EQ(parsed.accepted, c.accepted) << c.line;
        EXPECT_EQ(parsed.messages, c.messages) << c.line;
    }
}

TEST(SlipParsersTest, SbcDerivesItsForcesFromTheSlideOffset) {
    const auto hd = Parsed<SbcHd>(kSbc + " /s");
    EXPECT_FLOAT_EQ(hd.slideOffset, 10);
    EXPECT_FLOAT_EQ(hd.yieldForce, 15);
    EXPECT_FLOAT_EQ(hd.capForce, 12);
    EXPECT_FLOAT_EQ(hd.yieldFactor, 0.5f);
    EXPECT_FLOAT_EQ(hd.capFactor, 0.2f);
    EXPECT_FLOAT_EQ(hd.postYieldRatio, -1);
    EXPECT_TRUE(hd.Has(HdRecordFlag::SoftDescent));
    EXPECT_FALSE(hd.Has(HdRecordFlag::Deficient));
}

TEST(SlipParsersTest, Sd4FillsItsFactorsInOrder) {
    const struct {
        const char* line;
        std::vector<float> factors;  ///< P1 to P6, and the slip forces
    } cases[] = {
        {"U1 SD4 100 C(20,40) Y(50,60)", {1, 1, 1, 0.1f, 0.5f, 0.5f, 10, -20}},
        {"U1 SD4 100 C(20,40) Y(50,60) P(2,3,0.5,0.3,0.2)", {2, 3, 0.5f, 0.3f, 0.2f, 0.2f, 4, -8}},
        {"U1 SD4 100 C(20,40) Y(50,60) P(0.5,0.5,0,1,0,1)", {1, 1, 1, 0, 0.5f, 0.5f, 10, -20}},
        {"U1 SD5 100 C(20,40) Y(50,60)", {1, 1, 1, 0.9f, 0.5f, 0.5f, 10, -20}},
        {"U1 SD5 100 C(20,40) Y(50,60) P(1,1,1,0,0.5)", {1, 1, 1, 1, 0.5f, 0.5f, 10, -20}},
        {"U1 SD5 100 C(20,40) Y(50,60) P(1,1,1,0.2,0.5)", {1, 1, 1, 0.5f, 0.5f, 0.5f, 10, -20}},
    };
    for (const auto& c : cases) {
        const auto hd = Parsed<SlipReloadHd>(c.line);
        const std::vector<float> got{hd.unloadFactor,
                                     hd.targetFactor,
                                     hd.negativeStiffnessFactor,
                                     hd.slipEndFactor,
                                     hd.slipForceRatio.positive,
                                     hd.slipForceRatio.negative,
                                     hd.slipForce.positive,
                                     hd.slipForce.negative};
        EXPECT_EQ(got, c.factors) << c.line;
    }
}

TEST(SlipParsersTest, Bd3FillsItsDefaults) {
    // One and two and a half tonnes-force, in kilonewtons; a flat yield line ends at the yield force.
    const auto hd = Parsed<AxialBraceHd>("U1 BD3 100 K(-0.3)");
    const std::vector<float> got{hd.crackForce,        hd.yieldForce,           hd.ultimateForce,
                                 hd.crackRatio,        hd.yieldRatio,           hd.ultimateRatio,
                                 hd.slideWidth,        hd.compressionStiffness, hd.compressionRatio,
                                 hd.compressionFactor, hd.pinchForceFactor,     hd.pinchDeformationFactor,
                                 hd.targetFactor};
    EXPECT_EQ(got, (std::vector<float>{9.8f, 24.5f, 24.5f, 0.3f, 0, -0.175f, 1, 1, 3, 1.0f / 9, 0.25f, 0.75f, 1.05f}));
}

TEST(SlipParsersTest, Wp5KeepsItsStretchesInOrder) {
    const struct {
        const char* line;
        std::vector<float> stretches;  ///< r1, α1, r2, α2, r3, φu, r4, ru, β, γ
    } cases[] = {
        {"U1 WP5 100 A(0.5,0.3) B(0.2,0.6) W(50,0.2) U(0.5,0.1) P(0.8,0.5,0.8)",
         {0.5f, 0.3f, 0.2f, 0.6f, -0.2f, 0.5f, -0.1f, 0.8f, 0.5f, 0.8f}},
        // No force at the start of the first stretch; the second as steep as the first is halved.
        {"U1 WP5 100 A(0.5) B(0.5,0.8) W(50)", {0.5f, 0.5f, 0.25f, 0.8f, -0.5f, 0, 0, 1, 0.5f, 1}},
        // A first stretch flatter than the second is made twice as steep; the ultimate slope is halved.
        {"U1 WP5 100 A(0.3,0.3) B(0.4,0.2) W(50,2) U(0.4,1) P(0.5,2,0.2)",
         {0.8f, 0.3f, 0.4f, 0.65f, -1, 0.4f, -0.5f, 0.7f, 1, 0.5f}},
        {"U1 WP5 100 A(1,0.3) B(0.2,0.9) W(50,0.2) U(1,0.1)", {0, 0.3f, 0.2f, 0.9f, -0.2f, 0, -0.1f, 1, 0.5f, 1}},
    };
    for (const auto& c : cases) {
        const auto hd = Parsed<Wp5Hd>(c.line);
        const std::vector<float> got{hd.firstRatio,      hd.firstForceFactor, hd.secondRatio,   hd.secondForceFactor,
                                     hd.postYieldRatio,  hd.ultimateFactor,   hd.ultimateRatio, hd.unloadingRatio,
                                     hd.pinchForceRatio, hd.pinchOffsetRatio};
        EXPECT_EQ(got, c.stretches) << c.line;
        EXPECT_FLOAT_EQ(hd.yieldForce, 50) << c.line;
    }
}

/// Elastic to (0.2, 20), a first stretch at 50 to the yield point (0.8, 50), then a yield line falling at 10 that
/// fails at 5.8; unloading at 80, pinched lines aiming at half the mirrored peak, steeper lines through half of x0.
const std::string kWp5 = "U1 WP5 100 A(0.5,0.4) W(50,0.1) P(0.8,0.5,0.5)";

/// Tension: cracking at (0.2, 20), yield at (1.2, 50), the ultimate force 60 at 6.2, broken at 12.2. Compression:
/// lines 0.2 long, from the slope 100/81 on, three times stiffer each.
const std::string kBd3 = "U1 BD3 100 F(20,50,60) K(0.3,0.02,-0.1)";

/// The same skeleton on both sides; slide zones to (±0.08, ±8), reloads aiming at 1.05 times the unloading point.
const std::string kBd4 = "U1 BD4 100 F(20,50,60) K(0.3,0.02,-0.1)";
const std::string kBd4Straight = kBd4 + " P(0.4,0,0.75,0.25,0.75,1.05)";

/// Cracking at (0.2, 20) and yield at (1.2, 50) on both sides; slip forces ±10.
const std::string kSd4 = "U1 SD4 100 C(20) Y(50) A(0.3) B(0.02)";
/// The same, with the slip points at ±0.1 on the elastic lines.
const std::string kSd5 = "U1 SD5 100 C(20) Y(50) A(0.3) B(0.02)";

// clang-format off
const HdCycle kCycles[] = {
    // Up the yield line to the cap, down at k0 from (0.3, 12) to the slide at -2, which ends on the negative elastic
    // line at -0.02; the cap at -12 from -0.18, and back at k0 from (-0.25, -12) to the slide at 2. A reversal there
    // runs at k0 for 0.04 to the other slide force; from the slide up the line through (0.3, 12) leads to the cap.
    {kSbc, {{0.1f, 10}, {0.16f, 14}, {0.3f, 12}, {0.25f, 7}, {0.1f, -2}, {-0.1f, -10}, {-0.17f, -13}, {-0.25f, -12},
            {-0.2f, -7}, {0, 2}, {-0.05f, -2}, {0.3f, 12}, {0.35f, 12}}},
    // With "/s" the yield line hands out 0.0001·k0 and still follows its slope.
    {kSbc + " /s", {{0.16f, 14}, {0.17f, 13}, {0.5f, 12}}},
    // Monotonic loading runs back along the skeleton and is elastic again inside the yield point.
    {kSbc, {{0.3f, 12}, {0.17f, 13}, {0.1f, 10}, {-0.16f, -14}}, true},

    // From (1.8, 40) to zero force at x0 = 1.3; kp = 20/3.1, kq = 40/1.15, c1 = 1.094061 and c2 = 0.501981. The steeper
    // line ends at the mirrored peak (-1.8, -40), where the yield line of the negative side takes over. From (-2.3, -35)
    // x0 = -1.8625, kp = 4.204204, kq = 25.570776, c1 = 1.480963, c2 = 0.748012; a reversal on B beyond -c2 heads
    // for (-2.3, -35) at 45.65503, and back past -1.5 B goes on to c1 and the steeper line to (2.3, 35).
    {kWp5, {{0.1f, 10}, {0.5f, 35}, {1.8f, 40}, {1.3f, 0}, {0, -8.387097f}, {-1.5f, -29.56522f}, {-2.3f, -35},
            {-1.9f, -3}, {-1.5f, 1.524024f}, {-1.7f, -7.60698f}, {-1.2f, 2.785285f}, {1, 12.034534f},
            {2, 27.328767f}, {2.8f, 30}}},
    // A reversal on A short of c2 runs at kq to B, which it meets at 0.592078; beyond c1 the steeper line heads for the
    // peak itself.
    {kWp5, {{1.8f, 40}, {1.3f, 0}, {0, -8.387097f}, {0.2f, -1.430575f}, {0.7f, 12.903226f}, {1.2f, 19.130435f}}},
    // Unloading from (0.3, 25) at 80 would cross zero force beyond the origin: it takes the secant, and the loop runs
    // through the origin to the mirrored peak and on along the first stretch.
    {kWp5, {{0.3f, 25}, {0.15f, 12.5f}, {-0.15f, -12.5f}, {-0.4f, -30}}},
    // Without an ultimate force the yield line fails where it reaches zero force, at 3; with one, the ultimate line
    // from (1.75, 25) fails at 4.25.
    {"U1 WP5 100 W(50,0.2)", {{2, 20}, {3.5f, 0}, {-1, 0}, {1, 0}}},
    {"U1 WP5 100 W(50,0.2) U(0.5,0.1)", {{1, 40}, {3, 12.5f}, {5, 0}, {-5, 0}}},
    {kWp5, {{1.8f, 40}, {0.5f, 35}, {0.1f, 10}, {-0.5f, -35}, {-1.8f, -40}}, true},

    // From (0.6, 32) down to zero force at 0.28, where the slip through (0, -10) at 10/0.28 begins; it ends on the
    // elastic line of the negative side at -0.155556. From (-0.3, -23) zero force at -0.07 lies short of dz+, so the
    // state reloads straight to (0.6, 32) and goes on along the crack line. A reversal on the unloading from (0.8, 38)
    // meets the crack line again at 0.8. The slip after (1, 44) ends at 0.1 times -0.3, and reloads from there to
    // (-0.3, -23) at 46.164021.
    {kSd4, {{0.1f, 10}, {0.6f, 32}, {0.4f, 12}, {0.1f, -6.428571f}, {-0.3f, -23}, {-0.1f, -3}, {0.2f, 12.895522f},
            {0.8f, 38}, {0.7f, 28}, {0.75f, 33}, {1, 44}, {0.5f, -1.071429f}, {-0.2f, -18.383598f}, {-0.4f, -26}}},
    // Back up the negative elastic line into the cracked positive side, along the secant to (0.6, 32).
    {kSd4, {{0.6f, 32}, {0.1f, -6.428571f}, {-0.18f, -18}, {0.3f, 16}, {0.7f, 35}}},
    // A virgin state loaded negative first takes the negative initial stiffness 200 at once; the unloading from
    // (-0.2, -26) at 200 reaches zero force at -0.07 and reloads to the positive crack point.
    {kSd4 + " P(1,1,2)", {{-0.05f, -10}, {-0.2f, -26}, {0.1f, 12.592593f}}},
    {kSd4, {{0.6f, 32}, {0.3f, 23}, {0.1f, 10}, {-0.3f, -23}}, true},

    // From (0.6, 32) at 100 down to the slip force 10 at 0.38, then to the slip point (-0.1, -10) and on along the
    // negative elastic line. A reversal on the unloading from (-0.4, -26) reloads at 90 to the crack line, which it
    // meets at -0.416667. From (-0.5, -29) the slip to (0.1, 10) reloads to (0.6, 32) at 44; a reversal there unloads to
    // 10 at 0.212, and one on that unloading reloads at 90 until it meets the interrupted reload at 0.317391.
    {kSd5, {{0.6f, 32}, {0.5f, 22}, {0.2f, 2.5f}, {-0.15f, -15}, {-0.4f, -26}, {-0.3f, -16}, {-0.33f, -18.7f},
            {-0.5f, -29}, {0, 5.121951f}, {0.3f, 18.8f}, {0.22f, 10.8f}, {0.25f, 13.5f}, {0.5f, 27.6f}, {0.7f, 35}}},
    // A reversal on the slip unloads at 100 to the positive slip force at 0.275, then reloads to (0.6, 32); a reversal
    // there above the slip force unloads to it at 0.315385 and slips again to (-0.1, -10).
    {kSd5, {{0.6f, 32}, {0.5f, 22}, {0.2f, 2.5f}, {0.25f, 7.5f}, {0.4f, 18.461538f}, {0.15f, 2.037037f}}},
    // The first step onto the negative side takes its stiffness 200 at once.
    {kSd5 + " P(1,1,2)", {{-0.05f, -10}, {-0.2f, -26}}},
    {kSd5, {{0.6f, 32}, {0.3f, 23}, {0.1f, 10}, {-0.3f, -23}}, true},

    // From (2.2, 52) at k0 to the pinch point (1.81, 13), then to zero force at 1.26. A reversal at 1.5 aims at
    // 2.262 on the yield line; back from compression the reload runs from the origin to (2.52, 52.64).
    {kBd3, {{0.1f, 10}, {2.2f, 52}, {1.8f, 12.763636f}, {1.5f, 5.672727f}, {1.7f, 17.864662f}, {2.4f, 52.4f},
            {0, 0}, {-0.3f, -0.617284f}, {0.5f, 10.444444f}, {3, 53.6f}, {8, 42}, {13, 0}, {-0.5f, -2.098765f},
            {1, 0}}},
    // A cracked brace pulled back from compression stays on its compression line, of slope 100/81 above -0.2, until
    // it is back at zero deformation; only then does it reload from the origin towards (2.31, 52.22).
    {kBd3, {{2.2f, 52}, {0, 0}, {-0.3f, -0.617284f}, {-0.1f, -0.123457f}, {0.5f, 11.303030f}}},
    // A reversal at 12 aims beyond 12.2, where the falling ultimate line ends: the pinched line reaches zero force at
    // 8.985 and the brace is broken, but bears at once in compression when the same step goes on past zero.
    {kBd3, {{12, 2}, {-0.3f, -0.617284f}, {1, 0}}},
    // Without a yield slope the ultimate line begins at the yield point and falls to zero force at 4.057143.
    {"U1 BD3 100 F(20,50) K(0.3)", {{2.2f, 32.5f}, {4.5f, 0}, {-0.1f, -0.123457f}}},
    {kBd3, {{2.2f, 52}, {1, 44}, {0.1f, 10}, {-0.3f, -0.617284f}}, true},

    // From (2.2, 52) to the pinch point (1.81, 13) and zero force at 1.26, then the slide to (-0.08, -8); a reversal
    // on it runs at k0 and, back past its start, slides on. Past -0.08 the uncracked negative side is elastic. From
    // (-0.5, -29) the pinched line at 58 ends at -0.1575, the slide up to (0.08, 8) reloads to the target
    // (2.31, 52.22) and joins the yield line. A reversal at 2.2 on the pinched line from (3, 53.6) aims at 3.0796.
    {kBd4Straight, {{0.1f, 10}, {2.2f, 52}, {1.8f, 12.763636f}, {0.5f, -4.537313f}, {0.52f, -2.537313f},
                    {0.3f, -5.731343f}, {-0.5f, -29}, {-0.3f, -9}, {0, 5.305263f}, {1, 26.243229f},
                    {3, 53.6f}, {2.2f, 6.289067f}, {2.5f, 22.479426f}}},
    // A reversal at 12 on the falling ultimate line sets a target beyond 12.2, where that line ends: the slide
    // through zero force reaches the uncracked negative side, but the way back breaks the brace for good.
    {kBd4Straight, {{12, 2}, {-0.5f, -29}, {1, 0}, {-1, 0}}},
    // The mirror image, with an intermediate target: from the slide end (-0.08, -8) at 0.75 times the straight slope
    // to half the target deformation, -1.155, then on to the target (-2.31, -52.22) and the negative yield line.
    {kBd4, {{-2.2f, -52}, {0.5f, 29}, {-1, -21.682421f}, {-2, -44.642476f}, {-2.5f, -52.6f}}},
    // Without a yield slope the ultimate line begins at the yield point and falls to zero force at 4.057143; broken,
    // the brace carries nothing on either side.
    {"U1 BD4 100 F(20,50) K(0.3)", {{2.2f, 32.5f}, {4.5f, 0}, {-3, 0}}},
    {kBd4, {{-2.2f, -52}, {-1, -44}, {-0.1f, -10}, {0.3f, 23}}, true},
};

constexpr Flags<Exempt> kWp5Exempt{Exempt::Splitting, Exempt::Mirror};

const HdSample kSamples[] = {
    // Tension and compression differ by nature.
    {kBd3, 14, Exempt::Mirror},
    {"U1 BD3 100 F(20,50) K(0.3,0,-0.05) P(1,2,2,0,0.6,1.2) /s", 6, Exempt::Mirror},
    {kBd4, 14},
    {kBd4Straight, 4},
    {"U1 BD4 100 F(20,50) K(0.3,0,-0.05) P(0.6,0.3,0.5,0,0.6,1.2) /s", 6},
    {kSd5, 3},
    {.line = "U1 SD5 100 C(20,30) Y(50,60) A(0.3,0.2) B(0.02,0.01) U(60,70) G(0.01,0) P(1.2,1.5,1,0.7,0.4,0.6)",
     .amplitude = 4,
     .exempt = Exempt::Mirror,
     .swapped = "U1 SD5 100 C(30,20) Y(60,50) A(0.2,0.3) B(0.01,0.02) U(70,60) G(0,0.01) P(1.2,1.5,1,0.7,0.6,0.4)"},
    {kSd5 + " U(60) G(-0.05) P(1.5,1.2,1,0.6) /s", 6},
    {"U1 SD5 100 C(20,30) Y(50,60) A(0.3,0.2) B(0.02,0.01) U(60,70) G(0.01,0) P(1.2,1.5,1.5,0.7,0.4,0.6)", 4,
     Exempt::Mirror},
    {kSd4, 3},
    {.line = "U1 SD4 100 C(20,30) Y(50,60) A(0.3,0.2) B(0.02,0.01) U(60,70) G(0.01,0) P(1.2,1.5,1,0.2,0.4,0.6)",
     .amplitude = 4,
     .exempt = Exempt::Mirror,
     .swapped = "U1 SD4 100 C(30,20) Y(60,50) A(0.2,0.3) B(0.01,0.02) U(70,60) G(0,0.01) P(1.2,1.5,1,0.2,0.6,0.4)"},
    {kSd4 + " U(60) G(-0.05) P(1.5,1.2,1,0.3) /s", 6},
    {"U1 SD4 100 C(20,30) Y(50,60) A(0.3,0.2) B(0.02,0.01) U(60,70) G(0.01,0) P(1.2,1.5,1.5,0.2,0.4,0.6)", 4,
     Exempt::Mirror},

    {kSbc, 0.5f},
    {kSbc + " /s", 0.5f},
    {"U1 SBC 100 Y(10,0.8,0.1) B(0.2)", 1.5f},

    // A reversal on a pinched line chooses its way by the deformation reached when it heads up, by the deformation it
    // reverses at when it heads down: the loops depend on the steps and are not quite mirrored.
    {kWp5, 6, kWp5Exempt},
    {"U1 WP5 100 A(0.5,0.3) B(0.2,0.6) W(50,0.2) U(0.5,0.1) P(0.8,0.5,0.8) /s", 6, kWp5Exempt},
    {"U1 WP5 100 B(0.3,0.5) W(50,0.3) P(0.7,0.3,1)", 4, kWp5Exempt},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Slip, HdCycleTest, testing::ValuesIn(kCycles), NameByModel{});
INSTANTIATE_TEST_SUITE_P(Slip, HdPropertyTest, testing::ValuesIn(kSamples), NameByModel{});

}  // namespace
}  // namespace kovra::kv1
