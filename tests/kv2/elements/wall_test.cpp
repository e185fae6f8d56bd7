#include "kv2/elements/quadrilateral_fixture.h"
#include "shared/geometry/wall_geometry.h"

namespace kovra::kv2::frames {
namespace {

using ::testing::DoubleNear;
using ::testing::Each;
using ::testing::HasSubstr;

constexpr double kRigidity = kEI[kPlaneX];
constexpr double kYieldMoment = kYieldForce * kHalfDepth[kPlaneX];
constexpr std::array kAllEnds{Ends::Springs, Ends::SymmetricSprings, Ends::CurvatureSprings, Ends::Hinges,
                              Ends::CurvatureSections};

/// A wall with the section of the frame members.
struct OneWall : Quadrilateral {
    explicit OneWall(const Spec& spec, const Axes& axes = kAlongX, float axialOffset = 0) : Quadrilateral(axes) {
        WallRecord wall{.nodes = kNodes, .shear = ShearSpring(*this, spec), .axialOffset = axialOffset};
        if (spec.rigidZones) wall.rigidZones = EndPairOf(kRigidLengths);
        wall.flags.Set(WallFlag::Symmetric, spec.ends == Ends::SymmetricSprings);
        wall.flags.Set(WallFlag::MomentCurvature, spec.InCurvature());
        wall.flags.Set(WallFlag::MultiSpring, spec.HasSections());
        wall.flags.Set(WallFlag::BasePin, spec.pinned[kEnd1]);
        WallData data;
        EXPECT_FALSE(CheckWallGeometry(model, wall, data).HasAny(WallProblem::Fatal));
        RigidZonesToRatios(wall);
        for (int end : kBothEnds) {
            wall.flexural[end] = spec.HasSections()
                                     ? Section(*this, spec, end, {SectionFlag::Wall, SectionFlag::Bending1})
                                     : EndSpring(*this, spec, kPlaneX);
        }
        if (!spec.HasSections()) {
            wall.axial = Bilinear(kEA / spec.ClearLength(), kYieldForce, spec.postYieldRatio);
        } else if (spec.InCurvature()) {
            data.multiSpring.curvature = {0, 0, 0, 1 / kEA, 1 / kRigidity, 0};
        } else {
            data.multiSpring.hinge.bending = BetweenHinges(spec, kPlaneX);
            data.multiSpring.hinge.axial = (spec.ClearLength() - 2 * kHingeLength) / kEA;
        }
        model.elementData.Append(wall, data);
        model.walls.push_back(wall);
    }

    static std::array<float, 2> EndPairOf(const std::array<double, 2>& values) {
        return {static_cast<float>(values[kEnd1]), static_cast<float>(values[kEnd2])};
    }

