#pragma once

#include <vector>

#include "kv2/analysis/equilibrium.h"
#include "kv2/analysis/input_records.h"
#include "kv2/analysis/step_control.h"

namespace kovra::kv2 {

/// Newmark's method in incremental form. With the header's constants, a step Δu changes
///     the acceleration by  c0·Δu - c1·v - c2·a   and the velocity by  c3·Δu - c4·v - c5·a,
/// so that  (K + c3·C + c0·M)·Δu = Δload + M·(c1·v + c2·a) + C·(c4·v + c5·a) + the unbalanced force,
/// where C = aK·[K] + aM·[M] + [C] + the dampers' matrix.
///
/// Only the equations that "take part" have a velocity and an acceleration, and so any damping: those that are not
/// fixed and, without `DampingFlag::EquilibriumAtAllDofs`, have mass; and the supports that are driven.
class DynamicSteps final : public StepControl {
public:
    DynamicSteps(const RunContext& run, Equilibrium& equilibrium, const InputRecords& input);

    void FillFactorMatrix() override { FormEffectiveMatrix(); }
    RunEnd BeginStep() override;
    void UpdateDevices(int iteration) override;
    void UpdateForces() override;
    void Correct(int iteration) override;
    void EndStep(int iteration) override;

private:
    /// The change of a prescribed equation's motion over a step.
    struct SupportMotion {
        double displacement = 0.0;
        double velocity = 0.0;
        double acceleration = 0.0;
    };

    bool TakesPart(int equation) const;
    void FormEffectiveMatrix();
    /// factor ·= stiffnessOnIncrement, and += c3·[C], between the equations that take part from `first` on.
    void AddMatrixDampingTerms(int first);
    void FormDynamicLoad();
    void AddDampingPredictor();
    void AddStepLoads();
    void AddSupportMotions();
    void ReadSupportMotions();
    void CompleteSupportMotion(int equation, SupportMotion& change) const;
    void DynamicStep();
    void DynamicIterationStep();
    void DetectPeaks();
    void ExpandDependentDofsDynamic();
    void FormDampingForces();
    /// force += (aK·[K] + [C])·motion, between the equations that take part.
    void AddMatrixDamping(std::span<const double> motion, std::span<double> force);

    RunContext run_;
    ModelHeader& header_;
    const IntegrationConstants& c_;
    const RunMatrices& matrices_;
    Equilibrium& equilibrium_;
    const InputRecords& input_;
    ElementGroup* dampers_;
    NodalForces forces_;
    std::vector<double> motion_;  ///< by equation, like the next three
    std::vector<double> movingPart_;
    std::vector<double> product_;
    std::vector<double> savedIncrement_;  ///< the sum of the step's solutions
    std::vector<char> takesPart_;         ///< by equation, as the effective matrix was last formed
    std::vector<int> apartBefore_;        ///< scratch of `ScaleAndAddDamping`
    std::vector<SupportMotion> supportMotions_;
};

/// Sets the relative acceleration for a jump of the ground's acceleration from `before` to its current values, across
/// which the masses keep their absolute acceleration. A structure at rest starts with `before` zero.
void StartGroundMotion(const RunContext& run, const DofArray<float>& before = {});

}  // namespace kovra::kv2
