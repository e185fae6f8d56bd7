#include <gmock/gmock.h>

#include "kv2/response/energy.h"
#include "kv2/response/p_delta.h"
#include "kv2/response/peaks.h"
#include "kv2/response/step_responses.h"
#include "kv2/response/story_stiffness.h"
#include "kv2_support/test_run.h"
#include "kv2_support/test_structure.h"

namespace kovra::kv2 {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatEq;

/// Holds every structural node of the top floor to the ground in X and Y, with the stiffness that is its `inertia`.
class CornerSprings final : public ElementGroup {
public:
    explicit CornerSprings(const ElementContext& context) : context_(context) {}

    MemberKind Kind() const override { return MemberKind::Spring; }
    void AssembleStiffness(LateMembers, StiffnessMode mode) override {
        if (mode == StiffnessMode::Update) return;
        for (const NodeRecord& node : context_.model.StructuralNodes()) {
            for (Dof dof : {Dof::TX, Dof::TY}) {
                context_.assembler.AddStiffness(context_.dofs.Motion(node, dof), node.inertia[DofAxis(dof)]);
            }
        }
    }
    void AddStoryShear(StoryShearSums& sums) const override {
        for (const NodeRecord& node : context_.model.StructuralNodes()) {
            const auto force = [&](Dof dof) {
                return node.inertia[DofAxis(dof)] * context_.vectors.increment[node.dofNumbers[dof]];
            };
            sums.Add(0, {force(Dof::TX), force(Dof::TY), 0}, node.position);
        }
    }

private:
    ElementContext context_;
};

struct ResponseRun : TestRun {
    explicit ResponseRun(const TestStructure& structure)
        : TestRun(structure.Finish(), [](const ElementContext& elements) {
              ElementGroups made;
              made.push_back(std::make_unique<CornerSprings>(elements));
              return made;
          }) {}

    void Move(int node, Dof dof, float value) { memory.vectors.displacement[Equation(node, dof)] = value; }
    void Push(int node, Dof dof, float value) { memory.vectors.restoringForce[Equation(node, dof)] = value; }

