/*
 * Runs small spring and mass chains through complete time-history analyses and compares the
 * results with closed forms, a hand-written recurrence or a second run that must give the same
 * answer. A test builds a model with Chain, attaches an input record through its Project, and runs
 * it. Dynamic cases mostly go through Shake, which sets the end time and the Newmark constants;
 * pseudo-dynamic ones set their own constants and call Analyse directly. Displacements come back
 * in the History, while energies and integration constants are read from the project's header and
 * report text from its folder, so those checks must follow the run.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "chain_project.h"
#include "kv2_support/test_structure.h"
#include "shared/control/control_constants.h"

namespace kovra::kv2 {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::HasSubstr;
using ::testing::Pointwise;
using enum DampingFlag;

// With the interval of 0.005 that the closed forms below assume, 400 steps cover 2 seconds. A
// history holds one entry more, because step 0 is recorded too.
constexpr int kSteps = 400;

// Takes the model by value: the end time and the integration constants are set on a copy, so a
// caller that wants results from the header must ask the project, not its own model.
History Shake(Project& project, Model model) {
    model.header.endTime = kSteps * model.header.recordInterval;
    SetNewmarkConstants(model.header);
    return project.Analyse(model);
}

/// The displacement of an oscillator under a suddenly applied load, over its static displacement.
double StepResponse(double time, double omega, double ratio) {
    // The ratio must stay below 1: at 1 the root is zero and the division below fails. For ω = 10
    // and a ratio of 0.05 the root is 0.99875, so the first peak comes at π/9.9875 = 0.3145 s and
    // reaches 1 + exp(-0.1573) = 1.854.
    const double root = std::sqrt(1 - ratio * ratio);
    const double phase = omega * root * time;
    return 1 - std::exp(-ratio * omega * time) * (std::cos(phase) + ratio / root * std::sin(phase));
}

// Compares every 20th step, that is every 0.1 s. The tolerance applies after division by the
// static displacement, so for 0.03 it allows an error of 0.00015.
void ExpectStepResponse(const std::vector<float>& displacements, double staticDisplacement, double omega,
                        double ratio) {
    // Guards the indexing below. A fatal failure here leaves only this helper; the calling test
    // goes on.
    ASSERT_EQ(displacements.size(), kSteps + 1U);
    for (int step = 0; step <= kSteps; step += 20) {
        EXPECT_NEAR(displacements[step] / staticDisplacement, StepResponse(step * 0.005, omega, ratio), 0.005) << step;
    }
}

/// Only a dynamic run integrates these four totals; static and pseudo-dynamic runs leave them unchanged.
void ExpectEnergyBalance(const Energies& energies) {
    // The tolerance scales with the input energy, so the check is meaningful only when that is
    // positive.
    EXPECT_NEAR(energies.kinetic + energies.damping + energies.strain, energies.input, 1e-3 * energies.input);
}

// Ten ways of specifying damping must all give the same 5 % response. A term proportional to the
// stiffness contributes coefficient·ω/2 and one proportional to the mass coefficient/(2ω), whereas
// the values given as constants are ratios that simply add up: 0.01 + 0.015 + 0.025 = 0.05.
TEST(DynamicAnalysis, EveryKindOfDampingGivesAnOscillatorItsRatio) {
    // ω = 10, so 5 % is 0.01·[K] or 1.0·[M].
    struct Case {
        const char* name;
        Flags<DampingFlag> flags;
        DynamicControl control{};
        float elementRatio = 0;
    };
    // The cases without field names rely on the declaration order of DynamicControl: initial
    // stiffness, stiffness, mass, h1, h2. The 0.2 given as h2 belongs to a second mode, which this
    // oscillator does not have, so it must not affect the result.
    const std::vector<Case> cases{
        {"coefficient of K", Coefficients, {.stiffness = 0.01F}},
        {"coefficient of M", Coefficients, {.mass = 1}},
        {"coefficient of K0", Coefficients, {.initialStiffness = 0.01F}},
        {"constants", Constants, {.initialStiffness = 0.01F, .stiffness = 0.015F, .mass = 0.025F}},
        {"incremental forces", {Constants, ForceInTimeHistory}, {0.01F, 0.015F, 0.025F}},
        {"Rayleigh with one mode", AnyRayleigh, {.h1 = 0.05F, .h2 = 0.2F}},
        // Rayleigh's damping takes the place of the terms: kept beside it, they would triple the damping if they acted.
        {"Rayleigh beside kept terms", AnyRayleigh, {0.01F, 0.01F, 1, 0.05F, 0.2F}},
        {"element", {IncludeElementDamping, HasElementRatios}, {}, 0.05F},
        {"modal", ModeDamping},
        {"modal from elements", {ModeDamping, ModeDampingFromElements, HasElementRatios}, {}, 0.05F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Project project;
        Model model = Chain(AnalysisFlag::Dynamic, {{.stiffness = 200, .mass = 2}});
        model.header.dampingWord = c.flags;
        model.header.dynamicControl = c.control;
        model.beams[0].dampingRatio = c.elementRatio;
        // Holds only for the plain modal case, since the comparison is with the whole flag word;
        // the case that derives modal damping from elements must get its 5 % from the beam. The
        // second ratio, 0.3, has no mode to act on.
        if (c.flags == ModeDamping) model.modeDampingRatios = {0.05F, 0.3F};
        project.AddRecord(model, InputFile::TX, kSteps, [](double) { return -3.0; });

        // The static displacement is -m·ag/k = 2·3/200 = 0.03, and ω = √(200/2) = 10.
        ExpectStepResponse(Shake(project, model).Of(0), 0.03, 10, 0.05);
        ExpectEnergyBalance(project.Header().energies);
    }
}

TEST(DynamicAnalysis, EnergiesOfAnUndampedOscillatorMatchItsClosedForm) {
    // m = 2, k = 200 (ω = 10) on ground that jumps to -3 and stays: u = 0.03·(1 - cos ωt), v = 0.3·sin ωt.
    // The ground does -m·ag·u of work; the spring holds k·u²/2 and the mass m·v²/2.
    Project project;
    Model model = Chain(AnalysisFlag::Dynamic, {{.stiffness = 200, .mass = 2}});
    project.AddRecord(model, InputFile::TX, kSteps, [](double) { return -3.0; });
    const std::vector<float> u = Shake(project, model).Of(0);
    ASSERT_EQ(u.size(), kSteps + 1U);

    const double end = kSteps * 0.005;
    // At 2 s, cos 20 = 0.408 and u is about 0.01776.
    EXPECT_NEAR(u.back(), 0.03 * (1 - std::cos(10 * end)), 2e-4);
    const double velocity = 0.3 * std::sin(10 * end);
    const Energies energies = project.Header().energies;
    // Input and strain energy are computed from the displacement the run itself produced, so their
    // tolerance can be tight. The kinetic energy is compared with the closed-form velocity and
    // also takes in the time integration's error, hence the wider margin. In numbers, 0.0315 of
    // strain and 0.0750 of kinetic energy make up the input of 0.1066.
    EXPECT_NEAR(energies.input, 2 * 3 * u.back(), 1e-5);
    EXPECT_NEAR(energies.strain, 200 * u.back() * u.back() / 2, 1e-5);
    EXPECT_NEAR(energies.kinetic, 2 * velocity * velocity / 2, 2e-3);
    EXPECT_EQ(energies.damping, 0);
}

TEST(DynamicAnalysis, RayleighDampingFitsTwoModes) {
    // Two equal masses and springs: ω² = 100·(3 ∓ √5)/2.
    Project project;
    Model model = Chain(AnalysisFlag::Dynamic, {{}, {}});
    model.header.dampingWord = AnyRayleigh;
    model.header.dynamicControl = {.h1 = 0.02F, .h2 = 0.06F};
    project.AddRecord(model, InputFile::TX, kSteps, [](double) { return 1.0; });
    Shake(project, model);

    // Two ratios at two frequencies determine both coefficients: aK is about 0.00758 and aM about
    // -0.0422. The mass coefficient is negative here, because the ratio rises faster than the
    // frequency, so limiting it to zero would break the fit.
    const IntegrationConstants c = project.Header().integrationConstants;
    const auto ratioAt = [&c](double omega) { return (c.aK * omega + c.aM / omega) / 2; };
    EXPECT_NEAR(ratioAt(6.180340), 0.02, 1e-6);
    EXPECT_NEAR(ratioAt(16.180340), 0.06, 1e-6);
    EXPECT_THAT(project.folder.Read("P.TRF"),
                HasSubstr("Rayleigh's damping (h1=0.020, w1=6.1803, h2=0.060, w2=16.1803)"));
}

TEST(DynamicAnalysis, ALoadHistoryActsAsTheGroundMotionThatGivesItsForces) {
    const auto wave = [](double time) { return 5 * std::sin(7 * time); };
    Project shaken;
    Model model = Chain(AnalysisFlag::Dynamic, {{.mass = 2}});
    Model loaded = model;
    shaken.AddRecord(model, InputFile::TX, kSteps, wave);

    // A force takes the file's force unit, but not its length unit.
    Project pushed;
    pushed.AddRecord(loaded, InputFile::LD, kSteps, wave);
    loaded.ldPoints = {{1, {Dof::TX, PointFlag::Load}, 0}};
    // The scale is -m, which turns the wave into the force -m·ag that the ground motion exerts on
    // the mass of 2.
    loaded.header.ldForceScale = -2;
    // If this scale were applied to the forces, the response would be 1000 times too large and the
    // comparison below would fail.
    loaded.header.inputLengthScales[InputFile::LD] = 1000;
    EXPECT_THAT(Shake(pushed, loaded).Of(0), Pointwise(FloatNear(1e-5F), Shake(shaken, model).Of(0)));
    // The loads do the work of the ground; the undamped oscillator stores all of it.
    EXPECT_GT(pushed.Header().energies.input, 0.01);
    ExpectEnergyBalance(pushed.Header().energies);
    EXPECT_NEAR(pushed.Header().energies.input, shaken.Header().energies.input, 1e-3 * shaken.Header().energies.input);
}

// The three records describe one motion as acceleration, velocity and displacement. Moving both
// supports by it must strain the chain just as ground acceleration does, although the bar yields.
// The damping is proportional to the initial stiffness, so it depends on relative velocities and a
// common motion of the supports adds nothing to it.
TEST(DynamicAnalysis, SupportMotionsMatchGroundInputThroughYieldingAndIterations) {
    // The ground starts from rest: d = t - sin(6t)/6.
    const std::vector<std::pair<InputFile, std::function<double(double)>>> records{
        {InputFile::RA, [](double t) { return 6 * std::sin(6 * t); }},
        {InputFile::RV, [](double t) { return 1 - std::cos(6 * t); }},
        {InputFile::RD, [](double t) { return t - std::sin(6 * t) / 6; }},
    };
    // The chain of two bars is held at its far end as well, by a third bar to a second support.
    int farSupport = 0;
    // The callback stores the far support's node number while Chain runs; the support points
    // further down need it.
    Model base = Chain(AnalysisFlag::Dynamic, {{.stiffness = 300, .yieldForce = 8}, {}}, [&](TestStructure& s) {
        farSupport = s.AddNode({3, 0, 0}, {}, Dof::TX);
        s.model.beams.push_back({.flags = {BeamFlag::AlongX, BeamFlag::Axial},
                                 .nodes = {2, farSupport},
                                 .axial = s.Elastic(50),
                                 .length = 1,
                                 .clearLength = 1,
                                 .innerLength = 1});
    });
    base.header.dampingWord.Set(Coefficients);
    base.header.dynamicControl.initialStiffness = 0.01F;
    base.header.iterationLimit = 10;
    Project ground;
    Model shaken = base;
    ground.AddRecord(shaken, InputFile::TX, kSteps, records[0].second);
    const History expected = Shake(ground, shaken);
    ExpectEnergyBalance(ground.Header().energies);
    // Makes sure that the reference run really iterated, since otherwise the comparison would not
    // exercise what the test is for.
    ASSERT_THAT(ground.callbackText, HasSubstr("(iteration)"));
    ASSERT_EQ(expected.displacements.size(), kSteps + 1U);

    for (const auto& [file, record] : records) {
        SCOPED_TRACE(InputKey(file));
        Project project;
        Model model = base;
        model.multiPoints = {{0, {Dof::TX, {}}, 2}, {farSupport, {Dof::TX, {}}, 3}};
        // The support point above gives its DOF number as a literal 3, so the model's numbering
        // has to agree with it.
        ASSERT_EQ(model.nodes[farSupport].dofNumbers[Dof::TX], 3);
        project.AddRecord(model, file, kSteps, record, 2);
        const History history = Shake(project, model);
        ASSERT_EQ(history.displacements.size(), expected.displacements.size());
        for (int step = 0; step <= kSteps; step += 20) {
            const std::vector<float>& u = history.displacements[step];
            ASSERT_GE(u.size(), 4U);
            ASSERT_GE(expected.displacements[step].size(), 2U);
            // Support motion yields absolute displacements, ground input relative ones.
            // Subtracting the support's own motion, u[2], makes them comparable.
            EXPECT_NEAR(u[1] - u[2], expected.displacements[step][1], 1e-3) << step;
            EXPECT_NEAR(u[3], u[2], 1e-6) << step;
        }
        ExpectEnergyBalance(project.Header().energies);
    }
}

TEST(DynamicAnalysis, OnlyAPeakBeyondAllEarlierOnesIsOutput) {
    // The first peak of the damped step response, at π/ω, is the largest; it is noticed in the step after it.
    Project project;
    Model model = Chain(AnalysisFlag::Dynamic, {{}});
    model.header.dampingWord = Coefficients;
    model.header.dynamicControl.mass = 1;
    // The first peak is about 0.01·1.854 = 0.0185 and exceeds this value. Later peaks decay, the
    // next one to about 1.62 times the static 0.01, so no second output may follow.
    model.header.peakDispCopy = 0.001F;
    model.header.outputWord.Set(OutputFlag::Peaks);
    project.AddRecord(model, InputFile::TX, kSteps, [](double) { return 1.0; });
    // The peak at 0.3145 s is nearest to step 63 (0.315 s), and step 64 is the first to show the
    // motion turning back.
    EXPECT_THAT(Shake(project, model).peakSteps, ElementsAre(64));
    EXPECT_THAT(project.folder.Read("P.TRF"), HasSubstr(". PEAK RESPONSE RESULTS AT STEP 64"));
}

TEST(DynamicAnalysis, APeakIsFoundAtAMasterDofThatFollowsAnother) {
    // The same oscillator and peak as above, watched through a node that moves with the mass.
    Project project;
    int echo = 0;
    Model model = Chain(AnalysisFlag::Dynamic, {{}}, [&](TestStructure& s) {
        echo = s.AddNode({1, 0, 0}, Dof::TX);
        s.CoupleToMasters(echo, Dof::TX, {{1, Dof::TX, 1}});
    });
    model.header.masterDispDof = model.nodes[echo].dofNumbers[Dof::TX];
    // Confirms that the watched DOF is numbered past the equations, so the peak has to be found in
    // a displacement that follows from another DOF rather than from a solved equation.
    ASSERT_GE(model.header.masterDispDof, model.header.equationCount);
    ASSERT_LT(model.header.masterDispDof, model.header.dofCount);
    model.header.dampingWord = Coefficients;
    model.header.dynamicControl.mass = 1;
    model.header.peakDispCopy = 0.001F;
    model.header.outputWord.Set(OutputFlag::Peaks);
    project.AddRecord(model, InputFile::TX, kSteps, [](double) { return 1.0; });
    EXPECT_THAT(Shake(project, model).peakSteps, ElementsAre(64));
}

TEST(DynamicAnalysis, AMassThatHitsAStopComesToRestAgainstIt) {
    Project project;
    Model model = Chain(AnalysisFlag::Dynamic, {{}});
    AddLimitedSupport(model, 0, {.flags = Flags{SupportFlag::Gap, SupportFlag::LowerLimit}, .lowerGap = -0.01F});
    model.header.iterationLimit = 5;
    project.AddRecord(model, InputFile::TX, kSteps, [](double) { return -3.0; });
    const History history = Shake(project, model);
    EXPECT_FLOAT_EQ(std::ranges::max(history.Of(0)), 0.01F);
    // At rest the ground's force of 1·3 is shared: the spring of 100 carries 100·0.01 = 1 and the
    // stop the remaining 2.
    EXPECT_NEAR(history.supportForces.back(), -2, 1e-4);
    ExpectEnergyBalance(project.Header().energies);
}

TEST(DynamicAnalysis, NumbersThatOverflowEndTheRunWithAnError) {
    Project project;
    // The acceleration of 3e38 still fits a float, but multiplied by this mass it gives 3e48, far
    // beyond the largest float of about 3.4e38.
    Model model = Chain(AnalysisFlag::Dynamic, {{.mass = 1e10F}});
    project.AddRecord(model, InputFile::TX, kSteps, [](double) { return 3e38; });
    SetNewmarkConstants(model.header);
    project.Save(model);
    EXPECT_EQ(project.Run(), Kv2Message::ExcessiveUnbalance);
    EXPECT_TRUE(project.Header().Has(StatusFlag::TerminatedForError));
}

/// A mass of 2 on a spring of 200 (ω² = 100) under pseudo-dynamic steps, its floor weighing 20 at g = 10.
Model PseudoDynamicOscillator(bool damped) {
    Model model = Chain(AnalysisFlag::PseudoDynamic, {{.stiffness = 200, .mass = 2}});
    ModelHeader& header = model.header;
    header.gravity = 10;
    header.endTime = kSteps * header.recordInterval;
    if (damped) {
        header.dampingWord = Constants;
        header.dynamicControl = {.stiffness = 0.02F, .mass = 0.03F};
    }
    // The weight of 20 over g = 10 gives the mass of 2. Gravity and damping are put in the header
    // before this call; the damping constants add up to 0.02 + 0.03 = 0.05.
    EXPECT_TRUE(
        SetPseudoDynamicConstants(header, std::array{FloorRecord{.dispFactor = 1, .loadFactor = 1, .weight = 20}}));
    model.loadVectors = {1};
    return model;
}

TEST(PseudoDynamicAnalysis, FollowsTheOscillatorOfItsMode) {
    Project project;
    Model model = PseudoDynamicOscillator(true);
    project.AddRecord(model, InputFile::TX, kSteps, [](double) { return -3.0; });

    // Central differences from rest run half a step ahead.
    const std::vector<float> displacements = project.Analyse(model).Of(0);
    // Under a constant load the first steps grow as n(n+1)/2 instead of n²/2, which is close to (n
    // + ½)²/2; this is where the shift of half a step comes from.
    for (int step = 20; step <= kSteps; step += 20) {
        EXPECT_NEAR(displacements.at(step) / 0.03, StepResponse((step + 0.5) * 0.005, 10, 0.05), 0.01) << step;
    }
}

TEST(PseudoDynamicAnalysis, TakesTheGroundAccelerationWithTheRestoringForceOfTheSameInstant) {
    // Undamped, ω² = 100, Δt = 0.005: x(n+1) = 2x(n) - x(n-1) - Δt²(ω²x(n) + ag(n)), from rest, with ag(0) = 0 and
    // ag = -3 after it. The ground at rest moves nothing in the first step.
    Project project;
    Model model = PseudoDynamicOscillator(false);
    project.AddRecord(model, InputFile::TX, kSteps, [](double time) { return time > 0 ? -3.0 : 0.0; });

    constexpr double kDt2 = 0.005 * 0.005;
    std::array<double, 5> expected{0, 0};
    // The first pass gives x(2) = 0.000025·3 = 7.5e-5, the second x(3) = 2.248e-4. Reading the
    // ground acceleration one instant early would already move x(1) by 7.5e-5, far more than the
    // tolerance of 1e-9.
    for (std::size_t n = 1; n + 1 < expected.size(); ++n) {
        expected[n + 1] = 2 * expected[n] - expected[n - 1] - kDt2 * (100 * expected[n] - 3);
    }
    const std::vector<float> displacements = project.Analyse(model).Of(0);
    ASSERT_GE(displacements.size(), expected.size());
    for (std::size_t n = 0; n < expected.size(); ++n) EXPECT_NEAR(displacements[n], expected[n], 1e-9) << n;
}

}  // namespace
}  // namespace kovra::kv2
