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
    /// Once, after the initial load analysis and `HdStateManager::AccumulateEnergy`.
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
};

}  // namespace kovra::kv2
