#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "formats/hd/axial_models.h"
#include "kv1/hysteresis/hd_fixture.h"

namespace kovra::kv1 {
namespace {

const HdCycle kElasticCycles[] = {
    {"U1 ET1 100", {{-1, -100}, {2, 0}, {0, 0}, {-1, -100}}},
    {"U1 EC1 100 A(0.25)", {{1, 100}, {-2, -50}, {1, 100}}},
    {"U1 EC1 100", {{-1, 0}, {1, 100}}},
    {"U1 EL0 100 D(1,2) A(0.1,0.5)", {{0.5f, 5}, {3, 210}, {-4, -120}, {-1, -10}}},
    {"U1 EL0 100 A(0,0.5)", {{1, 100}, {-1, -50}}},
    {"U1 EM0 100 D(1,0.5) A(1,2) F1(100,0.5,100,1) F2(200,2,300,0.1)",
     {{0.9f, 0}, {1.5f, 50}, {3, 150}, {5, 400}, {-2, -200}, {-4, -310}, {0, 0}}},
    // Ratios that are left out double from segment to segment: 2, 4, 8, 16.
    {"U1 EM0 10 A(2) F1(20) F2(60) F3(140) F4(300,1)", {{0.5f, 10}, {3.5f, 220}, {5, 310}, {-2.5f, -100}}},
    {"U1 EL2 100 Y(100) B(-0.1)", {{2, 90}, {12, 0}, {6, 50}, {-0.5f, -50}}},
    {"U1 EL2 100 Y(100,0) B(0.1)", {{-1, 0}, {2, 110}, {-3, 0}, {0.5f, 50}}},
    {"U1 EL3 100 C(50) Y(100) A(0.5) B(0.1)", {{1, 75}, {2.5f, 110}, {-1, -75}, {0.25f, 25}}},
    {"U1 EL4 100 C(50) Y(100) A(0.5) B(0.1) U(120) G(-0.2)", {{4.5f, 100}, {10, 0}, {2.5f, 110}, {-4.5f, -100}}},
    {"U1 AE1 50 Y(200,50) A(2,0.5) B(0,-0.1)",
     {{1, 100}, {3, 200}, {-0.5f, -25}, {-2, -40}, {-7, 0}, {-3, -30}, {1, 100}}},
    {"U1 EF1 1000 Y(500,1) P(0.5)", {{0.1f, 100}, {4, 1000}, {-1, -500}, {0.2f, 200}}},
    {"U1 EF1 Y(500)", {{2, 500}, {-1, -500}, {0, 500}}},
    {"U1 EF1 Y(500,2) P(2)", {{1, 125}, {0, 0}, {-4, -2000}}},
    {"U1 EF2 10 Y(500,1) P(0.5)", {{0.005f, 25}, {0.25f, 250}, {3, 520}, {-2, -510}, {-0.04f, -100}, {0.001f, 5}}},
    {"U1 EFL 10 P(0.5,0)", {{0.04f, 20}, {-0.09f, -30}, {0.00005f, 0.5f}}},
    {"U1 EFL 10", {{0.01f, 10}, {0.0271828f, 22.367f}}},
};
INSTANTIATE_TEST_SUITE_P(Elastic, HdCycleTest, testing::ValuesIn(kElasticCycles), NameByModel{});

const HdSample kElasticSamples[] = {
    {"U1 ET1 100", 1, Exempt::Mirror},
    {"U1 EC1 100", 1, Exempt::Mirror},
    {"U1 EL0 100 D(1,1) A(0.1)", 4},
    {"U1 EM0 100 D(0.5) F1(50,2) F2(150,0.5) F3(200,3) F4(350,0.1)", 4},
    {"U1 EM0 100 A(0.5) F1(50,2)", 4},
    {"U1 EL2 100 Y(100) B(-0.2) /s", 8},
    {"U1 EL3 100 C(50) Y(100,0) A(0.5) B(0.1)", 4, Exempt::Mirror},
    {"U1 EL4 100 C(50) Y(100) A(0.5) B(0.1) U(120) G(-0.5)", 8},
    {"U1 AE1 50 Y(200,50) A(2,0.5) B(0,-0.2)", 6, Exempt::Mirror},
    {"U1 EF1 1000 Y(500,1) P(0.5)", 4},
    {"U1 EF2 10 Y(500,1) P(0.5)", 4},
    {"U1 EFL 10", 0.5f, {}, 100},
};
INSTANTIATE_TEST_SUITE_P(Elastic, HdPropertyTest, testing::ValuesIn(kElasticSamples), NameByModel{});

// With the area and thickness 1, the skeleton of these VH1 lines is 100·√d and their inner point (0.81, 0.45) of the
// peak.
const HdCycle kAmplitudeCycles[] = {
    {"U1 VED A(2,0.5) B(10,2,1) H(0.5,2)", {{0.2f, 7}, {0.5f, 14}, {-0.25f, -7}, {-1.5f, -12}, {0.5f, 4}}},
    {"U1 VH1 1 1 H(100,0.5,0.5) E(0.001,0.81)",
     {{1, 100}, {0.9f, 71.053f}, {0, -19.890f}, {-4, -200}, {0, 39.779f}, {-0.5f, -32.589f}, {-2, -119.890f}}},
    {"U1 VH1 1 1 H(100,0.5,0.5) E(0.001,0.81) P(1.2)", {{1, 120}, {0.9f, 91.053f}, {0, -19.890f}, {-4, -200}}},
    {"U1 VH1 1 1 H(100,0.5,0.5) E(0.001,0.81) P(0,0,0.5) B(0.5,1,0.5)", {{1, 100}, {0, -19.890f}, {0.5f, 54.146f}}},
    {"U1 VH1 1 1 H(100,0.5,0.5)", {{4, 200}, {1, 100}, {-1, -100}}, true},
    {"U1 VH2 2 0.5 H(10,0.5,1) P(0.01,0,1) B(0.25,1,0.75)", {{0.001f, 0.04f}, {2, 4}, {1, 2}, {1.5f, 2.625f}, {8, 8}}},
    {"U1 VH3 2 0.5 H(1,0.5) P(0.001,1.5,1) B(0.5,1,0.5)",
     {{0.00025f, 0.047434f, 0.1f}, {2, 6, 1.9f}, {-2, -6, -1}, {2, 4.5f, 0.5f}, {8, 12, 1}}},
};
INSTANTIATE_TEST_SUITE_P(Amplitude, HdCycleTest, testing::ValuesIn(kAmplitudeCycles), NameByModel{});

// VH2 and VH3 change their factor at a reversal, and VH2 takes its first step with k0.
const HdSample kAmplitudeSamples[] = {
    {"U1 VED A(2,0.5) B(1.5,0.2) H(2)", 2},
    {"U1 VH1 1 1 H(100) P(1.2,1.5)", 3},
    {"U1 VH1 1 1 H(100) P(0,0,1)", 3},
    {"U1 VH2 2 0.5 P(0,0,1)", 2, {Exempt::Continuity, Exempt::Splitting, Exempt::Work}},
    {"U1 VH3 2 0.5 P(0,1.5,1)",
     2,
     {Exempt::Continuity, Exempt::Work},
     4,
     [](float from, float to) { return to - from; }},
};
INSTANTIATE_TEST_SUITE_P(Amplitude, HdPropertyTest, testing::ValuesIn(kAmplitudeSamples), NameByModel{});

const HdCycle kAxialCycles[] = {
    {"U1 AF1 100 Y(100) C(40) A(0.5) B(0.1) X(0.1,0.2) P(0.01)",
     {{0.5f, 50, 200}, {1, 80, 200}, {2.8f, 130, 200}, {3, 132, 400}, {3.5f, 110, -50}, {-1, -65, -50}}},
    // Under a constant axial force the second side is as strong as the first; at the end of the curve it fails.
    {"U1 AM1 100 Y(100,300,100,200) B(0.1) P(0.005)",
     {{1, 100, 200}, {2.5f, 160, 200}, {-2.5f, -160, 200}, {-3, -94.8f, 260}, {-4, -40, 300}, {1, 10, 100}}},
    {"U1 AM1 100 Y(100,300,100,200) B(0.1) P(0.005)", {{1, 100, 0}, {2.5f, 160, 0}}},
    // The crack line meets the yield curve at N = 200.
    {"U1 AM1 100 V(100,300,100,200) C(100) A(0.5) B(0.1) P(0.005)",
     {{2, 150, 100}, {4, 210, 100}, {0, 0, 100}, {0.4f, 40, 250}, {1.5f, 60, 250}}},
    {"U1 AM2 100 L(100,300,100,200) C(80) A(0.5) B(0.1)",
     {{1, 70, 200}, {2.6f, 110, 200}, {-1, -80, 0}, {-3.4f, -160, 0}}},
};
INSTANTIATE_TEST_SUITE_P(Axial, HdCycleTest, testing::ValuesIn(kAxialCycles), NameByModel{});

float ConstantAxialForce(float /*from*/, float /*to*/) {
    return 150;
}
float SwingingAxialForce(float /*from*/, float to) {
    return 100 + 180 * std::sin(3 * std::abs(to));
}
constexpr Flags<Exempt> kSkeletonMoves{Exempt::Continuity, Exempt::Splitting, Exempt::Work};

const HdSample kAxialSamples[] = {
    {"U1 AF1 100 Y(100) C(40) A(0.5) B(0.1) P(0.01)", 4, {}, 4, ConstantAxialForce},
    {"U1 AF1 100 Y(100) C(40) A(0.5) B(0.1) X(0.1,0.6) P(0.01)", 4, kSkeletonMoves, 4, SwingingAxialForce},
    {"U1 AM1 100 Y(100,300,100,200) C(80) A(0.5) B(0.1) P(0.005)", 6, {}, 4, ConstantAxialForce},
    {"U1 AM1 100 Y(100,300,100,200) C(80) A(0.5) B(0.1) P(0.005)", 6, kSkeletonMoves, 4, SwingingAxialForce},
    {"U1 AM2 100 Y(100,300,100,200) C(80) A(0.5) B(0.1) P(0.005)", 6, kSkeletonMoves, 4, SwingingAxialForce},
};
INSTANTIATE_TEST_SUITE_P(Axial, HdPropertyTest, testing::ValuesIn(kAxialSamples), NameByModel{});

TEST(ElasticModelsTest, TheFirstStiffnessIsTheOneThatTheFirstStepFollows) {
    // The axial stiffness models start on their compression side; in tension they have a stiffness of their own.
    const std::string compressionOnly[] = {"U1 AE1 50 Y(200,50) A(2,0.5)", "U1 AS1 50 Y(200,50) A(2,0.5)",
                                           "U1 AS2 50 Y(200,50) A(2,0.5)"};
    for (const char* line : {"U1 EM0 100 A(0.5) F1(50,2)", "U1 EL0 100 D(1,1) A(0.1)", "U1 AE1 50 Y(200,50) A(2,0.5)",
                             "U1 AS1 50 Y(200,50) A(2,0.5)", "U1 AS2 50 Y(200,50) A(2,0.5)", "U1 VH3 2 0.5 P(0,1.5)",
                             "U1 VH1 2 0.5 P(1.2,1.5)", "U1 STB 100 Y(100) A(0,2)", "U1 SL2 100 Y(100) B(0.1)",
                             "U1 SL3 100 C(50) Y(100) A(0.5) B(0.1)", "U1 ES2 100 S(10,0.4,0.1)",
                             "U1 BS4 100 S(10,0.4,0.02) Y(50) B(0.05)"}) {
        for (float step : {1e-4f, -1e-4f}) {
            if (step < 0 && std::ranges::count(compressionOnly, line) != 0) continue;
            DrivenHd hd(line);
            const float stiffness = hd.State().stiffness;
            hd.MoveTo(step);
            EXPECT_FLOAT_EQ(hd.Force(), stiffness * step) << line << " by " << step;
        }
    }
}

TEST(ElasticModelsTest, RubberLawsMeetTheirLinearRange) {
    for (const char* line : {"U1 VH1 2 0.5 P(1.2,1.5)", "U1 VH3 2 0.5 P(0,1.5)"}) {
        DrivenHd hd(line);
        const float atLimit = hd.State().stiffness * 0.0005f;
        hd.MoveTo(0.0005001f);
        EXPECT_NEAR(hd.Force(), atLimit, 1e-3f * atLimit) << line;
    }
}

TEST(ElasticModelsTest, Vh1NarrowsItsLoopsByTheLargestAmplitudeOfEitherSide) {
    // Loaded without loops to +1.4 and back to -0.6, then reversed: the loop from -0.6 stays below the threshold 1,
    // but the amplitude reached does not, so a reversal on its way up narrows by the factors of large amplitudes,
    // 0.8·t² + 0.2 at t = 0.2/0.6, and not by those given for small ones.
    DrivenHd hd("U1 VH1 1 1 H(100,0.5,0.5) E(0.001,0.81) P(0,0,1) A(0.5,1,0.5)");
    hd.Manager().SetNoRollback(true);
    for (float deformation : {1.4f, 0.0f, -0.6f}) hd.MoveTo(deformation);
    hd.Manager().SetNoRollback(false);
    hd.MoveTo(0.2f);
    EXPECT_NEAR(hd.Force(), 36.0908f, 1e-3f);
    hd.MoveTo(0);
    EXPECT_NEAR(hd.Force(), -6.3588f, 1e-3f);  // the small-amplitude factors would give -11.036
}

TEST(ElasticModelsTest, FlagsTellTheBranchAndTheHistory) {
    const struct {
        const char* line;
        std::vector<float> path;
        std::uint32_t flags;
    } cases[] = {
        {"U1 ET1 100", {1}, 0x81001},
        {"U1 EC1 100", {-1}, 0x102005},
        {"U1 EC1 100", {-1, 1}, 0x2001},
        {"U1 EL0 100 D(1,1)", {1}, 0x40000000},
        {"U1 EL0 100 D(1,1)", {2, 1}, 0x4},
        {"U1 EM0 100 D(1) F1(100,2) F2(300,1)", {-4}, 0x8008A1},
        {"U1 EL2 100 Y(100,0) B(0.1)", {-1}, 0x40102001},
        {"U1 EL2 100 Y(100,0) B(0.1)", {-1, 0}, 0x40102000},
        {"U1 EL2 100 Y(100) B(-0.125) /s", {2, 3}, 0x81002},
        {"U1 EL2 100 Y(100) B(-0.125)", {9}, 0x91001},
        {"U1 EF1 1000 Y(500,1) P(0.5)", {2}, 0xA1401},
        {"U1 EF2 10 Y(500,1) P(0.5)", {-1}, 0x102001},
        {"U1 VED A(2,0.5) B(10,2,1) H(0.5,2)", {0.5f}, 0xC13},
        {"U1 AS1 100 Y(300,50)", {4}, 0x81000},
        {"U1 AC2 100 Y(200)", {-1}, 0x142801},
        {"U1 STB 1000 Y(1000)", {1}, 0x81011},
        {"U1 STB 1000 Y(1000)", {-2}, 0x102001},
        {"U1 SG3 100 C(50) Y(100) A(0.5) B(0.1)", {3}, 0x81001},
    };
    for (const auto& c : cases) {
        DrivenHd hd(c.line);
        for (float deformation : c.path) hd.MoveTo(deformation);
        EXPECT_EQ(hd.State().flags.ToWord(), c.flags) << c.line;
    }
}

TEST(AxialModelsTest, AWeakerSkeletonIsReportedAndTheDuctilityKept) {
    DrivenHd hd("U1 AF1 100 Y(100) B(0.1) X(0.1,0.2) P(0.01)");
    hd.MoveTo(3, 0);
    EXPECT_FLOAT_EQ(StateAs<InteractionState>(hd.State()).ductility.positive, 3);
    hd.MoveTo(3, -5);  // inside the tolerance
    EXPECT_FALSE(hd.State().flags.Has(HdFlag::Unbalanced));
    hd.MoveTo(3, -250);
    EXPECT_TRUE(hd.State().flags.Has(HdFlag::Unbalanced));
    EXPECT_FLOAT_EQ(hd.Force(), 75);
    hd.MoveTo(-2, 0);
    EXPECT_EQ(StateAs<InteractionState>(hd.State()).ductility, (Sided{6, -2}));
}

TEST(AxialModelsTest, ACrackLineThatTheAxialForceTakesAwayLeavesTheYieldTestStill) {
    // The crack line of this AM1 ends at N = 200. At N = 250 the yield force is 50 at 0.5, and beyond it the slope is
    // 0.1·k0, so a spring held at 2 goes onto the yield line even though it does not move.
    DrivenHd hd("U1 AM1 100 V(100,300,100,200) C(100) A(0.5) B(0.1) P(0.005)");
    hd.MoveTo(2, 100);
    ASSERT_FLOAT_EQ(hd.Force(), 150);
    hd.MoveTo(2, 250);
    EXPECT_FLOAT_EQ(hd.Force(), 65);
    EXPECT_TRUE(hd.State().IsOn(Stage::Yield, Side::Positive));
}

}  // namespace
}  // namespace kovra::kv1
