/*
 * Checks how stiffness, damping, loads and marks given at node components reach the equations,
 * through rigid floors, master couplings and local axes. Each test builds a small model, hands it
 * to a TestRun, adds terms through the assembler or loads through NodalForces, and compares the
 * result with numbers worked out by hand. A stiffness k on a gradient g adds k·g·gᵀ, so the
 * expected entries are products of the gradient's factors. Matrices and marks belong to the run,
 * so the order of calls within a test matters.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "kv2_support/test_run.h"
#include "kv2_support/test_structure.h"

namespace kovra::kv2 {
namespace {

using ::testing::DoubleNear;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pointwise;

Gradient Motion(const TestRun& run, int node, Dof component) {
    return run.dofs.Motion(run.model.nodes[node], component);
}

TEST(SkylineAssemblerTest, RigidFloorTakesLeverArmsAndMarksEvenThoseOfLengthZero) {
    TestStructure s;
    const int node = s.AddNode({0, 2, 0}, {});
    const int supernode = s.AddSupernode({}, kSixDofSet);
    s.CoupleToSupernode(node, supernode, kSixDofSet);
    TestRun run(s.Finish());

    run.assembler.AddStiffness(Motion(run, node, Dof::TX), 10.0);
    const DenseMatrix k = run.Stiffness();
    // The node's TX is TX - 2·RZ of the supernode, which gives 10·(-2) = -20 beside the diagonal
    // and 10·(-2)² = 40 on RZ.
    EXPECT_THAT(k[0], ElementsAre(10, 0, 0, 0, 0, -20));
    EXPECT_THAT(k[5], ElementsAre(-20, 0, 0, 0, 0, 40));
    // Equation 4 is RY, whose lever arm is z = 0: it takes no stiffness but is marked all the
    // same.
    EXPECT_THAT(run.Marked(), ElementsAre(0, 4, 5));

    run.assembler.MarkDofs(run.model.nodes[node], Dof::TZ, DofFlag::ElementMark);
    EXPECT_THAT(run.Marked(DofFlag::ElementMark), ElementsAre(2, 3, 4));

    NodalForces forces(run.dofs);
    forces.AddNodeForce3(run.model.nodes[node], {3, 0, 1});
    forces.OnEquations();
    // Starts at 99 so that an entry which StoreIn added to, or skipped because its force is zero,
    // would show.
    std::vector<float> stored(6, 99);
    forces.StoreIn(stored);
    // The moments are r × F with r = (0, 2, 0): 2·1 = 2 about X and -2·3 = -6 about Z.
    EXPECT_THAT(stored, ElementsAre(3, 0, 1, 2, 0, -6));
}

TEST(SkylineAssemblerTest, CoupledDofGoesThroughLocalAxesAndMergesAMasterNamedTwice) {
    TestStructure s;
    const int turned = s.AddNode({}, kHorizontalSet);
    const int slave = s.AddNode({}, {});
    s.SetLocalAxes(turned, {{0.6, 0.8, 0}, {-0.8, 0.6, 0}, {0, 0, 1}});
    s.CoupleToMasters(slave, Dof::TZ, {{turned, Dof::TX, 0.5F}, {turned, Dof::TX, 1.5F}});
    TestRun run(s.Finish());

    // TZ = 2·TX = 2·(0.6·x - 0.8·y)
    run.assembler.AddStiffness(Motion(run, slave, Dof::TZ), 1.0);
    // The gradient is (1.2, -1.6), hence 1.2² = 1.44 and 1.2·(-1.6) = -1.92. The factors 0.5 and
    // 1.5 have to be summed before they are squared.
    EXPECT_THAT(run.Stiffness()[0], Pointwise(DoubleNear(1e-6), {1.44, -1.92}));
    run.Step({1, 2});
    // 1.2·1 - 1.6·2 = -2.
    EXPECT_NEAR(Motion(run, slave, Dof::TZ).Of(run.memory.vectors.increment), -2.0, 1e-6);
}

TEST(SkylineAssemblerTest, LocalAxesTakeTheMarksOfTheirNodeEvenWhereTheyAreAtRightAngles) {
    TestStructure s;
    const int turned = s.AddNode({}, kTranslationSet);
    s.SetLocalAxes(turned, {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}});
    TestRun run(s.Finish());

    // TX = -y: only the local y axis takes stiffness, yet all three local axes have changed.
    run.assembler.AddStiffness(Motion(run, turned, Dof::TX), 10.0);
    const DenseMatrix k = run.Stiffness();
    EXPECT_THAT(k[0], ElementsAre(0, 0, 0));
    EXPECT_THAT(k[1], ElementsAre(0, 10, 0));
    EXPECT_THAT(k[2], ElementsAre(0, 0, 0));
    EXPECT_THAT(run.Marked(), ElementsAre(0, 1, 2));

    run.assembler.MarkDofs(run.model.nodes[turned], Dof::TZ, DofFlag::ElementMark);
    EXPECT_THAT(run.Marked(DofFlag::ElementMark), ElementsAre(0, 1, 2));
}

/// Gives a rotation of a super-coupled node a constrained DOF number of its own, as a data file from elsewhere may.
int NumberSuperCoupledRotation(Model& model, int node, Dof rotation) {
    const int dof = model.header.dofCount++;
    // The new DOF takes the number equal to the old count, so entries that hold this number move
    // up by one, as does the last element of dofFlags. This must come before the node gets its new
    // number, which would otherwise be shifted too.
    for (NodeRecord& each : model.nodes) std::ranges::replace(each.dofNumbers, dof, dof + 1);
    model.dofFlags.back() = DofFlags(rotation, DofFlag::SuperCoupled);
    model.dofFlags.emplace_back();
    model.dofNodes.push_back(node);
    model.nodes[node].dofWord.Add(DofKind::SuperCoupled, rotation);
    model.nodes[node].dofNumbers[rotation] = dof;
    return dof;
}

TEST(SkylineAssemblerTest, ALoadAtASuperCoupledRotationTurnsTheSupernode) {
    TestStructure s;
    const int node = s.AddNode({0, 2, 0}, {});
    const int supernode = s.AddSupernode({});  // TX, TY, RZ: equations 0, 1, 2
    s.CoupleToSupernode(node, supernode, {Dof::TX, Dof::TY});
    Model model = s.Finish();
    const int turn = NumberSuperCoupledRotation(model, node, Dof::RZ);
    const int tilt = NumberSuperCoupledRotation(model, node, Dof::RX);  // the supernode has no RX
    TestRun run(std::move(model));

    NodalForces forces(run.dofs);
    forces.AddDofLoad(run.model.nodes[node].dofNumbers[Dof::TX], 3);
    forces.AddDofLoad(turn, 5);
    forces.AddDofLoad(tilt, 7);
    std::vector<float> stored(3);
    forces.StoreIn(stored);
    // The force at TX adds -2·3 to the moment of 5 on RZ, and the 7 about X reaches no equation.
    EXPECT_THAT(stored, ElementsAre(3, 0, 5 - 3 * 2));
}

/// Equations 0 to 2 are TX of three free nodes, 3 is a prescribed TX.
class ChainTest : public ::testing::Test {
protected:
    static Model Chain() {
        TestStructure s;
        s.model.header.SetKind(AnalysisFlag::Dynamic);
        s.model.header.dampingWord.Set(DampingFlag::IncludeElementDamping);
        for (int i = 0; i < 3; ++i) s.AddNode({}, Dof::TX);
        s.AddNode({}, {}, Dof::TX);
        return s.Finish();
    }
    // The elongation u_a - u_b: a stiffness k gives k on both diagonals and -k between them.
    static Gradient Spring(int a, int b) { return Gradient(a) - Gradient(b); }

    TestRun run{Chain()};
};

TEST_F(ChainTest, DampingFollowsTheStiffnessOnlyWhileItIsBeingFormed) {
    run.assembler.AddStiffness(Spring(0, 1), 10.0, {.damping = 0.5});
    run.model.header.analysisWord.Set(AnalysisFlag::FormDamping);
    run.assembler.AddStiffness(Spring(2, 3), 8.0, {.damping = 0.5});

    run.solver.FindFirstChangedEquation();
    // From here stiffness goes into the factor, which has no row for the prescribed equation 3, so
    // the last spring leaves only its 6 on equation 2.
    run.assembler.SetStiffnessTarget(run.memory.matrices.factor);
    run.assembler.AddStiffness(Spring(2, 3), 6.0, {.damping = 0.5});
    EXPECT_THAT(run.Marked(), ElementsAre(2));
    EXPECT_THAT(ToDense(run.memory.matrices.factor)[2], ElementsAre(0, 0, 6));

    // Only the second spring counts, with 0.5·8 = 4. The first came before FormDamping was set,
    // and the third, which would make it 7, went to the factor.
    EXPECT_EQ(ToDense(run.memory.matrices.damping),
              (DenseMatrix{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 4, -4}, {0, 0, -4, 4}}));
    EXPECT_THAT(run.Stiffness()[2], ElementsAre(0, 0, 8, -8));
}

TEST_F(ChainTest, InactiveComponentsTakeNeitherTermsNorMarks) {
    run.model.header.analysisWord.Clear(AnalysisFlag::DeformX);
    run.assembler.AddStiffness(Spring(0, 1), 10.0, {.components = ActiveComponents(run.model.header)});
    EXPECT_EQ(run.Stiffness()[0][0], 0.0);
    EXPECT_THAT(run.Marked(), IsEmpty());
}

TEST_F(ChainTest, EachSinkKeepsToItsEquations) {
    const auto addChain = [&](const TermSink& sink) {
        for (int i = 0; i < 3; ++i) run.assembler.Add(sink, Spring(i, i + 1), i + 1.0);
    };
    run.model.header.firstChangedEquation = 1;
    addChain(run.assembler.Effective());
    // Row and column 0 lie before the first changed equation and stay empty; the rest is 1 + 2 =
    // 3, -2 and 2 + 3 = 5.
    EXPECT_EQ(ToDense(run.memory.matrices.factor), (DenseMatrix{{0, 0, 0}, {0, 3, -2}, {0, -2, 5}}));

    run.model.dofFlags[0].Set(DofFlag::Fixed);
    const std::vector<double> values{1000, 1, 10, 100};
    std::vector<double> force(3);
    addChain(ProductSink(run.model, values, force));
    // Columns of free equations only: 3·1 - 2·10 and -2·1 + 5·10. Neither the 1000 of the fixed
    // DOF nor the 100 of the prescribed one enters.
    EXPECT_THAT(force, ElementsAre(0, 3 - 20, -2 + 50));

    force.assign(3, 0.0);
    addChain(SupportProductSink(run.model, values, force));
    // The prescribed value alone, with its sign reversed: -(-3·100) = 300. The fixed DOF's 1000
    // would have put 1000 on equation 1.
    EXPECT_THAT(force, ElementsAre(0, 0, 300));
    EXPECT_THAT(run.Marked(), IsEmpty());
}

TEST_F(ChainTest, ATermOutsideTheProfileEndsTheRun) {
    Model banded = Chain();
    // Columns after the first hold two entries, the diagonal and the row above it, so (1, 2) fits
    // and (0, 2) does not.
    banded.columnPointers = {0, 1, 3, 5, 7};
    TestRun narrow(banded);
    narrow.assembler.AddStiffness(Spring(1, 2), 1.0);
    EXPECT_THROW(narrow.assembler.AddStiffness(Spring(0, 2), 1.0), RunError);
}

}  // namespace
}  // namespace kovra::kv2
