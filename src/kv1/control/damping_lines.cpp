/*
 * Reads damping settings from one line at a time into the header, and settles them against the
 * elements afterwards. `ReadDampingLine` sends a line with "mode damping" to its own reader; other
 * lines set options, then the pair of damping modes, then the terms or constants. Its result is
 * false when such terms are refused or can't be read. Coefficients, tagged constants and
 * Rayleigh's constants compete, so the order of the lines matters: a form already in force can
 * turn a later one away.
 */
#include "kv1/control/damping_lines.h"

#include <limits>
#include <utility>

#include "kv1/control/control_line.h"
#include "shared/control/damping_modes.h"
#include "shared/text/characters.h"
#include "shared/text/field_pattern.h"

namespace kovra::kv1 {
namespace {

using enum DampingFlag;

// The largest count that the header's field can hold; `ReadModeDamping` drops further ratios.
constexpr std::size_t kMostModeRatios = std::numeric_limits<decltype(ModelHeader::modeDampingCount)>::max();

/// `text` is what follows "mode damping".
void ReadModeDamping(std::string_view text, ModelHeader& header, std::vector<float>& ratios) {
    const auto names = [text](DampingFlag flag) { return Names(text, KeywordOf(kModeDampingKeywords, flag)); };
    // A line marked off doesn't set the switch, yet its other settings and ratios are still read.
    if (!Names(text, kModeDampingOffKeyword)) header.dampingWord.Set(ModeDamping);
    if (names(ModeDampingFullMatrix)) header.dampingWord.Set(ModeDampingFullMatrix);
    if (names(ModeDampingFromElements)) {
        header.dampingWord.Set(ModeDampingFromElements);
        // Overwrites the preset in both directions, but only for ratios that come from the
        // elements.
        header.dampingWord.Set(ModeDampingScaled, names(ModeDampingScaled));
    }
    // Returns here so that the number of modes is not read as a damping ratio too. A zero keeps
    // the earlier `modeCount`.
    if (const auto number = ReadKeywordValue<std::uint16_t>(text, "\anumber")) {
        if (*number != 0) header.modeCount = *number;
        return;
    }
    for (float ratio : ReadFieldPattern(text, kModeDampingFactorsPattern)) {
        // Ratios are appended, so several lines build up one list.
        if (ratios.size() < kMostModeRatios) ratios.push_back(ratio);
    }
}

void ReadDampingModes(std::string_view line, ModelHeader& header) {
    const auto first = FindKeywordValue(line, "\adamping mode");
    if (!first) return;
    std::uint16_t second = header.dampingMode2;
    const bool hasSecond = ScanKeywordValue(*first, "\n", second).has_value();
    // A first mode that can't be read counts as 0. A second one is passed on only if the line
    // gives it, next to the value already stored.
    const DampingModes modes = DampingModesNamed(ReadNumber<std::uint16_t>(*first).value_or(0),
                                                 hasSecond ? std::optional(second) : std::nullopt, header.dampingMode2);
    header.dampingMode1 = modes.first;
    header.dampingMode2 = modes.second;
}

/// The term whose tag the text begins with, or null.
float* TaggedTerm(std::string_view text, DynamicControl& damping) {
    // The closing bracket is part of the tag, so "[K0]" is not mistaken for "[K]".
    if (text.starts_with("[K]")) return &damping.stiffness;
    if (text.starts_with("[M]")) return &damping.mass;
    return text.starts_with("[K0]") ? &damping.initialStiffness : nullptr;
}

/// "0.02[K]+0.01[M]": a tag takes the last number before it. `form` says what the numbers are; a line marked off keeps
/// its terms without switching the form on.
bool ReadTaggedTerms(std::string_view text, DampingFlag form, ModelHeader& header) {
    // Coefficients and constants share the terms of `dynamicControl`, so whichever form is in
    // force first shuts the other out.
    if (header.Has(form == Coefficients ? Constants : Coefficients)) return false;
    const bool off = Names(text, kModeDampingOffKeyword);
    DynamicControl& damping = header.dynamicControl;
    std::optional<float> number;
    bool stored = false;
    while (!text.empty()) {
        if (float* term = TaggedTerm(text, damping)) {
            // Must come before the exchange, which empties `number`. A tag without a number of its
            // own keeps its old term and doesn't count as stored.
            stored = stored || number;
            *term = std::exchange(number, std::nullopt).value_or(*term);
            // Jumps to the bracket, which the next pass drops, so the 0 of "[K0]" is never scanned
            // as a number for the tag behind it.
            text.remove_prefix(text.find(']'));
        } else if (const auto scanned = IsSign(text[0]) ? std::nullopt : ScanDouble(text)) {
            // In "0.02[K]+0.01[M]" 0.02 waits here until "[K]" takes it, the sign is stepped over,
            // and 0.01 goes to "[M]".
            number = ReadNumber<float>(text);
            text = scanned->rest;
        } else {
            text.remove_prefix(1);
        }
    }
    // Looks at the terms as they now stand, including those from earlier lines. If all are zero
    // the form stays off, though the line still counts as read.
    const bool damps = damping.stiffness != 0 || damping.mass != 0 || damping.initialStiffness != 0;
    if (stored && damps && !off) header.dampingWord.Set(form);
    return stored;
}

/// Rayleigh's damping shares its bit with the coefficients: a line in force is refused beside them. A line marked off
/// switches nothing, and keeps its constants beside any other form.
bool ReadRayleighConstants(std::string_view text, ModelHeader& header) {
    const bool off = Names(text, kModeDampingOffKeyword);
    if (!off && header.dampingWord.HasAny(AnyRayleigh)) return false;
    DynamicControl& damping = header.dynamicControl;
    // Both constants are needed; a line with just one is refused.
    if (ReadFieldPattern(text, "+2\t", {&damping.h1, &damping.h2}) != 2) return false;
    if ((damping.h1 != 0 || damping.h2 != 0) && !off) header.dampingWord.Set(AnyRayleigh);
    return true;
}

bool ReadDampingTerms(std::string_view line, ModelHeader& header) {
    const auto behind = [line](DampingFlag form) {
        return FindText(line, KeywordOf(kDampingTermKeywords, form).sought);
    };
    const bool tagged = Contains(line, "[K]") || Contains(line, "[M]") || Contains(line, "[K0]");
    if (const auto terms = behind(Coefficients)) {
        if (tagged) return ReadTaggedTerms(*terms, Coefficients, header);
        // "time-varying damping coefficient" is a switch, and needs no terms.
        return Names(line, KeywordOf(kDynamicOptionKeywords, TimeVarying)) && SkipToNumber(*terms).empty();
    }
    auto terms = FindText(line, "damping factor");
    if (!terms) terms = behind(Constants);
    // A line without damping terms is no failure, as it may have set options only.
    if (!terms) return true;
    return tagged ? ReadTaggedTerms(*terms, Constants, header) : ReadRayleighConstants(*terms, header);
}

}  // namespace

bool ReadDampingLine(std::string_view line, ModelHeader& header, std::vector<float>& modeDampingRatios) {
    if (Names(line, kMassedDofsOnlyKeyword)) header.dampingWord.Clear(kMassedDofsOnlyKeyword.flag);
    if (const auto text = FindText(line, "mode damping")) {
        // Returns before the general readers, so that the factors of mode damping are not taken
        // for damping constants.
        ReadModeDamping(*text, header, modeDampingRatios);
        return true;
    }
    SetNamedFlags(line, kDynamicOptionKeywords, header.dampingWord);
    if (FindText(line, "renew damping")) header.dampingWord.Set(TimeVarying);
    if (Names(line, kElementDampingOnInitialKeyword)) header.dampingWord.Set(kElementDampingOnInitialKeyword.flag);
    if (Names(line, kExcludeElementDampingKeyword)) header.dampingWord.Clear(kExcludeElementDampingKeyword.flag);
    ReadDampingModes(line, header);
    return ReadDampingTerms(line, header);
}

void SettleElementDamping(ModelHeader& header) {
    using enum DampingFlag;
    if (!header.Has(HasElementDamping)) {
        // With no element damping, ratios given in the lines are all that mode damping can use, so
        // without them it is switched off. `modeDampingCount` must be up to date by now.
        if (header.modeDampingCount == 0) header.dampingWord.Clear(ModeDamping);
        header.dampingWord.Clear({ModeDampingFromElements, IncludeElementDamping});
    }
    // Element damping is not included separately when mode damping already draws on the elements.
    // This follows the block above, which may just have cleared `ModeDampingFromElements`.
    if (header.dampingWord.Has(kModeDampingOfElements)) header.dampingWord.Clear(IncludeElementDamping);
}

}  // namespace kovra::kv1
