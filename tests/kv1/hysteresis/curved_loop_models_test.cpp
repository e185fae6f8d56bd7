#include "formats/hd/curved_models.h"
#include "kv1/hysteresis/hd_fixture.h"

// The trilinear and hardening models whose loops are Ramberg-Osgood curves, and their parsers.

namespace kovra::kv1 {
namespace {

/// Cracking at (1, 100), yield at (3, 200), then the slope 10.
std::string Trilinear(const std::string& model, const std::string& rest = "") {
    return "U1 " + model + " 100 C(100) Y(200) A(0.5) B(0.1) " + rest;
}

/// Yield at (1, 100), the slope 5 up to (2, 105), then 120 - 3.75·(4 - d)² up to the plateau at (4, 120).
std::string Hardening(const std::string& rest = "") {
    return "U1 RO4 100 Y(100) B(0.05) H(2) U(1.2) G(4) " + rest;
}

// With n = 2 a curve from its start is x = y/ku·(1 + a·|y|), a = (Δx·ku/Δf - 1)/|Δf| from the outermost curve's
// span Δx, Δf, so y = (√(1 + 4a·ku·|x|) - 1)/(2a), with the sign of x.
//
// clang-format off
const HdCycle kCycles[] = {
    // From (5, 220) towards the mirror point (-5, -220): a = 0.0028926. At 3 the tangent is 54.9, so the reversal
    // opens an inner curve back to (5, 220); past it the yield line goes on through (5, 220).
    {Trilinear("RO2", "P(0,2)"), {{2, 150}, {5, 220}, {3, 78.17882f}, {4, 159.19373f}, {5.5f, 225}, {-5.5f, -225},
                                  {-6, -230}}, false, 1e-3f},
    // At 4.99 the tangent, 99.4, is still above P3·ku: the curve is retraced, and past its start the yield line goes on.
    {Trilinear("RO2", "P(0,2)"), {{5, 220}, {4.99f, 219.00288f}, {4.995f, 219.50072f}, {5.2f, 222}}},
    // Straight unloading of slope 100 from (5, 220) reaches -220 at 0.6, where the negative yield line goes on.
    // From (0, -226) it reaches 226 at 4.52.
    {Trilinear("RO2", "P(0,1)"), {{5, 220}, {4, 120}, {1, -180}, {0, -226}, {2, -26}, {6, 240.8f}}},
    {Trilinear("RO2", "P(0.5,1)"), {{5, 220}, {1, -180}, {0, -226}}},
    {"U1 RO2 100 C(100) Y(200) A(0.5) B(-0.1)", {{13, 100}, {25, 0}, {0, 0}, {-5, 0}}},
    // Monotonic loading runs back along the skeleton, and out of the zero-force stretch.
    {Trilinear("RO2"), {{5, 220}, {4, 210}, {2, 150}, {0.5f, 50}, {-5, -220}}, true},
    {"U1 RO2 100 C(100) Y(200) A(0.5) B(-0.1)", {{25, 0}, {13, 100}, {2, 150}}, true},

    // The negative side is virgin; a curve to its crack point (-0.5, -50), moved by s = 1.4 to 0.9, would arrive with
    // the tangent 49 < 80, so it aims at the yield point (-1.125, -100) moved to 0.275. From (-1, -112.75) it aims at
    // (5, 220) moved by s = 1.33625.
    {"U1 RO3 100 C(100,50) Y(200,100) A(0.5,0.8) B(0.1) P(0.5,2)", {{5, 220}, {4, 131.63f}, {-1, -112.75f},
                                                                     {0, -22.56556f}, {5, 233.3625f}}, false, 1e-3f},
    // The straight line takes the whole plastic range: it runs from (5, 220) to the crack point (-1, -100) moved to
    // 1.8, and on along the negative crack line to yield at -0.2.
    {Trilinear("RO3", "P(0,1)"), {{5, 220}, {4, 120}, {1, -140}, {-1, -208}}},
    {Trilinear("RO3", "P(0,1)"), {{-5, -220}, {-4, -120}, {-1, 140}, {1, 208}}},

    // Straight unloading: the negative yield point moves by 3.8 to (2.8, -100), and with it the negative hardening
    // curve, which ends at -0.2. The positive side's record then moves by 3.6 to 1.4, where its plateau goes on.
    {Hardening("P(0,1)"), {{1.5f, 102.5f}, {3, 116.25f}, {5, 120}, {4, 20}, {2, -104}, {1, -114.6f}, {-1, -120},
                           {0, -20}, {2, 120}}},
    // A loop that comes back to the plateau takes back the move of the negative side, which the next one moves by 4.3.
    {Hardening("P(0,1)"), {{5, 120}, {4, 20}, {5.5f, 120}, {3, -101.5f}, {1, -118.1625f}}},
    {Hardening(), {{5, 120}, {3.5f, 119.0625f}, {1.5f, 102.5f}, {0.5f, 50}, {-1.5f, -102.5f}}, true},
    // A straight hardening line of slope 7.5 without a hardening curve on the negative side, whose yield segment falls
    // from (-1, -100) to -95 at -2 and then stays.
    {"U1 RO4 100 Y(100) B(0.05,-0.05) H(2) U(1.2,1) G(4,0) P(0,8,0.98,1)",
     {{3, 112.5f}, {5, 120}, {-1.5f, -97.5f}, {-3, -95}}, true},
};

const HdSample kSamples[] = {
    {Trilinear("RO2"), 12},
    {Trilinear("RO2", "P(0.5,3)"), 12},
    {Trilinear("RO2", "P(0.3,1)"), 12},
    {"U1 RO2 100 Y(200) B(0.1) P(0,4,0.95)", 12},
    {"U1 RO2 100 C(100) Y(200) A(0.5) B(-0.05) /s", 20},
    {Trilinear("RO3", "P(0.4,5)"), 12},
    {.line = "U1 RO3 100 C(100,50) Y(200,100) A(0.5,0.8) B(0.1,0.02) P(0.5,2)",
     .amplitude = 12,
     .exempt = Exempt::Mirror,
     .swapped = "U1 RO3 100 C(50,100) Y(100,200) A(0.8,0.5) B(0.02,0.1) P(0.5,2)"},
    {.line = "U1 RO3 100 C(0,50) Y(200,100) A(0.5) B(0.1,-0.05) P(0,1) /s",
     .amplitude = 12,
     .exempt = Exempt::Mirror,
     .swapped = "U1 RO3 100 C(50,0) Y(100,200) A(0.5) B(-0.05,0.1) P(0,1) /s"},
    // Rings of shear springs along x, through the isolator dispatcher.
    {"S1 RO2 4 100 XC(1) XY(2) YC(1) YY(2) A(0.5) B(0.1) P(0.3,4,0.98)", 0.2f},
    {"S1 RO3 4 100 XC(1,0.5) XY(2,1) YC(1,0.5) YY(2,1) A(0.5) B(0.1) P(0,1)", 0.2f, Exempt::Mirror},
    {Hardening(), 8},
    {Hardening("P(0.5,3)"), 8},
    {Hardening("P(0,1)"), 8},
    {.line = "U1 RO4 100 Y(100,80) B(0.05,-0.05) H(2,3) U(1.2,1) G(4,0) P(0.2,5,0.98,1) /s",
     .amplitude = 8,
     .exempt = Exempt::Mirror,
     .swapped = "U1 RO4 100 Y(80,100) B(-0.05,0.05) H(3,2) U(1,1.2) G(0,4) P(0.2,5,0.98,1) /s"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(CurvedLoops, HdCycleTest, testing::ValuesIn(kCycles), NameByModel{});
INSTANTIATE_TEST_SUITE_P(CurvedLoops, HdPropertyTest, testing::ValuesIn(kSamples), NameByModel{});

TEST(CurvedLoopModels, StoreTheBranchAndHistoryThatResultsAreReadFrom) {
    const struct {
        std::string line;
        std::vector<float> history;
        std::uint32_t flags;
    } cases[] = {
        {Trilinear("RO2"), {2}, 0x20401},
        {Trilinear("RO2"), {-5}, 0x102801},
        {Trilinear("RO2"), {5, 4}, 0x4001425},
        {Trilinear("RO2", "P(0,1)"), {5, 4}, 0x10001405},
        {Trilinear("RO2", "P(0,2)"), {5, -5}, 0x103401},  // the curve's target reached exactly closes the loop
        {Trilinear("RO2", "P(0,1)"), {-5, -4}, 0x20002801},
        {"U1 RO2 100 C(100) Y(200) A(0.5) B(-0.1) /s", {13}, 0x81403},
        {"U1 RO2 100 C(100) Y(200) A(0.5) B(-0.1)", {25}, 0x91401},
        {Trilinear("RO3", "P(0,1)"), {5, 4}, 0x80001405},
        {Trilinear("RO3", "P(0,1)"), {-5, -4}, 0x80002801},
        {Hardening(), {3}, 0x21401},
        {Hardening(), {5}, 0x205401},
        {Hardening(), {-5, -4}, 0x800A821},
    };
    for (const auto& [line, history, flags] : cases) {
        DrivenHd hd(line);
        for (float deformation : history) hd.MoveTo(deformation);
        EXPECT_EQ(hd.State().flags.ToWord(), flags) << line << " at " << history.back();
    }
}

TEST(CurvedLoopModels, HandOutTheTangentOfTheirStretch) {
    const struct {
        std::string line;
        float deformation;
        float stiffness;
    } cases[] = {
        {Trilinear("RO2"), 2, 50},
        {Trilinear("RO3"), -5, 10},
        {"U1 RO2 100 C(100) Y(200) A(0.5) B(-0.1) /s", 13, 0.01f},
        {"U1 RO2 100 C(100) Y(200) A(0.5) B(-0.1)", 25, 0},
        {Hardening(), 3, 7.5f},  // m·c·w
        {Hardening(), 5, 0.01f},
        // A straight hardening line of slope c = 0.005 is flatter than the plateau's 0.0001·k0.
        {"U1 RO4 100 Y(100) B(0) H(2) U(1.0001) G(4) P(0,8,0.98,1)", 5, 0.005f},
    };
    for (const auto& [line, deformation, stiffness] : cases) {
        DrivenHd hd(line);
        hd.MoveTo(deformation);
        EXPECT_NEAR(hd.State().stiffness, stiffness, 1e-3f * stiffness + 1e-6f) << line;
    }
}

TEST(CurvedLoopModels, AnUnknownBranchGoesStraightOnAndIsTraced) {
    const std::pair<std::string, std::uint32_t> cases[] = {
        {Trilinear("RO2"), 0x80000000},  // the straight line of RO3
        {Trilinear("RO3"), 0x10000000},  // and that of RO2
        {Trilinear("RO3"), 0xA0000},     // two stretches at once
        {Hardening(), 0x90000},          // RO4 has no zero-force stretch
    };
    for (const auto& [line, branch] : cases) {
        DrivenHd hd(line);
        hd.Manager().State(0).flags = Flags<HdFlag>::FromWord(branch);
        hd.MoveTo(0.5f);
        EXPECT_FLOAT_EQ(hd.Force(), 50) << line;
        EXPECT_TRUE(hd.State().flags.Has(HdFlag::Trace)) << line;
    }
}

TEST(CurvedLoopModels, TheMasingModelsAndTheBracesKeepAStateOnAnUnknownBranchWhereItIs) {
    for (const char* line :
         {"U1 SHD 100 C(10)", "U1 SRO 100 C(10) A(1) B(2)", "U1 STB 1000 Y(1000)", "U1 SSB 1000 Y(1000) S(200,1)"}) {
        DrivenHd hd(line);
        hd.Manager().State(0).flags = Flags<HdFlag>::FromWord(0x40000000);
        hd.MoveTo(0.05f);
        EXPECT_EQ(hd.State().deformation, 0) << line;
        EXPECT_EQ(hd.Force(), 0) << line;
        EXPECT_TRUE(hd.State().flags.Has(HdFlag::Trace)) << line;
    }
}

TEST(CurvedLoopModels, ACurvePassesThroughItsTargetWithItsEndTangent) {
    // From (5, 220) to (-5, -220) with n = 8: a0 = 10·100/440 - 1, and the end tangent is 100/(1 + 8·a0).
    DrivenHd hd(Trilinear("RO2"));
    hd.MoveTo(5);
    hd.MoveTo(-4.999f);
    const float endTangent = 100 / (1 + 8 * (1000.0f / 440 - 1));
    EXPECT_NEAR(hd.Force(), -220, 0.05);
    EXPECT_NEAR(hd.State().stiffness, endTangent, 0.05 * endTangent);
}

TEST(CurvedLoopModels, TenNestedCurvesFillTheMemoryAndAnEleventhIsNotRemembered) {
    DrivenHd hd(Trilinear("RO2", "P(0,2)"));
    const auto level = [&] { return (hd.State().flags.ToWord() >> 4) & 0x1F; };
    hd.MoveTo(6);
    // Each leg runs back four fifths of the one before, where the tangent has fallen below P3·ku.
    float last = 6;
    float next = -5;
    for (std::uint32_t expected : {2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 21, 21}) {
        hd.MoveTo(next);
        EXPECT_EQ(level(), expected) << next;
        const float leg = next - last;
        last = next;
        next = last - 0.8f * leg;
    }
}

TEST(CurvedLoopModels, SixteenNestedMasingBranchesOverflowTheMemoryAndCloseBackIntoIt) {
    // SHD with F = 10·d/(0.1 + |d|): a branch from (dr, fr) is f = fr + x·10/(0.1 + |x|/2), x = d - dr. Each reversal
    // lies inside the branch before it, so every one opens a level: the 16th, at 0.42, finds the memory full.
    const std::vector<float> reversals{1,    0,    0.9f,  0.1f,  0.8f, 0.2f, 0.75f, 0.25f,
                                       0.7f, 0.3f, 0.65f, 0.35f, 0.6f, 0.4f, 0.58f, 0.42f};
    std::vector<float> forces{10.0f / 1.1f};
    const auto branch = [](float fromDeformation, float fromForce, float to) {
        const float x = to - fromDeformation;
        return fromForce + x * 10 / (0.1f + std::abs(x) / 2);
    };
    for (std::size_t i = 1; i < reversals.size(); ++i) {
        forces.push_back(branch(reversals[i - 1], forces[i - 1], reversals[i]));
    }
    const auto driven = [&] {
        DrivenHd hd("U1 SHD 100 C(10)");
        for (float deformation : reversals) hd.MoveTo(deformation);
        return hd;
    };
    const auto level = [](const DrivenHd& hd) { return (hd.State().flags.ToWord() >> 4) & 0x1F; };

    DrivenHd back = driven();
    back.MoveTo(0.5f);
    EXPECT_EQ(level(back), 31u);
    EXPECT_NEAR(back.Force(), branch(0.42f, forces[15], 0.5f), 1e-4);
    // Back past its start: the branch from the 15th reversal goes on, as if the small loop had not been.
    back.MoveTo(0.41f);
    EXPECT_EQ(level(back), 30u);
    EXPECT_NEAR(back.Force(), branch(0.58f, forces[14], 0.41f), 1e-4);

    // Past its target, the 15th reversal at 0.58, and on past 0.6: two loops close, and the branch from the 12th
    // reversal, at 0.35, heads for the 11th at 0.65.
    DrivenHd on = driven();
    on.MoveTo(0.62f);
    EXPECT_EQ(level(on), 24u);
    EXPECT_NEAR(on.Force(), branch(0.35f, forces[11], 0.62f), 1e-4);
}

TEST(CurvedLoopModels, ParsersReportWhatTheyChangeAndRefuseWhatCannotBe) {
    const struct {
        const char* line;
        bool accepted;
        std::vector<int> messages;
    } cases[] = {
        {"U1 RO2 100 Y(100,80) C(50)", true, {295, 306}},
        {"U1 RO2 100 Y(100) C(50) A(0.5) B(0.01) P(0.5)", true, {}},
        {"U1 RO2 100 Y(100) C(100) A(0.5) B(0.01)", false, {238}},
        {"U1 RO2 100 Y(100) C(50) A(2) B(0.5) P(2,30,0.9)", true, {270, 271, 272, 295}},
        {"U1 RO3 100 Y(100,80) C(50,40) A(0.5) B(0.01) P(0,8,1)", true, {272}},
        {"U1 RO3 100 Y(100,0) C(50,0) A(0.5) B(0.01)", false, {236, 238}},
        {"U1 RO4 100 Y(100) H(1) B(0.1) U(1.2) G(3)", true, {304}},
        {"U1 RO4 100 Y(100) H(2) B(0.1) U(1.05) G(3)", true, {302}},
        {"U1 RO4 100 Y(100) H(2) B(-0.5) U(1.2) G(2000) P(0,8,0.98,12)", true, {273, 303, 305}},
        {"U1 RO4 100 Y(0,100) H(2) B(0.1)", false, {236}},
    };
    for (const auto& [line, accepted, messages] : cases) {
        const ParsedLine parsed = ParseHdLine(line);
        EXPECT_EQ(parsed.accepted, accepted) << line;
        EXPECT_EQ(parsed.messages, messages) << line;
    }
}

TEST(CurvedLoopModels, ParsersFillTheirDefaultsAndDerivedWords) {
    const auto ro2 = HdAs<RambergOsgoodHd>(ParseHdLine("U1 RO2 100 Y(100,80) C(50) a(0.25) B(-0.1) /s").hd);
    EXPECT_EQ(ro2.yieldForce, (Sided{100, -100}));
    EXPECT_EQ(ro2.crackForce, (Sided{50, -50}));
    // The secant factor 0.25 puts yield at 4: A = 50/(400 - 50).
    EXPECT_FLOAT_EQ(ro2.postCrackRatio.negative, 50.0f / 350);
    EXPECT_EQ(ro2.postYieldRatio, (Sided{-0.1f, -0.1f}));
    EXPECT_FLOAT_EQ(ro2.curveExponent, 8);
    EXPECT_FLOAT_EQ(ro2.memoryThreshold, 0.98f);
    EXPECT_TRUE(ro2.Has(HdRecordFlag::SoftDescent));

    // Without a rising hardening curve the ultimate force is the yield segment's end force.
    const auto ro4 = HdAs<Ro4Hd>(ParseHdLine("U1 RO4 100 Y(100) H(3) B(0.1) U(1.1,1.5) G(4)").hd);
    EXPECT_EQ(ro4.yieldForce, (Sided{100, -100}));
    EXPECT_EQ(ro4.hardeningEnd, (Sided{0, 4}));
    EXPECT_FLOAT_EQ(ro4.ultimateForce.positive, 120);
    EXPECT_FLOAT_EQ(ro4.ultimateForce.negative, -150);
    EXPECT_FLOAT_EQ(ro4.hardeningExponent, 2);
}

TEST(CurvedLoopModels, TellWhereTheyMayLoseTheirStiffness) {
    using enum HdInitBit;
    const std::pair<std::string, HdInitBits> cases[] = {
        {Trilinear("RO2"), {}},
        {"U1 RO2 100 Y(100) B(-0.1)", LosesStiffness},
        {"U1 RO2 100 Y(100) B(-0.1) /s", {}},
        {"U1 RO3 100 Y(100) B(0,0.1)", LosesStiffness},
        {Hardening(), {}},
        {"U1 RO4 100 Y(100) B(0.1,-0.1)", LosesStiffness},
        {"U1 RO4 100 Y(100) B(0.1,-0.1) /s", {}},
    };
    for (const auto& [line, bits] : cases) EXPECT_EQ(DrivenHd(line).InitBits(), bits) << line;
}

}  // namespace
}  // namespace kovra::kv1
