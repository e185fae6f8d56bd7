/*
 * Pins the values that are derived from a ModelHeader for an analysis: tolerances and displacement
 * limit, work size, and the integration constants of the Newmark and the pseudo-dynamic scheme.
 * The header is input and output at once: a test fills the fields that matter, calls one function
 * and reads the results from the same header. The inputs are mostly round, so that the expected
 * numbers can be worked out by hand, and fields left out of an initialiser keep their defaults.
 */
#include "shared/control/control_constants.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <tuple>
#include <vector>

namespace kovra {
namespace {

TEST(StaticControlDefaults, TolerancesComeFromTheFirstSourceThereIsAndStayWhenDerivedAgain) {
    struct Case {
        AnalysisFlag kind;
        float forceTol, momentTol, relTol, forceCapacity, momentCapacity;
        float force, moment, reportForce, reportMoment;
    };
    // Row 1 has no tolerance and no capacity: 5 is 0.001 of the weight 5000, and 20 is 5 times the
    // member length 4. Row 2 has 0.05 of each capacity. In row 3 the force comes from the moment,
    // 50 / 4 = 12.5; in row 4 the moment comes from the force, 0.2 · 4 = 0.8. In row 5 the
    // relative tolerance gives 0.002 · 5000 = 10 and 10 · 4 = 40, and the smaller of each pair
    // holds: 3 against 10, 40 against 90. Row 6 has only a moment, so the force is 8 / 4 = 2.
    const Case cases[] = {
        {AnalysisFlag::Dynamic, 0, 0, 0, 0, 0, 5, 20, 0.5F, 2},
        {AnalysisFlag::Dynamic, 0, 0, 0, 100, 1000, 5, 50, 0.1F, 1},
        {AnalysisFlag::Dynamic, 0, 0, 0, 0, 1000, 12.5F, 50, 0.25F, 1},
        {AnalysisFlag::FixedLoad, 0, 0, 0, 100, 0, 0.2F, 0.8F, 0.1F, 0.4F},
        {AnalysisFlag::Dynamic, 3, 90, 0.002F, 100, 1000, 3, 40, 0.1F, 1},
        {AnalysisFlag::Dynamic, 0, 8, 0, 0, 0, 2, 8, 0.2F, 0.8F},
    };
    for (const Case& c : cases) {
        ModelHeader header{.analysisWord = c.kind,
                           .dampingWord = DampingFlag::Nonlinear,
                           .averageForceCapacity = c.forceCapacity,
                           .averageMomentCapacity = c.momentCapacity,
                           .forceTol = c.forceTol,
                           .momentTol = c.momentTol,
                           .relTol = c.relTol,
                           .meanMemberLength = 4,
                           .totalWeight = {100, 5000, 0}};
        // The second and third pass start from a header that already holds results. The same
        // numbers must come out, so a derived tolerance may never be taken for one that the user
        // gave.
        for (int pass = 0; pass < 3; ++pass) {
            SCOPED_TRACE(testing::Message() << "case " << &c - cases << ", pass " << pass);
            SetStaticControlDefaults(header);
            EXPECT_FLOAT_EQ(header.unbalancedForceTol, c.force);
            EXPECT_FLOAT_EQ(header.unbalancedMomentTol, c.moment);
            EXPECT_FLOAT_EQ(header.secondaryForceTol, c.reportForce);
            EXPECT_FLOAT_EQ(header.secondaryMomentTol, c.reportMoment);
        }
    }
}

TEST(StaticControlDefaults, TheStricterDisplacementLimitHoldsAndAnElasticModelHasNoTolerances) {
    // The relative limit is a share of the model size, 0.04 · 25 = 1, and the smaller of the two
    // limits holds. A zero means that the limit is not given, not that nothing may move: the last
    // entry yields 2. The first entry names the type to which the bare braces are converted.
    for (auto [relative, absolute, limit] :
         {std::array{0.04F, 0.F, 1.F}, {0.04F, 0.5F, 0.5F}, {0.04F, 2.F, 1.F}, {0.F, 2.F, 2.F}}) {
        ModelHeader header{.relDispLimit = relative, .absDispLimit = absolute, .forceTol = 1, .modelSize = {0, 0, 25}};
        SetStaticControlDefaults(header);
        EXPECT_FLOAT_EQ(header.dispLimit, limit);
        EXPECT_EQ(header.unbalancedForceTol, 0);
        EXPECT_FLOAT_EQ(header.secondaryMomentTol, 0.01F);
    }
}

TEST(WorkSize, IsTheLargestNeed) {
    const auto words = [](ModelHeader header) {
        EstimateWorkSize(header);
        return header.workWords;
    };
    // Under a fixed load the 18 mode vectors do not count, else the result would be the 1404 words
    // expected for them below; 40 is twice the floor count.
    EXPECT_EQ(words({.floorCount = 20, .modeVectorCount = 18, .analysisWord = AnalysisFlag::FixedLoad}), 40);
    EXPECT_EQ(words({.statusWord = StatusFlag::RdFile, .analysisWord = AnalysisFlag::Dynamic, .equationCount = 200}),
              520);
    EXPECT_EQ(words({.floorCount = 10, .storyCount = 9}), 390);
    EXPECT_EQ(words({.modeVectorCount = 18}), 2 * 18 * 39);
    // The need of mode damping, 2000, exceeds the 1404 of the modes alone and replaces it; the
    // needs are not added up.
    EXPECT_EQ(words({.modeVectorCount = 18, .dampingWord = DampingFlag::ModeDamping, .independentDofCount = 98}), 2000);
    // A size already in the header is a lower bound and is not reduced.
    EXPECT_EQ(words({.workWords = 8192}), 8192);
}

TEST(NewmarkConstants, AverageAccelerationAtFourStepsARecord) {
    ModelHeader header{.dampingWord = DampingFlag::Coefficients,
                       .endTime = 20,
                       .recordInterval = 0.02F,
                       .dynamicControl = {.stiffness = 0.25F, .mass = 2},
                       .newmarkBeta = 0.005,
                       .newmarkGamma = 0.05};
    SetNewmarkConstants(header);
    EXPECT_EQ(header.stepCount, 4);
    EXPECT_EQ(header.stepTotal, 4000);
    EXPECT_EQ(header.outputInterval, 4);
    // The expected values belong to beta 1/4 and gamma 1/2 at dt = 0.02 / 4 = 0.005, not to the
    // 0.005 and 0.05 in the header: c0 = 1 / (beta dt²) = 160000, c1 = 1 / (beta dt) = 800, c3 =
    // gamma / (beta dt) = 400. Damping adds aM = 2 times c3 to c0, giving 160800, and 2 · c4 to
    // c1, giving 804; aK = 0.25 gives 1 + 0.25 · 400 = 101.
    const IntegrationConstants& c = header.integrationConstants;
    for (auto [value, expected] : {std::pair{header.timeStep, 0.005},
                                   {c.c0, 160000},
                                   {c.c1, 800},
                                   {c.c2, 2},
                                   {c.c3, 400},
                                   {c.c4, 2},
                                   {c.c5, 0},
                                   {c.massOnIncrement, 160800},
                                   {c.massOnVelocity, 804},
                                   {c.massOnAcceleration, 2},
                                   {c.stiffnessOnIncrement, 101}}) {
        // The tolerance is relative, so c5, whose expected value is 0, has to be exactly 0.
        EXPECT_NEAR(value, expected, 1e-6 * expected);
    }
}

// Rayleigh's damping, stored with the coefficients' bit, gets its coefficients from the modes in the analysis: the
// terms kept beside it are none.
TEST(NewmarkConstants, TermsBesideRayleighDampingAreNoCoefficients) {
    ModelHeader header{
        .dampingWord = DampingFlag::AnyRayleigh,
        .recordInterval = 0.02F,
        .dynamicControl = {.initialStiffness = 0.01F, .stiffness = 0.25F, .mass = 2, .h1 = 0.02F, .h2 = 0.05F}};
    SetNewmarkConstants(header);
    const IntegrationConstants& c = header.integrationConstants;
    EXPECT_EQ(std::tuple(c.aK0, c.aK, c.aM), std::tuple(0.0, 0.0, 0.0));
    // With aM and aK at 0 the damping adds nothing, so these two hold exactly and not just nearly.
    EXPECT_EQ(c.massOnIncrement, c.c0);
    EXPECT_EQ(c.stiffnessOnIncrement, 1.0);
}

TEST(NewmarkConstants, StayFiniteWhenTheStepExceedsTheRecordIntervalOrThereIsNone) {
    for (float interval : {0.001F, 0.F}) {
        ModelHeader header{.recordInterval = interval, .timeStep = 0.01};
        SetNewmarkConstants(header);
        // 0.001 / 0.01 is a tenth of a step, yet the count must not fall to 0. The step length
        // stands squared in the denominator of c0, so a zero step would make it infinite.
        EXPECT_EQ(header.stepCount, 1);
        EXPECT_EQ(header.stepTotal, interval == 0 ? 0 : 10000);
        EXPECT_TRUE(std::isfinite(header.integrationConstants.c0));
    }
}

TEST(PseudoDynamicConstants, AreThoseOfTheCentralDifferenceForTheFloorsAboveGround) {
    ModelHeader header{.dampingWord = DampingFlag::Coefficients,
                       .stepCount = 1,
                       .gravity = 10,
                       .recordInterval = 0.5F,
                       .dynamicControl = {.stiffness = 0.25F, .mass = 1}};
    std::vector<FloorRecord> floors{{.name = {"B1F"}, .dispFactor = 1, .loadFactor = 1, .weight = 900}};
    // A basement floor alone has no floor above ground to move, so the call reports failure. Its
    // weight of 900 also stays out of the sums below.
    EXPECT_FALSE(SetPseudoDynamicConstants(header, floors));

    floors.push_back({.name = {"2F"}, .dispFactor = 0.5F, .loadFactor = 0.5F, .weight = 200});
    floors.push_back({.name = {"3F"}, .dispFactor = 1, .loadFactor = 1, .weight = 200});
    // Modal mass 25, participation 1.2, modal load 1.25, dt 0.5. The terms damp where they are in force, with
    // 1 + aM dt / 2 = 1.25; constants of the damping mode stand as coefficients until the modes are known. Beside
    // Rayleigh's damping, which the modes give, and where no form takes them, they are only kept: no damping.
    using enum DampingFlag;
    // With a modal load of 1.25 on a mass of 25, the undamped c0 is -0.5² · 1.25 / 25 = -0.0125
    // and c1 is -0.5² · 1.2 = -0.3. Damping divides both by 1.25, to -0.01 and -0.24. The
    // stiffness term aK / dt = 0.5 then makes c0 -0.01 · 1.5 = -0.015 and leaves c4 = 0.01 · 0.5 =
    // 0.005.
    const struct {
        Flags<DampingFlag> word;
        std::array<double, 5> c;
    } cases[] = {{Coefficients, {-0.015, -0.24, 1.6, -0.6, 0.005}},
                 {Constants, {-0.015, -0.24, 1.6, -0.6, 0.005}},
                 {AnyRayleigh, {-0.0125, -0.3, 2, -1, 0}},
                 {{}, {-0.0125, -0.3, 2, -1, 0}}};
    for (const auto& [word, expected] : cases) {
        SCOPED_TRACE(word.ToWord());
        header.dampingWord = word;
        ASSERT_TRUE(SetPseudoDynamicConstants(header, floors));
        const IntegrationConstants& c = header.integrationConstants;
        const double got[] = {c.c0, c.c1, c.c2, c.c3, c.c4};
        for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_DOUBLE_EQ(got[i], expected[i]) << "c" << i;
    }
}

}  // namespace
}  // namespace kovra
