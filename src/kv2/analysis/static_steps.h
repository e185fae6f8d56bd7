#pragma once

#include "kv2/analysis/equilibrium.h"
#include "kv2/analysis/input_records.h"
#include "kv2/analysis/step_control.h"
#include "kv2/response/p_delta.h"

namespace kovra::kv2 {

/// The steps of the pushovers, of automatic and external loading, and of the pseudo-dynamic analysis. All but external
/// loading apply multiples of the unit load. The iterations of a step keep its load.
class StaticSteps final : public StepControl {
public:
    StaticSteps(const RunContext& run, Equilibrium& equilibrium, PDelta& pDelta, InputRecords& input);

    void FillFactorMatrix() override { run_.solver.CopyStiffnessToFactor(); }
    RunEnd BeginStep() override;
    void UpdateForces() override;
    void Correct(int iteration) override;

private:
    /// Whether a step whose unbalanced force alone takes the master beyond its target is pulled back.
    enum class Overshoot { Keep, Correct };

    RunEnd PushoverStep();
    RunEnd ModePushoverStep();
    RunEnd AutomaticLoadingStep();
    RunEnd ExternalLoadingStep();
    RunEnd PseudoDynamicStep();

    bool StiffnessChanged() const { return run_.solver.NeedsDecomposition(); }
    bool UnderDisplacementControl() const;
    bool SteersByUnitLoad() const { return UnderDisplacementControl() || header_.IsPseudoDynamic(); }
    void SolveUnitLoad();
    void ChooseMaster();
    bool MeasureUnitDisplacement();
    RunEnd UpdateUnitDisplacement();
    double ControlDisplacement(double movement, Overshoot overshoot);
    void MoveUnderDisplacementControl();
    void AddLoad(int equation, double load);
    void ModifyLoadPattern();
    void DropUnbalanceOfPattern();

    bool FollowDisplacedMasses();
    RunEnd AdvanceDestination();
    void SetAutomaticStepSize(int previousDestination);
    bool ReadLoadInterval();
    double NextLoadFraction();

    RunContext run_;
    ModelHeader& header_;
    IntegrationConstants& constants_;
    double& stepSize_;
    Equilibrium& equilibrium_;
    PDelta& pDelta_;
    InputRecords& input_;
    NodalForces loads_;
};

}  // namespace kovra::kv2
