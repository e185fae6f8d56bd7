#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kv2/output/results_writer.h"
#include "kv2/response/story_stiffness.h"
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
    /// Writes its tables into the section that has been begun, and its record. Returns `OutputError`,
    /// `SecantLduFailure`, which the caller reports, or `NormalEnd`. The factor matrix and `increment` are used up, and
    /// `firstChangedEquation` is left at 0.
    Kv2Message ComputeStoryEccentricity(RunStage stage);

private:
    bool WeighsByMembers() const;
    void CollectWeights() const;
    void ShareFloorsAmongStories();
    /// The text that announces the trigger, when it is due.
    std::optional<std::string> DueTrigger(int value) const;
    /// Of an X and a Y value: the one along the loading, where that has a specific direction, else the larger.
    double GoverningValue(double x, double y) const;

    bool DecomposeSecantStiffness() const;
    void WriteResponseTable(std::span<const StoryResponse> stories) const;
    /// Returns the stories' part of the record.
    std::vector<float> WriteSecantTable(std::span<const StoryResponse> stories) const;
    void WriteUnitDisplacementTable(std::span<const StoryResponse> stories);
    std::string GravityCentreCells(const StoryRecord& story) const;

    RunContext run_;
    StoryProbe probe_;
    ReportFile& report_;
    ResultsWriter& results_;
};

}  // namespace kovra::kv2
