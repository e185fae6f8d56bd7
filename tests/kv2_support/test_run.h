#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kv2/elements/element_groups.h"
#include "kv2/solver/ldu_solver.h"
#include "kv2/state/work_memory.h"
#include "shared/hysteresis/state_manager.h"

namespace kovra::kv2 {

using DenseMatrix = std::vector<std::vector<double>>;
using GroupMaker = std::function<ElementGroups(const ElementContext&)>;

DenseMatrix ToDense(const SkylineMatrix& matrix);

/// The parts of a run wired together over a copy of a model, with just enough of a driver to move the elements.
/// Vectors have one value for each equation, the prescribed ones included. No state rolls back.
struct TestRun {
    explicit TestRun(Model prepared, const GroupMaker& makeGroups = MakeElementGroups);

    /// The equation of a free, prescribed or identical component; of a node with local axes, that along the local axis.
    int Equation(int node, Dof component) const;
    std::vector<double> ZeroVector() const { return std::vector<double>(model.header.equationCount); }

    /// Clears [K], forms it and returns it; in a dynamic analysis with the dampers' springs.
    DenseMatrix FormStiffness(StiffnessMode mode = StiffnessMode::Tangent);
    DenseMatrix Stiffness() const { return ToDense(memory.matrices.stiffness); }

    /// Moves the structure and updates the states, within the current step; at first that is the initial load.
    void Iterate(const std::vector<double>& increment, int iteration = 0);
    /// Begins the next step and moves the structure.
    void Step(const std::vector<double>& increment);
    /// Forms [K], and takes the step that it gives for the loads; returns the increment.
    std::vector<double> StepByLoads(const std::vector<double>& loads);

    std::vector<double> RestoringForces() const;
    /// The increment that translates the structure and turns it about the origin.
    std::vector<double> RigidMotion(const Vec3& translation, const Vec3& rotation) const;
    /// The equations that carry the mark.
    std::vector<int> Marked(DofFlag mark = DofFlag::Changed) const;

    Model model;
    std::string messages;  ///< what went to the message file
    RunLog log;
    WorkMemory memory;
    DofMap dofs;
    SkylineAssembler assembler;
    LduSolver solver;
    HdStateManager hysteresis;
    ElementContext context;
    ElementGroups groups;
};

}  // namespace kovra::kv2
