#include <gtest/gtest.h>

#include "formats/hd/multi_spring_record.h"
#include "kv1/hysteresis/hd_fixture.h"

namespace kovra::kv1 {
namespace {

const HdCycle kCycles[] = {
    // After tension yield to -3 the reference stiffness is 50, after -4 it is 40.
    {"U1 AS1 100 Y(300,50) A(0,0.5) B(0.75,0) P(2)",
     {{-3, -50}, {-2, 0}, {0, 75}, {3, 175}, {2, 125}, {-1, 0}, {-4, -50}, {9, 300}, {8, 260}}},
    {"U1 AS1 100 Y(300,50) A(0,0.5) B(0,-0.1) P(2)",
     {{4, 400}, {-2, -40}, {-7, 0}, {-5, 33.333f}, {0, 91.667f}, {2, 200}}},
    {"U1 AS1 100 Y(300,50) A(0,0.5) B(0,-0.1) P(2)", {{-7, 0}, {-2, -40}, {-0.5f, -25}, {1, 100}}, true},
    {"U1 AS2 100 Y(300,50) A(0,0.5) B(0,0) P(2,4)",
     {{-3, -50}, {-2, 0}, {-0.5f, 62.5f}, {1, 137.5f}, {4, 300}, {3, 200}, {2, 125}, {0.5f, 75}, {-2, -25}}},

    {"U1 AC2 100 Y(200,20) A(2,0.5) U(3,0.2) T(5,0.5,1) P(0.5)",
     {{2.5f, 150},
      {1.5f, 50},
      {0.4f, -10},
      {-0.6f, -10},
      {-0.4f, 0},
      {1.1f, 75},
      {9, 100},
      {8.25f, 50},
      {5, 0},
      {5.3f, 20},
      {7.14f, 80},
      {13, 40}}},
    {"U1 AC2 100 Y(200,20) A(2,0.5) U(3,0.2) /r", {{6, 200}, {5, 100}, {7, 166.667f}}},
    // Yielded to (5, 180) and pulled into tension to -3, in one step or in two: either way the crack that stays open
    // is 0.5 of -3, above its limit -2, and reloading runs from -1.5 to (5, 180).
    {"U1 AC2 100 Y(200,20) A(2,0.5) U(3,0.2) T(5,0.5,1) P(0.5)", {{5, 180}, {-3, 0}, {3, 124.61538f}}},
    {"U1 AC2 100 Y(200,20) A(2,0.5) U(3,0.2) T(5,0.5,1) P(0.5)", {{5, 180}, {-1, 0}, {-3, 0}, {3, 124.61538f}}},
    {"U1 AC2 100 Y(200,20) A(2,0.5) U(3,0) T(5)",
     {{13, 0}, {9, 75}, {2.5f, 150}, {-2, 0}, {-0.6f, -10}, {0.5f, 50}},
     true},

    // nE = 1: the brace buckles at 0.41376 of its yield force, and the buckled curve is (3x + 4.6)^-1/2.
    {"U1 STB 1000 Y(1000)",
     {{0.3f, 300},
      {2.41376f, 290.60f},
      {1, -246.70f},
      {-0.886472f, -866.78f},
      {-2, -1000},
      {-1, 0},
      {1.41376f, 290.60f}}},
    {"U1 STB 1000 Y(1000) B(2)", {{0.8f, 800}, {2.82752f, 581.21f}}},
    {"U1 SSB 1000 Y(1000) S(200,1)",
     {{0.1f, 100},
      {0.5f, 200},
      {0.8f, 300},
      {0.4f, -100},
      {0, -200},
      {0.3f, 100},
      {-0.8f, -300},
      {-2, -1000},
      {-1, 0},
      {-0.5f, 200},
      {0.3f, 300},
      {2.41376f, 290.60f}}},
    {"U1 SSB 1000 Y(1000) S(200,1)", {{2.91376f, 290.60f}, {0.8f, 300}, {0.4f, 200}, {-2, -1000}, {-0.1f, -100}}, true},

    {"U1 SG3 100 C(50,10) Y(100,0.2) A(0.5) B(0.1) P(0.5)",
     {{0.2f, 40}, {0.8f, 75}, {2.3f, 110}, {1.8f, 60}, {0.3f, 10}, {0.7f, 10}, {1.55f, 60}, {3.3f, 120}}},
    {"U1 SG3 100 C(20,10) Y(100,0.4) A(0.5) B(0.1)", {{0.4f, 60}, {-0.2f, 30}, {-0.45f, 15}, {-1, 10}, {0, 40}}, true},
    {"U1 SGA 100 C(50) Y(100) A(0.5,1) B(0.1,1.2) P(0.5)",
     {{2.5f, 110}, {2, 60}, {1.4f, 2.5f}, {0.35f, 0}, {0.8f, 0}, {2.35f, 55}, {4.35f, 115}, {6, 120}}},
    // From (0.35, 0) in the gap to (3.85, 110) through the pivot at 0.85, the first line at 0.2 times the second's
    // slope
    // 110/3.1. Reversed on it, the soil unloads at k0 and falls back into the gap at 0.768065; from 0.6 the pivot is at
    // 0.975 and the second line has the slope 110/2.95.
    {"U1 SGA 100 C(50) Y(100) A(0.5,1) B(0.1,1.2) P(0.5,0.2)",
     {{2.5f, 110},
      {2, 60},
      {1.4f, 2.5f},
      {0.35f, 0},
      {0.8f, 3.193548f},
      {0.78f, 1.193548f},
      {0.82f, 3.335484f},
      {0.6f, 0},
      {2.35f, 54.067797f},
      {4.35f, 115}}},
    // With "/s" the gap holds no force and closes at 250 from where the soil stands, up to the lower limit 10. Back
    // below that start it is open again; from 0.3 the line to 10 ends at 0.34, and the pivot lies at 0.845.
    {"U1 SGA 100 C(50,0.2) Y(100) A(0.5,1) B(0.1,1.2) P(0.5) /s",
     {{2.5f, 110},
      {2, 60},
      {1.4f, 2.5f},
      {0.35f, 0},
      {0.37f, 5},
      {0.3f, 0},
      {0.8f, 10},
      {1, 15.158070f},
      {4.35f, 115}}},
    // Two reversals of the full counting force are 1.5811 of 3.1623 cycles, which leaves 0.90811 of the strength.
    {"U1 SGA 100 C(50) Y(100) A(0.5,1) B(0,1) P(1) N(1,1,0.5,100,1) E(1,1,0.5,1)",
     {{2, 100}, {0.5f, 0}, {1.681085f, 45.406f}, {3, 90.811f}}},
    // Reloading from (2.2, 60) heads for 100, and meets the descending virgin line on the way.
    {"U1 SGA 100 C(50) Y(100) A(0.5,1) B(-0.1,0.5) /b", {{2.5f, 90}, {2.2f, 60}, {2.4f, 80}, {3.5f, 80}, {8, 50}}},
    {"U1 SGA 100 C(50) Y(100) A(0.5,1) B(-0.5,0)", {{2.5f, 50}, {4, 0}, {1, 0}, {2, 0}}},
};
INSTANTIATE_TEST_SUITE_P(OneSided, HdCycleTest, testing::ValuesIn(kCycles), NameByModel{});

constexpr Flags<Exempt> kOneSided = Exempt::Mirror;
// With these parameters the target of reloading may lie behind the pivot, and the force then jumps to the skeleton.
constexpr Flags<Exempt> kTargetBehind{Exempt::Mirror, Exempt::Continuity};

const HdSample kSamples[] = {
    {"U1 AS1 100 Y(300,50) A(0,0.5) B(0.75,0.05) P(2)", 10, kOneSided},
    {"U1 AS1 100 Y(300,50) A(0,0.5) B(0.75,-0.1) P(2) /s", 20, kOneSided},
    {"U1 AS1 100 Y(300,50) A(0,0.5) B(0,0)", 5, kOneSided},
    {"U1 AS2 100 Y(300,50) A(0,0.5) B(0,0.05) P(2,4)", 10, kOneSided},
    {"U1 AS2 100 Y(300,50) A(0,0.5) B(0.75,-0.1) P(2,4) /d", 12, kOneSided},
    {"U1 AS2 100 Y(300,50) A(0,0.5) B(1,0)", 5, kOneSided},
    {"U1 AC2 100 Y(200,20) A(2,0.5) U(3,0.2) T(5,0.5,1) P(0.5,1)", 14, kOneSided},
    {"U1 AC2 100 Y(200,40) A(2,0.5) U(3,0.2) T(10,0.5,1) /s", 4, kOneSided},
    {"U1 AC2 100 Y(200) U(3,0.2) P(0.3) /r", 8, kOneSided},
    {"U1 STB 1000 Y(1000) B(1.2)", 6, kOneSided},
    // The lines of a stocky brace grow steeper with the excursion, and upright at about ten yield deformations.
    {"U1 STB 1000 Y(1000) A(0.5)", 3, kOneSided},
    {"U1 SSB 1000 Y(1000) S(200,1)", 5, kOneSided},
    {"U1 SSB 1000 Y(1000) S(380,2)", 5, kOneSided},
    {"U1 SSB 1000 Y(1000) S(800,1)", 6, kOneSided},
    {"U1 SG3 100 C(50,10) Y(100,0.2) A(0.5) B(0.1) P(0.5)", 4, kOneSided},
    {"U1 SG3 100 C(20,30) Y(100,0.4) A(0.5) B(0.1) P(1)", 4, kOneSided},
    {"U1 SGA 100 C(50) Y(100) A(0.5,1) B(0.1,1.2) P(0.5,0.2) N(0.1,1,0.65,1000,1)", 5, kOneSided},
    {"U1 SGA 100 C(50,10) Y(100,0.2) A(0.5,1,0.6) B(0.1,1.2) P(0.5,0.2,1) N(1,1,0.1,100,1) E(0.5,2,0.6,2) /b", 5,
     kOneSided},
    {"U1 SGA 100 C(50,0.3) Y(100) A(0.5,2) B(-0.1,0.6) P(0.5,0,0.5) N(0.5,1,0.3,100,2) E(2,1,1.2,1) /b /s /logS", 8,
     kTargetBehind},
    {"U1 SGA 100 Y(100,0.1) B(-0.2,0.5) P(1,1,2) E(0.5,1,0.2,1) N(0.01,1,0.9,10,1)", 5, kTargetBehind},
};
INSTANTIATE_TEST_SUITE_P(OneSided, HdPropertyTest, testing::ValuesIn(kSamples), NameByModel{});

/// A section of one spring.
std::function<HdTable()> SectionOf(SpringGroup group) {
    return [group] {
        const MultiSpringHead head{.name = FixedText<13>("M1")};
        const SpringPosition position;
        const Bytes record = EncodeMultiSpring({head, {&group, 1}, {&group, 1}, {&position, 1}});
        HdTable table;
        table.Append(RecordAt<HdRecord>(record, 0));
        return table;
    };
}

/// Concrete with the modulus 100 and the strength 100, which softens with the slope -20 to 20.
std::function<HdTable()> Concrete(HdModel model, Flags<SpringGroupFlag> options = {}) {
    using enum HdModel;
    SpringGroup group{.flags = options | SpringGroupFlag::Concrete, .model = model, .springCount = 1, .area = 1};
    ConcreteSpring concrete{};
    concrete.peak = {100, IsOneOf(model, CE2, CS2) ? 1.0f : 2.0f};
    concrete.residual = {20, concrete.peak.deformation + 4};
    concrete.softeningStiffness = -20;
    concrete.cracking = {-10, -0.1f};
    concrete.tensionEnd = -0.5f;
    if (IsOneOf(model, CE3, CS3)) concrete.firstBreak = {50, 0.5f};
    if (IsOneOf(model, CE4, CS4)) concrete.curve = {2, 100};
    concrete.unloadingExponent = 0.5f;
    concrete.unloadingStiffness = 100;
    concrete.crackResidualFactor = 0.5f;
    concrete.crackResidualLimit = -1;
    group.concrete = concrete;
    return SectionOf(group);
}

std::function<HdTable()> ElasticSteel() {
    SpringGroup group{.flags = SpringGroupFlag::Steel, .model = HdModel::SE3, .springCount = 1, .area = 1};
    group.trilinear.compression = {{100, 1.5f}, {50, 0.5f}};
    group.trilinear.tension.yield = {-80, -0.8f};
    group.trilinear.breakStiffness.compression = 50;
    group.trilinear.postYieldRatio = {0.1f, 0.2f};
    return SectionOf(group);
}

TEST(ElasticSteelTest, TheBreakPointBelongsToTheBreakLineInCompressionOnly) {
    SpringGroup group{.flags = SpringGroupFlag::Steel, .model = HdModel::SE3, .springCount = 1, .area = 1};
    group.trilinear.compression = {{100, 1.5f}, {50, 0.5f}};
    group.trilinear.tension = {{-80, -1.2f}, {-40, -0.4f}};
    group.trilinear.breakStiffness = {50, 50};
    group.trilinear.postYieldRatio = {0.1f, 0.1f};

    DrivenHd compressed(SectionOf(group)());
    compressed.MoveTo(0.5f);
    EXPECT_FLOAT_EQ(compressed.Force(), 50);
    EXPECT_EQ(compressed.State().stiffness, 50);
    EXPECT_TRUE(compressed.State().IsOn(Stage::Crack, Side::Positive));

    DrivenHd stretched(SectionOf(group)());
    stretched.MoveTo(-0.4f);
    EXPECT_FLOAT_EQ(stretched.Force(), -40);
    EXPECT_EQ(stretched.State().stiffness, 100);
    EXPECT_FALSE(stretched.State().flags.HasAny(HdFlag::Branch));
}

TEST(ConcreteTest, ACrackOnASofteningLineWithoutTangentOpensAndClosesWithoutAChangeOfStiffness) {
    DrivenHd concrete(Concrete(HdModel::CE2, SpringGroupFlag::ZeroSofteningTangent)());
    concrete.MoveTo(-0.3f);
    EXPECT_EQ(concrete.State().flags.ToWord(), 0x40803u);
    concrete.MoveTo(-0.6f);
    EXPECT_EQ(concrete.State().flags.ToWord(), 0x102802u);
    concrete.MoveTo(-0.4f);
    EXPECT_EQ(concrete.State().flags.ToWord(), 0x42802u);
    EXPECT_FLOAT_EQ(concrete.Force(), -2.5f);

    DrivenHd plain(Concrete(HdModel::CE2)());
    plain.MoveTo(-0.6f);
    plain.MoveTo(-0.4f);
    EXPECT_EQ(plain.State().flags.ToWord(), 0x42803u);
    EXPECT_FLOAT_EQ(plain.State().stiffness, -25);
}

HdCycle MaterialCycle(std::string name, std::function<HdTable()> table, std::vector<CyclePoint> points) {
    return {.line = std::move(name), .points = std::move(points), .table = std::move(table)};
}

HdSample MaterialSample(std::string name, std::function<HdTable()> table, float amplitude) {
    return {.line = std::move(name), .amplitude = amplitude, .exempt = kOneSided, .table = std::move(table)};
}

const HdCycle kMaterialCycles[] = {
    MaterialCycle("M1 SE3", ElasticSteel(), {{1, 75}, {2.5f, 110}, {-1.8f, -100}, {-0.5f, -50}}),
    MaterialCycle("M1 CE2", Concrete(HdModel::CE2), {{6, 20}, {3, 60}, {0.5f, 50}, {-1, 0}, {-0.3f, -5}}),
    MaterialCycle("M1 CE3", Concrete(HdModel::CE3), {{1.25f, 75}, {4, 60}, {0.25f, 25}}),
    MaterialCycle("M1 CE4", Concrete(HdModel::CE4), {{1, 75}, {3, 80}, {1.5f, 93.75f}, {-0.05f, -5}}),
    MaterialCycle("M1 CS2", Concrete(HdModel::CS2),
                  {{4, 40}, {3.6f, 20}, {2, 0}, {2.2f, 10}, {3, 30}, {-0.3f, 0}, {2, 20}, {6, 20}}),
    MaterialCycle("M1 CS3", Concrete(HdModel::CS3), {{1.25f, 75}, {0.2f, -5}, {-0.3f, -5}, {0.55f, 37.5f}}),
    // The gap would be -1, but the tangent at (1, 75) reaches zero stress at -0.5.
    MaterialCycle("M1 CS4", Concrete(HdModel::CS4), {{1, 75}, {-2, 0}, {0.25f, 37.5f}, {1.5f, 93.75f}}),
};
INSTANTIATE_TEST_SUITE_P(ConcreteAndElasticSteel, HdCycleTest, testing::ValuesIn(kMaterialCycles), NameByModel{});

const HdSample kMaterialSamples[] = {
    MaterialSample("M1 SE3", ElasticSteel(), 4),
    MaterialSample("M1 CE2", Concrete(HdModel::CE2), 7),
    MaterialSample("M1 CE3", Concrete(HdModel::CE3, SpringGroupFlag::ZeroSofteningTangent), 7),
    MaterialSample("M1 CE4", Concrete(HdModel::CE4), 7),
    MaterialSample("M1 CS2", Concrete(HdModel::CS2), 7),
    MaterialSample("M1 CS3", Concrete(HdModel::CS3, SpringGroupFlag::FrozenSoftening), 7),
    MaterialSample("M1 CS3", Concrete(HdModel::CS3), 1.5f),
    MaterialSample("M1 CS4", Concrete(HdModel::CS4), 7),
    MaterialSample("M1 CS4", Concrete(HdModel::CS4), 1.5f),
};
INSTANTIATE_TEST_SUITE_P(ConcreteAndElasticSteel, HdPropertyTest, testing::ValuesIn(kMaterialSamples), NameByModel{});

}  // namespace
}  // namespace kovra::kv1
