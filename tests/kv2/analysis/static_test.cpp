/*
 * Runs whole static analyses on short chains of bars and compares displacements, reactions,
 * messages and report text with values worked out by hand. A test builds its model with Chain or
 * Automatic, sets the header fields of its load control and hands the model to a Project. Analyse
 * gives back the step-by-step History, while Save followed by Run gives the final message; the
 * result files are then read from the project's folder. A bar without properties of its own has a
 * stiffness of 100, so a force of 1 stretches it by 0.01.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "chain_project.h"
#include "formats/results/combination_record.h"
#include "platform/file.h"

namespace kovra::kv2 {
namespace {

using ::testing::FloatNear;
using ::testing::HasSubstr;
using ::testing::Pointwise;

// Pointwise compares the lengths as well, so a load step too many or too few fails a test even
// when the shared values agree.
auto Near(const std::vector<float>& expected, float tolerance = 1e-5F) {
    return Pointwise(FloatNear(tolerance), expected);
}

/// 100 up to a force of 2, then 10.
constexpr Bar kYielding{.yieldForce = 2};

// The pattern is a unit load on the last node, so with the bars in series the load factor is also
// the force in each bar. A destination pairs a target with a signed step: {-1, -0.25F} runs down
// to -1 in steps of 0.25.
Model Automatic(const std::vector<Bar>& bars, ControlLetter control, std::vector<Destination> destinations) {
    Model model = Chain(AnalysisFlag::AutomaticLoading, bars);
    model.header.controlOptionByte = model.header.autoLoadCode = control;
    model.header.iterationLimit = 10;
    model.destinations = std::move(destinations);
    model.loadVectors.resize(bars.size());
    model.loadVectors.back() = 1;
    return model;
}

TEST(Pushover, PushesByItsStepToTheLimitInEitherDirection) {
    for (const float sign : {1.0F, -1.0F}) {
        Project project;
        Model model = Chain(AnalysisFlag::Pushover, {kYielding, {}});
        model.header.analysisWord.Set(AnalysisFlag::Monotonic);
        model.header.modelSize[2] = 10;
        model.header.pushoverSpeed = 3;
        model.header.dispLimit = 0.1F;
        model.loadVectors = {0, 5};
        const History history = project.Analyse(model, sign < 0 ? Kv2Option::ReverseLoading : Kv2Options{});

        ASSERT_GE(history.displacements.size(), 2U);
        ASSERT_GE(history.displacements[1].size(), 2U);
        ASSERT_GE(history.displacements.back().size(), 2U);
        EXPECT_FLOAT_EQ(history.displacements[1][1], sign * 4 * 10 * 0.00002F);
        const float top = sign * history.displacements.back()[1];
        // The run ends with the first step past 0.1. A step moves the top by 0.0008, so the last
        // value lies between 0.1 and 0.1008, which the tolerance just covers.
        EXPECT_NEAR(top, 0.1004, 0.00041);
        // At a force of 2 both bars are stretched by 0.02, which puts the top at 0.04. From there
        // a unit of force adds 0.1 in the yielding bar and 0.01 in the other, so a top at 0.1004
        // means 2 + 0.0604 / 0.11 = 2.549. The reaction opposes the push, hence the minus.
        EXPECT_NEAR(-sign * history.reactions.back(), 2 + (top - 0.04) / (0.1 + 0.01), 1e-3);
        EXPECT_TRUE(project.Header().IsCalculated());
        EXPECT_THAT(project.callbackText, HasSubstr("10 Analysis terminated for over displacement limit"));
    }
}

TEST(Pushover, AUnitLoadThatDoesNotMoveTheMasterIsRefused) {
    Project project;
    Model model = Chain(AnalysisFlag::Pushover, {{}});
    // With no load on the single free node the unit load leaves the master where it is, so the run
    // must end with a message instead of taking steps.
    model.loadVectors = {0};
    project.Save(model);
    EXPECT_EQ(project.Run(), Kv2Message::ImproperMasterDisplacement);
}

TEST(ModePushover, RaisesTheBaseShearInTheShapeOfTheFirstMode) {
    for (const float degrees : {0.0F, 180.0F}) {
        Project project;
        Model model = Chain(AnalysisFlag::ModePushover, {{}, {}});
        ModelHeader& header = model.header;
        header.loadingDirection = degrees;
        header.totalWeight[0] = 20;
        header.controlOptionByte = ControlLetter::Mode;
        header.loadControl.stepSize = header.pushoverDBe;
        header.pushoverBe = 0.03F;
        // The lower bar reaches 0.0062 at a shear of 0.62 and 0.0064 at 0.64. Times the mode ratio
        // of 1.618 the top is at 0.01003 and then 0.01036, so this limit is passed by the second
        // of the small steps.
        header.dispLimit = 0.0103F;
        const History history = project.Analyse(model);

        const float sign = degrees == 0 ? -1 : 1;
        // The shear is a coefficient times the weight of 20: steps of 0.2 lead to 0.03 · 20 = 0.6,
        // and after that they are ten times smaller.
        EXPECT_THAT(history.reactions, Near({0, sign * 0.2F, sign * 0.4F, sign * 0.6F, sign * 0.62F, sign * 0.64F}));
        ASSERT_GE(history.displacements.back().size(), 2U);
        // The golden ratio is the first-mode ratio of two equal masses on two equal springs.
        EXPECT_NEAR(history.displacements.back()[1] / history.displacements.back()[0], 1.618034, 1e-4);
        EXPECT_THAT(project.folder.Read("P.TRF"), HasSubstr(degrees == 0 ? "first mode in loading +X" : "loading -X"));
    }
}

TEST(AutomaticLoading, GoesFromForcesToDisplacementsAndReversesInSmallSteps) {
    Project project;
    Model model = Automatic({{}}, ControlLetter::Force, {{2, 1}, {0.04F, 0.01F}, {0.03F, -0.01F}});
    // With 2 the first pair is read as load factors, giving 0.01 and 0.02, and the pairs after it
    // as displacements. The reversal from 0.04 takes 1/1000, 1/200, 1/40 and 1/8 of the step of
    // 0.01; a full step would then reach 0.02844, so it is cut off at 0.03.
    model.header.forceDestinationWords = 2;
    EXPECT_THAT(project.Analyse(model).Of(0),
                Near({0, 0.01F, 0.02F, 0.03F, 0.04F, 0.03999F, 0.03994F, 0.03969F, 0.03844F, 0.03F}, 1e-7F));
}

TEST(AutomaticLoading, StopsAtEachDestinationThatAFullStepWouldPass) {
    // k = 100: the displacements are the load factors / 100. After the reversal 0.039 of 0.25 comes in reduced steps,
    // seven full steps follow, and the eighth stops at -1.
    Project project;
    Model cyclic = Automatic({{}}, ControlLetter::Force, {{1, 0.25F}, {-1, -0.25F}});
    EXPECT_THAT(project.Analyse(cyclic).Of(0),
                Near({0, 0.0025F, 0.005F, 0.0075F, 0.01F, 0.0099975F, 0.009985F, 0.0099225F, 0.00961F, 0.00711F,
                      0.00461F, 0.00211F, -0.00039F, -0.00289F, -0.00539F, -0.00789F, -0.01F},
                     1e-8F));

    // The last step has just 0.1 of its 0.3 left to go.
    Model uneven = Automatic({{}}, ControlLetter::Force, {{1, 0.3F}});
    EXPECT_THAT(project.Analyse(uneven).Of(0), Near({0, 0.003F, 0.006F, 0.009F, 0.01F}, 1e-8F));
}

TEST(AutomaticLoading, StopsAtALoadFactorThatItsStepsReachOnlyInSinglePrecision) {
    // Three steps of 0.1 fall short of 0.3 as floats; a fourth step would pass the destination by a whole step.
    Project project;
    Model model = Automatic({{}}, ControlLetter::Force, {{0.3F, 0.1F}});
    EXPECT_THAT(project.Analyse(model).Of(0), Near({0, 0.001F, 0.002F, 0.003F}, 1e-7F));
}

TEST(AutomaticLoading, IterationsBalanceAYieldingStepAndOneThatFailsIsAccepted) {
    Project project;
    Model model = Automatic({kYielding}, ControlLetter::Force, {{3, 1.5F}});
    const History history = project.Analyse(model);
    // The elastic stiffness would put the second step at 0.03. Balance at a force of 3 needs 0.02
    // + 1 / 10 = 0.12, which the iterations have to find.
    EXPECT_THAT(history.Of(0), Near({0, 0.015F, 0.12F}));
    EXPECT_THAT(history.reactions, Near({0, -1.5F, -3}));

    model.header.iterationLimit = 0;
    // Without iterations the elastic guess of 0.03 stands, where the bar carries 2 + 0.01 · 10 =
    // 2.1. The step is kept although 0.9 of the load is not balanced.
    EXPECT_THAT(project.Analyse(model).reactions, Near({0, -1.5F, -2.1F}));

    model.header.iterationLimit = 10;
    // Apart from the weights this is the model of the first run, which balanced, so the refusal
    // hangs on the weights alone.
    model.header.totalWeight = {1, 1, 1};
    project.Save(model);
    EXPECT_EQ(project.Run(), Kv2Message::ExcessiveUnbalance);
}

TEST(ExternalLoading, MovesASupportAndSplitsTheStepAfterAReversal) {
    Project project;
    Model model = Chain(AnalysisFlag::ExternalLoading, {{}});
    model.header.recordInterval = 1;
    model.header.inputLengthScales[InputFile::LD] = 0.01F;
    model.header.ldForceScale = 1000;
    // The point is a displacement, so the length scale applies and 100 becomes 1. The force scale
    // of 1000 is set to show up in the result if it were used by mistake.
    model.ldPoints = {{0, {Dof::TX, PointFlag::Displacement}, 1}};
    project.AddRecord(model, InputFile::LD, 3, [](double line) { return line == 2 ? 200 : 100; });
    EXPECT_THAT(project.Analyse(model).Of(0), Near({0, 1, 2, 1.999F, 1.994F, 1.969F, 1.844F, 1}));
}

TEST(LimitedSupport, SlidesAgainstItsLimitWithoutDriftAndIsHeldAgainWhenItComesBack) {
    Project project;
    Model model = Chain(AnalysisFlag::ExternalLoading, {{}, {}});
    model.header.analysisWord.Set(AnalysisFlag::Monotonic);
    model.header.recordInterval = 1;
    model.header.iterationLimit = 10;
    AddLimitedSupport(model, 0, {.flags = Flags{SupportFlag::LowerLimit}, .lowerForce = -2});
    model.ldPoints = {{2, {Dof::TX, PointFlag::Load}, 1}};
    // The record's lines count from 1, so loads[0] is not written to it; it stands for the
    // unloaded start that heads the expected lists.
    const std::vector<double> loads{0, 1, 3, 3, 5, 1, -4};
    project.AddRecord(model, InputFile::LD, 6, [&](double line) { return loads[std::lround(line)]; });

    const History history = project.Analyse(model);
    // The support holds the first free node up to a force of 2, and the first bar takes the
    // excess: 1 / 100 at a load of 3, 3 / 100 at 5. The repeated 3 must not creep. At -4 the
    // support holds again, since it has a limit on one side only.
    EXPECT_THAT(history.Of(0), Near({0, 0, 0.01F, 0.01F, 0.03F, 0, 0}));
    EXPECT_THAT(history.supportForces, Near({0, -1, -2, -2, -2, -1, 4}));
}

TEST(InitialLoad, ANonlinearStructureIsIteratedToEquilibriumAgainstAClosedGap) {
    // The yielding bar is stopped at 0.05, where it carries 2.3 and the gap's spring and stop the rest.
    for (const bool withGap : {false, true}) {
        Project project;
        Model model = Automatic({kYielding, {}}, ControlLetter::Force, {{1, 1}});
        model.header.iterationLimit = 30;
        // The pattern is cleared and put back after the static load, so that the static load
        // vector comes ahead of it in loadVectors.
        model.loadVectors.clear();
        AddStaticLoad(model, {0, 3});
        model.loadVectors.insert(model.loadVectors.end(), {0, 1});
        if (withGap) {
            AddLimitedSupport(model, 0,
                              {.flags = Flags{SupportFlag::Gap, SupportFlag::LowerLimit},
                               .lowerForce = -0.1F,
                               .lowerGap = -0.05F,
                               .stiffness = 2});
        }
        const History history = project.Analyse(model, Kv2Option::InitialLoadOnly);
        // Without the gap the yielding bar stretches by 0.02 + 1 / 10 = 0.12 and the elastic one
        // adds 0.03. With it, 0.05 leaves the bar at 2 + 0.03 · 10 = 2.3, the spring at 2 · 0.05 =
        // 0.1 and the stop at the remaining 0.6. The zero at the end is the fixed support.
        EXPECT_THAT(history.displacements.at(0), withGap ? Near({0.05F, 0.08F, 0}) : Near({0.12F, 0.15F, 0}, 2e-5F));
        EXPECT_NEAR(history.reactions[0], withGap ? -2.3 : -3, 2e-4);
        EXPECT_TRUE(project.Header().Has(StatusFlag::NoStepRun));
        EXPECT_THAT(project.folder.Read("P.TRF"), HasSubstr("1. RESULTS UNDER INITIAL LOAD"));
    }
}

/// The axial forces of a chain of two bars, the support's displacement and reaction, and the two other displacements.
std::vector<float> ReadCombination(const Project& project, std::size_t index, std::size_t count) {
    File file(project.folder.Path("P.BRF"), File::Mode::Read);
    // The table holds a start for each combination and the end of the last one, hence one entry
    // more than count. `count` must therefore equal the number of combinations in the file.
    std::vector<std::uint32_t> offsets(count + 1);
    CombinationHead head;
    std::array<CombinationBeamRow, 2> rows;
    EXPECT_TRUE(file.ReadRecords(offsets) && file.Seek(offsets[index]) && file.ReadRecord(head) &&
                file.ReadRecords(rows));
    std::vector<float> values{rows[0].axial[kEnd1], rows[1].axial[kEnd2]};
    for (int node = 0; node < head.structuralNodes; ++node) {
        CombinationNodeHead nodeHead;
        EXPECT_TRUE(file.ReadRecord(nodeHead));
        // The vector has to grow before the span is taken, since growing may move its storage.
        values.resize(values.size() + nodeHead.valueCount);
        EXPECT_TRUE(file.ReadRecords(std::span(values).last(nodeHead.valueCount)));
    }
    // Ending on the next offset proves that the block was read whole, with nothing left over.
    EXPECT_EQ(file.Tell(), offsets[index + 1]);
    return values;
}

TEST(LoadCombinations, EachStartsFromTheUnloadedStructure) {
    for (const bool yields : {false, true}) {
        Project project;
        Model model = Chain(AnalysisFlag::FixedLoad, {yields ? kYielding : Bar{}, {}});
        model.combinations = {{{}, "C1", "LA"}, {{}, "C2", "LB"}, {{}, "C3", "LA"}};
        AddStaticLoad(model, {0, 3});
        AddStaticLoad(model, {-1, 0}, 0.5F);
        AddStaticLoad(model, {0, 3});
        project.Save(model);
        ASSERT_EQ(project.Run(), Kv2Message::NormalEnd) << project.callbackText;

        const float middle = yields ? 0.12F : 0.03F;
        // Tension is negative, so a pull of 3 gives -3 in both bars.
        EXPECT_THAT(ReadCombination(project, 0, 3), Near({-3, -3, 0, -3, middle, middle + 0.03F}));
        // The support moves by 0.5 and the load of -1 presses the first bar together by 0.01,
        // which leaves 0.49; the second bar is unloaded and follows. The yielding bar stays
        // elastic, so both rounds share these values.
        EXPECT_THAT(ReadCombination(project, 1, 3), Near({1, 0, 0.5F, 1, 0.49F, 0.49F}));
        // The equality is exact: yielding left over from an earlier combination would show in the
        // third.
        EXPECT_EQ(ReadCombination(project, 2, 3), ReadCombination(project, 0, 3));
        EXPECT_TRUE(project.Header().IsCalculated() && !project.Header().Has(StatusFlag::StepsRun));

        // Each combination's line, and each of its iterations, takes the place of the progress line before it; the
        // message file keeps them all.
        EXPECT_THAT(project.callbackText, testing::ContainsRegex("\nAnalysis for C1[^\n]*Analysis for C2"));
        EXPECT_THAT(project.folder.Read("P.TMF"), HasSubstr("\nAnalysis for C2"));
    }
}

TEST(LoadCombinations, ListTheStiffnessMatrixAndTheFlexibilityOfTheSupernodes) {
    Project project;
    Model model = Chain(AnalysisFlag::FixedLoad, {{}, {.stiffness = 50}});
    model.nodes[2].flags.Set(NodeFlag::Supernode);
    model.dofFlags[1].Set(DofFlag::Supernode);
    model.combinations = {{{}, "C1", "LA"}};
    AddStaticLoad(model, {0, 3});
    project.Save(model);
    ASSERT_EQ(project.Run("P", {Kv2Option::FlexibilityMatrix, Kv2Option::PrintStiffnessMatrix}), Kv2Message::NormalEnd);

    const std::string report = project.folder.Read("P.TRF");
    EXPECT_THAT(report, HasSubstr("[1]=5.0000e+01,-5.0000e+01,(3.0000e+00)\n[TX2]("));
    // The flexibility at the top is that of both bars in series, 1 / 100 + 1 / 50 = 0.03.
    EXPECT_THAT(report, HasSubstr("Reduced flexibility matrix:\n1(N3)TX: +3.0000e-02"));
    EXPECT_THAT(project.folder.Read("P.BRF"), HasSubstr("(TX)N3"));
}

}  // namespace
}  // namespace kovra::kv2
