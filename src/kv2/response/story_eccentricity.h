#pragma once

#include "kv2/output/results_writer.h"
#include "kv2/run_context.h"
#include "kv2/state/report_file.h"

namespace kovra::kv2 {

/// The stories' weights, stiffness matrices and eccentricities.
class StoryEccentricity {
public:
    StoryEccentricity(const RunContext& run, ReportFile& report, ResultsWriter& results);

    /// Weights, centres of gravity and shares, with their section of the report. The factor matrix holds the
    /// decomposed [K]; `increment` is used up.
    void ComputeStoryWeights();
    /// After each step while the header has triggers left. When one is due, its section has been begun.
    bool CheckEccentricityTrigger();
    /// Writes its tables into the section that has been begun, and its record. Returns `SecantLduFailure`, which the
    /// caller reports, or `NormalEnd`. The factor matrix and `increment` are used up, and `firstChangedEquation` is
    /// left at 0.
    Kv2Message ComputeStoryEccentricity(RunStage stage);

private:
    RunContext run_;
    ReportFile& report_;
    ResultsWriter& results_;
};

}  // namespace kovra::kv2
