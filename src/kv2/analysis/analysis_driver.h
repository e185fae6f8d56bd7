#pragma once

#include <ctime>
#include <functional>
#include <span>

#include "kv2/analysis/analysis_parts.h"

namespace kovra::kv2 {

/// What the driver needs of the run's owner beyond the structure and the files.
struct DriverSetup {
    OutputStepList outputSteps{};
    std::span<std::byte> committedStates{};  ///< see `StepLoop`
    DofArray<float> groundAtBaseEvent{};     ///< the ground's acceleration where the motion is taken over
    /// Rebuilds the hysteresis data for the current axial forces, and returns the run to its beginning. Empty when the
    /// analysis has no rebuild.
    std::function<void()> reinitializeElements{};
};

/// A step-by-step analysis from the first formation of [K] to the last section of results.
class AnalysisDriver {
public:
    AnalysisDriver(AnalysisParts& parts, DriverSetup setup);

    /// Returns the message with which the report is to be closed, or throws `RunError`.
    Kv2Message RunAnalysis();

private:
    bool IsComplete() const;
    bool HasSteps() const;
    void SettleEccentricityRequests();
    Kv2Message PrepareSteps();
    Kv2Message BeginUnloaded();
    void AnalyseUnloadedStructure();
    void RunInitialLoadAnalysis();
    void TakeCurrentStateAsInitial();
    void ComputeStoryWeights();
    Kv2Message ReformStiffness();
    Kv2Message PrepareStiffnessAndDamping();
    bool UseModesBeforeSteps();
    void FormDampingFromModes();
    Kv2Message FinishReport(Kv2Message end);

    AnalysisParts& parts_;
    const RunContext& run_;
    ModelHeader& header_;
    DriverSetup setup_;
    Kv2Options options_;  ///< less what the model cannot give
    std::time_t startTime_;
};

}  // namespace kovra::kv2
