#pragma once

#include "kv2/analysis/equilibrium.h"
#include "kv2/analysis/starting_state.h"
#include "kv2/output/combination_writer.h"
#include "kv2/output/results_writer.h"
#include "kv2/response/step_responses.h"

namespace kovra::kv2 {

/// The static analysis of fixed load: each combination is applied to the unloaded structure on its own.
class LoadCombinations {
public:
    LoadCombinations(const RunContext& run, ReportFile& report, File& binaryFile);

    /// Throws `RunError` on a failure.
    void RunLoadCombination();

private:
    void ApplyLoad(std::size_t index);
    void FormStiffness(bool isFirst);
    ForceAndMoment Tolerances() const;
    void Solve(ForceAndMoment tolerances);
    void WriteResults(std::size_t index, ForceAndMoment tolerances);
    void WriteFlexibilityMatrix();

    RunContext run_;
    ModelHeader& header_;
    ReportFile& report_;
    MemberSnapshot unloaded_;
    Equilibrium equilibrium_;
    StepResponses responses_;
    ResultsWriter results_;
    CombinationWriter records_;
};

}  // namespace kovra::kv2
