/*
 * Writes the project heading and the control data chapter of the report from a header whose values
 * are already settled. WriteControlChapter chooses the parts by the kind of analysis, and the
 * helpers append their text at once, so the order of calls is the order in the report. They change
 * nothing in the model; only WritePDelta also writes to the message log. A tolerance or limit of
 * zero counts as not given.
 */
#include "kv1/control/control_chapter.h"

#include <algorithm>

#include "formats/source_keywords.h"
#include "kv1/control/analysis_name.h"
#include "shared/control/control_texts.h"
#include "shared/control/p_delta_form.h"

namespace kovra::kv1 {
namespace {

/// What the report calls the flags of a table that are set, each behind `separator`.
template <typename Table>
std::string ReportedFlags(const ModelHeader& header, const Table& table, std::string_view separator) {
    // Every entry brings the separator with it, so the text also begins with one. Callers rely on
    // an empty text to tell that no flag is set.
    std::string text;
    for (const auto& keyword : table) {
        if (header.Has(keyword.flag)) text.append(separator).append(keyword.reported);
    }
    return text;
}

// When several flags are set, the order of the table decides which one is found; the end of the
// table means none.
template <typename Table>
auto FirstSetKeyword(const ModelHeader& header, const Table& table) {
    return std::ranges::find_if(table, [&](const auto& keyword) { return header.Has(keyword.flag); });
}

void WritePDelta(const ModelHeader& header, ReportWriter& report, MessageLog& log) {
    const auto form = FirstSetKeyword(header, kPDeltaKeywords);
    if (form == kPDeltaKeywords.end()) return;
    // A form that was asked for but has no effect with this floor count is mentioned in the log
    // instead of the report.
    if (!PDeltaFormActs(form->flag, header.floorCount)) {
        return log.PrintMessage(Kv1Message::PDeltaNotIncluded);
    }
    report.Print("\n{}", form->reported);
    // Only the equilibrium form has its options listed; with an empty separator they follow its
    // text directly.
    if (form->flag == AnalysisFlag::PDeltaEquilibrium) report.Write(ReportedFlags(header, kPDeltaOptionKeywords, ""));
}

void WriteModeExtraction(const ModelHeader& header, ReportWriter& report) {
    report.Print("\nnumber of required eigenvalues = {}", header.modeCount);
    if (header.IsNonlinear() && header.Has(AnalysisFlag::ModesInTimeHistory)) {
        report.Print("\nmode extraction for mode/period in time history at every {}-step", header.modeInterval);
    }
    if (header.Has(AnalysisFlag::ModesAtFixedBase)) {
        report.Write("\nmode extraction at fixed base");
        if (header.fixedBaseZ != 0) report.WriteNumber(" Z=", header.fixedBaseZ);
    }
}

// A mode pushover gets its control parameters and the direction. A plain pushover gets the
// direction only when there is no load pattern, and other analyses get nothing.
void WritePushover(const ModelHeader& header, bool hasLoadPattern, ReportWriter& report) {
    if (header.IsModePushover()) {
        report.Print("\nmode-load pushover control parameter ({}, {}, {})", FormatNumber(header.pushoverBe),
                     FormatNumber(header.pushoverDBe), FormatNumber(header.pushoverDB));
    } else if (!header.IsPushover() || hasLoadPattern) {
        return;
    }
    // An empty text means that the direction is not along an axis, so the angle is given in
    // degrees.
    if (const std::string_view axis = AxisDirectionText(header.loadingDirection); !axis.empty()) {
        report.Print("\nloading in {} direction", axis);
    } else {
        report.WriteNumber("\nloading in \f degrees from X-direction", header.loadingDirection);
    }
}

void WriteCombinations(const std::vector<LoadCombination>& combinations, ReportWriter& report) {
    if (!combinations.empty()) report.Write("\n\nLoad combinations for static load-displacement analysis:");
    for (const LoadCombination& combination : combinations) report.Print("\n{}", CombinationText(combination));
}

void WriteEccentricity(const ModelHeader& header, ReportWriter& report) {
    // OrderEccentricityValues leaves the index at 0 only if the analysis takes eccentricity values
    // and the first of them is not zero. Otherwise it is the size of the array, and nothing is
    // written.
    if (header.eccentricityIndex != 0) return;
    const bool byBaseShear = header.Has(DampingFlag::EccentricityByBaseShear);
    // Base shear wins if both flags are set, and drift is what remains when neither is.
    const bool byDrift = !byBaseShear && !header.Has(DampingFlag::EccentricityByStep);
    std::string values;
    for (int value : header.eccentricityValues) {
        if (value == 0) continue;
        // Drift values 800 and 400 give "1/800,1/400", base shear values 10 and 20 give "10%,20%",
        // and load steps are written plain.
        values +=
            fmt::format("{}{}{}{}", values.empty() ? "" : ",", byDrift ? "1/" : "", value, byBaseShear ? "%" : "");
    }
    const char* measure = byBaseShear ? "base shear factor" : byDrift ? "interstory displacement" : "load step";
    report.Print("\nstory eccentricity analysis at {} {}", measure, values);
}

void WriteIteration(const ModelHeader& header, ReportWriter& report) {
    // Without iteration the tolerances have no use, so they are not reported even if they are set.
    if (header.iterationLimit == 0) return report.Write("\n\noverall iteration not activated");
    report.Print("\n\noverall iteration limit = {}", header.iterationLimit);
    const UnitPair units = header.Units();
    if (header.forceTol != 0) {
        report.Print("\nabsolute force tolerance = {} {}", FormatNumber(header.forceTol), units.ForceName());
    }
    if (header.momentTol != 0) {
        report.Print("\nabsolute moment tolerance = {} {} {}", FormatNumber(header.momentTol), units.ForceName(),
                     units.LengthName());
    }
    if (header.relTol != 0) report.WriteNumber("\nrelative tolerance = \f to structure weight", header.relTol);
    // The automatic tolerance is mentioned only when all three are zero; a single one given
    // suppresses the line.
    if (header.forceTol == 0 && header.momentTol == 0 && header.relTol == 0) {
        report.Write("\nconvergent tolerance automatically determined according to HD data");
    }
}

void WriteDisplacementLimits(const ModelHeader& header, ReportWriter& report) {
    // A drift limit needs floors. In a model without them it is ignored, and if it is the only
    // limit the report says that there is none.
    const bool limitsDrift = header.driftLimit != 0 && header.floorCount > 0;
    report.Write("\n");
    if (header.absDispLimit != 0) {
        report.WriteNumber("\nabsolute displacement limit = \f %s", header.absDispLimit, header.Units().LengthName());
    }
    // For a pushover this can be the default that ComposeAnalysisName or
    // SettleDefaultPushoverLimit filled in, so both belong before this chapter.
    if (header.relDispLimit != 0) {
        report.WriteNumber("\nrelative displacement limit = \f (to structural dimension)", header.relDispLimit);
    }
    if (limitsDrift) report.WriteNumber("\nmaximum inter-story displacement (angle) limit = ", header.driftLimit);
    if (header.absDispLimit == 0 && header.relDispLimit == 0 && !limitsDrift) report.Write("\nNO displacement limit");
}

void WriteResultOutput(const ModelHeader& header, ReportWriter& report) {
    using enum OutputFlag;
    // Gives an empty text for an item that is not asked for or does not apply, so the results can
    // simply be joined.
    const auto item = [&](OutputFlag flag, bool applies = true) {
        if (!applies || !header.Has(flag)) return std::string();
        return fmt::format("\n\t{}", KeywordOf(kResultOutputKeywords, flag).reported);
    };
    report.Write(item(Emd) + item(Ncd));

    // Collected before anything is written, because the joining ", and" may appear only if some
    // item follows it.
    std::string further = item(Damage) + item(Sfc) + item(Reactions, header.floorCount > 0) + item(Unbalanced) +
                          item(Peaks, header.IsTimeHistory());
    if (const std::string quantities = ReportedFlags(header, kNodeQuantityKeywords, ", "); !quantities.empty()) {
        further += fmt::format("\n\t{}{}", FirstSetKeyword(header, kNodeScopeKeywords)->reported, quantities);
    }
    if (!further.empty()) report.Write(", and" + further);
}

void WriteMemberOutput(const ModelHeader& header, ReportWriter& report) {
    std::string all;
    std::string selected;
    for (const MemberOutputKeyword& keyword : kMemberOutputKeywords) {
        // Output of all members wins over output of marked ones, so a kind of member is named in
        // one list at most.
        if (header.Has(InfoOf(keyword.kind).outputAll)) {
            all.append(", ").append(keyword.reportedAll);
        } else if (header.Has(InfoOf(keyword.kind).outputSelected)) {
            selected.append(", ").append(keyword.reportedSelected);
        }
    }
    // Cuts the leading comma but keeps the blank after it: ", beams, walls" would become " beams,
    // walls".
    if (!all.empty()) report.Write("\n\tthe results of all" + all.substr(1));
    if (!selected.empty()) report.Write("\n\tthe results of output-marked" + selected.substr(1));
}

void WriteOutput(const ModelHeader& header, ReportWriter& report) {
    report.Write("\nbinary-format output for:\n\tfloor/story results");
    // With no output flag set, the floor and story results stand alone and the step interval is
    // not mentioned either.
    if (header.outputWord.None()) return;
    WriteResultOutput(header, report);
    WriteMemberOutput(header, report);
    // An interval of 0 means the input's own interval, but only where the analysis has external
    // input or a time history. Other kinds get the number as it is.
    if (header.outputInterval == 0 && (header.IsExternalLoading() || header.IsTimeHistory())) {
        report.Write("\nbinary-format output matches the time interval of external-input");
    } else {
        report.Print("\nbinary-format output step interval = {}", header.outputInterval);
    }
}

void WriteStepControl(const ModelHeader& header, ReportWriter& report) {
    if (header.IsPushover() && header.patternDivisor != 0) {
        report.Print("\nmodifying load pattern after stiffness reduced to less than 1/{}", header.patternDivisor);
    }
    WriteEccentricity(header, report);
    WriteIteration(header, report);
    WriteDisplacementLimits(header, report);
    if (const std::string text = MsElementText(header); !text.empty()) report.Write("\n" + text);
    report.Write(ReportedFlags(header, kTerminationKeywords, "\n"));
    WriteOutput(header, report);
}

}  // namespace

// ComposeAnalysisName has to run first, since the heading prints the analysis name and later parts
// use the directions and eccentricity index that it settles.
void WriteControlChapter(const StageContext& context) {
    const ModelHeader& header = context.model.header;
    const UnitPair units = header.Units();
    ReportWriter& report = context.report;
    report.Print("\nProject: {}\nTitle: {}\nSubtitle: {}\nAnalysis method: {}\nUnit system: {}, {}, sec, rad.",
                 context.projectPath, header.title.View(), header.subtitle.View(), header.analysisText.View(),
                 units.ForceName(), units.LengthName());

    report.BeginChapter("ANALYSIS CONTROL DATA");
    if (header.frameCount > 0) {
        report.Write("\nframe-floor system");
    } else {
        report.Write(context.index.UsesNameSystem() ? "\nname system" : "\nsequential number system");
    }
    if (!header.IsFixedLoad()) {
        WritePDelta(header, report, context.log);
        WriteModeExtraction(header, report);
    }
    report.WriteNumber("\ngravity acceleration = \f %s/sec2", header.gravity, units.LengthName());
    WritePushover(header, context.sections.HasLoadPattern(), report);
    report.Write(ReportedFlags(header, kWeightKeywords, "\n"));
    // ReadCombinations fills the list for other analyses too, but only a fixed-load analysis
    // reports it; the others have steps, limits and output to describe instead.
    if (header.IsFixedLoad()) {
        WriteCombinations(context.model.combinations, report);
    } else {
        WriteStepControl(header, report);
    }
}

}  // namespace kovra::kv1
