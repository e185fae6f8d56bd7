/*
 * Fills the model header from the head lines and the control section of a source.
 * `ReadControlData` sets start values first, then reads titles and units, then either the control
 * section or an assumed pushover, and last fills in what is still open. Inside the section each
 * line is offered to the rows of `kControlRows` in turn, so one line can set several fields, and a
 * later line can overwrite a number from an earlier one. Zero stands for "not given" in several
 * fields, which the defaults and clamps rely on. Lengths, forces and moments are converted once,
 * after the last line.
 */
#include "kv1/control/control_data.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "kv1/control/control_line.h"
#include "kv1/source/checked_line.h"
#include "shared/control/control_rows.h"
#include "shared/text/field_pattern.h"
#include "shared/text/scanner.h"
#include "shared/text/text_edit.h"

namespace kovra::kv1 {
namespace {

/// In metres per second squared.
constexpr float kDefaultGravity = 9.8F;
// An upper bound: a line that asks for 25 is stored as 10.
constexpr std::uint16_t kSlowestPushover = 10;

/// No ratios are given yet; ratios that come from the elements are scaled unless their line says otherwise.
void ResetModeDampingCount(Model& model) {
    model.modeDampingRatios.clear();
    model.header.dampingWord.Set(DampingFlag::ModeDampingScaled);
}

void Preset(Model& model) {
    // The cast assigns to the `EventData` base alone, so the rest of the model stays as it is.
    static_cast<EventData&>(model) = {};
    ResetModeDampingCount(model);
    // Must follow the emptying above, so that the counts in the header agree with the emptied
    // lists.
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
            // Only the first leading title drops what was collected before it; later ones are
            // added behind it.
            if (leads && !hasLeadingTitle) titles.clear();
            hasLeadingTitle = hasLeadingTitle || leads;
            titles.push_back(*title);
        } else {
            // The current units are passed in as the starting point, and a line without "title" is
            // read for nothing else.
            header.SetUnits(ReadUnitNames(*line, header.Units()));
        }
    }
    for (std::string_view title : titles) {
        // The title is taken as long as the field is empty, so a blank title line leaves it to the
        // next one. With three titles "A", "B" and "C", the subtitle ends as "C".
        auto& field = header.title.Empty() ? header.title : header.subtitle;
        field.Assign(CopyLineCollapsed(SkipAnyOf(title, " \t-:="), sizeof field));
    }
}

void ReadPDelta(std::string_view line, ModelHeader& header) {
    using enum AnalysisFlag;
    // The first form in this order that the line names is the one it sets.
    for (AnalysisFlag form : {PDeltaEquivalent, PDeltaEquilibrium, PDeltaGeometric}) {
        if (!Contains(line, KeywordOf(kPDeltaKeywords, form).sought)) continue;
        header.analysisWord.Set(form);
        break;
    }
    SetSpelledFlags(line, kPDeltaOptionKeywords, header.analysisWord);
    // Comes after the forms are set, because a line that rules P-Delta out may name a form as
    // well.
    if (FindText(line, "without") || FindText(line, "exclude") || FindText(line, "no P-Delta")) {
        header.analysisWord.Clear(PDeltaForms);
    }
}

void ReadCollectWeight(std::string_view line, const StageContext& context) {
    ModelHeader& header = context.model.header;
    header.analysisWord.Set(AnalysisFlag::CollectWeight);
    // `ReadWeightAsInitialForce` in turn does nothing once `CollectWeight` is set, so collecting
    // the weight wins whichever of the two lines comes first.
    header.analysisWord.Clear(AnalysisFlag::WeightAsInitialForce);
    if (FindText(line, "only")) context.flags.collectWeightOnly = true;
}

void ReadWeightAsInitialForce(const StageContext& context) {
    ModelHeader& header = context.model.header;
    // Without a section of node weights the request has no effect.
    if (context.sections.Has(SourceSection::NodeWeight) && !header.Has(AnalysisFlag::CollectWeight)) {
        header.analysisWord.Set(AnalysisFlag::WeightAsInitialForce);
    }
}

