/*
 * Tests elements numerically through TestRun, with small dense matrices in place of the solver's
 * storage. Movements are imposed step by step, and the resulting forces and [K] are compared with
 * a second source: a rigid motion, a difference quotient, a newly formed matrix or a turned copy
 * of the model. The cyclic checks share one history and random patterns with fixed seeds, so a
 * failing step can be repeated. Allowed errors scale with the stiffness or the forces, so the same
 * tolerance serves weak and stiff models.
 */
#include "kv2_support/element_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace kovra::kv2 {
namespace {

// Gives 0 for an empty or all-zero matrix, which the callers use to reject a model whose elements
// added nothing.
double LargestDiagonal(const DenseMatrix& matrix) {
    double largest = 0.0;
    for (std::size_t i = 0; i < matrix.size(); ++i) largest = std::max(largest, std::abs(matrix[i][i]));
    return largest;
}

void ExpectChangesMarked(const TestRun& run, const DenseMatrix& before) {
    const DenseMatrix after = run.Stiffness();
    for (std::size_t i = 0; i < after.size(); ++i) {
        // Rows are compared exactly, as an entry that no update touched keeps its bits. In the
        // symmetric matrix a changed entry (i, j) shows in rows i and j, so both equations need
        // the mark. A mark without a change passes.
        EXPECT_TRUE(after[i] == before[i] || run.model.dofFlags[i].Has(DofFlag::Changed)) << "equation " << i;
    }
}

/// What the story eccentricity does between two steps.
void RunSecantPass(TestRun& run) {
    // The secant stiffness goes into the factor matrix, so the accumulated [K] stays as it was.
    run.assembler.SetStiffnessTarget(run.memory.matrices.factor);
    for (const auto& group : run.groups) group->AssembleStiffness(LateMembers::Include, StiffnessMode::Secant);
    // The target must go back before the next step, or the stiffness updates of that step would
    // miss [K].
    run.assembler.SetStiffnessTarget(run.memory.matrices.stiffness);
    for (const auto& group : run.groups) group->UpdateElasticCoefficients();
}

/// The history of cyclic movements of growing amplitude, by step.
constexpr int kCycleSteps = 40;
// The steps within a cycle number 6π, about 19, so 40 steps make a little over two cycles. The
// amplitude grows with the step: about 0.12 at step 5, -0.35 at step 14 and -0.82 at step 33. The
// value at step 0 is 0, so the differences between steps add up to the history itself.
double CycleHistory(int step) {
    return step * std::sin(step / 3.0) / kCycleSteps;
}

/// T with u' = T·u: each node's translations and rotations turned into those of the turned model.
DenseMatrix TurnOfComponents(const TestRun& plain, const TestRun& turned, const Axes& turn) {
    const std::size_t size = plain.ZeroVector().size();
    DenseMatrix t(size, std::vector<double>(size));
    for (int node = 0; node < std::ssize(plain.model.nodes); ++node) {
        for (const auto& components : {kTranslations, kRotations}) {
            const NodeRecord& record = plain.model.nodes[node];
            // A node without any of the three components leaves its part of T at zero. A node with
            // only some of them does not fit here, since the turn mixes all three.
            if (std::ranges::none_of(components, [&](Dof dof) { return record.HasDof(dof); })) continue;
            for (int i = 0; i < 3; ++i) {
                for (int j = 0; j < 3; ++j) {
                    // The equation numbers are looked up in each model separately, because the two
                    // may number them differently. A number outside the matrix makes at() throw.
                    t.at(turned.Equation(node, components[i])).at(plain.Equation(node, components[j])) = turn[i][j];
                }
            }
        }
    }
    return t;
}

std::vector<double> Times(const DenseMatrix& a, const std::vector<double>& v) {
    std::vector<double> product(a.size());
    // The rows of a must have at least as many entries as v; the result has one entry per row of
    // a.
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (std::size_t j = 0; j < v.size(); ++j) product[i] += a[i][j] * v[j];
    }
    return product;
}

/// T·K·Tᵀ
DenseMatrix Turned(const DenseMatrix& t, const DenseMatrix& k) {
    DenseMatrix columns;
    for (const std::vector<double>& row : t) columns.push_back(Times(k, row));  // K·Tᵀ, by column
    DenseMatrix product;
    // Entry (r, c) is row r of T times column c of K·Tᵀ, which is held as row c of columns. This
    // needs no symmetry of K.
    for (const std::vector<double>& row : t) product.push_back(Times(columns, row));
    return product;
}

}  // namespace

