#include "kv1/control/events.h"

#include <algorithm>

#include "kv1/control/control_line.h"
#include "kv1/control/damping_lines.h"
#include "kv1/control/input_files.h"
#include "kv1/source/checked_line.h"
#include "shared/text/field_pattern.h"

namespace kovra::kv1 {
namespace {

template <typename Files>
bool NamesAnyFile(const EventData& event, const Files& files) {
    return std::ranges::any_of(files, [&](InputFile file) { return !event.inputFileNames[file].empty(); });
}

void ReadEventKind(std::string_view line, ModelHeader& header) {
    if (FindKeywordPair(line, "static", "event")) {
        header.analysisWord.Clear(AnalysisFlag::Dynamic);
        if (!header.HasKind()) header.SetKind(AnalysisFlag::ExternalLoading);
    }
    SetNamedFlags(line, kEventLinkKeywords, header.statusWord);
}

/// The RD, RA and RV files share one factor.
void StoreFactor(InputFile file, float factor, ModelHeader& header, MessageLog& log) {
    const bool follows = file == InputFile::RA || file == InputFile::RV;
    if (!follows || header.rFactor == 0) {
        header.InputFactor(file) = factor;
    } else if (factor != 0 && factor != header.rFactor) {
        log.AnnounceMessage(Kv1Message::UnequalSupportInputFactors);
    }
}

/// The factor of a file that the line names. A line that names several files may give each its own factor: the line is
/// cut at ',' and ';', and a file owns the piece of its keyword and the pieces after it up to the next file's piece.
/// Where those hold no factor, as on a line that names a single file, the line's first factor counts.
std::optional<float> FileFactor(const ControlLine& line, InputFile file) {
    constexpr std::string_view kPieceEnds = ",;";
    constexpr std::string_view kFactor = "\afactor";
    const auto lineFactor = ReadField(line.text, kFactor);
    if (line.keywordEnds.size() < 2) return lineFactor;
    const std::string_view text = line.text;
    const std::size_t keywordEnd = line.nameKeywordEnd[file];
    const std::size_t cut = text.substr(0, keywordEnd).find_last_of(kPieceEnds);
    const std::size_t begin = cut == std::string_view::npos ? 0 : cut + 1;
    std::size_t end = text.size();
    if (const auto next = std::ranges::upper_bound(line.keywordEnds, keywordEnd); next != line.keywordEnds.end()) {
        // Two keywords in one piece share it.
        const std::size_t nextCut = text.substr(0, *next).find_last_of(kPieceEnds);
        end = nextCut != std::string_view::npos && nextCut > keywordEnd
                  ? nextCut
                  : std::min(text.find_first_of(kPieceEnds, keywordEnd), text.size());
    }
    const auto ownFactor = ReadField(text.substr(begin, end - begin), kFactor);
    return ownFactor ? ownFactor : lineFactor;
}

/// The first line that names a file of a kind wins.
void ReadFileNames(const ControlLine& line, const StageContext& context) {
    for (InputFile file : kInputFiles) {
        std::string& name = context.model.inputFileNames[file];
        if (!name.empty() || line.fileNames[file].empty()) continue;
        name = line.fileNames[file];
        FindInputFile(name, context.projectPath, context.log);
        if (const auto factor = FileFactor(line, file)) {
            StoreFactor(file, *factor, context.model.header, context.log);
        }
    }
}

void ReadIntegration(const CheckedLine& line, UnitScale toModel, ModelHeader& header) {
    if (const auto peak = line.Field(kPeakDisplacementField)) header.peakDispOutput = *peak * toModel.length;
    if (const auto beta = line.Field("+\aBeta-value")) header.newmarkBeta = *beta;
    if (const auto gamma = line.Field("+\aGamma-value")) header.newmarkGamma = *gamma;
    line.Count("\aintegration step", header.stepCount);
    line.Count("\acomputation step", header.stepCount);
    if (const auto interval = line.Field("+\atime interval")) header.timeStep = *interval;
    line.Fields("+\atime scale", {&header.recordTimeScale});
    line.Fields("+\astart time", {&header.startTime});
    line.Fields("+\aend time", {&header.endTime});
}

/// One mode moves in a pseudo-dynamic analysis, and it is damped by its present stiffness and its mass alone. Terms
/// kept beside Rayleigh's damping are not taken, so there is no [K0] term to refuse.
void CheckPseudoDynamicDamping(ModelHeader& header, MessageLog& log) {
    const DynamicControl& damping = header.dynamicControl;
    if (damping.initialStiffness != 0 && header.DampsByTerms()) {
        log.PrintMessage(Kv1Message::InitialStiffnessDampingRefused);
    }
    if (damping.stiffness == 0 && damping.mass == 0) header.dampingWord.Clear(DampingFlag::Proportional);
}

AnalysisFlag KindOfStaticEvent(const EventData& event) {
    if (NamesAnyFile(event, kSupportFiles) || NamesAnyFile(event, kGroundFiles)) return AnalysisFlag::Dynamic;
    return event.inputFileNames[InputFile::LD].empty() ? AnalysisFlag::AutomaticLoading : AnalysisFlag::ExternalLoading;
}

}  // namespace

void ReadEventData(const StageContext& context, SectionOffset offset) {
    Model& model = context.model;
    ModelHeader& header = model.header;
    header.statusWord.Clear({StatusFlag::InheritDamping, StatusFlag::ContinualInput});
    header.dampingWord.Set(DampingFlag::EquilibriumAtAllDofs);
    if (offset == kNoSection) return;

    // The default that an earlier section ended with must not pass for a factor that the user gave.
    if (!NamesAnyFile(model, kSupportFiles)) header.rFactor = 0;
    const bool isEvent = offset != context.sections.Offset(SourceSection::Control);
    SectionReader section = context.BeginSection(offset);
    const UnitScale toModel = section.ToModel();
    if (isEvent) ReadEventKind(section.Title(), header);
    std::vector<float> modeDampingRatios;
    while (const auto line = ReadControlLine(section)) {
        if (isEvent) ReadEventKind(line->text, header);
        ReadFileNames(*line, context);
        ReadIntegration(CheckedLine(line->text, section.WholeLine(), context.flags), toModel, header);
        if (!ReadDampingLine(line->text, header, modeDampingRatios)) {
            context.log.AnnounceMessage(Kv1Message::ImproperDamping);
            context.log.PrintLine(line->text);
        }
    }
    if (!modeDampingRatios.empty()) model.modeDampingRatios = std::move(modeDampingRatios);
    UpdateEventCounts(header, model);

    if (header.rFactor == 0) header.rFactor = 1;
    if (header.IsPseudoDynamic()) {
        CheckPseudoDynamicDamping(header, context.log);
    } else if (isEvent && (header.IsAutomaticLoading() || header.IsExternalLoading())) {
        header.SetKind(KindOfStaticEvent(model));
    }
}

SectionInputs ReadSectionInputs(const StageContext& context, SectionOffset offset) {
    SectionInputs inputs;
    SectionReader section = context.BeginSection(offset);
    while (const auto line = ReadControlLine(section)) {
        for (InputFile file : kInputFiles) {
            if (!inputs.names[file].empty() || line->fileNames[file].empty()) continue;
            inputs.names[file] = line->fileNames[file];
            inputs.factors[file] = FileFactor(*line, file);
        }
    }
    return inputs;
}

void ReadEvents(const StageContext& context) {
    ModelHeader& header = context.model.header;
    ReadEventData(context, context.sections.Offset(SourceSection::Control));
    if (!header.TakesEvents()) header.statusWord.Clear(StatusFlag::MultiEvent);
    const auto& events = context.sections.Events();
    if ((header.TakesEvents() || header.IsPseudoDynamic()) && !header.IsMultiEvent() && !events.empty()) {
        ReadEventData(context, events.front());
    }
}

}  // namespace kovra::kv1
