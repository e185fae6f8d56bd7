/*
 * Wires a model, its work memory, the assembler, the solver and the hysteresis states into one run
 * that a test can push by hand. An increment enters through Step or Iterate, is spread to the
 * dependent DOFs, added to the displacements and handed on to the element groups. StepByLoads
 * first forms and factors the stiffness to solve for that increment. Nothing is undone between
 * calls, so forces, stiffness and marks depend on the moves made before.
 */
#include "kv2_support/test_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace kovra::kv2 {

DenseMatrix ToDense(const SkylineMatrix& matrix) {
    DenseMatrix dense(matrix.Size(), std::vector<double>(matrix.Size()));
    for (int i = 0; i < matrix.Size(); ++i) {
        for (int j = 0; j < matrix.Size(); ++j) dense[i][j] = matrix.Entry(i, j);
    }
    return dense;
}

// Members are built in the order of their declaration, and the later ones take the earlier ones as
// arguments. The log's callback captures `this`, so a run has to stay at the address where it was
// built.
TestRun::TestRun(Model prepared, const GroupMaker& makeGroups)
    : model(std::move(prepared)),
      log(
          model, [this](std::string_view text) { messages += text; }, [](std::string_view) {}),
      memory(model),
      dofs(model),
      assembler(model, dofs, memory.matrices),
      solver(model, memory.matrices, log),
      context{model, hysteresis, dofs, assembler, log, memory.vectors, memory.memberForces} {
    hysteresis.Attach(model.hdTable, model.hdStates);
    EXPECT_TRUE(
        hysteresis.Prepare([this](std::string_view text) { log.HdMessageCallback(text); }, {}, model.header.msSteps));
    groups = makeGroups(context);
}

int TestRun::Equation(int node, Dof component) const {
    // With local axes the equation sits in LocalEquation, because dofNumbers then holds the number
    // of the global component, which lies behind the equations.
    const NodeRecord& record = model.nodes[node];
    return record.SystemOf(component) != 0 ? record.LocalEquation(component) : record.dofNumbers[component];
}

DenseMatrix TestRun::FormStiffness(StiffnessMode mode) {
    assembler.ClearStiffness();
    for (const auto& group : groups) {
        group->AssembleStiffness(LateMembers::Include, mode);
        if (model.header.IsDynamic()) group->AssembleInitialStiffness();
    }
    return Stiffness();
}

void TestRun::Iterate(const std::vector<double>& increment, int iteration) {
    const RunVectors& vectors = memory.vectors;
    std::ranges::copy(increment, vectors.increment.begin());
    dofs.ExpandDependentDofs(vectors.increment);
    // Runs to dofCount rather than equationCount, so that the dependent values filled in by
    // ExpandDependentDofs are moved too.
    for (int dof = 0; dof < model.header.dofCount; ++dof) {
        vectors.displacement[dof] = static_cast<float>(vectors.displacement[dof] + vectors.increment[dof]);
    }
    if (context.InInitialLoad()) model.header.Iteration() = iteration;
    hysteresis.SetStep(iteration);
    for (const auto& group : groups) {
        group->AssembleStiffness(LateMembers::Include, StiffnessMode::Update);
        if (model.header.IsDynamic() && !context.InInitialLoad()) group->UpdateStates(iteration);
    }
}

void TestRun::Step(const std::vector<double>& increment) {
    ++model.header.currentStep;
    Iterate(increment);
    hysteresis.CompleteStep();
}

std::vector<double> TestRun::StepByLoads(const std::vector<double>& loads) {
    FormStiffness();
    EXPECT_EQ(solver.CheckPivots(), Kv2Message::NormalEnd);
    solver.FindFirstChangedEquation();
    // Overrides what the search has just found, so that the whole matrix counts as changed.
    model.header.firstChangedEquation = 0;
    solver.CopyStiffnessToFactor();
    EXPECT_EQ(solver.DecomposeLdu(), Kv2Message::NormalEnd);
    std::vector<double> increment = ZeroVector();
    solver.SolveLdu(loads, increment);
    Step(increment);
    return increment;
}

std::vector<double> TestRun::RestoringForces() const {
    NodalForces forces(dofs);
    for (const auto& group : groups) group->AddRestoringForces(forces);
    const std::span<const double> sums = forces.OnEquations();
    // Copied out because a span owns nothing and `forces` ends with this method.
    return {sums.begin(), sums.end()};
}

std::vector<double> TestRun::RigidMotion(const Vec3& translation, const Vec3& rotation) const {
    std::vector<double> motion = ZeroVector();
    for (int equation = 0; equation < std::ssize(motion); ++equation) {
        const NodeRecord& node = model.nodes[model.dofNodes[equation]];
        const Dof component = model.dofFlags[equation].Component();
        if (kShearDofSet.Has(component)) continue;
        const int system = node.SystemOf(component);
        const Axes axes = system != 0 ? Axes::FromRows(model.coordSystems[system].axes) : Axes{};
        // A turn of 0.01 about z moves a node at (2, 0, 0) by (0, 0.02, 0). The next line takes
        // the part of it along the component's own axis.
        const Vec3 global = IsRotation(component) ? rotation : translation + CrossProduct(rotation, node.position);
        motion[equation] = Dot(axes[DofAxis(component)], global);
    }
    return motion;
}

std::vector<int> TestRun::Marked(DofFlag mark) const {
    std::vector<int> marked;
    for (int equation = 0; equation < model.header.equationCount; ++equation) {
        if (model.dofFlags[equation].Has(mark)) marked.push_back(equation);
    }
    return marked;
}

}  // namespace kovra::kv2
