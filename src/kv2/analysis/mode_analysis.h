#pragma once

#include <optional>

#include "kv2/output/results_writer.h"
#include "kv2/run_context.h"
#include "kv2/solver/mode_extractor.h"
#include "kv2/state/report_file.h"

namespace kovra::kv2 {

/// Whether the analysis has damping that is worked out from its modes.
bool DampingNeedsModes(const ModelHeader& header);

/// Whether the binary results file is to follow the modes as the stiffness changes.
bool RecordsModesInSteps(const ModelHeader& header, Kv2Options options);

/// The mode extractions of a step-by-step analysis, with their messages, sections and records.
class ModeAnalysis {
public:
    ModeAnalysis(const RunContext& run, ReportFile& report, ResultsWriter& results);

    /// False when the run asks for no modes, or the model has no iteration vectors.
    bool IsAvailable() const { return extractor_.has_value(); }
    /// `ModeAnalysisDenied`, `ModesNotPositiveDefinite` and `ModesNotConverged` have been reported as warnings.
    Kv2Message ExtractModes(RunStage stage);
    const ModeExtractor& Modes() const { return extractor_.value(); }

    static bool GaveModes(Kv2Message result) {
        return result == Kv2Message::NormalEnd || result == Kv2Message::ModesNotConverged;
    }
    static bool IsError(Kv2Message result) {
        return result == Kv2Message::LduFailure || result == Kv2Message::OutputError;
    }

private:
    RunContext run_;
    ReportFile& report_;
    ResultsWriter& results_;
    std::optional<ModeExtractor> extractor_;
};

}  // namespace kovra::kv2
