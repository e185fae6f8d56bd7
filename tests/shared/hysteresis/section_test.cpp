/*
 * Checks sections made of steel and concrete springs against results worked by hand: forces and
 * moments, flexibilities, energy, state bits and the correction of strains. A test sets the axial
 * strain and curvatures in the head and dispatches target forces; the springs take their strains
 * from the head, and their sums are written back to it. In stress form a yielded section then
 * corrects its strain towards the target, and otherwise a mismatch is only reported. CompleteStep
 * closes a step: it updates the extremes, adds the work and counts the states. The last test
 * compares the grouped loops with the rule called spring by spring, byte for byte.
 */
#include "shared/hysteresis/section.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

#include "shared/hysteresis/initial_state.h"
#include "shared/hysteresis/state_manager.h"
#include "support/hd_tables.h"

namespace kovra {
namespace {

using enum SectionFlag;

class Store {
public:
    // The parameter has been moved from by the time the bytes are sized, so the size is read from
    // the member table_. This relies on table_ being declared before memory_, since members are
    // initialised in the order of their declaration.
    Store(HdTable table, Flags<SectionFlag> flags, int iterationLimit = 0)
        : table_(std::move(table)), memory_(StateBytes(table_.At(kFirstHdOffset))) {
        // The result is kept rather than asserted, because some tests want a section that cannot
        // be formed and still read its head.
        formed = InitSectionHdState(table_, memory_, kFirstHdOffset, 0, flags);
        states.Attach(table_, memory_);
        states.Prepare({}, {}, iterationLimit);
    }
    SectionComponent Section() const { return states.Section(0); }
    SectionHead& Head() const { return Section().head; }