    WallRecord& Record() { return model.walls[0]; }
};

/// Every kind of end, fixed and pinned, in every plane.
template <typename Check>
void ForEachWall(Check check) {
    for (Ends ends : kAllEnds) {
        for (bool pinned : {false, true}) {
            if (pinned && ends == Ends::SymmetricSprings) continue;
            for (std::size_t plane = 0; plane < kUprightPlanes.size(); ++plane) {
                SCOPED_TRACE(::testing::Message()
                             << "ends " << static_cast<int>(ends) << ", pinned " << pinned << ", plane " << plane);
                check(Spec{.ends = ends, .pinned = {pinned, false}, .rigidZones = true, .shearStrength = 8},
                      kUprightPlanes[plane]);
            }
        }
    }
}

std::vector<double> WithPendingLoads(const TestRun& run) {
    NodalForces forces(run.dofs);
    run.groups[0]->AddRestoringForces(forces);
    run.groups[0]->AddElementLoads(forces);
    const std::span<const double> sums = forces.OnEquations();
    return {sums.begin(), sums.end()};
}

TEST(WallTest, HasThePropertiesOfAnElement) {
    ForEachWall([](const Spec& spec, const Axes& axes) {
        OneWall s(spec, axes, 0.3F);
        // Otherwise a fresh formation finds the point of contraflexure somewhere else than the last change did.
        s.Record().flags.Set(WallFlag::LinearFlexibility);
        ExpectElementProperties(s.Finish(), {.yieldingMovement = 0.05});
    });
}

// A wall stands in the floor plan, so it turns with any turn about the vertical.
TEST(WallTest, TurnsWithTheModelAboutTheVertical) {
    ForEachWall([](const Spec& spec, const Axes& axes) {
        ExpectTurnsWithTheModel([&](const Axes& turn) { return OneWall(spec, TurnedAxes(turn, axes), 0.3F).Finish(); },
                                kSkewed, {.yieldingMovement = 0.05});
    });
}

TEST(WallTest, DampsInProportionToItsStiffness) {
    ForEachWall([](const Spec& spec, const Axes& axes) {
        OneWall s(spec, axes);
        s.Record().dampingRatio = 0.05F;
        ExpectDampingProportionalToStiffness(s.Finish(), 0.05);
    });
}

TEST(WallTest, DeformsAsABeamWithShearInEveryPlane) {
    constexpr double kShear = 1.5;
    constexpr double kTension = -5;
    ForEachWall([](const Spec& spec, const Axes& axes) {
        TestRun run(OneWall(spec, axes).Finish());
        run.FormStiffness();
        const double l = spec.ClearLength();
        const double r = kRigidLengths[kEnd2];
        // A cantilever under a load at its tip; on a pin, the top is kept from turning.
        const bool pinned = spec.pinned[kEnd1];
        const double turn = pinned ? 0 : kShear * (l * l / 2 + r * l) / kRigidity;
        const double sway = kShear * ((l * l * l / 3 + (pinned ? 0 : r * l * (l + r))) / kRigidity + l / kGA);
        const double moment = pinned ? -kShear * (l + r) : 0;
        run.Step(TopMotion(run, axes, sway, kTension * l / kEA, turn));

        EXPECT_THAT(OnTop(run, axes, run.RestoringForces()), IsResultant(kShear, kTension, moment));
        ExpectStoryCarriesTopForces(run);
        // The energy of the moment-curvature relation is only the mean of the two ends.
        if (spec.InCurvature()) return;
        EXPECT_NEAR(run.groups[0]->MemberEnergy(0), (kShear * sway + kTension * kTension * l / kEA) / 2, 1e-6);
    });
}

TEST(WallTest, AStepPastYieldIsPutRightByItsCorrection) {
    constexpr double kShear = kLength / kGA;
    constexpr double kBending = kLength * kLength * kLength / (12 * kRigidity);
    constexpr double kHinges = kHingeLength * kLength * kLength / (2 * kRigidity);
    constexpr double kAxialHinges = 2 * kHingeLength / kEA;
    const struct {
        Spec spec;
        bool axial;
        double linear;    ///< the flexibility that stays
        double yielding;  ///< the one that grows tenfold
        double yieldForce;
    } cases[] = {
        {{.name = "springs"}, false, kShear, kBending, 2 * kYieldMoment / kLength},
        {{.name = "pin", .pinned = {true, false}}, false, kShear, 4 * kBending, kYieldMoment / kLength},
        {{.name = "shear", .shearStrength = 1}, false, kBending, kShear, 1},
        {{.name = "axial"}, true, 0, kLength / kEA, kYieldForce},
        {{.name = "hinges", .ends = Ends::Hinges},
         false,
         kShear + kBending - kHinges,
         kHinges,
         2 * kYieldMoment / kLength},
        {{.name = "axial hinges", .ends = Ends::Hinges}, true, kLength / kEA - kAxialHinges, kAxialHinges, kYieldForce},
        {{.name = "sections", .ends = Ends::CurvatureSections, .shearStrength = 1}, false, kBending, kShear, 1}};
    for (const auto& [spec, axial, linear, yielding, yieldForce] : cases) {
        SCOPED_TRACE(spec);
        TestRun run(OneWall(spec).Finish());
        run.FormStiffness();
        const double movement = 2 * yieldForce * (linear + yielding);
        run.Step(TopMotion(run, kAlongX, axial ? 0 : movement, axial ? movement : 0));

        const std::vector<double> announced = WithPendingLoads(run);
        EXPECT_NEAR(OnTop(run, kAlongX, announced)[axial], yieldForce + movement / 2 / (linear + 10 * yielding), 1e-4);
        run.Iterate(run.ZeroVector(), 1);
        EXPECT_THAT(run.RestoringForces(), ::testing::Pointwise(DoubleNear(1e-4), announced));
    }
}

TEST(WallTest, YieldedCurvatureSpreadsToTheContraflexureUnlessTheFlexibilityIsLinear) {
    for (Ends ends : {Ends::CurvatureSprings, Ends::CurvatureSections}) {
        for (bool linear : {false, true}) {
            OneWall s({.ends = ends});
            s.model.header.dampingWord.Set(DampingFlag::NoMcEquilibration);
            s.Record().flags.Set(WallFlag::LinearFlexibility, linear);
            TestRun run(s.Finish());
            run.FormStiffness();
            run.Step(TopMotion(run, kAlongX, 0.1, 0));
            // The flexibility is (1 + 9·|2ξ - 1|) / EI, or 10 / EI, and the moment of a unit shear L·(ξ - 1/2).
            const double bending = kLength * kLength * kLength / kRigidity * (linear ? 10.0 / 12 : 1.0 / 12 + 9.0 / 16);
            const int sway = run.Equation(kUpperLeft, Dof::TX);
            EXPECT_NEAR(4 * run.Stiffness()[sway][sway], 1 / (bending + kLength / kGA), 1e-3);
        }
    }
}

TEST(WallTest, APerfectlyPlasticShearSpringFlowsAndEndsTheRun) {
    OneWall s({.postYieldRatio = 0, .shearStrength = 1});
    s.model.walls.push_back({.flags = WallFlag::Faulty, .shear = {1 << 20, 1 << 20}});
    s.model.walls.push_back({.flags = WallFlag::SwitchedOff, .nodes = s.Record().nodes, .shear = s.Record().shear});
    TestRun run(s.Finish());
    run.FormStiffness();
    run.Step(TopMotion(run, kAlongX, -0.005, 0));
    EXPECT_FALSE(run.groups[0]->CheckFailure());
    for (int step = 0; step < 2; ++step) {
        run.Step(TopMotion(run, kAlongX, -0.02, 0));
        run.Iterate(run.ZeroVector(), 1);
        EXPECT_THAT(OnTop(run, kAlongX, run.RestoringForces()), IsResultant(-1, 0, kLength / 2));
    }
    EXPECT_TRUE(run.groups[0]->CheckFailure());

    // A switched-off wall has its shear spring read like any other: here it shares the yielded one.
    run.model.walls[0].flags.Set(WallFlag::Faulty);
    EXPECT_TRUE(run.groups[0]->CheckFailure());
    run.model.walls[2].flags.Clear(WallFlag::SwitchedOff);
    run.model.walls[2].flags.Set(WallFlag::Faulty);
    EXPECT_FALSE(run.groups[0]->CheckFailure());
}

TEST(WallTest, ASingularWallIsReportedOnceAndLeavesTheMatrix) {
    TestRun run(OneWall({.ends = Ends::Hinges, .postYieldRatio = 0}).Finish());
    run.FormStiffness();
    run.Step(TopMotion(run, kAlongX, 0.1, 0));
    EXPECT_THAT(std::exchange(run.messages, {}), HasSubstr("\n22 Error!! MS element damaged"));
    run.Step(TopMotion(run, kAlongX, 0.1, 0));
    EXPECT_EQ(run.messages, "");
    EXPECT_THAT(run.Stiffness(), Each(Each(DoubleNear(0, 1e-9))));
    EXPECT_THAT(run.FormStiffness(), Each(Each(0.0)));
    EXPECT_TRUE(run.groups[0]->CheckFailure());
    EXPECT_TRUE(run.model.header.Has(DampingFlag::MsDamage));
}

TEST(WallTest, ACantileverUnderItsOwnLoadsIsFreeOfForceAtItsTop) {
    // Uniform loads on the clear height: `kAcross` along the base, and 1 downwards. The initial force factor takes
    // three quarters off the shortening.
    constexpr float kAcross = 0.3F;
    for (Ends ends : {Ends::Springs, Ends::Hinges}) {
        const Spec spec{.ends = ends, .rigidZones = true};
        const auto l = static_cast<float>(spec.ClearLength());
        OneWall s(spec, kSkewed);
        s.model.header.analysisWord.Set(AnalysisFlag::StaticLoads);
        s.model.header.initialForceFactor = 3;
        TestRun run(s.Finish());
        WallForceRecord& loads = run.memory.memberForces.walls[0];
        loads = {.initialMoment = {-kAcross * l * l / 12, kAcross * l * l / 12},
                 .initialShear = {kAcross * l / 2, -kAcross * l / 2},
                 .initialAxial = {l / 2, -l / 2}};

        const int rise = run.Equation(kUpperLeft, Dof::TZ);
        const double unstiffened = run.FormStiffness()[rise][rise];
        run.groups[0]->AddInitialForceStiffness(3);
        EXPECT_NEAR(run.Stiffness()[rise][rise] - unstiffened, 3 * kEA / l / 4, 1e-3);

        const double turn = kAcross * l * l * l / (6 * kRigidity);
        const double sway = kAcross * l * l * (l * l / (8 * kRigidity) + 1 / (2 * kGA)) + turn * kRigidLengths[kEnd2];
        run.Iterate(TopMotion(run, kSkewed, sway, -l * l / (2 * kEA) / 4, turn));
        run.Iterate(run.ZeroVector(), 1);
        EXPECT_THAT(OnTop(run, kSkewed, run.RestoringForces()), IsResultant(0, 0, 0));

        run.groups[0]->UpdateMemberForces(MemberForceStage::InitialLoad);
        EXPECT_NEAR(loads.shear[kEnd1].min, kAcross * l, 1e-4);
        EXPECT_NEAR(loads.shear[kEnd2].max, 0, 1e-4);
    }
}

TEST(WallTest, GivesItsDriftAndItsPDeltaEffectToItsCorners) {
    OneWall s({.rigidZones = true}, kAlongX, 0.5F);
    s.model.header.outputWord = OutputFlag::Emd;
    s.Record().flags.Set(WallFlag::PDelta);
    TestRun run(s.Finish());
    run.FormStiffness();
    std::vector<double> motion = TopMotion(run, kAlongX, 0.001, -0.002);
    motion[run.Equation(kLowerRight, Dof::TX)] = 0.004;
    run.Step(motion);

    StoryDriftExtremes drifts(run.memory.stories, run.memory.vectors.displacement);
    run.groups[0]->UpdateDriftExtremes(drifts);
    EXPECT_FLOAT_EQ(run.memory.stories.x.memberDrift[0], -0.003F);

    const PDeltaMember member = run.groups[0]->PDeltaMembers().at(0);
    EXPECT_THAT(member.pairs, ::testing::ElementsAre(::testing::FieldsAre(kUpperLeft, kLowerLeft, 0.25),
                                                     ::testing::FieldsAre(kUpperRight, kLowerRight, 0.75)));
    EXPECT_NEAR(run.groups[0]->PDeltaCoefficient(member), -0.002 * kEA / 3.2 / kHeight, 1e-5);
}

}  // namespace
}  // namespace kovra::kv2::frames
