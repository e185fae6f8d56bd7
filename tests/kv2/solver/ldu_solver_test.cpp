/*
 * Checks how the linear solver factors and solves a four-equation stiffness matrix built from
 * springs, with results that can be worked out by hand. A test adds springs, may run the pivot
 * check on the assembled matrix, decomposes, and compares a solution or the logged messages.
 * Stiffness accumulates in one run, so later steps in a test build on its earlier springs and
 * factor.
 */
#include <gmock/gmock.h>

#include <limits>

#include "kv2_support/test_run.h"
#include "kv2_support/test_structure.h"

namespace kovra::kv2 {
namespace {

using ::testing::DoubleNear;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Pointwise;

/// Four equations RY, each of a node of its own.
class LduSolverTest : public ::testing::Test {
protected:
    // One past the last equation number: a spring to it adds stiffness only at its other end.
    static constexpr int kGround = 4;

    static Model FourNodes() {
        TestStructure s;
        for (int i = 0; i < 4; ++i) s.AddNode({}, Dof::RY);
        return s.Finish();
    }

    void AddSpring(int a, int b, double k) { run.assembler.AddStiffness(Gradient(a) - Gradient(b), k); }

    // The restart equation is found first and the stiffness copied before factoring, because the
    // decomposition works on the copy.
    Kv2Message Decompose() {
        run.solver.FindFirstChangedEquation();
        run.solver.CopyStiffnessToFactor();
        return run.solver.DecomposeLdu();
    }

    // Takes the loads by value because the solver overwrites them with the solution.
    void ExpectSolution(std::vector<double> loads, const std::vector<double>& expected) {
        run.solver.SolveLduInPlace(loads);
        EXPECT_THAT(loads, Pointwise(DoubleNear(1e-12), expected));
    }

    TestRun run{FourNodes()};
};

TEST_F(LduSolverTest, RestartsAtTheFirstChangedEquation) {
    AddSpring(kGround, 0, 10);
    for (int i = 0; i < 3; ++i) AddSpring(i, i + 1, 10);
    EXPECT_EQ(run.solver.CheckPivots(), Kv2Message::NormalEnd);
    Decompose();
    ExpectSolution({0, 0, 0, 10}, {1, 2, 3, 4});

    // The last spring becomes 10 - 15 = -5, so a load of 10 moves node 3 by -2 from node 2, to 3 -
    // 2 = 1. The pivot of equation 2 turns negative here, yet the decomposition logs nothing.
    AddSpring(2, 3, -15);
    run.assembler.MarkDof(0, DofFlag::ElementMark);
    Decompose();
    EXPECT_EQ(run.model.header.firstChangedEquation, 2);
    EXPECT_THAT(run.Marked(DofFlag::ElementMark), IsEmpty());
    ExpectSolution({0, 0, 0, 10}, {1, 2, 3, 1});

    Decompose();
    EXPECT_FALSE(run.solver.NeedsDecomposition());
    ExpectSolution({0, 0, 0, 10}, {1, 2, 3, 1});
    EXPECT_EQ(run.messages, "");
}

TEST_F(LduSolverTest, SingularEquationSolvesToZeroAndFixedOneToItsRightHandSide) {
    AddSpring(0, 2, 10);
    AddSpring(2, 3, 10);
    run.model.dofFlags[2].Set(DofFlag::Fixed);
    EXPECT_EQ(run.solver.CheckPivots(), Kv2Message::NormalEnd);
    EXPECT_EQ(run.messages, "\n29 Warning!! Singular DOF treated at RY1(N2)");
    EXPECT_TRUE(run.model.header.Has(AnalysisFlag::SingularTreated));

    // Terms of the effective matrix do not bring a singular equation back.
    run.solver.FindFirstChangedEquation();
    run.solver.CopyStiffnessToFactor();
    run.assembler.Add(run.assembler.Effective(), Gradient(1) - Gradient(3), 10.0);
    run.solver.DecomposeLdu();
    // Equation 0 gives 10 / 10 = 1, untouched by the 0.25 of the fixed equation it is tied to. The
    // added term raises the diagonal of equation 3 to 20, hence 40 / 20 = 2, while singular
    // equation 1 ignores its load of 7.
    ExpectSolution({10, 7, 0.25, 40}, {1, 0, 0.25, 2});
}

TEST_F(LduSolverTest, EveryNegativeDiagonalIsReported) {
    // The tiny positive diagonals of equations 1 and 3 must draw no message.
    for (int i = 0; i < 4; ++i) AddSpring(i, kGround, i % 2 == 0 ? -1 : 1e-12);
    EXPECT_EQ(run.solver.CheckPivots(), Kv2Message::NotPositiveDefinite);
    EXPECT_EQ(run.messages,
              "\n28 Error!! Matrix not positive definite, negative pivot entry at RY0(N1)"
              "\n28 Error!! Matrix not positive definite, negative pivot entry at RY2(N3)");
}

TEST_F(LduSolverTest, MechanismIsReportedAndMendsOnceItIsHeld) {
    // No diagonal is zero; only elimination brings the last pivot to 10 - 10 = 0.
    for (int i = 0; i < 3; ++i) AddSpring(i, i + 1, 10);
    EXPECT_EQ(Decompose(), Kv2Message::NormalEnd);
    EXPECT_EQ(run.messages,
              "\n27 Warning!! Mechanism or free body, Choleski resolution found singularity at RY3(N4), "
              "pivot entry =0.0000e+00");

    AddSpring(3, kGround, 10);
    Decompose();
    ExpectSolution({10, 0, 0, 0}, {4, 3, 2, 1});
}

TEST_F(LduSolverTest, StiffnessThatIsNotANumberIsAFailure) {
    for (int i = 0; i < 4; ++i) AddSpring(i, kGround, 10);
    AddSpring(1, 2, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(run.solver.CheckPivots(), Kv2Message::NormalEnd);
    EXPECT_THAT(run.Marked(DofFlag::Singular), IsEmpty());
    EXPECT_EQ(Decompose(), Kv2Message::LduFailure);
    EXPECT_THAT(run.messages, HasSubstr("RY1(N2)"));
}

TEST_F(LduSolverTest, PivotOfAColumnWithOnlyItsDiagonalIsCheckedToo) {
    for (int i = 0; i < 4; ++i) AddSpring(i, kGround, 10);
    EXPECT_EQ(run.solver.CheckPivots(), Kv2Message::NormalEnd);
    Decompose();

    // Equation 0 has nothing above its diagonal; it softens to zero during a step, where no pivot check of [K] runs.
    AddSpring(0, kGround, -10);
    EXPECT_EQ(Decompose(), Kv2Message::NormalEnd);
    EXPECT_EQ(run.messages,
              "\n27 Warning!! Mechanism or free body, Choleski resolution found singularity at RY0(N1), "
              "pivot entry =0.0000e+00");
    // Unlike an equation found singular by the pivot check, equation 0 returns its right-hand
    // side, 5.
    ExpectSolution({5, 10, 20, 30}, {5, 1, 2, 3});
}

}  // namespace
}  // namespace kovra::kv2
