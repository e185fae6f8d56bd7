/*
 * Drives single bearing rings through their hysteresis rules and compares force, stiffness, energy
 * and limit reports with worked values, then checks how the lines that define them are parsed and
 * converted. Lead, Rubber and Slider build such a line; DrivenHd takes it and carries the state
 * from one move to the next, so the order of moves matters. Tests that need a second direction, a
 * normal force or a velocity call IsolatorRuleDispatch, which takes increments where MoveTo takes
 * a position. Forces are in kN and lengths in m unless a test passes other units to ParseRingLine.
 */
#include <fmt/format.h>

#include <cmath>
#include <numbers>

#include "formats/hd/bearing_record.h"
#include "kv1/hysteresis/hd_fixture.h"
#include "shared/hysteresis/bearing/friction.h"
#include "shared/hysteresis/isolator.h"

// Of a ring of two springs, the first alone resists along x.

namespace kovra::kv1 {
namespace {

/// Kp·Tr = 100 and Qd = 50.
std::string Lead(const std::string& model, const std::string& constants, const std::string& rest = "") {
    // The constants follow the 50 within the same parentheses, so they must not be empty, and
    // options go into rest: "LRS", "10" and "/b" give "S1 LRS 2 1 1 C(100,50,10) /b".
    return "S1 " + model + " 2 1 1 C(100,50," + constants + ") " + rest;
}

/// The force is the stress in N/mm².
std::string Rubber(const std::string& model, const std::string& rest = "") {
    // The area of 0.001 m² is 1000 mm², on which 1 N/mm² makes 1 kN. The thickness of 1 makes the
    // deformation equal to the strain.
    return "S1 " + model + " 2 0.001 1 " + rest;
}

/// The rubber has the stiffness 100; a normal force of 1000 is a pressure of 1 N/mm².
std::string Slider(const std::string& rest) {
    // The stiffness is the quotient 100/1 of the two numbers after the spring count, and the last
    // 1 is the area in m².
    return "S1 SLD 2 100 1 1 " + rest;
}

// clang-format off
const HdCycle kCycles[] = {
    // The loop of amplitude 1 has the branches 100·γ ± 50; the skeleton is held at a strain of 3.
    {Lead("LRS", "10"), {{0.025, 21.96}, {1, 150}, {0.95, 100}, {0, -50}, {0.05, 0}, {0.5, 100}, {0.45, 50}, {-1, -150},
                         {-2, -234.04}, {-4, -312.95}}},
    {Lead("LRS", "10"), {{2, 234.04}, {1, 150}, {0.025, 21.96}, {-1, -150}}, true},
    // Kd = 282.53 at the elastic limit, so the small loop has the intercept 21.96 - 7.06.
    {Lead("LRS", "10", "/b"), {{0.025, 21.96}, {0, -14.90}, {-0.04, -35.14}, {1, 150}}},
    // At 0.25 the secant, 315, is steeper than 2·Kd.
    {Lead("LRB", "2"), {{0.25, 78.83}, {0.125, 39.41}, {-0.25, -78.83}, {-1, -142.02}, {0, 42.02}, {0.5, 96.01}}},
    {Lead("FRB", "10,0"), {{1, 142.02}, {0.95, 96.01}, {0, -50}, {0.05, -3.99}, {-1, -142.02}}},
    // The curve x = y/1000·(1 + 7/3·y/150) leads to (0.5, 0).
    {Lead("FRS", "3,10,2"), {{1, 150}, {0.8375, 75}, {0.8815, 105}, {0.5, 0}, {0, -50}, {0.1625, 25}, {1, 150}}},
    // u = 0.3787 and H = 0.2201 give K2 = 0.2433 and K1 = 1.9467.
    {Rubber("HE4"), {{1, 0.3916}, {0.95, 0.29426}, {0, -0.1483}, {0.05, -0.05096}, {-1, -0.3916}}, false, 3e-4f},
    {Rubber("HNT", "P(2)"), {{0.05, 0.21715}, {1, 1.3228}, {0, -0.48044}}},
    // The same loop at the amplitude 1 from each rubber's fits: g(1)·1, then K1 down, the intercept -u·g(1), K1 up.
    {Rubber("HM3"), {{1, 0.61049}, {0.95, 0.542369}, {0, -0.204667}, {0.05, -0.136546}, {-1, -0.61049}}},
    {Rubber("HM4"), {{1, 0.8083}, {0.95, 0.712086}, {0, -0.25544}, {0.05, -0.159225}, {-1, -0.8083}}},
    {Rubber("HM5"), {{1, 4.279}, {0.95, 3.829564}, {0, -1.158479}, {0.05, -0.709043}, {-1, -4.279}}},
    {Rubber("HE6"), {{1, 0.6241}, {0.95, 0.508044}, {0, -0.25301}, {0.05, -0.136954}, {-1, -0.6241}}},
    {Rubber("HY6"), {{1, 0.66085}, {0.95, 0.528621}, {0, -0.266368}, {0.05, -0.134139}, {-1, -0.66085}}},
    {Rubber("HY4"), {{1, 0.46391}, {0.95, 0.371426}, {0, -0.167508}, {0.05, -0.075024}, {-1, -0.46391}}},
    {Rubber("HTG"), {{1, 0.354}, {0.95, 0.291964}, {0, -0.105811}, {0.05, -0.043774}, {-1, -0.354}}},
    {Rubber("HTG"), {{2, 0.57}, {1.95, 0.46914}, {0, -0.15715}, {0.05, -0.05629}, {-2, -0.57}}},
    // At 2.3 the damping of the fit asks for a yield force of 0.1432·Fa, below 1.05 times the intercept 0.1823·Fa,
    // which then sets it: K1 = 21·K2.
    {Rubber("HM4"), {{2.3, 1.72372}, {2.28, 1.46634}, {0, -0.31426}, {0.02, -0.05688}, {-2.3, -1.72372}}},
    {Slider("D(50) S(9,0.2)"), {{0.55, 55}, {2, 50}, {1.5, 0}, {0.95, -50}, {0, -50}, {0.25, -25}}},
    // The friction force is that of the moment at which a slide begins.
    {Slider("D(0.1) /1"), {{2, 50, 500}, {3, 50, 900}, {0, -20, 200}, {4, 0, 0}, {4.25, 25, 500}}},
    {Slider("D(0.1) /0"), {{0.1, 10, 500}, {2, 50, 900}, {0, -50, 200}, {1, 0, -5}}},
};

// A constant normal force, whatever the step, which puts the slider under 1 N/mm². The "/tg"
// sample needs it because its friction comes from a law of pressure; with D(50) the friction force
// is given directly.
float Weight(float /*from*/, float /*to*/) { return 1000; }

// The number after each line is the amplitude. It has to stay below the strain at which a skeleton
// is held: LRS is held at 3 and goes to 2.9, HM5 is held at 2 and goes to 1.99.
const HdSample kSamples[] = {
    {Lead("LRB", "13"), 2.9f}, {Lead("LRS", "2"), 2.9f}, {Lead("LRS", "13", "/b"), 0.2f, {}, 5},
    {Lead("LRB", "2", "/b"), 0.2f}, {Lead("FRB", "3,60,4.8"), 2.9f, {}, 20}, {Lead("FRS", "3,0"), 2.9f},
    {Rubber("HM3"), 2.7f}, {Rubber("HM4"), 2.35f, {}, 7}, {Rubber("HM5"), 1.99f, {}, 5}, {Rubber("HE4"), 2.9f, {}, 7},
    {Rubber("HE6"), 2.6f}, {Rubber("HNT"), 2.4f}, {Rubber("HY6", "P(1,3,2)"), 2.9f, {}, 15}, {Rubber("HY4"), 2.9f, {}, 5},
    {Rubber("HTG"), 2.9f}, {Slider("D(50)"), 4}, {Slider("/tg"), 4, {}, 4, Weight},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Bearing, HdCycleTest, testing::ValuesIn(kCycles), NameByModel{});
// GoogleTest wants every name in a suite to be unique, while LRB, LRS and SLD occur more than once
// here, so the name generator has to tell such entries apart.
INSTANTIATE_TEST_SUITE_P(Bearing, HdPropertyTest, testing::ValuesIn(kSamples), NameByModel{});

/// The work done in equal steps from the current deformation.
double WorkUpTo(DrivenHd& hd, float deformation) {
    constexpr int kSteps = 1000;
    // Read before the loop, since MoveTo changes the state that the steps are measured from.
    const float start = hd.State().deformation;
    double work = 0;
    for (int i = 1; i <= kSteps; ++i) {
        const HdPoint before = hd.State().Point();
        hd.MoveTo(std::lerp(start, deformation, static_cast<float>(i) / kSteps));
        // The trapezoidal rule, over the deformation actually reached and not the one asked for.
        // Work is negative while the force opposes the move, as when a loaded bearing gives back
        // its elastic energy.
        work += 0.5 * (before.force + hd.Force()) * (hd.State().deformation - before.deformation);
    }
    // The ring is left at the final deformation, so a second call goes on from there.
    return work;
}

TEST(BearingModels, ARubberLoopHasTheModulusInterceptAndDampingOfItsAmplitude) {
    const struct {
        const char* model;
        float strain, modulus, intercept, damping;
    } cases[] = {
        {"HM3", 1, 0.61049f, 0.335251f, 0.167764f}, {"HM4", 1, 0.8083f, 0.316021f, 0.163713f},
        {"HM5", 1, 4.279f, 0.270736f, 0.13833f},    {"HE4", 1, 0.3916f, 0.3787f, 0.2201f},
        {"HE6", 1, 0.6241f, 0.4054f, 0.2246f},      {"HNT", 1, 0.6614f, 0.3632f, 0.1798f},
        {"HY6", 1, 0.66085f, 0.403069f, 0.226225f}, {"HY4", 1, 0.46391f, 0.361078f, 0.20508f},
        {"HTG", 1, 0.354f, 0.2989f, 0.17f},         {"HTG", 2, 0.285f, 0.2757f, 0.1679f},
        {"HTG", 3, 0.3171f, 0.2293f, 0.14004f},
    };
    for (const auto& c : cases) {
        DrivenHd hd(Rubber(c.model));
        // The modulus is a secant: for HTG at a strain of 2 the force is 0.285·2 = 0.57.
        const float force = c.modulus * c.strain;
        hd.MoveTo(c.strain);
        EXPECT_NEAR(hd.Force(), force, 1e-4 * force) << c.model;
        // The way to -strain is split at zero so that the force left there can be read as the
        // intercept.
        double halfLoop = WorkUpTo(hd, 0);
        // The intercept is a fraction of the peak force: for HM3 it is 0.335251·0.61049 =
        // 0.204667, the value in the cycle table.
        EXPECT_NEAR(hd.Force(), -c.intercept * force, 1e-4 * force) << c.model;
        halfLoop += WorkUpTo(hd, -c.strain);
        // The damping is the loop's area over 4π times the elastic energy, force·strain/2, which
        // makes 2π·force·strain. The branch from +strain to -strain does half of the loop's work,
        // so the divisor is halved too.
        EXPECT_NEAR(halfLoop / (std::numbers::pi * force * c.strain), c.damping, 1e-4) << c.model;
    }
}

TEST(BearingModels, TheSkeletonHandsOutItsOwnSlope) {
    for (const std::string& line : {Lead("LRB", "10"), Lead("FRS", "3"), Rubber("HNT"), Rubber("HTG")}) {
        for (float strain : {0.15f, 0.3f, 0.8f, 2.0f}) {
            // A new ring for each strain, so that the three moves are first loading and stay on
            // the skeleton.
            DrivenHd hd(line);
            hd.MoveTo(strain - 0.005f);
            const float before = hd.Force();
            hd.MoveTo(strain);
            // Taken before the next move overwrites it. It is compared with the central difference
            // over the 0.01 between the points on either side.
            const float tangent = hd.State().stiffness;
            hd.MoveTo(strain + 0.005f);
            EXPECT_NEAR((hd.Force() - before) / 0.01f, tangent, 0.01f * tangent) << line << strain;
        }
    }
}

TEST(BearingModels, ABearingRespondsAlikeInEveryDirection) {
    // The strength of 20 springs is a polygon of 40 corners, so the force may lean by half of its angle.
    for (const char* line :
         {"S1 LRB 20 1 1 C(100,50)", "S1 FRS 20 1 1 C(100,50)", "S1 HE6 20 1 1", "S1 SLD 20 1e4 1 1 D(50)"}) {
        std::vector<double> alongX;
        // 40 corners are 2π/40 = 0.157 apart, so 0.08 points about midway between two of them,
        // where the polygon differs most from a corner.
        for (double angle : {0.0, 0.08, 0.785, 1.9, 4.0}) {
            DrivenHd hd(line);
            const IsolatorHead& head = hd.Manager().Isolator(0).head;
            std::vector<double> along;
            // These are increments: the ring goes out to 1.5, back to the origin and on to -1, so
            // loading, unloading and reversed loading are compared.
            for (double increment : {1.5, -1.5, -1.0}) {
                hd.Manager().IsolatorRuleDispatch(0, increment * std::cos(angle), increment * std::sin(angle));
                along.push_back(head.forceX.value * std::cos(angle) + head.forceY.value * std::sin(angle));
                // The left and right sides differ by the force across the direction of motion. It
                // may reach tan(π/40), about 0.079, of the peak force along it.
                EXPECT_NEAR(head.forceY.value * std::cos(angle), head.forceX.value * std::sin(angle),
                            std::tan(std::numbers::pi / 40) * along[0]);
            }
            // The first angle, 0, supplies the reference for the others, with a tolerance of 1% of
            // its peak.
            if (alongX.empty()) alongX = along;
            for (std::size_t i = 0; i < along.size(); ++i) EXPECT_NEAR(along[i], alongX[i], 0.01 * alongX[0]) << line;
        }
        // Only the slider's peak is known beforehand: the 20 springs together have to give the
        // friction force of 50, not 50 each.
        if (DrivenHd(line).Model() == HdModel::SLD) {
            EXPECT_NEAR(alongX[0], 50, 1e-3);
        }
    }
}

TEST(BearingModels, ReportEachLimitOnceAsItIsPassed) {
    using enum IsolatorEvent;
    // StiffnessChanged is taken out because it may come with an ordinary step; what remains are
    // the limits. The increment is along x only.
    const auto limits = [](DrivenHd& hd, double increment, float normalForce, float velocity) {
        return hd.Manager().IsolatorRuleDispatch(0, increment, 0, normalForce, velocity).Without(StiffnessChanged);
    };
    DrivenHd slider(Slider("S(100) /bs"));
    EXPECT_TRUE(limits(slider, 50, 1e4f, 0.1f).None());
    // The slide is now 150, beyond the limit of 100. The next step to 151 stays beyond it and
    // reports nothing, though the state bit remains set.
    EXPECT_EQ(limits(slider, 100, 1e4f, 0.1f), Flags(SlidingBeyondLimit));
    EXPECT_TRUE(limits(slider, 1, 1e4f, 0.1f).None());
    EXPECT_TRUE(IsolatorStateBits(slider.Manager().Isolator(0)).Has(IsolatorStateBit::BeyondLimit));
    // The slide returns to 1, which clears the bit, while 3e4 on 1 m² is 30 N/mm². The pressure
    // report leaves no state bit behind.
    EXPECT_EQ(limits(slider, -150, 3e4f, 0.1f), Flags(PressureAboveLimit));
    EXPECT_TRUE(IsolatorStateBits(slider.Manager().Isolator(0)).None());
    EXPECT_EQ(limits(slider, 50, 100, 0.1f), Flags(PressureBelowLimit));
    EXPECT_EQ(limits(slider, -50, 1e4f, 0.6f), Flags(VelocityAboveLimit));
    // The law is evaluated at 500 mm/s although the step ran at 0.6 m/s, so the velocity is held
    // at its limit. With the pressure of 10 N/mm², 0.00276·10 = 0.0276 is taken off 0.112, and the
    // force is about -1443.
    EXPECT_NEAR(slider.Force(), -1e4 * (0.112 - 0.0276) * std::pow(500, 0.0863), 0.1);
    // The step before had its pressure within the limits again, so falling below them counts as a
    // new passage and is reported a second time.
    EXPECT_EQ(limits(slider, 1, 0, 0), Flags(PressureBelowLimit));

    DrivenHd rubber(Rubber("HM5"));
    EXPECT_TRUE(limits(rubber, 2, 0, 0).None());
    // The strain would be 2.1, but the spring is held at 2, and further steps outward are not
    // reported again.
    EXPECT_EQ(limits(rubber, 0.1, 0, 0), Flags(StrainBeyondLimit));
    EXPECT_TRUE(limits(rubber, 0.1, 0, 0).None());
    EXPECT_EQ(rubber.State().deformation, 2);
    // Moving at right angles leaves the first spring where it is held.
    rubber.Manager().IsolatorRuleDispatch(0, 0, 0.1);
    EXPECT_TRUE(rubber.State().flags.Has(BranchBit(Stage::Ultimate, Side::Positive)));
    EXPECT_TRUE(limits(rubber, 0.1, 0, 0).None());
}

TEST(BearingModels, ASliderTakesItsInitialShearOnTheRubberWithinItsSlidingDistance) {
    using enum InitialForceFault;
    // The rubber has the stiffness 100 and the sliding distance is 100: half of it is reached at a force of 5000.
    const struct {
        float forceX;
        float forceY;
        InitialForceFaults faults;
    } cases[] = {{4000, -4000, {}},
                 {6000, 0, Excessive},
                 {0, -6000, Excessive},
                 {12000, 0, Unacceptable},
                 {6000, 10500, Unacceptable}};
    // Equal shears of 4000 pass although their resultant would deform the rubber by 56.6, more
    // than half the sliding distance, so the lower limit is not applied to the resultant. With
    // 6000 and 10500 the y deformation alone, 105, is beyond the full distance.
    for (const auto& [forceX, forceY, faults] : cases) {
        SCOPED_TRACE(testing::Message() << forceX << ", " << forceY);
        DrivenHd slider(Slider("S(100) D(50)"));
        // ring is const, yet its head can be written: it refers to the manager's record, and the
        // check below sees the forces set here.
        const IsolatorComponent ring = slider.Manager().Isolator(0);
        ring.head.forceX.value = forceX;
        ring.head.forceY.value = forceY;
        EXPECT_EQ(slider.Manager().CheckMultiShearInitialForce(0), faults);
        // The springs take the whole shear, even though it is far above the friction force of 50.
        EXPECT_NEAR(ring.XSpring().deformation, forceX / 100, 1e-4);
        EXPECT_NEAR(ring.YSpring().deformation, forceY / 100, 1e-4);
        EXPECT_NEAR(ring.XSpring().force, forceX, 0.01);
        // Both extremes start from the initial force, so a shear of -4000 gives a maximum of -4000
        // and not 0.
        EXPECT_EQ(ring.head.forceY.max, forceY);
        EXPECT_EQ(ring.head.forceY.min, forceY);
    }
}

TEST(BearingModels, TheEnergyOfASliderIsItsWorkHoweverLongTheStep) {
    DrivenHd hd(Slider("D(50)"));
    // The slide begins at 50/100 = 0.5, so reaching 3 takes 0.5·50·0.5 + 50·2.5 = 137.5; the end
    // forces alone would give 75. One more unit adds 50, unloading to 3.5 returns 12.5, and the
    // way to 0 adds 12.5 up to the reversed slide at 3 and then 150.
    for (const auto& [deformation, work] : {std::pair{3.0f, 137.5}, {4.0f, 187.5}, {3.5f, 175.0}, {0.0f, 337.5}}) {
        hd.MoveTo(deformation);
        // The energy is a running sum, so it has to be accumulated once after every move.
        hd.Manager().AccumulateEnergy(EnergyOf::Step);
        EXPECT_NEAR(IsolatorEnergy(hd.Manager().Isolator(0)), work, 1e-3);
    }
}

TEST(BearingParsers, ReportWhatTheyChangeAndRefuseWhatCannotBe) {
    const struct {
        const char* line;
        bool accepted;
        std::vector<int> messages;
    } cases[] = {
        {"S1 HM3 5 1 1", true, {280, 284}},
        {"S1 HM3 4 1", false, {281}},
        {"S1 LRB 4 1 1 0.05 C(100)", false, {282}},
        {"S1 LRB 4 1 1 0.2 C(100,0)", false, {282, 283, 286}},
        {"S1 FRB 4 1 1 0.05 C(100,50,1,1,30)", true, {285, 287, 288}},
        // K1 is compared with Ku as raised to 2, not as given.
        {"S1 FRB 4 1 1 0.05 C(100,50,1,1.5,5)", true, {285, 287}},
        {"S1 SLD 4 1 1 1 S(1,0.3)", true, {289, 299}},
        {"S1 SLD 4 1 1 1 D(0.2,0.01) /sd", true, {297}},
        {"S1 SLD 4 1 1 1 D(0.6,0.1,0,0,1) /oi", true, {299}},
        {"S1 SLD 4 1 1 1 D(0.15) /dd", true, {298}},
        {"S1 SLD 4 1 1 1 D(0.5) /1", true, {298}},
    };
    for (const auto& c : cases) {
        const ParsedRing parsed = ParseRingLine(c.line);
        EXPECT_EQ(parsed.hd.has_value(), c.accepted) << c.line;
        // The lists are compared whole, so a repeated message or another order fails as well.
        // Messages do not imply refusal: a line can be accepted with several of them.
        EXPECT_EQ(parsed.messages, c.messages) << c.line;
    }
}

// "/b" is kept by every lead-rubber model, as the source file writes it for each of them and the dialog offers it.
TEST(BearingParsers, EveryLeadRubberModelKeepsOptionB) {
    for (const char* model : {"LRB", "LRS", "FRB", "FRS"}) {
        // The line without "/b" is needed too, or a flag that is set regardless would pass.
        for (const bool given : {false, true}) {
            const ParsedRing parsed =
                ParseRingLine(fmt::format("S1 {} 4 1 1 0.05 C(100,50){}", model, given ? " /b" : ""));
            // An assertion that ends the test, as the next line dereferences the record.
            ASSERT_TRUE(parsed.hd) << model;
            EXPECT_EQ(parsed.hd->Has(HdRecordFlag::LeadOptionB), given) << model;
        }
    }
}

// Factors from the units of a line to those of the model: an area takes the length factor twice,
// so 5e5 mm² becomes 0.5 m².
constexpr HdUnits kNewtonsAndMillimetres{.hdForce = 0.001f, .hdLength = 0.001f};

TEST(BearingParsers, ALawGivesTheSameFrictionInAnyUnits) {
    // At 10 N/mm² and 100 mm/s; the values given are those that are built in.
    const struct {
        std::string option, values;
        float factor;
    } cases[] = {
        {"/oi", "D(0.0801,0.0437,0.33,0.005)", 0.025068f},
        {"/sd", "D(0.217084,0.04125)", 0.122102f},
        {"/tg", "D(0.19991,0.03335,0.0593,0.006758)", 0.011133f},
        {"/bs", "D(0.112,0.00276,0.0863,20,0.5)", 0.125586f},
        {"/e", "D(0.0424,0.51,0.0894)", 0.019777f},
        {"/e /0", "D(0.1115,0.13,0.0951)", 0.128077f},
        {"/dd", "D(0.033)", 0.058412f},
    };
    for (const auto& c : cases) {
        // Each law is read once with its built-in values and once with the same values written
        // out. For "/bs" both give (0.112 - 0.00276·10)·100^0.0863 = 0.125586.
        for (const std::string& rest : {c.option, c.values + c.option}) {
            const HdRecordBuffer hd = ParseRingLine(Slider(rest), kNewtonsAndMillimetres).hd.value();
            // The arguments are in model units: 1e4 kN/m² is 10 N/mm² and 0.1 m/s is 100 mm/s.
            EXPECT_NEAR(FrictionFactor(HdAs<SlidingBearingHd>(hd), 1e4f, 0.1f), c.factor, 2e-4f * c.factor) << rest;
        }
    }
}

TEST(BearingParsers, ConvertToTheUnitsOfTheModel) {
    const std::pair<const char*, const char*> cases[] = {
        {"S1 LRB 4 5e5 200 C(1000,5e4)", "S1 LRB 4 0.5 0.2 C(1000,50)"},
        {"S1 HY4 4 5e5 200", "S1 HY4 4 0.5 0.2"},
        {"S1 SLD 4 1e6 20 5e5 S(300) D(5e4)", "S1 SLD 4 1000 0.02 0.5 S(0.3) D(50)"},
    };
    // Stiffness keeps its number, as 1 N/mm equals 1 kN/m: C(1000,5e4) becomes C(1000,50), where
    // only the force is scaled.
    for (const auto& [small, large] : cases) {
        HdTable table;
        table.Append(ParseRingLine(small, kNewtonsAndMillimetres).hd.value());
        DrivenHd converted(std::move(table));
        DrivenHd direct(large);
        // Both rings are loaded in one direction only, which keeps the direct force positive, as
        // the relative tolerance requires.
        for (float deformation : {0.0005f, 1.0f}) {
            converted.MoveTo(deformation);
            direct.MoveTo(deformation);
            EXPECT_NEAR(converted.Force(), direct.Force(), 1e-5 * direct.Force()) << small;
        }
    }
}

}  // namespace
}  // namespace kovra::kv1