void ReadModeExtraction(const CheckedLine& values, ModelHeader& header) {
    const std::string_view line = values.Text();
    if (Contains(line, "time history") || Contains(line, "time hystory")) {
        header.analysisWord.Set(AnalysisFlag::ModesInTimeHistory);
    }
    // The step wording is tried only when the interval wording gives no value, so the interval
    // wins when a line has both.
    if (!values.Count(kModeIntervalValue, header.modeInterval)) values.Count(kModeStepValue, header.modeInterval);
    if (FindText(line, "fixed base")) {
        header.analysisWord.Set(AnalysisFlag::ModesAtFixedBase);
        // Still in the units of the section here; `ReadControlSection` converts it at the end.
        values.Fields(kFixedBaseField, {&header.fixedBaseZ});
    }
}

void ReadNodeOutput(std::string_view line, Flags<OutputFlag>& output) {
    using enum OutputFlag;
    if (!Contains(line, "node")) return;
    SetSpelledFlags(line, kNodeQuantityKeywords, output);
    const bool namesVelocity = Contains(line, KeywordOf(kNodeQuantityKeywords, Velocity).sought);
    // A line that asks for nodes without saying what to write gets displacements. The flags add up
    // over the lines, so an acceleration asked for earlier also keeps this default away.
    if (!namesVelocity && !output.Has(Acceleration)) output.Set(Displacement);
    for (const OutputKeyword& scope : kNodeScopeKeywords) {
        if (HasWordsBeginning(line, scope.sought)) output.Set(scope.flag);
    }
}

void ReadMemberOutput(std::string_view line, Flags<OutputFlag>& output) {
    // Must be tested before the plain "all", which begins the same way and would then need a
    // member kind on the line.
    if (HasWordsBeginning(line, "all element")) return output.Set(OutputFlag::AllElements);
    const bool all = HasWordsBeginning(line, "all");
    for (const MemberOutputKeyword& keyword : kMemberOutputKeywords) {
        if (NamesMemberKind(line, keyword)) {
            // One "all" counts for each member kind that the line names; without it the kinds get
            // their flag for selected members.
            output.Set(all ? InfoOf(keyword.kind).outputAll : InfoOf(keyword.kind).outputSelected);
        }
    }
}

void ReadOutputRequests(const CheckedLine& values, ModelHeader& header) {
    const std::string_view line = values.Text();
    // This request is kept in the damping word, unlike the other output flags.
    if (Contains(line, kMsKeyword) && Contains(line, "bond stress")) header.dampingWord.Set(DampingFlag::MsBondStress);
    values.Count(kOutputIntervalValue, header.outputInterval);
    SetSpelledFlags(line, kResultOutputKeywords, header.outputWord);
    ReadNodeOutput(line, header.outputWord);
    ReadMemberOutput(line, header.outputWord);
}

void ReadDisplacementLimit(const CheckedLine& values, ModelHeader& header) {
    const float limit = values.Field(kDisplacementLimitField).value_or(0);
    // A missing or zero limit leaves the limits of earlier lines in place.
    if (limit == 0) return;
    // The setting is dereferenced unchecked, so the line must be one that the `DisplacementLimit`
    // row holds. A limit that is neither relative nor a drift counts as absolute, and is the only
    // one of the three that `ReadControlSection` converts as a length.
    switch (*SettingOf(ControlRow::DisplacementLimit, values.Text())) {
        case ControlSetting::RelativeDisplacementLimit: header.relDispLimit = limit; break;
        case ControlSetting::DriftLimit: header.driftLimit = limit; break;
        default: header.absDispLimit = limit; break;
    }
}

void ReadTermination(std::string_view line, ModelHeader& header) {
    if (const DampingKeyword* failure = TerminationNamed(line)) header.dampingWord.Set(failure->flag);
}

