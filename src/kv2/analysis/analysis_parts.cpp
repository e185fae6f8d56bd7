/*
 * Builds the objects that the stages of an analysis share around one run context, and reports the
 * eccentricity of the stories through them.
 */
#include "kv2/analysis/analysis_parts.h"

#include "kv2/analysis/timer.h"

namespace kovra::kv2 {
namespace {

Kv2StoryText EccentricityTitle(RunStage stage) {
    if (stage == RunStage::Unloaded) return Kv2StoryText::EccentricityUnloaded;
    return stage == RunStage::BeforeSteps ? Kv2StoryText::EccentricityBeforeSteps
                                          : Kv2StoryText::EccentricityAfterSteps;
}

}  // namespace

// Members are built in the order of their declaration, so run exists before the parts that take
// it, and results before stories and modes.
AnalysisParts::AnalysisParts(const RunContext& context, ReportFile& reportFile, File& binaryFile,
                             InputRecords& inputRecords)
    : run(context),
      report(reportFile),
      input(inputRecords),
      equilibrium(run),
      results(run, report, binaryFile),
      responses(run),
      energy(run),
      pDelta(run),
      stories(run, report, results),
      modes(run, report, results) {}

void AnalysisParts::ReportEccentricity(RunStage stage) {
    const Timer timer(run.model.header.cpuTimes.eccentricity);
    if (stage != RunStage::DuringSteps) {
        const std::string_view line = Kv2StoryTextTable(EccentricityTitle(stage));
        run.log.Print(line);
        report.BeginSection(TitleOf(line));
    }
    // The computation runs at every stage, the steps included; the stage decides above whether a
    // heading goes before it.
    const Kv2Message result = stories.ComputeStoryEccentricity(stage);
    if (result != Kv2Message::NormalEnd) run.log.ToFile(Kv2MessageTable(result));
}

}  // namespace kovra::kv2
