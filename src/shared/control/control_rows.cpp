#include "shared/control/control_rows.h"

#include <algorithm>

#include "shared/text/characters.h"
#include "shared/text/field_pattern.h"
#include "shared/text/scanner.h"

namespace kovra {
namespace {

constexpr std::size_t kLongestCombinationName = 8;

/// The keyword of a field pattern or a keyword-value pattern: what stands behind its sign, count and mode.
constexpr std::string_view PatternKeyword(std::string_view pattern) {
    while (!pattern.empty() && (pattern.front() == '+' || IsDigit(pattern.front()))) pattern.remove_prefix(1);
    if (!pattern.empty() && IsOneOf(pattern.front(), "\a\t\f\n")) pattern.remove_prefix(1);
    return pattern.substr(0, pattern.find('%'));
}

bool HoldsKeyword(std::string_view line, std::string_view pattern) {
    return FindText(line, PatternKeyword(pattern)).has_value();
}

const AnalysisKeyword& KindKeyword(ControlRow row) {
    return KeywordOf(kAnalysisKindKeywords, KindOf(row));
}

bool HoldsModePushover(std::string_view line) {
    const auto behindMode = FindKeyword(line, KeywordOf(kPushoverModeWords, ControlLetter::Mode).sought);
    return behindMode && FindText(*behindMode, KindKeyword(ControlRow::ModePushover).sought);
}

std::optional<ControlSetting> ModeExtractionOf(std::string_view line) {
    using enum ControlSetting;
    if (FindKeywordValue(line, kModeIntervalValue) || FindKeywordValue(line, kModeStepValue)) return ModeInterval;
    if (HoldsKeyword(line, kFixedBaseField)) return ModesAtFixedBase;
    if (Contains(line, "time history") || Contains(line, "time hystory")) return ModesInTimeHistory;
    return std::nullopt;
}

bool NamesMemberKind(std::string_view line, const MemberOutputKeyword& keyword) {
    return Contains(line, keyword.sought) || (!keyword.otherSpelling.empty() && Contains(line, keyword.otherSpelling));
}

std::optional<ControlSetting> OutputRequestOf(std::string_view line) {
    using enum ControlSetting;
    if (FindKeywordValue(line, kOutputIntervalValue)) return OutputInterval;
    if (Contains(line, kMsKeyword) && Contains(line, "bond stress")) return MsBondStress;
    if (HasWordsBeginning(line, "all element")) return AllMemberOutput;
    if (std::ranges::any_of(kMemberOutputKeywords, [line](auto& kind) { return NamesMemberKind(line, kind); })) {
        return HasWordsBeginning(line, "all") ? AllMemberOutput : SelectedMemberOutput;
    }
    if (Contains(line, "node")) return NodeOutput;
    if (std::ranges::any_of(kResultOutputKeywords, [line](auto& request) { return Contains(line, request.sought); })) {
        return ResultOutput;
    }
    return std::nullopt;
}

std::optional<ControlSetting> DisplacementLimitOf(std::string_view line) {
    using enum ControlSetting;
    if (FindText(line, "relative")) return RelativeDisplacementLimit;
    return FindText(line, "story") ? DriftLimit : AbsoluteDisplacementLimit;
}

std::optional<ControlSetting> TerminationOf(std::string_view line) {
    const auto failure = std::ranges::find_if(kTerminationKeywords, [line](auto& row) { return Names(line, row); });
    if (failure == kTerminationKeywords.end()) return std::nullopt;
    return failure->flag == DampingFlag::StopAtColumnFailure ? ControlSetting::StopAtColumnFailure
                                                             : ControlSetting::StopAtWallFailure;
}

}  // namespace

bool IsKindRow(ControlRow row) {
    return row >= ControlRow::FixedLoad && row <= ControlRow::PseudoDynamic;
}

AnalysisFlag KindOf(ControlRow row) {
    switch (row) {
        case ControlRow::FixedLoad: return AnalysisFlag::FixedLoad;
        case ControlRow::AutomaticLoading: return AnalysisFlag::AutomaticLoading;
        case ControlRow::ExternalLoading: return AnalysisFlag::ExternalLoading;
        case ControlRow::ModePushover: return AnalysisFlag::ModePushover;
        case ControlRow::Pushover: return AnalysisFlag::Pushover;
        case ControlRow::PseudoDynamic: return AnalysisFlag::PseudoDynamic;
        default: return AnalysisFlag::Dynamic;
    }
}

bool Holds(ControlRow row, std::string_view line) {
    using enum ControlRow;
    switch (row) {
        case DeformX: return Contains(line, KeywordOf(kPlaneKeywords, AnalysisFlag::DeformX).sought);
        case DeformY: return Contains(line, KeywordOf(kPlaneKeywords, AnalysisFlag::DeformY).sought);
        case PDelta: return Contains(line, "P-Delta");
        case RebuildHd: return Names(line, KeywordOf(kAnalysisOptionKeywords, AnalysisFlag::RebuildHd));
        case IncludeI0: return Names(line, KeywordOf(kAnalysisOptionKeywords, AnalysisFlag::IncludeI0));
        case IncludeE0: return Names(line, KeywordOf(kAnalysisOptionKeywords, AnalysisFlag::IncludeE0));
        case CollectWeight: return Names(line, KeywordOf(kWeightKeywords, AnalysisFlag::CollectWeight));
        case WeightAsInitialForce:
            return Names(line, KeywordOf(kWeightKeywords, AnalysisFlag::WeightAsInitialForce)) ||
                   (FindText(line, "weight") && Contains(line, "axial force"));
        case ModePushover: return HoldsModePushover(line);
        case Pushover: return Names(line, KindKeyword(row)) && !FindText(line, "mode");
        case FixedLoad:
        case AutomaticLoading:
        case ExternalLoading:
        case PseudoDynamic: return Names(line, KindKeyword(row));
        case Gravity: return HoldsKeyword(line, kGravityField);
        case LoadingDirection: return HoldsKeyword(line, kLoadingDirectionField);
        case OutputDirection: return HoldsKeyword(line, kOutputDirectionField);
        case RequiredModes: return HoldsKeyword(line, kModeCountValue);
        case ModeExtraction: return FindText(line, kModeExtractionKeyword).has_value();
        // The line of the peak displacement names the output that it limits, which the peak results need not be.
        case Output: return FindText(line, kOutputKeyword) && !ReadField(line, kPeakDisplacementField);
        case DisplacementLimit: return HoldsKeyword(line, kDisplacementLimitField);
        case Terminate: return FindText(line, kTerminateKeyword).has_value();
        case Iteration: return HoldsKeyword(line, kIterationValue);
        case ForceTolerance: return HoldsKeyword(line, kForceToleranceField);
        case MomentTolerance: return HoldsKeyword(line, kMomentToleranceField);
        case Tolerance:
            return HoldsKeyword(line, kToleranceField) && !HoldsKeyword(line, kForceToleranceField) &&
                   !HoldsKeyword(line, kMomentToleranceField);
        case MsElement: return FindKeyword(line, kMsKeyword).has_value();
        case PatternDivisor: return FindKeywordPair(line, "modify", "load pattern").has_value();
        case PushoverSpeed: return HoldsKeyword(line, kPushoverSpeedValue);
        case Eccentricity: return FindText(line, kEccentricityKeyword).has_value();
    }
    return false;
}

std::optional<ControlSetting> SettingOf(ControlRow row, std::string_view line) {
    using enum ControlRow;
    switch (row) {
        case DeformX: return ControlSetting::DeformX;
        case DeformY: return ControlSetting::DeformY;
        case PDelta: return ControlSetting::PDelta;
        case RebuildHd: return ControlSetting::RebuildHd;
        case IncludeI0: return ControlSetting::IncludeI0;
        case IncludeE0: return ControlSetting::IncludeE0;
        case CollectWeight: return ControlSetting::CollectWeight;
        case WeightAsInitialForce: return ControlSetting::WeightAsInitialForce;
        case FixedLoad:
        case AutomaticLoading:
        case ExternalLoading:
        case ModePushover:
        case Pushover:
        case PseudoDynamic: return ControlSetting::Kind;
        case Gravity: return ControlSetting::Gravity;
        case LoadingDirection: return ControlSetting::LoadingDirection;
        case OutputDirection: return ControlSetting::OutputDirection;
        case RequiredModes: return ControlSetting::ModeCount;
        case ModeExtraction: return ModeExtractionOf(line);
        case Output: return OutputRequestOf(line);
        case DisplacementLimit: return DisplacementLimitOf(line);
        case Terminate: return TerminationOf(line);
        case Iteration: return ControlSetting::IterationLimit;
        case ForceTolerance: return ControlSetting::ForceTolerance;
        case MomentTolerance: return ControlSetting::MomentTolerance;
        case Tolerance: return ControlSetting::RelativeTolerance;
        case MsElement: return ControlSetting::MsElement;
        case PatternDivisor: return ControlSetting::PatternDivisor;
        case PushoverSpeed: return ControlSetting::PushoverSpeed;
        case Eccentricity: return ControlSetting::Eccentricity;
    }
    return std::nullopt;
}

std::optional<ControlSetting> ControlSettingOf(std::string_view line, bool kindNamed) {
    if (FindText(line, kMasterDisplacementKeyword)) return ControlSetting::MasterDisplacement;
    if (FindText(line, kCombinationKeyword)) return ControlSetting::Combination;
    for (const ControlRow row : kControlRows) {
        if (kindNamed && IsKindRow(row)) continue;
        if (!Holds(row, line)) continue;
        if (const std::optional<ControlSetting> setting = SettingOf(row, line)) return setting;
    }
    return std::nullopt;
}

bool HasWordsBeginning(std::string_view line, std::string_view words) {
    for (std::size_t at = line.find(words); at != line.npos; at = line.find(words, at + 1)) {
        if (at == 0 || !IsLetter(line[at - 1])) return true;
    }
    return false;
}

std::string CombinationName(std::string_view behindKeyword) {
    Scanner scanner(behindKeyword);
    const std::string_view name = scanner.NextWord();
    if (ToUpper(CharAt(name, 0)) != 'C') return {};
    return 'C' + std::string(name.substr(1, kLongestCombinationName - 1));
}

}  // namespace kovra
