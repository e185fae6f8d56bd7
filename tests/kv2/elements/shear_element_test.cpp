/*
 * Checks a four-node shear element that has a shear spring and an axial spring for each of its two
 * pairs. OneShearElement puts one on the corners of a Quadrilateral, and the tests step its top
 * side by known motions and compare forces, story sums, P-delta terms and member results with
 * values worked out by hand. Flags and boundary states must be set on the record before Finish,
 * whereas spring forces are written into the run's own hysteresis memory after it.
 */
#include "kv2/elements/quadrilateral_fixture.h"
#include "shared/geometry/shear_geometry.h"

namespace kovra::kv2 {
namespace {

constexpr std::array kShearStiffness{300.0F, 500.0F};  ///< by pair, as is the next
constexpr std::array kAxialStiffness{2000.0F, 3000.0F};
constexpr float kSpringHeight = 1.5F;
constexpr float kSpringDistance = 0.5F;

// Lays the element flat: its height runs along the global Y. It is not among the upright planes,
// so the comparison with the story sums leaves it out.
constexpr Axes kLevel{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}};

struct OneShearElement : Quadrilateral {
    explicit OneShearElement(const Axes& axes, std::initializer_list<int> pairs = {kPairX, kPairZ})
        : Quadrilateral(axes) {
        ShearElementRecord element{.flags = {ShearElementFlag::AxialSprings, ShearElementFlag::MemberResults},
                                   .nodes = kNodes,
                                   .springHeight = kSpringHeight,
                                   .springDistance = kSpringDistance};
        // A pair that is not listed gets neither of its springs, although the AxialSprings flag
        // stays set.
        for (int pair : pairs) {
            element.shear[pair] = Bilinear(kShearStiffness[pair], 10);
            element.Axial(pair) = Bilinear(kAxialStiffness[pair], 30);
        }
        ShearElementData data;
        EXPECT_TRUE(ShearElementGeometry(model, element, data).None());
        constexpr float kM = kSpringDistance / kWidth;
        constexpr float kG = kSpringHeight / kHeight;
        // The first four numbers equal 1.5/2, 2.5/2, 0.5/4 and 1.5/4: the two parts of the height
        // over the width, then the two parts of the width over the height. They are literals and
        // do not follow a change of the spring position or the size.
        element.coefficients = {0.75F, 1.25F, 0.125F, 0.375F, kM, 1 - kM, kM * kM, kG, 1 - kG, kG * kG};
        // Must come before the record is copied into the list, so that anything Append writes into
        // the element goes along with it.
        model.elementData.Append(element, data);
        model.shearElements.push_back(element);
    }

