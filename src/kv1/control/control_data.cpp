#include "kv1/control/control_data.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "kv1/control/control_line.h"
#include "shared/text/field_pattern.h"
#include "shared/text/scanner.h"
#include "shared/text/text_edit.h"

namespace kovra::kv1 {
namespace {

/// In metres per second squared.
constexpr float kDefaultGravity = 9.8F;
constexpr std::uint16_t kSlowestPushover = 10;

/// No ratios are given yet; ratios that come from the elements are scaled unless their line says otherwise.
void ResetModeDampingCount(Model& model) {
    model.modeDampingRatios.clear();
    model.header.dampingWord.Set(DampingFlag::ModeDampingScaled);
}

void Preset(Model& model) {
    static_cast<EventData&>(model) = {};
    ResetModeDampingCount(model);
    UpdateEventCounts(model.header, model);
    model.header.dampingWord.Set({DampingFlag::IncludeElementDamping, DampingFlag::NoMcEquilibration});
    model.header.ldFactor = 1;
    model.header.inputFactors.fill(1);
}

/// The first title line gives the title, and any later one the subtitle.
void ReadHeadLines(SectionReader head, ModelHeader& header) {
    constexpr std::string_view kTitleWord = "title";
    std::vector<std::string_view> titles;
    bool hasLeadingTitle = false;
    while (const auto line = head.ReadDataLine()) {
        if (const auto title = FindKeyword(*line, kTitleWord)) {
            // The main program begins its title lines with the word, and puts the head lines of the file before them
            // that it carries over as comments, which may speak of a title too.
            const bool leads = title->data() == line->data() + kTitleWord.size();
            if (leads && !hasLeadingTitle) titles.clear();
            hasLeadingTitle = hasLeadingTitle || leads;
            titles.push_back(*title);
        } else {
            header.SetUnits(ReadUnitNames(*line, header.Units()));
        }
    }
    for (std::string_view title : titles) {
        auto& field = header.title.Empty() ? header.title : header.subtitle;
        field.Assign(CopyLineCollapsed(SkipAnyOf(title, " \t-:="), sizeof field));
    }
}

void ReadPDelta(std::string_view line, ModelHeader& header) {
    using enum AnalysisFlag;
    if (!Contains(line, "P-Delta")) return;
    for (AnalysisFlag form : {PDeltaEquivalent, PDeltaEquilibrium, PDeltaGeometric}) {
        if (!Contains(line, KeywordOf(kPDeltaKeywords, form).sought)) continue;
        header.analysisWord.Set(form);
        break;
    }
    SetSpelledFlags(line, kPDeltaOptionKeywords, header.analysisWord);
    if (FindText(line, "without") || FindText(line, "exclude") || FindText(line, "no P-Delta")) {
        header.analysisWord.Clear(PDeltaForms);
    }
}

void ReadWeightOptions(std::string_view line, const StageContext& context) {
    using enum AnalysisFlag;
    ModelHeader& header = context.model.header;
    if (Names(line, KeywordOf(kWeightKeywords, CollectWeight))) {
        header.analysisWord.Set(CollectWeight);
        header.analysisWord.Clear(WeightAsInitialForce);
        if (FindText(line, "only")) context.flags.collectWeightOnly = true;
    }
    const bool asInitialForce = Names(line, KeywordOf(kWeightKeywords, WeightAsInitialForce)) ||
                                (FindText(line, "weight") && Contains(line, "axial force"));
    if (asInitialForce && context.sections.Has(SourceSection::NodeWeight) && !header.Has(CollectWeight)) {
        header.analysisWord.Set(WeightAsInitialForce);
    }
}

/// "mode-based load pushover analysis (Be, dBe, dB)". False for a line of another kind.
bool ReadModePushover(std::string_view line, ModelHeader& header) {
    const auto behindMode = FindKeyword(line, KeywordOf(kPushoverModeWords, ControlLetter::Mode).sought);
    if (!behindMode) return false;
    const auto values = FindText(*behindMode, KeywordOf(kAnalysisKindKeywords, AnalysisFlag::ModePushover).sought);
    if (!values) return false;
    const bool byDisplacement = Names(line, KeywordOf(kPushoverModeWords, ControlLetter::Displacement));
    header.pushoverMode = byDisplacement ? ControlLetter::Displacement : ControlLetter::Mode;
    ReadFieldPattern(*values, "+3\a", {&header.pushoverBe, &header.pushoverDBe, &header.pushoverDB});
    return true;
}

bool ReadsAsKind(std::string_view line, const AnalysisKeyword& keyword, ModelHeader& header) {
    switch (keyword.flag) {
        case AnalysisFlag::ModePushover: return ReadModePushover(line, header);
        case AnalysisFlag::Pushover: return Names(line, keyword) && !FindText(line, "mode");
        case AnalysisFlag::Dynamic: return false;
        default: return Names(line, keyword);
    }
}

/// The first kind that the section names wins.
void ReadAnalysisKind(std::string_view line, ModelHeader& header) {
    for (const AnalysisKeyword& keyword : kAnalysisKindKeywords) {
        if (!header.HasKind() && ReadsAsKind(line, keyword, header)) header.SetKind(keyword.flag);
    }
}

void ReadModeExtraction(std::string_view line, ModelHeader& header) {
    ReadCount(line, "\arequired mode", header.modeCount);
    if (!FindText(line, "mode extract")) return;
    if (Contains(line, "time history") || Contains(line, "time hystory")) {
        header.analysisWord.Set(AnalysisFlag::ModesInTimeHistory);
    }
    if (!ReadCount(line, "\tevery", header.modeInterval)) ReadCount(line, "\astep", header.modeInterval);
    if (FindText(line, "fixed base")) {
        header.analysisWord.Set(AnalysisFlag::ModesAtFixedBase);
        ReadFieldPattern(line, "\afixed base", {&header.fixedBaseZ});
    }
}

/// Whether some word of the line begins with `words`: "all element" is not found in "wall element".
bool HasWordsBeginning(std::string_view line, std::string_view words) {
    for (std::size_t at = line.find(words); at != line.npos; at = line.find(words, at + 1)) {
        if (at == 0 || !IsLetter(line[at - 1])) return true;
    }
    return false;
}

void ReadNodeOutput(std::string_view line, Flags<OutputFlag>& output) {
    using enum OutputFlag;
    if (!Contains(line, "node")) return;
    SetSpelledFlags(line, kNodeQuantityKeywords, output);
    const bool namesVelocity = Contains(line, KeywordOf(kNodeQuantityKeywords, Velocity).sought);
    if (!namesVelocity && !output.Has(Acceleration)) output.Set(Displacement);
    for (const OutputKeyword& scope : kNodeScopeKeywords) {
        if (HasWordsBeginning(line, scope.sought)) output.Set(scope.flag);
    }
}

void ReadMemberOutput(std::string_view line, Flags<OutputFlag>& output) {
    if (HasWordsBeginning(line, "all element")) return output.Set(OutputFlag::AllElements);
    const bool all = HasWordsBeginning(line, "all");
    for (const MemberOutputKeyword& keyword : kMemberOutputKeywords) {
        if (Contains(line, keyword.sought) ||
            (!keyword.otherSpelling.empty() && Contains(line, keyword.otherSpelling))) {
            output.Set(all ? InfoOf(keyword.kind).outputAll : InfoOf(keyword.kind).outputSelected);
        }
    }
}

void ReadOutputRequests(std::string_view line, ModelHeader& header) {
    // The line of the peak displacement names the output that it limits, which the peak results need not be.
    if (!FindText(line, "output") || ReadField(line, kPeakDisplacementField)) return;
    if (Contains(line, "MS") && Contains(line, "bond stress")) header.dampingWord.Set(DampingFlag::MsBondStress);
    ReadCount(line, "\astep interval", header.outputInterval);
    SetSpelledFlags(line, kResultOutputKeywords, header.outputWord);
    ReadNodeOutput(line, header.outputWord);
    ReadMemberOutput(line, header.outputWord);
}

void ReadLimits(std::string_view line, ModelHeader& header) {
    if (const float limit = ReadField(line, "+\adisplacement limit").value_or(0); limit != 0) {
        if (FindText(line, "relative")) {
            header.relDispLimit = limit;
        } else if (FindText(line, "story")) {
            header.driftLimit = limit;
        } else {
            header.absDispLimit = limit;
        }
    }
    if (FindText(line, "terminate")) {
        const auto failure = std::ranges::find_if(kTerminationKeywords, [line](auto& row) { return Names(line, row); });
        if (failure != kTerminationKeywords.end()) header.dampingWord.Set(failure->flag);
    }
}

void ReadIteration(std::string_view line, ModelHeader& header) {
    ReadCount(line, "\aiteration", header.iterationLimit);
    ReadFieldPattern(line, "+\aforce tolerance", {&header.forceTol});
    ReadFieldPattern(line, "+\amoment tolerance", {&header.momentTol});
    if (!FindText(line, "force tolerance") && !FindText(line, "moment tolerance")) {
        ReadFieldPattern(line, "+\atolerance", {&header.relTol});
    }
}

void ReadMsElement(std::string_view line, ModelHeader& header) {
    constexpr std::uint16_t kDefaultSteps = 20;
    constexpr std::uint16_t kMostSteps = 50;
    auto tolerances = FindKeyword(line, "MS");
    if (!tolerances) return;
    if (FindText(line, "equilibr")) {
        ReadCount(line, "\aequilibr", header.msSteps);
        header.msSteps = header.msSteps == 0 ? kDefaultSteps : std::min(header.msSteps, kMostSteps);
    }
    // The number of steps must not be taken for a tolerance.
    if (const auto steps = FindText(*tolerances, "equilibr")) tolerances->remove_suffix(steps->size());
    ReadFieldPattern(*tolerances, "+2\a", {&header.msTol1, &header.msTol2});
    if (header.msTol1 != 0) header.msTol1 = std::clamp(header.msTol1, 0.000001F, 0.01F);
    if (header.msTol2 != 0) header.msTol2 = std::clamp(header.msTol2, 0.01F, 0.2F);
}

void ReadPatternDivisor(std::string_view line, ModelHeader& header) {
    if (!FindKeywordPair(line, "modify", "load pattern")) return;
    ReadCount(line, "1/", header.patternDivisor);
    header.patternDivisor = std::clamp<std::uint16_t>(header.patternDivisor, 10, 100);
}

void ReadEccentricity(std::string_view line, ModelHeader& header) {
    const auto values = FindText(line, "story eccentric");
    if (!values) return;
    Scanner scanner(*values);
    for (std::uint16_t& value : header.eccentricityValues) {
        scanner.TakeWhile([](char c) { return !IsDigit(c); });
        value = ReadNumber<std::uint16_t>(scanner.TakeDigits()).value_or(value);
    }
    if (FindText(line, "base shear")) {
        header.dampingWord.Set(DampingFlag::EccentricityByBaseShear);
    } else if (FindText(line, "load step")) {
        header.dampingWord.Set(DampingFlag::EccentricityByStep);
    }
}

void ReadSetting(std::string_view line, const StageContext& context) {
    ModelHeader& header = context.model.header;
    SetSpelledFlags(line, kPlaneKeywords, header.analysisWord);
    ReadPDelta(line, header);
    SetNamedFlags(line, kAnalysisOptionKeywords, header.analysisWord);
    ReadWeightOptions(line, context);
    ReadAnalysisKind(line, header);
    ReadFieldPattern(line, "+\agravity accel", {&header.gravity});
    ReadFieldPattern(line, "+\aloading direction", {&header.loadingDirection});
    ReadFieldPattern(line, "+\aoutput direction", {&header.outputDirection});
    ReadModeExtraction(line, header);
    ReadOutputRequests(line, header);
    ReadLimits(line, header);
    ReadIteration(line, header);
    ReadMsElement(line, header);
    ReadPatternDivisor(line, header);
    if (ReadCount(line, "\apushover speed", header.pushoverSpeed)) {
        header.pushoverSpeed = std::min(header.pushoverSpeed, kSlowestPushover);
    }
    ReadEccentricity(line, header);
}

void ReadControlSection(const StageContext& context) {
    SectionReader section = context.BeginSection(SourceSection::Control);
    while (const auto line = ReadControlLine(section)) ReadSetting(line->text, context);

    ModelHeader& header = context.model.header;
    const UnitScale toModel = section.ToModel();
    header.absDispLimit *= toModel.length;
    header.gravity *= toModel.length;
    header.fixedBaseZ *= toModel.length;
    header.forceTol *= toModel.force;
    header.momentTol *= toModel.Moment();
}

void AssumePushover(ModelHeader& header) {
    using enum OutputFlag;
    header.analysisWord.Set({AnalysisFlag::Pushover, AnalysisFlag::Deform3D});
    header.stepCount = 10;
    header.loadingDirection = 0;
    header.outputDirection = 45;
    header.relDispLimit = 0.02F;
    header.outputWord.Set({Damage, Reactions, AllNodes, Displacement});
}

void CompleteDefaults(ModelHeader& header) {
    if (!header.HasKind()) header.SetKind(AnalysisFlag::Dynamic);
    if (header.modeCount == 0) header.modeCount = 10;
    if (header.gravity == 0) header.gravity = kDefaultGravity / header.Units().Metres();
    if (header.outputInterval == 0 && header.IsPushKind()) header.outputInterval = 1;
    if (header.Has(OutputFlag::AllNodes) || header.supernodeCount == 0) header.outputWord.Clear(OutputFlag::Supernodes);
    if (!header.DeformsInX() && !header.DeformsInY()) header.analysisWord.Set(AnalysisFlag::Deform3D);
}

}  // namespace

void ReadControlData(const StageContext& context) {
    ModelHeader& header = context.model.header;
    Preset(context.model);
    ReadHeadLines(context.source.BeginHead(), header);
    if (context.sections.Has(SourceSection::Control)) {
        ReadControlSection(context);
    } else {
        AssumePushover(header);
    }
    CompleteDefaults(header);
}

}  // namespace kovra::kv1
