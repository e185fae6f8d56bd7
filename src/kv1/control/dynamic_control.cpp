/*
 * Readies the header for a run over time, then reports what was settled. `ReadDynamicControl`
 * first puts the end time, time scale and peak output in order, then has `ReadInputFiles` gather
 * the file heads, and sets the Newmark constants only for a dynamic analysis with an input and
 * agreeing intervals. The header carries the results from step to step, so the report functions
 * come last and print what the earlier steps left there. A dynamic analysis gets the full damping
 * report, any other a plan direction and a shorter one.
 */
#include "kv1/control/dynamic_control.h"

#include <algorithm>

#include "formats/source_keywords.h"
#include "kv1/control/directions.h"
#include "kv1/control/input_files.h"
#include "shared/control/control_constants.h"
#include "shared/control/control_texts.h"

namespace kovra::kv1 {
namespace {

/// A pseudo-dynamic analysis has one horizontal ground motion, in X where it can.
bool UsesFile(const ModelHeader& header, InputFile kind) {
    // The answer for TY depends on whether TX has input at the time of the call, so in a
    // pseudo-dynamic analysis TX has to be dealt with before TY. RX and RY are paired crosswise,
    // with deformation in Y and in X.
    switch (kind) {
        case InputFile::TX: return header.DeformsInX();
        case InputFile::TY: return header.DeformsInY() && (header.IsDynamic() || !header.HasInput(InputFile::TX));
        case InputFile::RX: return header.IsDynamic() && header.DeformsInY();
        case InputFile::RY: return header.IsDynamic() && header.DeformsInX();
        default: return header.IsDynamic();
    }
}

/// False when the files differ in their time interval.
bool ReadInputFiles(const StageContext& context) {
    ModelHeader& header = context.model.header;
    // Start from nothing, so that a file skipped below keeps no channels or interval from an
    // earlier reading.
    header.statusWord.Clear(StatusFlag::InputFiles);
    for (InputFile kind : kChannelFiles) header.Channels(kind) = 0;
    header.recordInterval = 0;
    bool intervalsAgree = true;
    for (InputFile kind : kInputFiles) {
        const auto interval = UsesFile(header, kind) ? ReadInputFileHeader(context, kind) : std::nullopt;
        // A file that is not used, or that yields no interval, does not count as a disagreement;
        // with no file at all the result is true, and the caller checks for missing input itself.
        if (!interval) continue;
        // The first interval found is the reference and stays in the header: 0.02, 0.02 and 0.01
        // return false and leave 0.02. The remaining files are still read after a mismatch.
        if (header.recordInterval == 0) header.recordInterval = *interval;
        intervalsAgree = intervalsAgree && *interval == header.recordInterval;
    }
    return intervalsAgree;
}

void ReportTimeAxis(const ModelHeader& header, ReportWriter& report) {
    report.Write("\n");
    if (header.recordTimeScale != 0) report.WriteNumber("\ntime-axis scale factor =", header.recordTimeScale);
    report.WriteNumber("\nintegration time interval =\f sec", static_cast<float>(header.timeStep));
    report.Print("\ncomputation steps in an acceleration data record ={}", header.stepCount);
    report.Print("\nduring time {} to {} sec\ntotal integration steps ={}", FormatNumber(header.startTime),
                 FormatNumber(header.endTime), header.stepTotal);
    if (header.peakDispOutput != 0) {
        report.WriteNumber("\noutput for peak-response at displacement >= \f %s", header.peakDispOutput,
                           header.Units().LengthName());
    } else {
        report.Write("\nno output for peak-responses");
    }
}

void ReportFlag(const ModelHeader& header, const DampingKeyword& keyword, ReportWriter& report) {
    if (header.Has(keyword.flag)) report.Print("\n{}", keyword.reported);
}

/// `forms` are the kinds of matrix damping that the analysis knows; only a dynamic one has a [K0] term.
void ReportProportionalDamping(const ModelHeader& header, DampingFlag forms, ReportWriter& report) {
    const DynamicControl& damping = header.dynamicControl;
    const float initialStiffness = header.IsDynamic() ? damping.initialStiffness : 0;
    const auto term = [&report](std::string_view pattern, float value) {
        // A zero term counts as absent and gets no line.
        if (value != 0) report.WriteNumber(pattern, value);
    };
    // Rayleigh's damping gives the coefficients: the terms typed beside it are only kept. A pseudo-dynamic analysis
    // lists its damping terms alone, and so has none beside Rayleigh's damping.
    const bool listed = header.IsPseudoDynamic() ? header.DampsByTerms() : header.dampingWord.HasAny(forms);
    // Damping factors beside Rayleigh's damping stand with its coefficients' bit: they are listed as the factors
    // that they are.
    if (!listed) {
        report.Write("\nNo DAMPING in proportion to stiffness/mass matrix ([K],[K0],[M])");
    } else if (header.Has(DampingFlag::Constants)) {
        term("\ndamping constant h1=\f to instantaneous stiffness [K]", damping.stiffness);
        term("\ndamping constant h1=\f to mass matrix [M]", damping.mass);
        term("\ndamping constant h1=\f to initial stiffness [K0]", initialStiffness);
        if (header.dampingMode1 != 0) report.Print("\ndamping mode = {}", header.dampingMode1);
    } else if (header.Has(DampingFlag::Coefficients)) {
        report.Write("\nuser-input damping coefficients, [C] = ");
        // The coefficients' bit can be set without terms in force, and then the heading stands
        // alone.
        if (header.DampsByTerms()) {
            term("\f[K]", damping.stiffness);
            term("+\f[M]", damping.mass);
            term("+\f[K0]", initialStiffness);
        }
    }
}

void ReportRayleighDamping(const ModelHeader& header, ReportWriter& report) {
    if (!header.dampingWord.HasAny(DampingFlag::AnyRayleigh)) return;
    report.Print("\nRayleigh's damping h1={}, h2={}", FormatNumber(header.dynamicControl.h1),
                 FormatNumber(header.dynamicControl.h2));
    if (header.dampingMode1 == 0) return;
    // A second mode of zero stands for the one after the first: modes 3 and 0 are reported as 3,
    // 4.
    report.Print("\ndamping mode = {}, {}", header.dampingMode1,
                 header.dampingMode2 != 0 ? header.dampingMode2 : header.dampingMode1 + 1);
}

void ReportModeDamping(const Model& model, ReportWriter& report) {
    using enum DampingFlag;
    const ModelHeader& header = model.header;
    if (!header.Has(ModeDamping)) return;
    ReportFlag(header, KeywordOf(kModeDampingKeywords, ModeDampingFullMatrix), report);
    const bool fromElements = header.Has(ModeDampingFromElements);
    report.Print("\nmode damping number = {}", fromElements ? header.modeCount : header.modeDampingCount);
    // Damping made from the members covers `modeCount` modes and has no typed ratios to list, so
    // the report of the mode damping ends here.
    if (fromElements) return ReportFlag(header, KeywordOf(kModeDampingKeywords, ModeDampingFromElements), report);
    for (const std::string& ratios : ModeDampingTexts(model.modeDampingRatios)) {
        report.Print("\nmode damping constant {}", ratios);
    }
}

void ReportDynamic(const Model& model, ReportWriter& report) {
    using enum DampingFlag;
    const ModelHeader& header = model.header;
    ReportFlag(header, kMassedDofsOnlyKeyword, report);
    report.Print("\nnumerical integration parameter Beta ={}, Gamma = {}",
                 FormatNumber(static_cast<float>(header.newmarkBeta)),
                 FormatNumber(static_cast<float>(header.newmarkGamma)));
    ReportProportionalDamping(header, MatrixDamping, report);
    ReportRayleighDamping(header, report);
    ReportModeDamping(model, report);
    ReportFlag(header, kExcludeElementDampingKeyword, report);
    // Whether element damping uses the initial state matters only when element damping is included
    // at all.
    if (header.Has(IncludeElementDamping)) ReportFlag(header, kElementDampingOnInitialKeyword, report);
    ReportFlag(header, KeywordOf(kDynamicOptionKeywords, TimeVarying), report);
    ReportFlag(header, KeywordOf(kDynamicOptionKeywords, ForceInTimeHistory), report);
}

}  // namespace

void ReadDynamicControl(const StageContext& context) {
    ModelHeader& header = context.model.header;
    // An end time that is missing or not after the start gives a run of 10 seconds: start 5 and
    // end 0 become 5 to 15.
    if (header.endTime <= header.startTime) header.endTime = header.startTime + 10;
    // Zero means that no scale was given and must bypass the clamp, which would turn it into 0.01;
    // a scale of 50 becomes 10.
    if (header.recordTimeScale != 0) header.recordTimeScale = std::clamp(header.recordTimeScale, 0.01F, 10.0F);
    if (header.peakDispOutput == 0) header.outputWord.Clear(OutputFlag::Peaks);

    context.flags.intervalsDiffer = !ReadInputFiles(context);
    // Only the first condition that applies is acted on, and the report below is written in each
    // case.
    if (context.flags.intervalsDiffer) {
        context.log.PrintMessage(Kv1Message::IncompatibleTimeIntervals);
    } else if (!header.HasAnyInput()) {
        context.log.PrintMessage(Kv1Message::NoValidInputFile);
    } else if (header.IsDynamic()) {
        SetNewmarkConstants(header);
    }

    ReportTimeAxis(header, context.report);
    if (header.IsDynamic()) {
        ReportDynamic(context.model, context.report);
    } else {
        // TY is taken only when TX has no input, so its presence alone settles the direction: 90
        // degrees gives cosine 0 and sine 1.
        SetDirection(header, header.HasInput(InputFile::TY) ? 90 : 0);
        ReportProportionalDamping(header, DampingFlag::Proportional, context.report);
        ReportFlag(header, KeywordOf(kDynamicOptionKeywords, DampingFlag::TimeVarying), context.report);
    }
}

}  // namespace kovra::kv1
