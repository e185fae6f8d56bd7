#pragma once

#include <ctime>

#include "kv2/output/results_writer.h"
#include "kv2/run_context.h"
#include "kv2/state/report_file.h"

// The frame of the text results report: its head, its closing sections, and which tables make up a section of results.

namespace kovra::kv2 {

void WriteReportHead(const ModelHeader& header, std::time_t startTime, ReportFile& report);

/// The element, node and story tables of the current state.
void WriteCurrentResults(const ModelHeader& header, ResultsWriter& results);
/// The same, and the story shear components when they are asked for.
void WriteStepResults(const ModelHeader& header, ResultsWriter& results);

/// The final step if it is asked for, and the extremes with their records.
void WriteFinalResults(const RunContext& run, ReportFile& report, ResultsWriter& results);

/// The energies and the computation times of a run that ends with `end`.
void WriteClosingSections(const ModelHeader& header, Kv2Options options, Kv2Message end, ReportFile& report);

}  // namespace kovra::kv2
