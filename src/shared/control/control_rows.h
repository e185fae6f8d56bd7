#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/model_header.h"
#include "formats/source_keywords.h"
#include "shared/text/keyword_search.h"

// The rows by which the lines of the analysis control data section are read: each row is a keyword that KV1 seeks
// anywhere in a line, and what it sets from a line that holds it. KV1 tries every row on every line, in the order of
// `kControlRows`; the main program tells by the same rows which setting a line of the user's file gives, so that a
// line spelled otherwise than it composes it ("iteration limit 2" for "overall iteration limit = 2") is still the line
// of that setting.

namespace kovra {

/// Whether the line holds the words of a keyword.
template <typename Flag>
bool Names(std::string_view line, const SourceKeyword<Flag>& keyword) {
    return FindText(line, keyword.sought) && (keyword.alsoSought.empty() || FindText(line, keyword.alsoSought));
}

// The values of the rows that read one behind their keyword, as field patterns or keyword-value patterns.
inline constexpr std::string_view kGravityField = "+\agravity accel";
inline constexpr std::string_view kLoadingDirectionField = "+\aloading direction";
inline constexpr std::string_view kOutputDirectionField = "+\aoutput direction";
inline constexpr std::string_view kModeCountValue = "\arequired mode";
inline constexpr std::string_view kModeExtractionKeyword = "mode extract";
inline constexpr std::string_view kModeIntervalValue = "\tevery";
inline constexpr std::string_view kModeStepValue = "\astep";
inline constexpr std::string_view kFixedBaseField = "\afixed base";
inline constexpr std::string_view kOutputKeyword = "output";
inline constexpr std::string_view kOutputIntervalValue = "\astep interval";
inline constexpr std::string_view kDisplacementLimitField = "+\adisplacement limit";
inline constexpr std::string_view kTerminateKeyword = "terminate";
inline constexpr std::string_view kIterationValue = "\aiteration";
inline constexpr std::string_view kForceToleranceField = "+\aforce tolerance";
inline constexpr std::string_view kMomentToleranceField = "+\amoment tolerance";
inline constexpr std::string_view kToleranceField = "+\atolerance";
inline constexpr std::string_view kMsKeyword = "MS";
inline constexpr std::string_view kPushoverSpeedValue = "\apushover speed";
inline constexpr std::string_view kEccentricityKeyword = "story eccentric";

/// The field of the smallest peak displacement that the peak output takes, as in "peak displacement 0.3 for output".
/// It is no output request.
inline constexpr std::string_view kPeakDisplacementField = "+\apeak displ";

// The lines that the section's other readers take.
inline constexpr std::string_view kMasterDisplacementKeyword = "master displ";
inline constexpr std::string_view kCombinationKeyword = "combination";

/// The rows in the order in which KV1 tries them. The kind rows take a line only while no line before it has named
/// a kind: the first kind named wins.
enum class ControlRow : std::uint8_t {
    DeformX,
    DeformY,
    PDelta,
    RebuildHd,
    IncludeI0,
    IncludeE0,
    CollectWeight,
    WeightAsInitialForce,
    FixedLoad,
    AutomaticLoading,
    ExternalLoading,
    ModePushover,
    Pushover,
    PseudoDynamic,
    Gravity,
    LoadingDirection,
    OutputDirection,
    RequiredModes,
    ModeExtraction,
    Output,
    DisplacementLimit,
    Terminate,
    Iteration,
    ForceTolerance,
    MomentTolerance,
    Tolerance,
    MsElement,
    PatternDivisor,
    PushoverSpeed,
    Eccentricity,
};

inline constexpr std::array<ControlRow, 30> kControlRows = [] {
    std::array<ControlRow, 30> rows{};
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<ControlRow>(i);
    return rows;
}();

/// Whether the row sets the analysis kind.
bool IsKindRow(ControlRow row);
/// The kind that a kind row sets.
AnalysisFlag KindOf(ControlRow row);

/// Whether the line (without its comment and its file names) holds the keyword of the row as KV1 seeks it. A row
/// that reads a value holds a line with its keyword whether or not a value follows; KV1 then keeps what it had.
bool Holds(ControlRow row, std::string_view line);

/// What a line of the section sets. One row sets several things that are written on lines of their own (the mode
/// extraction, the output requests, the displacement limits, the terminations), each one such setting.
enum class ControlSetting : std::uint8_t {
    DeformX,
    DeformY,
    PDelta,
    RebuildHd,
    IncludeI0,
    IncludeE0,
    CollectWeight,
    WeightAsInitialForce,
    Kind,
    Gravity,
    LoadingDirection,
    OutputDirection,
    ModeCount,
    ModeInterval,
    ModesAtFixedBase,
    ModesInTimeHistory,
    OutputInterval,
    MsBondStress,
    AllMemberOutput,
    SelectedMemberOutput,
    NodeOutput,
    ResultOutput,
    RelativeDisplacementLimit,
    DriftLimit,
    AbsoluteDisplacementLimit,
    StopAtColumnFailure,
    StopAtWallFailure,
    IterationLimit,
    ForceTolerance,
    MomentTolerance,
    RelativeTolerance,
    MsElement,
    PatternDivisor,
    PushoverSpeed,
    Eccentricity,
    MasterDisplacement,
    Combination,
};

/// The settings that a row takes from a line that it holds, the one with a value first; none where it takes nothing.
std::vector<ControlSetting> SettingsOf(ControlRow row, std::string_view line);
/// The first of them.
std::optional<ControlSetting> SettingOf(ControlRow row, std::string_view line);

/// The settings of a data line of the section (without its comment and its file names), the line's own first: that
/// of the first row that holds it and takes something from it, a master displacement or a combination before them.
/// `kindNamed`: a line before it named the analysis kind. None for a line that no row takes.
std::vector<ControlSetting> ControlSettingsOf(std::string_view line, bool kindNamed);
/// The first of them.
std::optional<ControlSetting> ControlSettingOf(std::string_view line, bool kindNamed);

/// Reads the rule and factors of a mode-based pushover from a line that holds its kind (`Holds` of the row), as in
/// "mode-based load pushover analysis (Be, dBe, dB)": a factor that the line does not give keeps its value.
void ReadModePushover(std::string_view line, ModelHeader& header);

/// The failure at which a line with "terminate" stops the analysis: a column's before a wall's; none where it names
/// neither.
const DampingKeyword* TerminationNamed(std::string_view line);

/// Whether a line of output requests names the member kind.
bool NamesMemberKind(std::string_view line, const MemberOutputKeyword& keyword);

/// The name of a combination, as KV1 stores it, from the text behind its keyword: "C1" of "c1 = LA". Empty where the
/// name does not begin with C.
std::string CombinationName(std::string_view behindKeyword);

}  // namespace kovra
