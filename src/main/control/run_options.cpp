/*
 * Reads the choices for the next run from the program and the header into editable boxes and
 * texts, decides which of them fit the analysis, and writes the result back. The texts are
 * free-form: one lenient parser picks the digits out of them and caps each number. The header is
 * held by reference, so the tests of what may be chosen answer for its present state, not for a
 * copy taken at the start. `Commit` does not ask `Refusal` itself, so a caller has to do that
 * first.
 */
#include "main/control/run_options.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "shared/control/control_constants.h"
#include "shared/text/characters.h"

namespace kovra::app {
namespace {

using enum Kv2Option;

bool HasDigit(std::string_view text) {
    return std::ranges::any_of(text, IsDigit);
}

/// The unsigned numbers of a text, separated by anything that is not a digit, each at most `most`; zeros fill the
/// entries behind the last number.
std::vector<std::uint32_t> ReadNumberList(std::string_view text, std::size_t count, std::uint32_t most) {
    // "10; 20-30" read for six entries gives 10, 20, 30, 0, 0, 0. Signs and points only separate,
    // so "-5" is 5 and "1.5" is 1 and 5.
    std::vector<std::uint32_t> numbers(count);
    std::size_t at = 0;
    for (std::uint32_t& number : numbers) {
        while (at < text.size() && !IsDigit(text[at])) ++at;
        if (at == text.size()) break;
        std::uint64_t value = 0;
        // The cap is applied after each digit, so a long run of digits cannot overflow the 64
        // bits. With a cap of 65535, "70000" goes through 7, 70, 700 and 7000 to 65535.
        for (; at < text.size() && IsDigit(text[at]); ++at)
            value = std::min<std::uint64_t>(value * 10 + (text[at] - '0'), most);
        number = static_cast<std::uint32_t>(value);
    }
    return numbers;
}

/// How many numbers a text holds, each a run of digits.
std::size_t CountNumbers(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // A number is counted at its first digit, and zeros count as well: "12, 0 7" holds three.
        if (IsDigit(text[at]) && (at == 0 || !IsDigit(text[at - 1]))) ++count;
    }
    return count;
}

// Writes {3, 0, 7} as "3,7". A list of zeros gives an empty text, which `ReadNumberList` turns
// back into zeros.
template <typename Number>
std::string ListText(const auto& numbers) {
    std::string text;
    for (Number number : numbers) {
        if (number != 0) text += fmt::format("{}{}", text.empty() ? "" : ",", number);
    }
    return text;
}

/// What the boxes set whatever the analysis.
constexpr Kv2Options kAlwaysTaken{InitialLoadOnly,    NoBinaryResults,      ReverseLoading,     FlexibilityMatrix,
                                  PrintDampingMatrix, PrintStiffnessMatrix, InitialLoadResults, ResultsAtEveryStep,
                                  UnbalanceReport,    NoProgressToCallback, NoProgressToFile,   FinalStepResults,
                                  MaxMinResults};

}  // namespace

RunOptions::RunOptions(CKovraApp& app, RunForm form)
    : options(app.runOptions),
      reportsSteps(app.reportsOutputSteps),
      deletesFiles(app.deletesFilesAfterBatch),
      app_(app),
      header_(app.Header()),
      form_(form) {
    stepText = ListText<std::uint32_t>(app.outputSteps);
    damageText = fmt::format("{}", header_.damageInterval);
    const auto& values = header_.eccentricityValues;
    // Index 0 together with a first value means that the eccentricity is followed during the
    // steps; `CommitEccentricity` stores 5 when it is not.
    eccentricityDuringSteps = header_.eccentricityIndex == 0 && values[0] != 0;
    if (MayFollowEccentricity() && values[0] != 0) eccentricityText = ListText<std::uint16_t>(values);
    measure = header_.Has(DampingFlag::EccentricityByBaseShear) ? EccentricityMeasure::BaseShear
              : header_.Has(DampingFlag::EccentricityByStep)    ? EccentricityMeasure::LoadStep
                                                                : EccentricityMeasure::DriftAngle;
}

std::string RunOptions::Caption() const {
    if (IsBatch()) return "KOVRA - Setting for KV2 multi-case analysis";
    return "KOVRA - Run program KV2 to calculate " + app_.GetRunBaseName();
}