    HdStateManager states;
    bool formed{};

private:
    HdTable table_;
    Bytes memory_;
};

/// A steel rectangle 1 wide and 2 deep in 20 strips, with E = 100 and a yield stress of 10: Np = 20 and Mp = 10.
HdTable Rectangle(float postYieldRatio = 0) {
    // The strip centres run from -0.95 to 0.95 and the areas add up to 20·0.1 = 2. Full yield
    // gives 10·2 = 20, and the moment is 10·0.1 times the sum of |c|, which is 10.
    SpringGroup steel = BilinearSteel(postYieldRatio);
    steel.springCount = 20;
    steel.area = 0.1f;
    std::vector<SpringPosition> positions;
    for (int i = 0; i < 20; ++i) positions.push_back({-0.95f + 0.1f * static_cast<float>(i), 0});
    return SectionTable(
        {steel}, positions,
        {.yieldedAreaLimit = 0.9f, .steelArea = 2, .convergenceTolerance = 1e-3f, .equilibriumTolerance = 1});
}

/// Three springs of stiffness 100 that lie off both axes.
HdTable Tripod() {
    // The three points do not lie on one line, which bending about both axes needs: a line of
    // springs leaves one direction without stiffness.
    SpringGroup steel = BilinearSteel(0.1f);
    steel.springCount = 3;
    return SectionTable({steel}, {{2, 1}, {-1, 3}, {0, -1}},
                        {.convergenceTolerance = 1e-4f, .equilibriumTolerance = 1e9f});
}

/// Two springs of concrete at c1 = -0.5 and 0.5, with E = 100: a peak of 100 at 1, then a slope of -20; in tension
/// cracking at (-10, -0.1), then softening to zero force at -0.5.
HdTable ConcretePair() {
    SpringGroup group{.flags = SpringGroupFlag::Concrete, .model = HdModel::CE2, .springCount = 2, .area = 1};
    group.concrete.peak = {100, 1};
    // The residual point lies on the softening line: 100 - 20·(5 - 1) = 20.
    group.concrete.residual = {20, 5};
    group.concrete.softeningStiffness = -20;
    group.concrete.cracking = {-10, -0.1f};
    group.concrete.tensionEnd = -0.5f;
    return SectionTable({group}, {{-0.5f, 0}, {0.5f, 0}},
                        {.concreteArea = 2, .convergenceTolerance = 1e9f, .equilibriumTolerance = 1e9f});
}

TEST(SectionTest, ConcreteThatCracksOnOneFaceAndCrushesOnTheOtherIsReportedSo) {
    Store store(ConcretePair(), Bending1);
    // The spring at -0.5 gets 1 - 1.5 = -0.5, the end of tension, and carries nothing. The other
    // gets 1 + 1.5 = 2.5 and has softened to 100 - 20·1.5 = 70, so the whole axial force is 70.
    // Its ratio is 2.5 over the peak strain of 1.
    store.Head().axialStrain.value = 1;
    store.Head().curvature1.value = 3;  // the strains -0.5 and 2.5
    store.states.MaterialRuleDispatch(0, 0, 0, 0);
    EXPECT_NEAR(store.Head().axialForce.value, 70, 1e-4);
    const SectionSummary now = SectionStateSummary(store.Section());
    EXPECT_EQ(now.bits.ToWord(), 0x98);
    EXPECT_FLOAT_EQ(now.maxConcreteRatio, 2.5f);
    EXPECT_EQ(SectionStateBits(store.Section()).ToWord(), 0x43) << "no spring of concrete is elastic";
    EXPECT_EQ(store.states.FormatStateCounts(3), "\n3, C1 U1");

    // Back at zero strain the current bits clear, but the peaks stay. No step has been completed,
    // so the dispatch itself must have kept them.
    store.Head().axialStrain.value = 0;
    store.Head().curvature1.value = 0;
    store.states.MaterialRuleDispatch(0, 0, 0, 0);
    EXPECT_EQ(SectionStateBits(store.Section()).ToWord(), 0);
    const SectionSummary peak = SectionPeakSummary(store.Section());
    EXPECT_EQ(peak.bits.ToWord(), 0x98);
    EXPECT_FLOAT_EQ(peak.maxConcreteRatio, 2.5f);
}

TEST(SectionTest, ASteelRectangleReachesItsPlasticMoment) {
    Store store(Rectangle(), {Bending1, StressForm});
    EXPECT_NEAR(store.Head().flexibility.fNN, 1 / 200.0, 1e-8);
    EXPECT_NEAR(store.Head().flexibility.f11, 1 / 66.5, 1e-7);  // EI of the strips: 100·(2/3 - 20·0.1³/12)
    store.states.ResetAllExtremes();

    // The outermost strip reaches 0.095, just under the yield strain of 0.1. The target of 5
    // against an axial force of 0 exceeds the tolerance of 1 and still raises no event.
    store.Head().curvature1.value = 0.1f;
    EXPECT_TRUE(store.states.MaterialRuleDispatch(0, 5, 0, 0).None()) << "an elastic section never iterates";
    EXPECT_NEAR(store.Head().moment1.value, 6.65, 1e-4);
    store.states.CompleteStep();
    EXPECT_EQ(store.Head().yieldCurvature, 0);

    // Yield starts at c = 0.1 / 0.2 = 0.5, so 10 of the 20 strips yield, an area of 1.
    store.Head().curvature1.value = 0.2f;  // the outer half yields
    store.states.MaterialRuleDispatch(0, 0, 0, 0);
    store.states.CompleteStep();
    EXPECT_NEAR(store.Head().yieldedArea, 1, 1e-6);
    EXPECT_EQ(store.Head().yieldCurvature, 0.2f);

    // Even the innermost strip, at 0.05, is now at twice its yield strain, and the outermost at
    // 3.8 has a ratio of 38. Both halves balance, so the axial force stays 0 and only the change
    // is reported.
    store.Head().curvature1.value = 4;
    EXPECT_EQ(store.states.MaterialRuleDispatch(0, 0, 0, 0), Flags(SectionEvent::Changed));
    store.states.CompleteStep();
    EXPECT_NEAR(store.Head().moment1.max, 10, 1e-4);
    EXPECT_EQ(SectionStateBits(store.Section()).ToWord(), 0xFC);
    const SectionSummary summary = SectionStateSummary(store.Section());
    EXPECT_NEAR(summary.minSteelRatio, -38, 1e-3);
    EXPECT_NEAR(summary.maxSteelRatio, 38, 1e-3);
    EXPECT_EQ(summary.bits.ToWord(), 0x43);
    EXPECT_EQ(store.states.FormatStateCounts(7), "\n7, Y1");

    // The reset must return the elastic flexibility and also clear the yield curvature and the
    // peaks, or the next run would start from this one.
    store.states.ResetAllStates();
    EXPECT_EQ(store.Head().yieldCurvature, 0);
    EXPECT_NEAR(store.Head().flexibility.f11, 1 / 66.5, 1e-7);
    EXPECT_EQ(SectionPeakSummary(store.Section()).bits.ToWord(), 0x40);
}

TEST(SectionTest, TheEndOfAStepKeepsExtremesAddsWorkAndCountsInOnePass) {
    Store store(Rectangle(), {Bending1, StressForm});
    store.states.ResetAllExtremes();
    store.Head().curvature1.value = 0.2f;  // strains 0.2·c: the strips beyond c = ±0.5 yield at a stress of 10
    store.states.MaterialRuleDispatch(0, 0, 0, 0);
    // The work of a step is the mean of its old and new stress times the strain increment. On one
    // side the five elastic strips give 0.0825 and the five yielded ones 0.375, together 0.4575,
    // and both sides give 0.915.
    const DamageCounts counts = store.states.CompleteStep();
    EXPECT_EQ(FormatStateCounts(4, counts), "\n4, Y1");
    EXPECT_NEAR(store.Head().yieldedArea, 1, 1e-6);
    EXPECT_EQ(store.Head().yieldCurvature, 0.2f);
    // Each strip of area 0.1 adds σ·ε/2: 0.2·c² while elastic and c when yielded, summed over both sides.
    EXPECT_NEAR(SectionEnergy(store.Section()), 0.915, 1e-5);
    // The strains have not moved since the last commit, so the increment is zero and no work is
    // added. Had the old points stayed, the same 0.915 would be counted twice.
    store.states.CompleteStep();
    EXPECT_NEAR(SectionEnergy(store.Section()), 0.915, 1e-5) << "the step's end committed the points";
    // The counts returned by the pass must agree with those taken afresh from the states.
    EXPECT_EQ(store.states.FormatStateCounts(4), FormatStateCounts(4, counts));
}

TEST(SectionTest, TheResultsReadASectionAsTheEndOfTheStepLeftItUntilAStateChanges) {
    Store store(Rectangle(), {Bending1, StressForm});
    HdStateManager& states = store.states;
    // Compares what the manager answers with what a walk over the springs gives. The comparison is
    // exact, so both ways must add in an order that rounds alike.
    const auto readAsTheSpringsAre = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(states.CurrentSectionEnergy(0), SectionEnergy(store.Section()));
        EXPECT_EQ(states.CurrentSectionBits(0).ToWord(), SectionStateBits(store.Section()).ToWord());
        const SectionSummary read = states.CurrentSectionSummary(0);
        const SectionSummary now = SectionStateSummary(store.Section());
        EXPECT_EQ(read.minSteelRatio, now.minSteelRatio);
        EXPECT_EQ(read.maxSteelRatio, now.maxSteelRatio);
        EXPECT_EQ(read.bits.ToWord(), now.bits.ToWord());
    };
    states.ResetAllExtremes();
    store.Head().curvature1.value = 0.2f;  // the strips beyond c = ±0.5 yield, half of the steel
    states.MaterialRuleDispatch(0, 0, 0, 0);
    states.CompleteStep();
    EXPECT_NEAR(states.CurrentSectionEnergy(0), 0.915, 1e-5);
    EXPECT_EQ(states.CurrentSectionBits(0).ToWord(), 0x8C) << "yielded both ways, and the section at 0.2";
    readAsTheSpringsAre("at the end of the step");

