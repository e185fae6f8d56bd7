#pragma once

#include <optional>
#include <span>
#include <vector>

#include "formats/results/report_titles.h"
#include "formats/results/result_record.h"
#include "kv2/run_context.h"
#include "kv2/solver/mode_extractor.h"
#include "kv2/state/report_file.h"
#include "platform/file.h"

namespace kovra::kv2 {

class TableText;

enum class Ductilities { Omit, Write };
enum class StepRecordKind { Step, Peak };

/// The result tables of the text results report, and the records of the binary results file of a step-by-step
/// analysis. Tables go into the section that the driver has begun; it learns of failures from `ReportFile::Result`.
class ResultsWriter {
public:
    /// When `binaryFile` is not open, no record is written and all succeed. The model must be loaded: the header's
    /// `brfKindWord` becomes 0, and the sizes of the records are taken anew.
    ResultsWriter(const RunContext& run, ReportFile& report, File& binaryFile);

    // The current state.
    void WriteElementResults(Ductilities ductilities);
    /// `flag` is set for a load combination that asks for its node displacements, and for the extremes of a monotonic
    /// analysis.
    void WriteNodeResults(bool flag);
    /// Only in a model with floors, like all story tables.
    void WriteStoryResults();
    void WriteStoryShearComponents();
    /// Begins its own section.
    void WriteDamageReport();

    // The end of a step-by-step analysis.
    void WriteElementExtremes(Ductilities ductilities);
    void WriteNodeExtremes();
    void WriteStoryExtremes();
    void WriteElementMaxMin(Ductilities ductilities);
    void WriteNodeMaxMin();
    void WriteStoryMaxMin();

    // Records. Each returns `OutputError` or `NormalEnd`.
    Kv2Message WriteStepRecord(StepRecordKind kind);
    Kv2Message WriteExtremeRecords();
    /// The periods and shapes; notes the stage in the header's status. Before the steps of a run that has
    /// `AnalysisFlag::FormDamping` and `DampingFlag::ModeDamping`, `WriteModeDampingFactors` must follow.
    Kv2Message WriteModeRecord(RunStage stage, const ModeExtractor& modes);
    /// The end of that record: one factor for each of the header's `modeCount` modes; missing ones are 0.
    Kv2Message WriteModeDampingFactors(std::span<const float> factors);
    /// The head, the current floor and story results, and then `values`; notes the record in the header's status.
    Kv2Message WriteEccentricityRecord(RunStage stage, std::span<const float> values);

private:
    void WriteElements(TableView view, Ductilities ductilities);
    void WriteStories(void (*write)(const RunContext&, TableText&));
    ResultRecord NextRecord(ResultRecordKind kind, Flags<ResultSubKind> subKind = {}) const;
    bool Append(ResultRecord& record);

    RunContext run_;
    ReportFile& report_;
    File& binaryFile_;
    std::optional<std::int64_t> dampingFactorsOffset_;  ///< in the file, while a mode record waits for them
    /// The record of each kind of step, made at its first step and renewed at the next ones, and the DOFs of its node
    /// blocks, which stay the same through a run.
    struct StepRecord {
        std::optional<ResultRecord> record;
        std::vector<std::int32_t> dofs;
    };
    StepRecord stepRecord_;
    StepRecord peakRecord_;
};

}  // namespace kovra::kv2