    ShearElementRecord& Record() { return model.shearElements[0]; }
};

TEST(ShearElementTest, HasThePropertiesOfAnElement) {
    for (const Axes& axes : {kAlongX, kAlongY, kLevel, kAgainstX, kSkewed, kLeaning}) {
        ExpectElementProperties(OneShearElement(axes).Finish());
        // The flag of an axial spring means nothing without the shear spring of its pair.
        ExpectElementProperties(OneShearElement(axes, {kPairZ}).Finish());
    }
}

TEST(ShearElementTest, TurnsWithTheModelAboutTheVertical) {
    for (const Axes& axes : {kAlongX, kLevel, kLeaning}) {
        ExpectTurnsWithTheModel([&](const Axes& turn) { return OneShearElement(TurnedAxes(turn, axes)).Finish(); },
                                kSkewed);
    }
}

TEST(ShearElementTest, DampsInProportionToItsStiffness) {
    for (const Axes& axes : {kAlongX, kLevel, kLeaning}) {
        OneShearElement s(axes);
        s.Record().dampingRatio = 0.05F;
        ExpectDampingProportionalToStiffness(s.Finish(), 0.05);
    }
}

TEST(ShearElementTest, UniformStrainsGiveTheForcesOfItsSpringsInEveryPlane) {
    constexpr double kStrain = 0.001;
    constexpr double kShortening = 0.002;
    // The slips are the strain times the height and times the width; the z pair's couple is held by base and top.
    constexpr double kShearX = kShearStiffness[kPairX] * kStrain * kHeight;
    // The forces are 300·0.001·4 = 1.2, 500·0.001·2 = 1 and 2000·0.002 = 4. The moment is then
    // -1.2·2.5 - 1·2·1.5/4 - 4·0.5 = -5.75, and the shear at the top 1.2 + 1·2/4 = 1.7.
    constexpr double kShearZ = kShearStiffness[kPairZ] * kStrain * kWidth;
    constexpr double kCompression = kAxialStiffness[kPairX] * kShortening;
    constexpr double kMoment = -kShearX * (kHeight - kSpringHeight) - kShearZ * kWidth * kSpringHeight / kHeight -
                               kCompression * (kWidth / 2 - kSpringDistance);
    for (const Axes& axes : kUprightPlanes) {
        TestRun run(OneShearElement(axes).Finish());
        run.FormStiffness();
        run.Step(TopMotion(run, axes, kStrain * kHeight, -kShortening));
        EXPECT_THAT(OnTop(run, axes, run.RestoringForces()),
                    IsResultant(kShearX + kShearZ * kWidth / kHeight, -kCompression, kMoment));
        ExpectStoryCarriesTopForces(run);
    }
}

TEST(ShearElementTest, TakesUpItsInitialForceOnceAndSwaysUnderIt) {
    OneShearElement s(kLeaning, {kPairX});
    s.model.header.initialForceFactor = 3;
    s.Record().flags.Set({ShearElementFlag::CarriesInitialAxialForce, ShearElementFlag::PDeltaOfPairX});
    TestRun run(s.Finish());
    // The member forces belong to the run, so this value can be set only once the run exists, and
    // it has to be there before the first iteration.
    run.memory.memberForces.shearElements[0] = 2;
    run.FormStiffness();
    run.Iterate(TopMotion(run, kLeaning, 0, -0.001));
    run.Iterate(run.ZeroVector(), 1);
    run.Step(TopMotion(run, kLeaning, 0, -0.001));
    // The first 0.001 counts four times with an initial force factor of 3, and the last one once:
    // 2 + 5·0.001·2000 = 12. The initial force of 2 enters a single time, however many movements
    // follow.
    constexpr double kCompression = 2 + (4 + 1) * 0.001 * kAxialStiffness[kPairX];
    EXPECT_NEAR(OnTop(run, kLeaning, run.RestoringForces())[1], -kCompression, 1e-4);

    // The axial spring stands 0.5 from the left side of a width of 2, so the left side carries 1 -
    // 0.5/2 = 0.75 of its force and the right side 0.25.
    const PDeltaMember member = run.groups[0]->PDeltaMembers().at(0);
    EXPECT_THAT(member.pairs, ::testing::ElementsAre(::testing::FieldsAre(kUpperLeft, kLowerLeft, 0.75),
                                                     ::testing::FieldsAre(kUpperRight, kLowerRight, 0.25)));
    // With a compression of 12 and an axis whose vertical part is 0.8, this is -12·0.8/4 = -2.4.
    EXPECT_NEAR(run.groups[0]->PDeltaCoefficient(member), -kCompression * kLeaning.z.z / kHeight, 1e-5);
}

TEST(ShearElementTest, MemberResultsHoldTheBoundaryMembersAndTheWholeRotation) {
    OneShearElement s(kAlongY);
    const ComponentRef right = s.Elastic(1);
    const ComponentRef top = s.Elastic(1);
    s.Record().boundaryStates = {0, right.state, 0, top.state};
    s.Record().flags.Set({ShearElementFlag::BoundaryRight, ShearElementFlag::BoundaryTop});
    TestRun run(s.Finish());
    run.hysteresis.State(right.state).force = 7;
    run.hysteresis.State(top.state).force = 3;
    run.FormStiffness();
    // The shares add up to 1, so the final state is that of the whole motion, while the first step
    // goes half as far again. This tells the current values from the extremes.
    for (double share : {1.5, -0.5}) {
        run.Step(TopMotion(run, kAlongY, share * 0.004, 0, share * 0.0002));
        run.Iterate(run.ZeroVector(), 1);
        run.groups[0]->UpdateMemberForces(MemberForceStage::Step);
    }

    const auto resultsOf = [&](int pair) {
        return run.model.elementData.MemberResults(run.model.shearElements[0], pair);
    };
    const auto expect = [&](int pair, const std::array<double, 4>& expected) {
        const ShearMemberResults r = resultsOf(pair);
        const std::array<double, 4> current{r.moment1.current, r.rotation1.current, r.moment2.current,
                                            r.rotation2.current};
        EXPECT_THAT(current, ::testing::Pointwise(::testing::DoubleNear(1e-5), expected));
    };
    // The forces are 300·(-0.0035) = -1.05 and 500·0.000925·2 = 0.925. The boundary members add
    // their 7 and 3 times the distance to the spring, with opposite signs at the two ends.
    constexpr double kShearX = 300 * (-0.004 + 0.0002 * 2.5);
    constexpr double kShearZ = 500 * (0.001 - 0.375 * 0.0002) * kWidth;
    expect(kPairX, {kShearX * 1.5 - 7 * 1.5, 0, kShearX * 2.5 + 7 * 1.5, 0.0002});
    expect(kPairZ, {kShearZ * 0.5 + 3 * 2.5, 0.001, kShearZ * 1.5 - 3 * 2.5, 0.001});
    // The side turned by 1.5·0.004/4 = 0.0015 in the first step and came back to 0.001. The
    // Combination stage starts the extremes afresh from the current value, so the maximum drops to
    // 0.001.
    EXPECT_NEAR(resultsOf(kPairZ).rotation1.max, 0.0015, 1e-8);
    run.groups[0]->UpdateMemberForces(MemberForceStage::Combination);
    EXPECT_NEAR(resultsOf(kPairZ).rotation1.max, 0.001, 1e-8);
}

TEST(ShearElementTest, SwitchedOffKeepsSideResultsFromItsStillSpringsAndTheMovingMembers) {
    // Forces of the boundary members along the sides left, right, base and top, and of the two shear springs.
    constexpr std::array kBoundaryForces{7.0F, 5.0F, 2.0F, 3.0F};
    constexpr std::array kShearForces{4.0F, 6.0F};
    // The top turns by (0.002 + 0.002) / 2 and sways by 0.004, which turns the left and right sides by 0.004 / 4.
    constexpr double kTopTurn = 0.002;
    constexpr double kSideTurn = 0.001;
    // x pair: M1 = Qx·H0 + N13·L0 - N24·(L - L0), M2 = Qx·(H - H0) - N13·L0 + N24·(L - L0);
    // z pair: M1 = Qz·L0 - N12·H0 + N34·(H - H0), M2 = Qz·(L - L0) + N12·H0 - N34·(H - H0).
    constexpr std::array<std::array<double, 4>, 2> kResults{
        {{4 * 1.5 + 7 * 0.5 - 5 * 1.5, 0, 4 * 2.5 - 7 * 0.5 + 5 * 1.5, kTopTurn},
         {6 * 0.5 - 2 * 1.5 + 3 * 2.5, kSideTurn, 6 * 1.5 + 2 * 1.5 - 3 * 2.5, kSideTurn}}};
    // A faulty element keeps all its results at 0, even though its states hold the same forces.
    for (const bool faulty : {false, true}) {
        SCOPED_TRACE(faulty);
        OneShearElement s(kAlongX);
        ShearElementRecord& record = s.Record();
        record.flags.Set(ShearElementFlag::SwitchedOff);
        record.flags.Set(ShearElementFlag::Faulty, faulty);
        for (int side : {kSideLeft, kSideRight, kSideTop}) {
            record.boundaryStates[side] = s.Elastic(1).state;
            record.flags.Set(kShearElementSides[side].member);
        }
        // Along the base a section's head, at a state that names no section: its HD is not needed.
        record.boundaryStates[kSideBase] = record.boundaryStates[kSideLeft];
        for (int more = 0; more < 2; ++more) s.Elastic(1);  // so that the head lies inside the memory
        record.flags.Set(ShearElementFlag::MsBoundaryBase);
        TestRun run(s.Finish());
        // Taken from the run's own model; `record` refers to the builder's.
        const ShearElementRecord& element = run.model.shearElements[0];
        for (int side : {kSideLeft, kSideRight, kSideTop})
            run.hysteresis.State(element.boundaryStates[side]).force = kBoundaryForces[side];
        // The head begins at the state of the left side and lies over the states that follow. The
        // test relies on the axial force having a word of its own there, as all four boundary
        // forces must survive side by side.
        run.hysteresis.Block<SectionHead>(element.boundaryStates[kSideBase]).axialForce.value =
            kBoundaryForces[kSideBase];
        for (int pair : kBothPairs) run.hysteresis.State(element.shear[pair].state).force = kShearForces[pair];
        // Records the moments before anything moves, so that the extremes start from these forces
        // and from rotations of 0.
        run.groups[0]->UpdateMemberForces(MemberForceStage::InitialLoad);

        std::vector<double> motion = run.ZeroVector();
        // Lifting one corner and lowering the other by 0.002 turns the top, of width 2, by 0.004/2
        // = 0.002.
        motion[run.Equation(kUpperLeft, Dof::TZ)] = kTopTurn;
        motion[run.Equation(kUpperRight, Dof::TZ)] = -kTopTurn;
        for (int corner : {kUpperLeft, kUpperRight}) motion[run.Equation(corner, Dof::TX)] = 4 * kSideTurn;
        run.Step(motion);
        run.groups[0]->UpdateMemberForces(MemberForceStage::Step);

        EXPECT_THAT(run.FormStiffness(), ::testing::Each(::testing::Each(0.0)));
        EXPECT_THAT(run.RestoringForces(), ::testing::Each(0.0));
        for (int pair : kBothPairs) {
            SCOPED_TRACE(pair);
            // The springs keep exactly the force they were given, so the step has not reached
            // them, while the rotations below follow the nodes.
            EXPECT_EQ(run.hysteresis.State(element.shear[pair].state).force, kShearForces[pair]);
            const ShearMemberResults r = run.model.elementData.MemberResults(element, pair);
            const std::array<double, 4> current{r.moment1.current, r.rotation1.current, r.moment2.current,
                                                r.rotation2.current};
            EXPECT_THAT(current, ::testing::Pointwise(::testing::DoubleNear(1e-6),
                                                      faulty ? std::array<double, 4>{} : kResults[pair]));
            // The rotations began at 0, and the moments stood still.
            EXPECT_EQ(r.rotation2.min, 0.0F);
            EXPECT_NEAR(r.rotation2.max, faulty ? 0.0 : kResults[pair][3], 1e-8);
            EXPECT_EQ(r.moment1.max, r.moment1.current);
        }
    }
}

}  // namespace
}  // namespace kovra::kv2