    // The outermost strip goes from 0.19 to 0.0475, which takes its stress from 10 to -4.25, short
    // of yield the other way. The manager has to answer from the new states here, not from those
    // at the end of the last step.
    store.Head().curvature1.value = 0.05f;  // every strip unloads elastically
    states.MaterialRuleDispatch(0, 0, 0, 0);
    EXPECT_EQ(states.CurrentSectionBits(0).ToWord(), 0x80) << "the bars are no longer on their yield branches";
    readAsTheSpringsAre("strained again");
    states.CompleteStep();
    states.AccumulateEnergy(EnergyOf::Step);
    readAsTheSpringsAre("after more work");
    states.CompleteStep();
    // A reset also changes the states, so nothing read at the end of the last step may survive it.
    states.ResetAllStates();
    readAsTheSpringsAre("reset");
}

// A ratio that overflows counts as 0, so the largest strain of a group does not always give the largest ratio.
TEST(SectionTest, AStrainWhoseRatioOverflowsLeavesTheRatiosOfTheOtherSprings) {
    Store store(Rectangle(), {Bending1, StressForm});
    std::vector<HdStateRecord*> springs;
    // The state is a reference into the store's bytes, so the pointers stay good after the visit
    // and writing through them changes the section.
    store.Section().ForEachSpring([&](const SectionSpring& spring) { springs.push_back(&spring.state); });
    springs[3]->deformation = 3e38f;  // over the yield strain of 0.1 beyond the largest float
    // These give the expected ratios: 0.2 / 0.1 = 2 and -0.15 / 0.1 = -1.5.
    springs[5]->deformation = 0.2f;
    springs[7]->deformation = -0.15f;
    const auto expectRatios = [](const SectionSummary& summary) {
        EXPECT_FLOAT_EQ(summary.maxSteelRatio, 2);
        EXPECT_FLOAT_EQ(summary.minSteelRatio, -1.5f);
    };
    expectRatios(SectionStateSummary(store.Section()));
    // The end of the step computes the ratios on its own path, so the overflow is checked there
    // too.
    store.states.CompleteStep();
    expectRatios(store.states.CurrentSectionSummary(0));
}

TEST(SectionTest, AnAxialCorrectionMayMoveATenthOfTheSmallestStrainAtStrength) {
    SpringGroup weak = BilinearSteel(0);
    // The weak group reaches its strength at 0.05, before the 0.1 of the ordinary steel, and sets
    // the limit: 0.05 / 10 = 0.005. If the group without strength counted, the limit would be 0
    // and no correction could move the strain.
    weak.trilinear.compression.yield = {10, 0.05f};
    SpringGroup slack = BilinearSteel(0);
    slack.trilinear.compression.yield = {0, 0};  // no strength of its own: it has no say
    const std::vector<SpringPosition> positions{{-1, 0}, {0, 0}, {1, 0}};
    const Store formed(SectionTable({BilinearSteel(0), weak, slack}, positions), {Bending1, StressForm});
    ASSERT_TRUE(formed.formed);
    EXPECT_FLOAT_EQ(formed.Head().maxAxialStrainStep, 0.005f);

    const Store singular(SectionTable({BilinearSteel(0), weak, slack}, positions), Biaxial);
    ASSERT_FALSE(singular.formed) << "its springs lie on one line";
    // When forming fails, the head holds the smallest strain itself, 0.05, not a tenth of it.
    EXPECT_FLOAT_EQ(singular.Head().maxAxialStrainStep, 0.05f);
}

TEST(SectionTest, TheIterationFindsTheNeutralAxisOfAnAxialForce) {
    // N = Np/2 puts the neutral axis at a quarter of the depth, and M = Mp·(1 - (N/Np)²).
    Store store(Rectangle(), {Bending1, StressForm}, 200);
    // The answer is an axial strain of 1: the strain is then zero at c = -0.5, and 15 strips at 10
    // against 5 at -10 give the force of 10. A correction moves at most 0.01, so the way from 0.85
    // takes at least 15 of them, well within the limit of 200. The moment is 10·(1 - 0.5²) = 7.5.
    store.Head().curvature1.value = 2;
    store.Head().axialStrain.value = 0.85f;
    const auto events = store.states.MaterialRuleDispatch(0, 10, 0, 0);
    EXPECT_FALSE(events.Has(SectionEvent::NotConverged));
    EXPECT_NEAR(store.Head().axialForce.value, 10, 1e-3);
    EXPECT_NEAR(store.Head().moment1.value, 7.5, 1e-2);
    // The correction is the starting strain less the final one, so it is negative when the strain
    // grows, here about -0.15.
    EXPECT_NEAR(store.Head().axialStrainCorrection, 0.85f - store.Head().axialStrain.value, 1e-6);
}

TEST(SectionTest, AnAxialForceBeyondTheCapacityIsReported) {
    Store store(Rectangle(), {Bending1, StressForm});
    // Every strip is past yield, and the axial force stays at 20 however far the strain goes, so
    // the target of 30 is never met. Although the limit given to Prepare is 0, 20 corrections are
    // made before it gives up.
    store.Head().axialStrain.value = 0.2f;
    const auto events = store.states.MaterialRuleDispatch(0, 30, 0, 0);
    EXPECT_TRUE(events.Has({SectionEvent::AxialUnbalance, SectionEvent::NotConverged}));
    EXPECT_NEAR(store.Head().axialStrain.value, 0.2 + 20 * 0.01, 1e-5) << "20 corrections of a tenth of yield";

    // Without the stress form the unbalance is reported but the strain is left exactly as it was
    // set.
    Store plain(Rectangle(), Bending1);
    plain.Head().axialStrain.value = 0.2f;
    EXPECT_EQ(plain.states.MaterialRuleDispatch(0, 0, 0, 0),
              Flags({SectionEvent::Changed, SectionEvent::AxialUnbalance}));
    EXPECT_EQ(plain.Head().axialStrain.value, 0.2f);
}

TEST(SectionTest, BothFlexibilitiesGiveTheDeformationsBack) {
    Store store(Tripod(), Biaxial);
    SectionHead& head = store.Head();
    // Multiplies the symmetric flexibility by the forces in the head; a correct one returns the
    // strain and curvatures that caused them.
    const auto expectInverse = [&](SectionFlexibilityBlock f) {
        const double n = head.axialForce.value;
        const double m1 = head.moment1.value;
        const double m2 = head.moment2.value;
        EXPECT_NEAR(f.fNN * n + f.fN1 * m1 + f.fN2 * m2, head.axialStrain.value, 1e-6);
        EXPECT_NEAR(f.fN1 * n + f.f11 * m1 + f.f12 * m2, head.curvature1.value, 1e-6);
        EXPECT_NEAR(f.fN2 * n + f.f12 * m1 + f.f22 * m2, head.curvature2.value, 1e-6);
    };
    // The spring strains are 0.035, -0.055 and 0.025, all elastic, so the tangent flexibility
    // relates the total forces to the total deformations.
    head.axialStrain.value = 0.01f;
    head.curvature1.value = 0.02f;
    head.curvature2.value = -0.015f;
    store.states.MaterialRuleDispatch(0, 0, 0, 0);
    expectInverse(head.flexibility);

    // The first two springs now stand at 0.395 and -0.235, beyond yield. A tangent would describe
    // only the next increment, so the secant flexibility is the one that must give the totals
    // back.
    head.curvature1.value = 0.2f;
    store.states.MaterialRuleDispatch(0, 0, 0, 0);
    expectInverse(SecantSectionFlexibility(store.Section()).value());

    EXPECT_FALSE(Store(Rectangle(), Biaxial).formed) << "its springs lie on one line";
}

// The tangents are summed group by group; every group's springs count, each with its own area in stress form, and
// an axis that does not bend adds nothing. By hand, with E = 100 and the areas 0.5, 0.5 and 0.25 at (2, 1), (-1, 3)
// and (0, -1): EA = 125, the first moments 50 and 175, the second 250, -50 and 525.
TEST(SectionTest, TheTangentsOfEveryGroupAreSummedWithTheirAreas) {
    SpringGroup first = BilinearSteel(0.1f);
    first.springCount = 2;
    first.area = 0.5f;
    SpringGroup second = BilinearSteel(0.1f);
    second.area = 0.25f;
    const HdTable table = SectionTable({first, second}, {{2, 1}, {-1, 3}, {0, -1}},
                                       {.convergenceTolerance = 1e-4f, .equilibriumTolerance = 1e9f});
    struct Case {
        Flags<SectionFlag> bending;
        SectionStiffness expected;
    };
    for (const auto& [bending, expected] :
         {Case{Biaxial, {125, 50, 175, 250, -50, 525}}, Case{Bending1, {125, 50, 0, 250, 0, 0}}}) {
        // The binding is const, so the stress form is added to a copy; without it the areas would
        // not weigh the springs.
        Flags<SectionFlag> flags = bending;
        flags.Set(StressForm);
        Store store(table, flags);
        const SectionStiffness sum = TangentSectionStiffness(store.Section());
        EXPECT_NEAR(sum.sNN, expected.sNN, 1e-4);
        EXPECT_NEAR(sum.sN1, expected.sN1, 1e-4);
        EXPECT_NEAR(sum.sN2, expected.sN2, 1e-4);
        EXPECT_NEAR(sum.s11, expected.s11, 1e-4);
        EXPECT_NEAR(sum.s12, expected.s12, 1e-4);
        EXPECT_NEAR(sum.s22, expected.s22, 1e-4);
    }
}

TEST(SectionTest, AllThreeDeformationsAreCorrectedUnderEitherSignConvention) {
    // The spring forces 10.5, 2 and -4 give N = 8.5, M1 = 19 and M2 = 20.5, at the strains 0.15, 0.02 and -0.04.
    for (float sign : {1.0f, -1.0f}) {
        // The solution is an axial strain of -0.009 with curvatures of 0.064 and 0.031; at (2, 1)
        // this gives -0.009 + 0.128 + 0.031 = 0.15. The reversed convention turns the sign of
        // moments and curvatures, while the axial force and the spring strains stay the same.
        Flags<SectionFlag> flags{Biaxial, StressForm, CorrectAllDeformations};
        flags.Set(ReversedSigns, sign < 0);
        Store store(Tripod(), flags, 200);
        store.Head().curvature1.value = sign * 0.06f;
        store.states.MaterialRuleDispatch(0, 8.5f, sign * 19, sign * 20.5f);
        std::vector<HdPoint> points;
        store.Section().ForEachSpring([&](const SectionSpring& spring) { points.push_back(spring.state.Point()); });
        EXPECT_NEAR(points[0].deformation, 0.15, 1e-4);
        EXPECT_NEAR(points[1].force, 2, 1e-3);
        EXPECT_NEAR(points[2].force, -4, 1e-3);
        EXPECT_NEAR(store.Head().moment1.value, sign * 19, 1e-2);
    }
}

TEST(SectionTest, EnergyAndStressAreWeightedByTheForm) {
    Store stressed(Rectangle(), {Bending1, StressForm});
    // An elastic section is not corrected, so the strain holds although the force is 10 and the
    // target 0. The work is half of force times strain.
    stressed.Head().axialStrain.value = 0.05f;
    stressed.states.MaterialRuleDispatch(0, 0, 0, 0);
    stressed.states.AccumulateEnergy(EnergyOf::InitialLoad);
    EXPECT_NEAR(SectionEnergy(stressed.Section()), 0.5 * 10 * 0.05, 1e-6);

    Store forced(Rectangle(), Bending1);  // a force of 0.2 over an area of 0.1
    forced.Head().axialStrain.value = 0.002f;
    forced.states.MaterialRuleDispatch(0, 0, 0, 0);
    // The stresses compared are 100·0.05 = 5 and 0.2 / 0.1 = 2, which differ by 3. Comparing the
    // raw spring values would give 4.8.
    EXPECT_NEAR(MaxSpringStressDifference(stressed.Section(), forced.Section(), 0.01f), 3, 1e-5);
}

/// Concrete of the modulus 100 and the strength 100 at 2, which softens to 20; it cracks at -10 and opens to -0.5.
SpringGroup ConcreteGroup(HdModel model, std::uint32_t springCount) {
    SpringGroup group{.flags = SpringGroupFlag::Concrete, .model = model, .springCount = springCount, .area = 1};
    ConcreteSpring& concrete = group.concrete;
    concrete.peak = {100, 2};
    // This point too lies on the softening line: 100 - 20·(6 - 2) = 20.
    concrete.residual = {20, 6};
    concrete.softeningStiffness = -20;
    concrete.cracking = {-10, -0.1f};
    concrete.tensionEnd = -0.5f;
    // The break at (50, 0.5) keeps the initial slope at 100.
    if (IsOneOf(model, HdModel::CE3, HdModel::CS3)) concrete.firstBreak = {50, 0.5f};
    if (IsOneOf(model, HdModel::CE4, HdModel::CS4)) concrete.curve = {2, 100};
    concrete.unloadingExponent = 0.5f;
    concrete.unloadingStiffness = 100;
    concrete.focalForce = 20;
    concrete.crackResidualFactor = 0.5f;
    concrete.crackResidualLimit = -1;
    return group;
}

// The section's passes run each group of springs in a loop of its own; every spring must end as its model's rule,
// called spring by spring, leaves it, rollbacks to the committed states and a spring with a k0 of its own included.
TEST(SectionTest, TheSpringsOfEachGroupMoveAsTheirRuleMovesThemOneByOne) {
    std::vector<SpringGroup> groups{BilinearSteel(0.02f, 0.5f, 4),  ConcreteGroup(HdModel::CS2, 3),
                                    ConcreteGroup(HdModel::CE3, 2), ConcreteGroup(HdModel::CS4, 3),
                                    ConcreteGroup(HdModel::CS3, 2), BilinearSteel(0.1f)};
    groups[0].springCount = 2;
    groups[5].springCount = 2;
    std::vector<SpringPosition> positions;
    // Fourteen positions match the group counts 2 + 3 + 2 + 3 + 2 + 2, and run from -1.3 to 1.3 so
    // that the springs of one group take different strains.
    for (int i = 0; i < 14; ++i) positions.push_back({-1.3f + 0.2f * static_cast<float>(i), 0});
    HdTable table = SectionTable(groups, positions, {.convergenceTolerance = 1e9f, .equilibriumTolerance = 1e9f});
    Bytes memory(StateBytes(table.At(kFirstHdOffset)));
    ASSERT_TRUE(InitSectionHdState(table, memory, kFirstHdOffset, 0, Bending1));
    HdStateManager states;
    states.Attach(table, memory);
    const SectionComponent section = states.Section(0);
    std::vector<SectionSpring> springs;
    section.ForEachSpring([&](const SectionSpring& spring) { springs.push_back(spring); });
    // This write goes to the section's own bytes and must come before the copies below, so that
    // the committed and expected states start with the same stiffness.
    springs[8].state.initialStiffness = springs[8].state.stiffness = 120;  // the middle one of the CS4 group

    Bytes committed = memory;
    Bytes expected = memory;
    ASSERT_TRUE(states.Prepare({}, committed, 0));
    states.SetStep(1);
    // Pairs of (axial strain, curvature) that go out and back within a step, so that springs roll back.
    const std::vector<std::pair<float, float>> path{{0.5f, 0.2f}, {1.5f, 1.0f}, {1.2f, 0.6f}, {3, 2.5f},
                                                    {2, 3.5f},    {-0.2f, 1},   {0.4f, -2},   {2.5f, 1.5f}};
    for (std::size_t step = 0; step < path.size(); ++step) {
        const auto [axialStrain, curvature] = path[step];
        for (const SectionSpring& spring : springs) {
            HdStateRecord& state = MutableRecordAt<HdStateRecord>(expected, spring.offset);
            const float strain = axialStrain + curvature * spring.position.x;
            // The increment counts from the last strain reached, while the committed record is
            // passed beside it for the rollback. The strain is stored only after the rule has run,
            // or the increment would be lost.
            const RuleInput input{strain - state.deformation};
            AdvanceSpring(spring.group.model, HdParameters(spring.group), state, input,
                          &RecordAt<HdStateRecord>(committed, spring.offset), nullptr);
            state.deformation = strain;
        }
        section.head.axialStrain.value = axialStrain;
        section.head.curvature1.value = curvature;
        states.MaterialRuleDispatch(0, 0, 0, 0);
        for (std::size_t i = 0; i < springs.size(); ++i) {
            // A spring's bytes reach to the offset of the next one, or to the end of the memory
            // for the last, so whatever its model keeps behind the common record is compared too.
            // This needs the springs in rising order of offset. The head lies outside these
            // ranges, since the expected copy never updates it.
            const std::size_t end = i + 1 < springs.size() ? springs[i + 1].offset : memory.size();
            const auto bytes = std::span(memory).subspan(springs[i].offset, end - springs[i].offset);
            const auto wanted = std::span(expected).subspan(springs[i].offset, end - springs[i].offset);
            EXPECT_TRUE(std::ranges::equal(bytes, wanted)) << "spring " << i << " after step " << step;
        }
        // Committing after every second dispatch lets two points of the path share one committed
        // state, so the second can turn back on the first.
        if (step % 2 == 1) committed = memory;
    }
}

}  // namespace
}  // namespace kovra
