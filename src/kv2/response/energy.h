#pragma once

#include <vector>

#include "kv2/run_context.h"

namespace kovra::kv2 {

/// Keeps the header's `energies`, and for that the forces and accelerations of the previous step.
class EnergyBalance {
public:
    explicit EnergyBalance(const RunContext& run);

    /// Takes the current state as that of the previous step, and the header's totals as the sums to go on from.
    /// The driver calls it just before the first step of every run.
    void ResumeFromCurrentState();
    /// Once, before the initial load analysis of a dynamic run whose members start with initial forces, and after
    /// `HdStateManager::AccumulateEnergy(EnergyOf::InitialLoad)` has given each state the work of reaching them:
    /// the energy that those forces store is the strain energy, and the input, before the first step. Without it the
    /// totals would count from the prestressed state, and fall below zero wherever a member gives some of that
    /// energy back.
    void InitialForceEnergy();
    /// Once, after the initial load analysis and `HdStateManager::AccumulateEnergy`. The load is taken as applied
    /// along a straight line from the state before it, so the strain energy grows by (r₀ + r)·d/2, r₀ the restoring
    /// force of the initial member forces (0 without them), r that under the load and d the displacement.
    void InitialLoadEnergy();
    /// After each step and `HdStateManager::AccumulateEnergy`; `increment` then holds the whole step's movement.
    void AccumulateRunEnergy();

private:
    /// The integrated totals of the header, kept in double between the steps: summed in float, a step's work is
    /// rounded to the precision of the whole total, and the total drifts by as much in every step.
    struct WorkTotals {
        double input = 0;
        double kinetic = 0;
        double damping = 0;
        double strain = 0;
    };

    void TakeCurrentAsPrevious();
    /// The equations that move: the prescribed ones too under multi-support input.
    int MovingEquations() const;
    /// Of the beams, columns and walls, by their own element energies.
    double MemberEnergies() const;
    double InputWork() const;
    void AddWorkOfStep();
    void CollectDeviceEnergies(bool inStep);

    RunContext run_;
    WorkTotals totals_;
    std::vector<double> previousExternalForce_;
    std::vector<double> previousReactions_;
    std::vector<double> previousRestoringForce_;
    std::vector<double> previousAcceleration_;
    std::vector<double> previousDampingForce_;
    /// What the initial member forces alone hold the nodes with, before the initial load.
    std::vector<double> initialRestoringForce_;
};

}  // namespace kovra::kv2