// The text is cut at the same length as in `Commit`, so the box and the run judge the same digits.
bool RunOptions::ListsSteps(std::string_view text) {
    return ReadNumberList(text.substr(0, kLongestStepText), 1, std::numeric_limits<std::uint32_t>::max())[0] != 0;
}

void RunOptions::TakeStepText(std::string text) {
    // The test has to come before the move, which leaves `text` without a dependable content.
    reportsSteps = ListsSteps(text);
    stepText = std::move(text);
}

void RunOptions::TakeDamageText(std::string text) {
    options.Set(DamageReport, HasDigit(text));
    damageText = std::move(text);
}

std::optional<std::uint32_t> RunOptions::TypedDamageInterval() const {
    // Only three characters count, so "1000" is read as 100.
    const std::string_view text = std::string_view(damageText).substr(0, kLongestIntervalText);
    const std::size_t first = text.find_first_not_of(" \t");
    // Unlike the lists, this field must begin with its number: " 25" gives 25, while "x5" and "-5"
    // give none.
    if (first == std::string_view::npos || !IsDigit(text[first])) return std::nullopt;
    return ReadNumberList(text.substr(first), 1, std::numeric_limits<std::uint16_t>::max())[0];
}

// A typed 999 is stored as 100. A typed 0 is stored as 0, which `DamageIntervalNote` explains as
// the default interval.
std::uint16_t RunOptions::StoredDamageInterval() const {
    const auto typed = TypedDamageInterval();
    if (!typed) return header_.damageInterval;
    return static_cast<std::uint16_t>(std::min<std::uint32_t>(*typed, kMostDamageInterval));
}

std::string RunOptions::DamageIntervalNote() const {
    if (!MayChoose(DamageReport) || !options.Has(DamageReport)) return {};
    const std::uint16_t stored = StoredDamageInterval();
    const std::string every = fmt::format("every {} steps", stored == 0 ? kDefaultDamageInterval : stored);
    if (stored == 0) return fmt::format("{} (0 means {})", every, kDefaultDamageInterval);
    // "250" gives "every 100 steps (100 at most)". When nothing usable is typed, the header's own
    // interval is shown, and `value_or(0)` keeps this remark away.
    if (TypedDamageInterval().value_or(0) > kMostDamageInterval) {
        return fmt::format("{} ({} at most)", every, kMostDamageInterval);
    }
    return every;
}

void RunOptions::TakeEccentricityText(std::string text) {
    eccentricityDuringSteps = HasDigit(text);
    eccentricityText = std::move(text);
}

bool RunOptions::AllowsEccentricityDuringSteps() const {
    return header_.IsMonotonic() && !(header_.ContinuesEvent() && header_.Has(StatusFlag::AfterCyclicEvent));
}

bool RunOptions::MayFollowEccentricity() const {
    return MayChoose(EccentricityUnloaded) && AllowsEccentricityDuringSteps();
}

// An option without a case here may be chosen in any run. In a batch the damping matrix, final
// step and maximum boxes pass whatever the header says, while the flexibility matrix still needs a
// supernode.
bool RunOptions::MayChoose(Kv2Option option) const {
    switch (option) {
        case InitialLoadOnly:
        case NoBinaryResults:
        case ModesUnloaded:
        case ModesBeforeSteps:
        case ModesAfterSteps:
        case DamageReport: return HasSteps();
        case ReverseLoading: return header_.IsPushover() || header_.IsModePushover();
        case FlexibilityMatrix: return (IsBatch() || header_.IsFixedLoad()) && header_.supernodeCount != 0;
        case PrintDampingMatrix: return IsBatch() || header_.Has(DampingFlag::ModeDamping);
        case FinalStepResults: return IsBatch() || header_.IsMonotonic();
        case MaxMinResults: return IsBatch() || !(header_.IsMonotonic() || header_.IsFixedLoad());
        case StoryShearFromMembers: return header_.Has(DampingFlag::SimpleStories);
        case StoryWeightFromMembers: return HasSteps() && HasStories();
        case EccentricityUnloaded:
        case EccentricityBeforeSteps: return HasSteps() && HasStories() && header_.Is3D();
        case EccentricityAfterSteps: return MayFollowEccentricity();
        default: return true;
    }
}

