/*
 * Lays out the text report by choosing which tables and lines a run gets from its header and
 * options, while `ResultsWriter` produces the tables themselves. The head comes first, current
 * results may follow during the run, and the final results and closing sections end it.
 * `WriteFinalResults` binds a timer to the output time that `WriteClosingSections` prints, so the
 * closing sections belong after it.
 */
#include "kv2/analysis/run_report.h"

#include <fmt/format.h>

#include "kv2/analysis/mode_analysis.h"
#include "kv2/analysis/timer.h"
#include "shared/text/number_text.h"

namespace kovra::kv2 {
namespace {

/// The tables of a run that iterates show ductilities, and the result window reads them on that same condition: the
/// damage output bit plays no part in it.
Ductilities DuctilitiesOf(const ModelHeader& header) {
    return header.IsNonlinear() ? Ductilities::Write : Ductilities::Omit;
}

// Event 5 based on event 4 is "serial", event 5 based on event 2 is "parallel", and an event with
// base 0 is "beginning".
std::string_view EventKind(const ModelHeader& header) {
    if (header.baseEventNumber == 0) return "beginning";
    return header.eventNumber == header.baseEventNumber + 1 ? "serial" : "parallel";
}

void WriteExtremes(const ModelHeader& header, ReportFile& report, ResultsWriter& results) {
    report.BeginSection(header.IsMonotonic() ? "EXTREME RESULTS (monotonic load)" : "EXTREME RESULTS");
    results.WriteElementExtremes(DuctilitiesOf(header));
    // Under a monotonic load the node table is the ordinary one, written with its flag set; other
    // runs get the separate table of node extremes.
    header.IsMonotonic() ? results.WriteNodeResults(true) : results.WriteNodeExtremes();
    if (header.floorCount != 0) results.WriteStoryExtremes();
}

void WriteMaxMin(const ModelHeader& header, ReportFile& report, ResultsWriter& results) {
    report.BeginSection("MAX~MIN RESPONSES");
    results.WriteElementMaxMin(DuctilitiesOf(header));
    results.WriteNodeMaxMin();
    if (header.floorCount != 0) results.WriteStoryMaxMin();
}

void WriteEnergies(const ModelHeader& header, ReportFile& report) {
    using enum ComponentKind;
    const Energies& energies = header.energies;
    report.BeginSection("ENERGY");
    report.Write(FormatNumber("\ninput energy = ", energies.NetInput()));
    report.Write(FormatNumber("\nKinematic energy = ", energies.kinetic));
    report.Write(FormatNumber("\nstrain energy = ", energies.NetStrain()));
    // The line appears when any one of the three kinds of damping is on, even if the energy turns
    // out to be zero.
    if (header.dampingWord.HasAny(
            {DampingFlag::MatrixDamping, DampingFlag::IncludeElementDamping, DampingFlag::ModeDamping})) {
        report.Write(FormatNumber("\ndamping energy = ", energies.NetDamping()));
    }
    // Toggles are counted among the members and not read from the output kinds, so a model whose
    // only dampers are toggles still gets this line.
    if (header.outputKindWord.HasAny({HystereticDamper, ViscousDampers, SeriesDampers}) ||
        header.memberCounts.toggles != 0) {
        report.Write(FormatNumber("\ndamper energy = ", energies.Dampers()));
    }
}

// True when any part of the run extracts modes: on request, for the mode pushover, for damping
// built on modes, for modes recorded in steps, or for damping that varies in a time history. A new
// use of modes must be added here, or its time goes unlisted.
bool ReportsModeTime(const ModelHeader& header, Kv2Options options) {
    return options.HasAny(Kv2Option::Modes) || header.IsModePushover() || DampingNeedsModes(header) ||
           (!header.IsFixedLoad() && RecordsModesInSteps(header, options)) ||
           (header.IsTimeHistory() && header.Has(DampingFlag::TimeVarying));
}

void WriteComputationTime(const ModelHeader& header, Kv2Options options, ReportFile& report) {
    const CpuTimes& times = header.cpuTimes;
    // Each pattern starts with its own line break, so a line that is left out leaves no gap in the
    // list.
    const auto line = [&report](std::string_view pattern, float seconds) {
        report.Write(FormatNumber(pattern, seconds));
    };
    report.BeginSection("COMPUTATION TIME");
    // A fixed load has no step count worth listing; for the same reason the closing sections give
    // it no line about the step of termination.
    if (!header.IsFixedLoad()) {
        report.Write(fmt::format("\nFinished computation steps ={}, with {} steps stiffness change", header.currentStep,
                                 header.stiffnessChangeSteps));
    }
    line("\nTotal CPU time =\f sec", times.total);
    line("\nTime of stiffness initialization =", times.stiffness);
    line("\nTime of binary/text file output =", times.output);
    if (ReportsModeTime(header, options)) line("\nTime of mode extraction =", times.modes);
    line("\nTime of element response computation =", times.elements);
    line("\nTime of matrix LDU decomposition =", times.decomposition);
    line("\nTime of matrix substitution and numerical computation =", times.substitution);
    if (options.HasAny(Kv2Option::Eccentricity)) {
        line("\nTime of story eccentricity calculation =", times.eccentricity);
    }
}

}  // namespace

void WriteReportHead(const ModelHeader& header, std::time_t startTime, ReportFile& report) {
    report.Write(fmt::format("\nReport at {}\n", DateText(startTime)));
    if (header.IsMultiEvent()) {
        report.Write(fmt::format("\nMulti-event: Event {} ({} event)", header.eventNumber, EventKind(header)));
    }
    // Title and subtitle are independent: an empty one is skipped with its label.
    if (!header.title.Empty()) report.Write("\nTitle: " + header.title.Text());
    if (!header.subtitle.Empty()) report.Write("\nSubtitle: " + header.subtitle.Text());
    report.Write(fmt::format("\nAnalysis function: {}\nUnit system: {}, {}, sec, rad.", header.analysisText.View(),
                             header.Units().ForceName(), header.Units().LengthName()));
}

void WriteCurrentResults(const ModelHeader& header, ResultsWriter& results) {
    results.WriteElementResults(DuctilitiesOf(header));
    results.WriteNodeResults(false);
    if (header.floorCount != 0) results.WriteStoryResults();
}

// The shear components need stories as well as the output flag, so the flag alone has no effect on
// a model without stories.
void WriteStepResults(const ModelHeader& header, ResultsWriter& results) {
    WriteCurrentResults(header, results);
    if (header.storyCount != 0 && header.Has(OutputFlag::Sfc)) results.WriteStoryShearComponents();
}

void WriteFinalResults(const RunContext& run, ReportFile& report, ResultsWriter& results) {
    ModelHeader& header = run.model.header;
    // Lives until the function returns, so every table below falls within its scope. It is bound
    // to the header's own counter, which is why the header is taken here as non-const.
    const Timer timer(header.cpuTimes.output);
    // Only a monotonic run gets its final step listed; for other runs the option changes nothing.
    if (header.IsMonotonic() && run.Has(Kv2Option::FinalStepResults)) {
        report.BeginSection(fmt::format("RESULTS AT STEP {} (final step)", header.currentStep));
        WriteStepResults(header, results);
    }
    // The max-min tables replace the extremes, they do not add to them. A monotonic run gets the
    // extremes even if the max-min option is set. The records after them are written in both
    // cases.
    const bool maxMin = !header.IsMonotonic() && run.Has(Kv2Option::MaxMinResults);
    maxMin ? WriteMaxMin(header, report, results) : WriteExtremes(header, report, results);
    results.WriteExtremeRecords();
}

void WriteClosingSections(const ModelHeader& header, Kv2Options options, Kv2Message end, ReportFile& report) {
    if (header.IsDynamic()) WriteEnergies(header, report);
    WriteComputationTime(header, options, report);
    // A run that reaches its normal end needs no such line; any other ending message names the
    // last step reached.
    if (end != Kv2Message::NormalEnd && !header.IsFixedLoad()) {
        report.Write(fmt::format("\nAnalysis terminated at step {}", header.currentStep));
    }
}

}  // namespace kovra::kv2