void ReadMsElement(std::string_view line, ModelHeader& header) {
    constexpr std::uint16_t kDefaultSteps = 20;
    constexpr std::uint16_t kMostSteps = 50;
    auto tolerances = FindKeyword(line, kMsKeyword);
    if (FindText(line, "equilibr")) {
        ReadCount(line, "\aequilibr", header.msSteps);
        // With the word but no number, a count still at 0 becomes 20; a count of 80 is cut to 50.
        header.msSteps = header.msSteps == 0 ? kDefaultSteps : std::min(header.msSteps, kMostSteps);
    }
    // The number of steps must not be taken for a tolerance.
    if (const auto steps = FindText(*tolerances, "equilibr")) tolerances->remove_suffix(steps->size());
    // The keyword was dereferenced unchecked above, so this method may only be called for a line
    // that holds `kMsKeyword`.
    ReadFieldPattern(*tolerances, "+2\a", {&header.msTol1, &header.msTol2});
    // Zero is kept as "not given", since the clamp would turn it into the lower bound. A first
    // tolerance of 0.05 becomes 0.01, and a second one of 0.005 becomes 0.01 too.
    if (header.msTol1 != 0) header.msTol1 = std::clamp(header.msTol1, 0.000001F, 0.01F);
    if (header.msTol2 != 0) header.msTol2 = std::clamp(header.msTol2, 0.01F, 0.2F);
}

void ReadPatternDivisor(std::string_view line, ModelHeader& header) {
    ReadCount(line, "1/", header.patternDivisor);
    // "1/5" gives 10 and "1/250" gives 100. Without a number the old value is clamped, so 0
    // becomes 10.
    header.patternDivisor = std::clamp<std::uint16_t>(header.patternDivisor, 10, 100);
}

void ReadEccentricity(std::string_view line, ModelHeader& header) {
    // The line must hold the keyword, as the result is not checked. Starting behind it keeps
    // earlier numbers of the line out.
    Scanner scanner(*FindText(line, kEccentricityKeyword));
    for (std::uint16_t& value : header.eccentricityValues) {
        scanner.TakeWhile([](char c) { return !IsDigit(c); });
        // Takes the next run of digits, so "5% and 10%" gives 5, then 10. When the digits run out,
        // the remaining values stay as they were.
        value = ReadNumber<std::uint16_t>(scanner.TakeDigits()).value_or(value);
    }
    // The base shear wins when a line names both.
    if (FindText(line, "base shear")) {
        header.dampingWord.Set(DampingFlag::EccentricityByBaseShear);
    } else if (FindText(line, "load step")) {
        header.dampingWord.Set(DampingFlag::EccentricityByStep);
    }
}

/// What the row sets from a line that it holds.
void ReadRow(ControlRow row, const CheckedLine& values, const StageContext& context) {
    using enum ControlRow;
    ModelHeader& header = context.model.header;
    const std::string_view line = values.Text();
    switch (row) {
        case DeformX: return header.analysisWord.Set(AnalysisFlag::DeformX);
        case DeformY: return header.analysisWord.Set(AnalysisFlag::DeformY);
        case PDelta: return ReadPDelta(line, header);
        case RebuildHd: return header.analysisWord.Set(AnalysisFlag::RebuildHd);
        case IncludeI0: return header.analysisWord.Set(AnalysisFlag::IncludeI0);
        case IncludeE0: return header.analysisWord.Set(AnalysisFlag::IncludeE0);
        case CollectWeight: return ReadCollectWeight(line, context);
        case WeightAsInitialForce: return ReadWeightAsInitialForce(context);
        // Falls through because this row sets the kind of analysis as well as its own values.
        case ModePushover: ReadModePushover(line, header); [[fallthrough]];
        case FixedLoad:
        case AutomaticLoading:
        case ExternalLoading:
        case Pushover:
        case PseudoDynamic: return header.SetKind(KindOf(row));
        case Gravity: values.Fields(kGravityField, {&header.gravity}); return;
        case LoadingDirection: values.Fields(kLoadingDirectionField, {&header.loadingDirection}); return;
        case OutputDirection: values.Fields(kOutputDirectionField, {&header.outputDirection}); return;
        case RequiredModes: values.Count(kModeCountValue, header.modeCount); return;
        case ModeExtraction: return ReadModeExtraction(values, header);
        case Output: return ReadOutputRequests(values, header);
        case DisplacementLimit: return ReadDisplacementLimit(values, header);
        case Terminate: return ReadTermination(line, header);
        case Iteration: values.Count(kIterationValue, header.iterationLimit); return;
        case ForceTolerance: values.Fields(kForceToleranceField, {&header.forceTol}); return;
        case MomentTolerance: values.Fields(kMomentToleranceField, {&header.momentTol}); return;
        case Tolerance: values.Fields(kToleranceField, {&header.relTol}); return;
        case MsElement: return ReadMsElement(line, header);
        case PatternDivisor: return ReadPatternDivisor(line, header);
        case PushoverSpeed:
            if (values.Count(kPushoverSpeedValue, header.pushoverSpeed)) {
                // The cap is applied only to a value just read, so a line without one changes
                // nothing.
                header.pushoverSpeed = std::min(header.pushoverSpeed, kSlowestPushover);
            }
            return;
        case Eccentricity: return ReadEccentricity(line, header);
    }
}

