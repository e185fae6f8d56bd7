#pragma once

#include "kv2/analysis/equilibrium.h"
#include "kv2/analysis/input_records.h"
#include "kv2/analysis/mode_analysis.h"
#include "kv2/output/results_writer.h"
#include "kv2/response/energy.h"
#include "kv2/response/p_delta.h"
#include "kv2/response/step_responses.h"
#include "kv2/response/story_eccentricity.h"

namespace kovra::kv2 {

/// What the stages before the steps, the step loop and the closing sections of an analysis share.
struct AnalysisParts {
    AnalysisParts(const RunContext& context, ReportFile& reportFile, File& binaryFile, InputRecords& inputRecords);
    AnalysisParts(const AnalysisParts&) = delete;
    AnalysisParts& operator=(const AnalysisParts&) = delete;

    /// Begins the section unless it is one of the steps; a failure is a warning in the message file.
    void ReportEccentricity(RunStage stage);

    RunContext run;
    ReportFile& report;
    InputRecords& input;
    Equilibrium equilibrium;
    ResultsWriter results;
    StepResponses responses;
    EnergyBalance energy;
    PDelta pDelta;
    StoryEccentricity stories;
    ModeAnalysis modes;
};

}  // namespace kovra::kv2
