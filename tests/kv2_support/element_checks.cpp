#include "kv2_support/element_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace kovra::kv2 {
namespace {

double LargestDiagonal(const DenseMatrix& matrix) {
    double largest = 0.0;
    for (std::size_t i = 0; i < matrix.size(); ++i) largest = std::max(largest, std::abs(matrix[i][i]));
    return largest;
}

void ExpectChangesMarked(const TestRun& run, const DenseMatrix& before) {
    const DenseMatrix after = run.Stiffness();
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_TRUE(after[i] == before[i] || run.model.dofFlags[i].Has(DofFlag::Changed)) << "equation " << i;
    }
}

/// What the story eccentricity does between two steps.
void RunSecantPass(TestRun& run) {
    run.assembler.SetStiffnessTarget(run.memory.matrices.factor);
    for (const auto& group : run.groups) group->AssembleStiffness(LateMembers::Include, StiffnessMode::Secant);
    run.assembler.SetStiffnessTarget(run.memory.matrices.stiffness);
    for (const auto& group : run.groups) group->UpdateElasticCoefficients();
}

}  // namespace

void ExpectMatricesNear(const DenseMatrix& actual, const DenseMatrix& expected, double tolerance) {
    ASSERT_EQ(actual.size(), expected.size());
    const double floor = 1e-6 * LargestDiagonal(expected);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        for (std::size_t j = 0; j < expected.size(); ++j) {
            const double scale = std::sqrt((std::abs(expected[i][i]) + floor) * (std::abs(expected[j][j]) + floor));
            ASSERT_NEAR(actual[i][j], expected[i][j], tolerance * scale) << "entry (" << i << ", " << j << ")";
        }
    }
}

void ExpectNoForceUnderRigidMotion(const Model& model, const ElementChecks& checks) {
    for (Dof component : kSixDofs) {
        if (!checks.rigidMotions.Has(component)) continue;
        TestRun run(model, checks.makeGroups);
        const double stiffness = LargestDiagonal(run.FormStiffness());
        const Vec3 movement = checks.elasticMovement * Vec3::Unit(DofAxis(component));
        run.Step(IsTranslation(component) ? run.RigidMotion(movement, {}) : run.RigidMotion({}, movement));
        for (double force : run.RestoringForces()) {
            ASSERT_NEAR(force, 0.0, checks.tolerance * stiffness * checks.elasticMovement)
                << "rigid motion " << DofIndex(component);
        }
    }
}

void ExpectStiffnessIsForceDerivative(const Model& model, const ElementChecks& checks) {
    const DenseMatrix stiffness = TestRun(model, checks.makeGroups).FormStiffness();
    ASSERT_GT(LargestDiagonal(stiffness), 0.0) << "no element has added stiffness";
    DenseMatrix derivative;
    for (std::size_t equation = 0; equation < stiffness.size(); ++equation) {
        TestRun run(model, checks.makeGroups);
        run.FormStiffness();
        const std::vector<double> before = run.RestoringForces();
        std::vector<double> increment = run.ZeroVector();
        increment[equation] = checks.elasticMovement;
        run.Step(increment);
        std::vector<double>& column = derivative.emplace_back(run.RestoringForces());
        for (std::size_t i = 0; i < column.size(); ++i) column[i] = (column[i] - before[i]) / checks.elasticMovement;
    }
    SCOPED_TRACE("the derivative of the restoring force against [K]");
    ExpectMatricesNear(derivative, stiffness, checks.tolerance);
}

void ExpectAccumulatedStiffnessIsFresh(const Model& model, const ElementChecks& checks) {
    if (checks.yieldingMovement == 0.0) return;
    TestRun run(model, checks.makeGroups);
    const DenseMatrix initial = run.FormStiffness();
    std::mt19937 random(1);
    std::vector<double> pattern = run.ZeroVector();
    for (double& value : pattern) value = checks.yieldingMovement * std::uniform_real_distribution(-1.0, 1.0)(random);

    constexpr int kSteps = 40;
    const auto history = [](int step) { return step * std::sin(step / 3.0) / kSteps; };
    bool changed = false;
    for (int step = 1; step <= kSteps && !::testing::Test::HasFailure(); ++step) {
        SCOPED_TRACE(::testing::Message() << "the accumulated [K] at step " << step);
        if (step % 10 == 0) RunSecantPass(run);
        run.solver.FindFirstChangedEquation();
        const DenseMatrix before = run.Stiffness();
        std::vector<double> increment = pattern;
        for (double& value : increment) value *= history(step) - history(step - 1);
        run.Step(increment);

        ExpectChangesMarked(run, before);
        ExpectMatricesNear(run.Stiffness(), TestRun(run.model, checks.makeGroups).FormStiffness(), checks.tolerance);
        changed = changed || run.Stiffness() != initial;
    }
    EXPECT_TRUE(changed || ::testing::Test::HasFailure()) << "no component changed its stiffness";
}

void ExpectElementProperties(const Model& model, const ElementChecks& checks) {
    ExpectNoForceUnderRigidMotion(model, checks);
    ExpectStiffnessIsForceDerivative(model, checks);
    ExpectAccumulatedStiffnessIsFresh(model, checks);
}

}  // namespace kovra::kv2
