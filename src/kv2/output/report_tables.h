#pragma once

#include "formats/results/report_titles.h"
#include "kv2/output/table_text.h"
#include "kv2/run_context.h"

// The tables of the text results report, by subject.
namespace kovra::kv2 {

/// One table for each kind of member that the model has.
void WriteElementTables(const RunContext& run, TableView view, bool withDuctilities, TableText& text);

/// Which of a step's node tables are written, and from what.
enum class StepNodeValues {
    Current,
    ReactionsOnly,
    MonotonicExtremes,  ///< the displacements and reactions of largest magnitude
};
void WriteStepNodeTables(const RunContext& run, StepNodeValues values, TableText& text);
/// `view` is `Extreme` or `MaxMin`, of a run that is not monotonic.
void WritePeakNodeTables(const RunContext& run, TableView view, TableText& text);

void WriteStepStoryTables(const RunContext& run, TableText& text);
void WriteStepComponentTable(const RunContext& run, TableText& text);
void WriteExtremeStoryTables(const RunContext& run, TableText& text);
void WriteMaxMinStoryTables(const RunContext& run, TableText& text);

/// The heading, and a line for each member with a component on a crack, yield or ultimate branch.
void WriteDamageLines(const ElementContext& context, TableText& text);

}  // namespace kovra::kv2