// The permitted error of an entry follows the geometric mean of its two diagonals, so a weak
// equation is not hidden by a stiff one. With diagonals 1e6 and 100 the floor is 1, the scale
// about 10050, and a tolerance of 1e-5 allows about 0.1. Without the floor, an equation with a
// zero diagonal would have to match exactly.
void ExpectMatricesNear(const DenseMatrix& actual, const DenseMatrix& expected, double tolerance) {
    // A failed ASSERT leaves this function only. The callers go on, which is why their step loops
    // ask HasFailure().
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
        // A new run for each component keeps the movements from adding up.
        TestRun run(model, checks.makeGroups);
        const double stiffness = LargestDiagonal(run.FormStiffness());
        const Vec3 movement = checks.elasticMovement * Vec3::Unit(DofAxis(component));
        run.Step(IsTranslation(component) ? run.RigidMotion(movement, {}) : run.RigidMotion({}, movement));
        for (double force : run.RestoringForces()) {
            // The limit is a fraction of the force that the stiffest equation would give under the
            // same movement: with a diagonal of 1e6 and the default values it is 1e-5.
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
        // Forces that exist before the movement are subtracted, so a model need not start free of
        // force.
        const std::vector<double> before = run.RestoringForces();
        std::vector<double> increment = run.ZeroVector();
        increment[equation] = checks.elasticMovement;
        run.Step(increment);
        // Each column of the derivative is stored as a row, so the matrix is transposed. The
        // comparison still holds because [K] is symmetric, and it fails if the forces are not
        // reciprocal.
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

    bool changed = false;
    for (int step = 1; step <= kCycleSteps && !::testing::Test::HasFailure(); ++step) {
        SCOPED_TRACE(::testing::Message() << "the accumulated [K] at step " << step);
        // The pass runs at steps 10, 20, 30 and 40, before the snapshot. Anything it left in [K]
        // would show in the comparison with the fresh matrix below.
        if (step % 10 == 0) RunSecantPass(run);
        run.solver.FindFirstChangedEquation();
        const DenseMatrix before = run.Stiffness();
        std::vector<double> increment = pattern;
        // Scaling by the difference of the history brings the total movement to pattern ·
        // CycleHistory(step).
        for (double& value : increment) value *= CycleHistory(step) - CycleHistory(step - 1);
        run.Step(increment);

        ExpectChangesMarked(run, before);
        // The second run starts from the model as the steps have left it and forms [K] in one go,
        // without any accumulated update.
        ExpectMatricesNear(run.Stiffness(), TestRun(run.model, checks.makeGroups).FormStiffness(), checks.tolerance);
        changed = changed || run.Stiffness() != initial;
    }
    // Guards against an empty success: if the movement is too small to change any stiffness, the
    // updates have not been tested.
    EXPECT_TRUE(changed || ::testing::Test::HasFailure()) << "no component changed its stiffness";
}

void ExpectForcesInBalance(const Model& model, const ElementChecks& checks) {
    if (checks.yieldingMovement == 0.0) return;
    TestRun run(model, checks.makeGroups);
    run.FormStiffness();
    // Another seed than in the stiffness check, so the cycles follow a different pattern.
    std::mt19937 random(2);
    std::vector<double> pattern = run.ZeroVector();
    for (double& value : pattern) value = checks.yieldingMovement * std::uniform_real_distribution(-1.0, 1.0)(random);
    for (int step = 1; step <= kCycleSteps && !::testing::Test::HasFailure(); ++step) {
        std::vector<double> increment = pattern;
        for (double& value : increment) value *= CycleHistory(step) - CycleHistory(step - 1);
        run.Step(increment);
        const std::vector<double> forces = run.RestoringForces();
        for (Dof component : kSixDofs) {
            if (!checks.rigidMotions.Has(component)) continue;
            const Vec3 unit = Vec3::Unit(DofAxis(component));
            const std::vector<double> motion =
                IsTranslation(component) ? run.RigidMotion(unit, {}) : run.RigidMotion({}, unit);
            double work = 0.0;
            double scale = 0.0;
            double largestMotion = 0.0;
            for (std::size_t i = 0; i < forces.size(); ++i) {
                work += motion[i] * forces[i];
                // The sum of the absolute products measures the forces that ought to cancel.
                // Forces of 500 and -500 under a unit translation give a work of 0 and a scale of
                // 1000, so a tolerance of 1e-5 allows 0.01.
                scale += std::abs(motion[i] * forces[i]);
                largestMotion = std::max(largestMotion, std::abs(motion[i]));
            }
            ASSERT_NEAR(work, 0.0, checks.tolerance * scale + checks.forceResidual * largestMotion)
                << "rigid motion " << DofIndex(component) << " at step " << step;
        }
    }
}

// Each check builds its own runs, so none sees the movements of another. After a failure in an
// earlier check, the step loops of the last two do not start, because HasFailure() looks at the
// whole test.
void ExpectElementProperties(const Model& model, const ElementChecks& checks) {
    ExpectNoForceUnderRigidMotion(model, checks);
    ExpectStiffnessIsForceDerivative(model, checks);
    ExpectAccumulatedStiffnessIsFresh(model, checks);
    ExpectForcesInBalance(model, checks);
}

void ExpectDampingProportionalToStiffness(Model model, double ratio) {
    constexpr double kCircularFrequency = 8;
    // The flags are set before the run is built from the model, which is a copy of the caller's.
    model.header.analysisWord.Set({AnalysisFlag::Dynamic, AnalysisFlag::FormDamping});
    model.header.dampingWord.Set(DampingFlag::IncludeElementDamping);
    TestRun run(std::move(model));
    for (const auto& group : run.groups) group->SetElementDampingFromMode(kCircularFrequency);
    DenseMatrix expected = run.FormStiffness();
    ASSERT_GT(LargestDiagonal(expected), 0.0) << "no element has added stiffness";
    for (auto& row : expected) {
        // With a ratio of 0.02 the factor is 2 · 0.02 / 8 = 0.005.
        for (double& entry : row) entry *= 2 * ratio / kCircularFrequency;
    }
    ExpectMatricesNear(ToDense(run.memory.matrices.damping), expected);
}

void ExpectTurnsWithTheModel(const TurnedModel& build, const Axes& turn, const ElementChecks& checks) {
    TestRun plain(build({}), checks.makeGroups);
    TestRun turned(build(turn), checks.makeGroups);
    // T needs the equation numbers of both models, so both runs exist before it is built.
    const DenseMatrix t = TurnOfComponents(plain, turned, turn);
    const DenseMatrix initial = plain.FormStiffness();
    {
        SCOPED_TRACE("the initial [K] of the turned model");
        ExpectMatricesNear(turned.FormStiffness(), Turned(t, initial), checks.tolerance);
    }

    // A model that stays linear takes one small step.
    const bool yields = checks.yieldingMovement != 0.0;
    const double amplitude = yields ? checks.yieldingMovement : checks.elasticMovement;
    std::mt19937 random(1);
    std::vector<double> pattern = plain.ZeroVector();
    for (double& value : pattern) value = amplitude * std::uniform_real_distribution(-1.0, 1.0)(random);
    // The limit stays fixed through all steps, based on the initial stiffness: a diagonal of 1e6
    // and an amplitude of 0.1 allow a force error of 1 at a tolerance of 1e-5.
    const double forceTolerance = checks.tolerance * LargestDiagonal(initial) * amplitude;
    // The single step of a linear model moves it by CycleHistory(1), about 0.008 of the pattern.
    for (int step = 1; step <= (yields ? kCycleSteps : 1) && !::testing::Test::HasFailure(); ++step) {
        SCOPED_TRACE(::testing::Message() << "the turned model at step " << step);
        std::vector<double> increment = pattern;
        for (double& value : increment) value *= CycleHistory(step) - CycleHistory(step - 1);
        plain.Step(increment);
        // Both models make the same physical movement, one in turned components, so their forces
        // may differ by T alone.
        turned.Step(Times(t, increment));
        const std::vector<double> expected = Times(t, plain.RestoringForces());
        const std::vector<double> forces = turned.RestoringForces();
        for (std::size_t i = 0; i < forces.size(); ++i) {
            ASSERT_NEAR(forces[i], expected[i], forceTolerance) << "equation " << i;
        }
        ExpectMatricesNear(turned.Stiffness(), Turned(t, plain.Stiffness()), checks.tolerance);
    }
}

}  // namespace kovra::kv2