/// Every row that holds the line sets what it reads; the first kind that the section names wins.
void ReadSetting(const CheckedLine& values, const StageContext& context) {
    for (const ControlRow row : kControlRows) {
        // A kind row is skipped before its text is even sought, so a later line can't change the
        // kind. Within one line the order of `kControlRows` decides.
        if (IsKindRow(row) && context.model.header.HasKind()) continue;
        if (Holds(row, values.Text())) ReadRow(row, values, context);
    }
}

void ReadControlSection(const StageContext& context) {
    SectionReader section = context.BeginSection(SourceSection::Control);
    while (const auto line = ReadControlLine(section)) {
        // The rows see the text without file names, so a path that holds a keyword sets nothing,
        // while the whole line is passed along beside it.
        ReadSetting(CheckedLine(line->text, section.WholeLine(), context.flags), context);
    }

    ModelHeader& header = context.model.header;
    // Converting after the loop scales each value once, even if several lines gave it. Values that
    // were not given stay 0, so `CompleteDefaults` can still recognise them; its own gravity is in
    // model units already and must not pass through here.
    const UnitScale toModel = section.ToModel();
    header.absDispLimit *= toModel.length;
    header.gravity *= toModel.length;
    header.fixedBaseZ *= toModel.length;
    header.forceTol *= toModel.force;
    header.momentTol *= toModel.Moment();
}

void AssumePushover(ModelHeader& header) {
    using enum OutputFlag;
    // Stands in for a source without a control section: 10 steps of a pushover in three
    // dimensions, up to a relative displacement of 0.02.
    header.analysisWord.Set({AnalysisFlag::Pushover, AnalysisFlag::Deform3D});
    header.stepCount = 10;
    header.loadingDirection = 0;
    header.outputDirection = 45;
    header.relDispLimit = 0.02F;
    header.outputWord.Set({Damage, Reactions, AllNodes, Displacement});
}

void CompleteDefaults(ModelHeader& header) {
    // The kind must be settled first, because the output interval below depends on it.
    if (!header.HasKind()) header.SetKind(AnalysisFlag::Dynamic);
    if (header.modeCount == 0) header.modeCount = 10;
    // With the millimetre as the model's unit, 9.8 / 0.001 gives 9800.
    if (header.gravity == 0) header.gravity = kDefaultGravity / header.Units().Metres();
    if (header.outputInterval == 0 && header.IsPushKind()) header.outputInterval = 1;
    // Supernodes are dropped when all nodes are written anyway or when there are none, which is
    // why `supernodeCount` must be known beforehand.
    if (header.Has(OutputFlag::AllNodes) || header.supernodeCount == 0) header.outputWord.Clear(OutputFlag::Supernodes);
    // Three dimensions apply when the lines restricted the deformation to neither direction.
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
    // Has to come last: it fills only what is still unset, and needs the units from the head lines
    // for gravity.
    CompleteDefaults(header);
}

}  // namespace kovra::kv1