Kv2Options RunOptions::TakenOptions() const {
    // Boxes that do not count are left out of the result only; `options` keeps them as the user
    // set them.
    Kv2Options taken = options & kAlwaysTaken;
    if (HasSteps()) taken |= options & Kv2Options{Modes, DamageReport};
    if (header_.Has(DampingFlag::SimpleStories)) taken |= options & StoryShearFromMembers;
    if (HasSteps() && HasStories()) taken |= options & StoryWeightFromMembers;
    for (Kv2Option eccentricity : {EccentricityUnloaded, EccentricityBeforeSteps, EccentricityAfterSteps}) {
        if (MayChoose(eccentricity)) taken |= options & eccentricity;
    }
    return taken;
}

std::string RunOptions::Refusal() const {
    // The run takes six steps; a seventh number would be dropped without a word.
    const std::size_t most = OutputStepList{}.size();
    // The count covers the part of the text that `Commit` reads. "1,2,3,4,5,6,7" is refused, but
    // only while the box of the listed steps is checked.
    if (!HasSteps() || !reportsSteps || CountNumbers(std::string_view(stepText).substr(0, kLongestStepText)) <= most)
        return {};
    return fmt::format("At most {} steps can be listed for their results!", most);
}

void RunOptions::Commit() {
    // The steps are stored first because `reportsOutputSteps` below tests the first of them. An
    // analysis without steps leaves the earlier list in place.
    if (HasSteps()) {
        const auto steps = ReadNumberList(std::string_view(stepText).substr(0, kLongestStepText),
                                          app_.outputSteps.size(), std::numeric_limits<std::uint32_t>::max());
        std::ranges::copy(steps, app_.outputSteps.begin());
    }
    app_.runOptions = TakenOptions();
    app_.reportsOutputSteps = reportsSteps && HasSteps() && app_.outputSteps[0] != 0;
    app_.deletesFilesAfterBatch = deletesFiles;
    if (HasSteps() && HasStories()) CommitEccentricity();
    if (HasSteps()) header_.damageInterval = StoredDamageInterval();
    // This comes last: the words are taken from the header, which must already hold the new
    // eccentricity and damage interval.
    if (!IsBatch()) app_.runWords = RunWords::Of(header_);
}

void RunOptions::CommitEccentricity() {
    // Set ahead of the early returns, so that each of them leaves the eccentricity not followed
    // during the steps.
    header_.eccentricityIndex = 5;
    if (!header_.Is3D() || !AllowsEccentricityDuringSteps()) return;
    // The drift angle is stored as neither flag, which is how the constructor recognizes it.
    header_.dampingWord.Assign(RunWords::kMeasures,
                               measure == EccentricityMeasure::BaseShear  ? DampingFlag::EccentricityByBaseShear
                               : measure == EccentricityMeasure::LoadStep ? DampingFlag::EccentricityByStep
                                                                          : Flags<DampingFlag>{});
    // The cap makes each number fit the 16-bit entries that it is copied into.
    const auto values =
        ReadNumberList(eccentricityText.substr(0, kLongestStepText), 5, std::numeric_limits<std::uint16_t>::max());
    std::ranges::copy(values, header_.eccentricityValues.begin());
    auto& stored = header_.eccentricityValues;
    // "0,200" ends here, unsorted and with index 5; the constructor then shows no eccentricity
    // text for it.
    if (stored[0] == 0) return;
    // Zeros last; a drift angle is given as 1/N, so it grows as N falls.
    const auto end =
        std::stable_partition(stored.begin(), stored.end(), [](std::uint16_t value) { return value != 0; });
    // Both orders run from small to large eccentricity or step. Drift values 100, 500, 200 become
    // 500, 200, 100, and steps 30, 0, 10 become 10, 30, 0, the zero being kept out of the sort.
    if (measure == EccentricityMeasure::DriftAngle) {
        std::sort(stored.begin(), end, std::greater());
    } else {
        std::sort(stored.begin(), end);
    }
    if (eccentricityDuringSteps) header_.eccentricityIndex = 0;
}

}  // namespace kovra::app