    RunContext run{context, memory, solver, groups};
};

/// Two stories of 3 and 4 from the top, on a base that does not move. Each floor has two nodes, at (0, 0) and
/// (0, 4), and its centre at (0, 1).
TestStructure TwoStories() {
    TestStructure s;
    s.model.header.dampingWord.Set(DampingFlag::SimpleStories);
    for (const float level : {7.0F, 4.0F}) {
        for (const double y : {0.0, 4.0}) {
            NodeRecord& node = s.model.nodes[s.AddNode({0, y, level}, kHorizontalSet)];
            node.floor = static_cast<int>(s.model.floors.size());
            node.weight = {y == 0 ? 30.0F : 10.0F, 0, 0};
        }
        s.model.floors.push_back({.flags = FloorFlag::OneStoryBelow,
                                  .nodeCount = 2,
                                  .horizontalNodeCount = 2,
                                  .centre = {0, 1},
                                  .fit = {0, 1, 4}});
    }
    s.model.floors.push_back({.flags = FloorFlag::NoHorizontalDof});
    for (const int upper : {0, 1}) {
        s.model.stories.push_back({.flags = {StoryFlag::WholeUpperFloor, StoryFlag::WholeLowerFloor},
                                   .upperFloor = upper,
                                   .lowerFloor = upper + 1,
                                   .weightAbove = 40.0F * (upper + 1),
                                   .height = 3.0F + upper,
                                   .centre = {0, 1.0F + upper}});
    }
    return s;
}

TEST(StepResponses, FitFloorMotionsAndCarryForcesDown) {
    ResponseRun r(TwoStories());
    // The roof turns by -0.01 about the origin and moves 0.1; the floor below moves 0.02.
    r.Move(0, Dof::TX, 0.1F);
    r.Move(1, Dof::TX, 0.14F);
    r.Move(2, Dof::TX, 0.02F);
    r.Move(3, Dof::TX, 0.02F);
    r.Push(1, Dof::TX, 10);
    r.Push(2, Dof::TX, 5);
    StepResponses(r.run).CollectStepResponses();

    const StoryResponses& results = r.memory.stories;
    EXPECT_THAT(results.x.floorDisplacement, ElementsAre(FloatEq(0.11F), FloatEq(0.02F), 0));
    EXPECT_NEAR(results.torsion.storyRz[0], -0.01, 1e-8);
    EXPECT_THAT(results.x.storyDrift, ElementsAre(FloatEq(0.03F), FloatEq(0.005F)));
    EXPECT_THAT(results.x.storyShear, ElementsAre(10, 15));
    // About y = 1, and about y = 2.
    EXPECT_THAT(results.torsion.storyMz, ElementsAre(-30, -20 + 10));
    EXPECT_THAT(results.x.overturningMoment, ElementsAre(30, 10 * 7 + 5 * 4));
}

TEST(PDelta, EquivalentLoadsFollowTheDriftAndAreAddedOnce) {
    TestStructure s = TwoStories();
    s.model.header.analysisWord.Set(AnalysisFlag::PDeltaEquivalent);
    ResponseRun r(s);
    r.memory.stories.x.storyDrift[0] = 0.5F;
    r.memory.stories.x.storyDrift[1] = 0.125F;
    r.memory.stories.y.storyDrift[0] = 0.25F;
    r.model.dofFlags[r.Equation(3, Dof::TX)].Set(DofFlag::Fixed);
    PDelta effect(r.run);
    effect.AddPDeltaFloorLoads();
    effect.AddPDeltaFloorLoads();

    // X: 20 on the roof and -20 + 10 below it, by weights of 3 to 1. Y: 10 and -10, with no weights to go by.
    EXPECT_THAT(r.memory.vectors.externalForce, ElementsAre(15, 5, 5, 5, -7.5, -5, -2.5, -5));
    EXPECT_THAT(r.memory.vectors.unbalance, ElementsAre(15, 5, 5, 5, -7.5, -5, 0, -5));
}

TEST(Peaks, KeepBothExtremesOrTheLargestMagnitude) {
    for (const bool monotonic : {false, true}) {
        TestStructure s = TwoStories();
        s.model.header.analysisWord.Set(AnalysisFlag::Monotonic, monotonic);
        s.model.header.specificDir = {0, 90};
        s.model.header.directionSin = 1;
        ResponseRun r(s);
        InitializePeaks(r.run);
        for (const float value : {1.0F, -3.0F, 2.0F}) {
            r.Move(0, Dof::TX, value);
            r.memory.stories.x.storyShear[0] = value;
            r.memory.stories.y.storyShear[0] = 10 + value;
            UpdatePeaks(r.run);
        }
        const RunPeaks& peaks = r.memory.peaks;
        EXPECT_EQ(peaks.max.displacement[0], monotonic ? -3 : 2);
        EXPECT_EQ(peaks.stories[0].yAtXMax, monotonic ? 7 : 12);
        EXPECT_EQ(peaks.stories[0].alongMax, 12);
        if (monotonic) continue;
        EXPECT_EQ(peaks.min.displacement[0], -3);
        EXPECT_EQ(peaks.stories[0].yAtXMin, 7);
    }
}

TEST(Peaks, InARunAlongOneDirectionLeaveTheOtherAtZero) {
    for (const AnalysisFlag moving : {AnalysisFlag::DeformX, AnalysisFlag::DeformY}) {
        SCOPED_TRACE(moving == AnalysisFlag::DeformX ? "X" : "Y");
        TestStructure s = TwoStories();
        s.model.header.analysisWord.Clear({AnalysisFlag::DeformX, AnalysisFlag::DeformY});
        s.model.header.analysisWord.Set(moving);
        ResponseRun r(s);
        DirectionResponses& active = moving == AnalysisFlag::DeformX ? r.memory.stories.x : r.memory.stories.y;
        ASSERT_TRUE(active.IsActive());
        // A run that goes on from the end of an earlier one starts with shears in place.
        active.storyShear[0] = 5;
        InitializePeaks(r.run);
        active.storyShear[0] = -2;
        UpdatePeaks(r.run);

        const StoryPeak& peak = r.memory.peaks.stories[0];
        const bool alongX = moving == AnalysisFlag::DeformX;
        EXPECT_THAT((std::array{peak.xMax, peak.xMin, peak.yAtXMax, peak.yAtXMin}),
                    alongX ? ElementsAre(5, -2, 0, 0) : ElementsAre(0, 0, 0, 0));
        EXPECT_THAT((std::array{peak.yMax, peak.yMin, peak.xAtYMax, peak.xAtYMin}),
                    alongX ? ElementsAre(0, 0, 0, 0) : ElementsAre(5, -2, 0, 0));
    }
}

TEST(EnergyBalance, CountsRockingOfTheGroundAndItsShareAlongLocalAxesAsInput) {
    // The ground goes from 0 to g and the mass lags behind: m·a + c·v + k·u = 2·1 + 1 + 3 = 6.
    struct Case {
        Dof dof;
        bool turned;         ///< the node's x axis is (0.6, 0.8, 0)
        double groundAlong;  ///< the ground's final value along the equation
    };
    for (const auto& [dof, turned, groundAlong] :
         {Case{Dof::RY, false, -3}, Case{Dof::TX, true, 0.6 * -3 + 0.8 * -1}}) {
        SCOPED_TRACE(DofIndex(dof));
        TestStructure s;
        s.model.header.SetKind(AnalysisFlag::Dynamic);
        const int node = s.AddNode({}, dof);
        if (turned) s.SetLocalAxes(node, {{0.6, 0.8, 0}, {-0.8, 0.6, 0}, {0, 0, 1}});
        ResponseRun r(s);
        SetMass(r.model, 0, 2);
        EnergyBalance balance(r.run);
        DofArray<float>& ground = r.model.header.groundValues;
        ground[dof] = -3;
        if (turned) ground[Dof::TY] = -1;
        r.model.header.groundIncrements = ground;
        r.memory.vectors.increment[0] = 0.5;
        r.memory.vectors.acceleration[0] = r.memory.vectors.dampingForce[0] = 1;
        r.memory.vectors.restoringForce[0] = 3;
        balance.AccumulateRunEnergy();
        const Energies& e = r.model.header.energies;
        // The work of the mean ground acceleration g/2 on the mass as it moves by 0.5.
        EXPECT_FLOAT_EQ(e.input, static_cast<float>(-2 * groundAlong / 2 * 0.5));
        EXPECT_THAT((std::array{e.kinetic, e.damping, e.strain}), ElementsAre(0.5, 0.25, 0.75));
    }
}

TEST(EnergyBalance, KeepsTheWorkOfSmallStepsOnALargeTotal) {
    // After an initial load that stored 1000, a spring of k = 2 is stretched from 0 to 1 in steps of 1e-5: each
    // step's work, at most 2e-5, is below half the spacing of floats near 1000, yet together they store ½·k·1² = 1.
    TestStructure s;
    s.model.header.SetKind(AnalysisFlag::Dynamic);
    s.AddNode({}, Dof::TX);
    ResponseRun r(s);
    Energies& e = r.model.header.energies;
    e.input = e.strain = 1000;
    EnergyBalance balance(r.run);
    balance.ResumeFromCurrentState();
    constexpr int kSteps = 100000;
    r.memory.vectors.increment[0] = 1.0 / kSteps;
    for (int step = 1; step <= kSteps; ++step) {
        r.memory.vectors.restoringForce[0] = static_cast<float>(2.0 * step / kSteps);
        balance.AccumulateRunEnergy();
    }
    EXPECT_FLOAT_EQ(e.strain, 1001);
    EXPECT_FLOAT_EQ(e.input, 1000);
}

TEST(StoryStiffness, BothMethodsFindTheCentreOfRigidity) {
    TestStructure s;
    s.AddStory(3, {5, 3, 0});
    // Corners of a 10 x 6 plan: the side x = 0 is three times as stiff in Y, the side y = 6 twice as stiff in X.
    for (const Vec3& corner : {Vec3{0, 0, 3}, Vec3{10, 0, 3}, Vec3{0, 6, 3}, Vec3{10, 6, 3}}) {
        NodeRecord& node = s.model.nodes[s.AddNode(corner, {})];
        node.floor = 0;
        node.inertia = {corner.y == 0 ? 1e7F : 2e7F, corner.x == 0 ? 3e7F : 1e7F, 0};
    }
    const int master = s.AddSupernode({5, 3, 3});
    s.model.nodes[master].floor = 0;
    s.model.nodes[master].weight = {1, 1, 1};
    for (int node = 0; node < master; ++node) s.CoupleToSupernode(node, master);
    s.model.floors[0] = {.flags = {FloorFlag::HasSupernode, FloorFlag::Rigid, FloorFlag::CentreAtSupernode},
                         .masterNode = master,
                         .centre = {5, 3},
                         .loadFactor = 0.01F,
                         .weight = 1};
    s.model.floors[1].flags = FloorFlag::NoHorizontalDof;
    s.model.stories[0].upperMasterNode = master;
    ResponseRun r(s);
    r.FormStiffness();
    r.model.header.firstChangedEquation = 0;
    r.solver.CopyStiffnessToFactor();
    ASSERT_EQ(r.solver.DecomposeLdu(), Kv2Message::NormalEnd);

    StoryProbe probe(r.run);
    const StoryResponse response = probe.ResponsesToThreeLoads()[0];
    ASSERT_TRUE(response.Stiffness());
    for (const SmallMatrix<3>& k : {*response.Stiffness(), probe.UnitDisplacementStiffness()[0]}) {
        const Eccentricity e = EccentricityOf(k, response.ShearCentre());
        EXPECT_NEAR(k(0, 0), 6e7, 60);
        EXPECT_NEAR(e.ex, 2.5 - 5, 1e-6);
        EXPECT_NEAR(e.ey, 4.0 - 3, 1e-6);
        // About (2.5, 4): 6·2.5² + 2·7.5² + 2·4² + 4·2² = 198, times 1e7.
        EXPECT_NEAR(e.rx, std::sqrt(198.0 / 8), 1e-6);
        EXPECT_NEAR(e.ery, 1 / std::sqrt(198.0 / 6), 1e-6);
    }
    EXPECT_FALSE(StoryResponse{}.Stiffness());
}

}  // namespace
}  // namespace kovra::kv2
