/*
 * Tells which settings one line of the analysis control data gives. `Holds` tests the line against
 * one row, `SettingsOf` turns a row into settings, and `ControlSettingsOf` runs both over
 * `kControlRows` and gathers the results. `SettingsOf` does not test the row's keyword again, so
 * call it only where `Holds` was true for the same row and line. Nothing is remembered between
 * lines: whether a kind was already named comes in as an argument. `ReadModePushover` stands
 * apart, as it writes values to the header.
 */
#include "shared/control/control_rows.h"

#include <algorithm>

#include "shared/text/characters.h"
#include "shared/text/field_pattern.h"
#include "shared/text/scanner.h"

namespace kovra {
namespace {

// Counts the leading C, so at most seven characters behind it are kept.
constexpr std::size_t kLongestCombinationName = 8;

/// The keyword of a field pattern or a keyword-value pattern: what stands behind its sign, count and mode.
constexpr std::string_view PatternKeyword(std::string_view pattern) {
    while (!pattern.empty() && (pattern.front() == '+' || IsDigit(pattern.front()))) pattern.remove_prefix(1);
    // At most one control character is taken off: "+\agravity accel" leaves "gravity accel", and
    // "+3\a" leaves nothing.
    if (!pattern.empty() && IsOneOf(pattern.front(), "\a\t\f\n")) pattern.remove_prefix(1);
    // Without a '%' `find` gives npos, and `substr` then takes all that is left.
    return pattern.substr(0, pattern.find('%'));
}

bool HoldsKeyword(std::string_view line, std::string_view pattern) {
    return FindText(line, PatternKeyword(pattern)).has_value();
}

// Meant for kind rows. Any other row reaches the keyword of `AnalysisFlag::Dynamic`, because that
// is what `KindOf` falls back to.
const AnalysisKeyword& KindKeyword(ControlRow row) {
    return KeywordOf(kAnalysisKindKeywords, KindOf(row));
}

// The kind's keyword counts only behind the mode word; a line that has it only in front of that
// word is not held. `ReadModePushover` repeats these two searches, so change them together.
bool HoldsModePushover(std::string_view line) {
    const auto behindMode = FindKeyword(line, KeywordOf(kPushoverModeWords, ControlLetter::Mode).sought);
    return behindMode && FindText(*behindMode, KindKeyword(ControlRow::ModePushover).sought);
}

// The tests are independent, so one line can add up to three settings. The interval is tested
// first because the one with a value has to lead the list.
void AddModeExtraction(std::string_view line, std::vector<ControlSetting>& settings) {
    using enum ControlSetting;
    // The two patterns are alternatives for one setting, so a line that matches both still adds it
    // once.
    if (FindKeywordValue(line, kModeIntervalValue) || FindKeywordValue(line, kModeStepValue)) {
        settings.push_back(ModeInterval);
    }
    if (HoldsKeyword(line, kFixedBaseField)) settings.push_back(ModesAtFixedBase);
    // The second spelling accepts lines that carry the misspelled word; without it they would lose
    // this setting.
    if (Contains(line, "time history") || Contains(line, "time hystory")) settings.push_back(ModesInTimeHistory);
}

// May add nothing even though `Holds` accepted the line, for instance when it has the word
// "output" but none of the requests below. The row then contributes no setting.
void AddOutputRequests(std::string_view line, std::vector<ControlSetting>& settings) {
    using enum ControlSetting;
    if (FindKeywordValue(line, kOutputIntervalValue)) settings.push_back(OutputInterval);
    if (Contains(line, kMsKeyword) && Contains(line, "bond stress")) settings.push_back(MsBondStress);
    // At most one of the two member settings is added. "all element" needs no member kind;
    // otherwise a kind has to be named, and a word beginning with "all" anywhere in the line turns
    // the selection into all members.
    if (HasWordsBeginning(line, "all element")) {
        settings.push_back(AllMemberOutput);
    } else if (std::ranges::any_of(kMemberOutputKeywords, [line](auto& kind) { return NamesMemberKind(line, kind); })) {
        settings.push_back(HasWordsBeginning(line, "all") ? AllMemberOutput : SelectedMemberOutput);
    }
    if (Contains(line, "node")) settings.push_back(NodeOutput);
    // Added once, however many of the result keywords the line holds.
    if (std::ranges::any_of(kResultOutputKeywords, [line](auto& request) { return Contains(line, request.sought); })) {
        settings.push_back(ResultOutput);
    }
}

// "relative" is tested before "story", so a line with both gives the relative limit. A line with
// neither is taken as an absolute limit.
ControlSetting DisplacementLimitOf(std::string_view line) {
    using enum ControlSetting;
    if (FindText(line, "relative")) return RelativeDisplacementLimit;
    return FindText(line, "story") ? DriftLimit : AbsoluteDisplacementLimit;
}

// Any termination other than the column's counts as the wall's, so a new entry in
// `kTerminationKeywords` needs a case of its own here.
std::optional<ControlSetting> TerminationOf(std::string_view line) {
    const DampingKeyword* failure = TerminationNamed(line);
    if (failure == nullptr) return std::nullopt;
    return failure->flag == DampingFlag::StopAtColumnFailure ? ControlSetting::StopAtColumnFailure
                                                             : ControlSetting::StopAtWallFailure;
}

}  // namespace

void ReadModePushover(std::string_view line, ModelHeader& header) {
    const auto behindMode = FindKeyword(line, KeywordOf(kPushoverModeWords, ControlLetter::Mode).sought);
    // The dereference relies on `Holds` having been true for `ControlRow::ModePushover`, which
    // makes the same search for the mode word.
    const auto values = FindText(*behindMode, KindKeyword(ControlRow::ModePushover).sought);
    // Sought in the whole line, not only behind the mode word. `pushoverMode` is written in either
    // case, unlike the factors: a line without the displacement word sets it back to `Mode`.
    const bool byDisplacement = Names(line, KeywordOf(kPushoverModeWords, ControlLetter::Displacement));
    header.pushoverMode = byDisplacement ? ControlLetter::Displacement : ControlLetter::Mode;
    ReadFieldPattern(*values, "+3\a", {&header.pushoverBe, &header.pushoverDBe, &header.pushoverDB});
}

// Relies on the kind rows standing side by side in `ControlRow`. A new kind has to go between
// these two ends and get a case in `KindOf`.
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

// Judges one row by itself, without regard to earlier lines; that the first kind named wins is
// left to `ControlSettingsOf`. Several rows can hold the same line. Where one keyword is part of
// another's, the shorter row excludes the longer ones itself.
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
        // Held in two ways: by the option's own words, or by "weight" and "axial force" anywhere
        // in the line, in either order.
        case WeightAsInitialForce:
            return Names(line, KeywordOf(kWeightKeywords, AnalysisFlag::WeightAsInitialForce)) ||
                   (FindText(line, "weight") && Contains(line, "axial force"));
        case ModePushover: return HoldsModePushover(line);
        // Leaves mode-based lines to `ModePushover`. Any "mode" in the line rules this row out,
        // even where `ModePushover` does not hold the line either.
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
        // "tolerance" is also found inside "force tolerance" and "moment tolerance". Without the
        // exclusions "force tolerance 0.5" would set the relative tolerance as well.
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

std::vector<ControlSetting> SettingsOf(ControlRow row, std::string_view line) {
    using enum ControlRow;
    std::vector<ControlSetting> settings;
    const auto only = [&settings](ControlSetting setting) { settings.push_back(setting); };
    switch (row) {
        case DeformX: only(ControlSetting::DeformX); break;
        case DeformY: only(ControlSetting::DeformY); break;
        case PDelta: only(ControlSetting::PDelta); break;
        case RebuildHd: only(ControlSetting::RebuildHd); break;
        case IncludeI0: only(ControlSetting::IncludeI0); break;
        case IncludeE0: only(ControlSetting::IncludeE0); break;
        case CollectWeight: only(ControlSetting::CollectWeight); break;
        case WeightAsInitialForce: only(ControlSetting::WeightAsInitialForce); break;
        // The six kinds share one setting, since a line gives only one of them; which kind it is
        // comes from `KindOf`.
        case FixedLoad:
        case AutomaticLoading:
        case ExternalLoading:
        case ModePushover:
        case Pushover:
        case PseudoDynamic: only(ControlSetting::Kind); break;
        case Gravity: only(ControlSetting::Gravity); break;
        case LoadingDirection: only(ControlSetting::LoadingDirection); break;
        case OutputDirection: only(ControlSetting::OutputDirection); break;
        case RequiredModes: only(ControlSetting::ModeCount); break;
        case ModeExtraction: AddModeExtraction(line, settings); break;
        case Output: AddOutputRequests(line, settings); break;
        case DisplacementLimit: only(DisplacementLimitOf(line)); break;
        case Terminate:
            // A line with "terminate" that names neither failure leaves the list empty.
            if (const std::optional<ControlSetting> termination = TerminationOf(line)) only(*termination);
            break;
        case Iteration: only(ControlSetting::IterationLimit); break;
        case ForceTolerance: only(ControlSetting::ForceTolerance); break;
        case MomentTolerance: only(ControlSetting::MomentTolerance); break;
        case Tolerance: only(ControlSetting::RelativeTolerance); break;
        case MsElement: only(ControlSetting::MsElement); break;
        case PatternDivisor: only(ControlSetting::PatternDivisor); break;
        case PushoverSpeed: only(ControlSetting::PushoverSpeed); break;
        case Eccentricity: only(ControlSetting::Eccentricity); break;
    }
    return settings;
}

// Takes the front of the full list, so the order in which `SettingsOf` adds settings decides the
// answer.
std::optional<ControlSetting> SettingOf(ControlRow row, std::string_view line) {
    const std::vector<ControlSetting> settings = SettingsOf(row, line);
    return settings.empty() ? std::nullopt : std::optional(settings.front());
}

// For "relative displacement limit 0.02" the row `DisplacementLimit` holds the line, and
// `DisplacementLimitOf` makes it `RelativeDisplacementLimit`. The search does not stop there:
// later rows can still add settings behind it.
std::vector<ControlSetting> ControlSettingsOf(std::string_view line, bool kindNamed) {
    std::vector<ControlSetting> settings;
    // Added before the rows are tried, because `ControlSettingOf` returns the front element and a
    // row may match some other word of such a line.
    if (FindText(line, kMasterDisplacementKeyword)) settings.push_back(ControlSetting::MasterDisplacement);
    if (FindText(line, kCombinationKeyword)) settings.push_back(ControlSetting::Combination);
    for (const ControlRow row : kControlRows) {
        // Once a kind is named only the kind rows are passed over; the line can still give its
        // other settings.
        if ((kindNamed && IsKindRow(row)) || !Holds(row, line)) continue;
        for (const ControlSetting setting : SettingsOf(row, line)) {
            // Two rows can give the same setting, as when two kind rows hold one line. The first
            // occurrence keeps its place.
            if (std::ranges::find(settings, setting) == settings.end()) settings.push_back(setting);
        }
    }
    return settings;
}

std::optional<ControlSetting> ControlSettingOf(std::string_view line, bool kindNamed) {
    const std::vector<ControlSetting> settings = ControlSettingsOf(line, kindNamed);
    return settings.empty() ? std::nullopt : std::optional(settings.front());
}

// When a line names both failures, the order of `kTerminationKeywords` decides. The pointer leads
// into that table, so the caller does not own it.
const DampingKeyword* TerminationNamed(std::string_view line) {
    const auto failure = std::ranges::find_if(kTerminationKeywords, [line](auto& row) { return Names(line, row); });
    return failure == kTerminationKeywords.end() ? nullptr : &*failure;
}

// An empty `otherSpelling` means that the kind has only one, so it is never used as a search text.
bool NamesMemberKind(std::string_view line, const MemberOutputKeyword& keyword) {
    return Contains(line, keyword.sought) || (!keyword.otherSpelling.empty() && Contains(line, keyword.otherSpelling));
}

std::string CombinationName(std::string_view behindKeyword) {
    Scanner scanner(behindKeyword);
    const std::string_view name = scanner.NextWord();
    // Stands before `substr(1)`, which needs a word of at least one character. "c1" passes and
    // becomes "C1"; "C123456789" is cut to "C1234567".
    if (ToUpper(CharAt(name, 0)) != 'C') return {};
    return 'C' + std::string(name.substr(1, kLongestCombinationName - 1));
}

}  // namespace kovra
