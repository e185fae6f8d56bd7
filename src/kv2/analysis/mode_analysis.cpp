/*
 * Runs the mode extractions of an analysis and sends their outcome to the log, the report and the
 * results file. The constructor decides once whether modes are needed and creates the extractor
 * only then; `ExtractModes` can be called in any case and answers with a denial if there is none.
 * The stage decides how much is written: extractions during the steps get no report section, and a
 * record only if the header asks for it.
 */
#include "kv2/analysis/mode_analysis.h"

#include <fmt/format.h>

#include "kv2/analysis/timer.h"

namespace kovra::kv2 {
namespace {

std::string_view SectionTitle(RunStage stage) {
    if (stage == RunStage::Unloaded) return "MODE OF UNLOADED STRUCTURE";
    return stage == RunStage::BeforeSteps ? "MODE BEFORE STEP BY STEP ANALYSIS" : "MODE AFTER STEP BY STEP ANALYSIS";
}

std::string StageNote(RunStage stage, int step) {
    switch (stage) {
        case RunStage::Unloaded: return " (unloaded structure)";
        case RunStage::BeforeSteps: return " (before step by step analysis)";
        case RunStage::AfterSteps: return " (after step by step analysis)";
        // Leaves the switch for the text with the step number, the one note that needs it.
        case RunStage::DuringSteps: break;
    }
    return fmt::format(" (at step {})", step);
}

}  // namespace

bool DampingNeedsModes(const ModelHeader& header) {
    // Tested first, so that a pseudo-dynamic run is judged by its matrix damping alone.
    if (header.IsPseudoDynamic()) return header.dampingWord.HasAny(DampingFlag::MatrixDamping);
    return header.IsDynamic() && header.dampingWord.HasAny(DampingFlag::NeedsModes);
}

bool RecordsModesInSteps(const ModelHeader& header, Kv2Options options) {
    return !options.Has(Kv2Option::NoBinaryResults) && header.IsNonlinear() &&
           header.Has(AnalysisFlag::ModesInTimeHistory);
}

ModeAnalysis::ModeAnalysis(const RunContext& run, ReportFile& report, ResultsWriter& results)
    : run_(run), report_(report), results_(results) {
    const ModelHeader& header = run.Header();
    const bool wanted =
        run.options.HasAny(Kv2Option::Modes) || RecordsModesInSteps(header, run.options) || DampingNeedsModes(header);
    // A mode pushover gets an extractor even with no iteration vectors; the other uses need at
    // least one.
    if (header.IsModePushover() || (wanted && header.modeVectorCount != 0)) {
        extractor_.emplace(run.model, run.memory.matrices, run.solver, run.log);
    }
}

Kv2Message ModeAnalysis::ExtractModes(RunStage stage) {
    ModelHeader& header = run_.model.header;
    run_.log.ToFile(Kv2StoryTextTable(Kv2StoryText::ModeExtraction));
    run_.log.ToCallback(Kv2StoryTextTable(Kv2StoryText::ModeExtractionProgress));
    if (!extractor_) {
        run_.log.ToCallback(Kv2MessageTable(Kv2Message::ModeAnalysisDenied));
        return Kv2Message::ModeAnalysisDenied;
    }

    const Timer timer(header.cpuTimes.modes);
    // Stays empty during the steps, which would otherwise fill the report with one listing per
    // extraction.
    MessageSink toReport;
    if (stage != RunStage::DuringSteps) {
        report_.BeginSection(SectionTitle(stage));
        toReport = [this](std::string_view text) { report_.Write(text); };
    }
    const Kv2Message result = extractor_->ExtractModes(toReport);
    if (result == Kv2Message::ModesNotPositiveDefinite || result == Kv2Message::ModesNotConverged) {
        run_.log.ToFile(MessageText(result) + StageNote(stage, header.currentStep));
    }
    const bool recorded = stage != RunStage::DuringSteps || header.Has(AnalysisFlag::ModesInTimeHistory);
    // The order of the tests matters: a record is attempted only when there are modes to write.
    // Modes that did not converge are still recorded, and the caller gets that warning back unless
    // the writing fails.
    if (GaveModes(result) && recorded && results_.WriteModeRecord(stage, *extractor_) != Kv2Message::NormalEnd) {
        return Kv2Message::OutputError;
    }
    return result;
}

}  // namespace kovra::kv2
