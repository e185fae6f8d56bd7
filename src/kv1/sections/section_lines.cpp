/*
 * Turns the option, stiffness and factor lines into the block's head and the SectionDefaults, and
 * a section's own line into its record. ReadSectionLine starts from the defaults as they stand at
 * that moment and lays the line's values over them, so a default line affects only the sections
 * behind it. Keywords are sought in a copy of the text where WithoutHdNames has blanked the HD
 * names. The copy keeps its length, so a position found in it also holds in the original, from
 * which the names are read.
 */
#include "kv1/sections/section_lines.h"

#include <algorithm>

#include "formats/section_keywords.h"
#include "kv1/source/keywords.h"
#include "shared/section/section_factors.h"
#include "shared/section/spring_counts.h"
#include "shared/text/characters.h"
#include "shared/text/field_pattern.h"
#include "shared/text/keyword_search.h"

namespace kovra::kv1 {
namespace {

// In the order of SectionDefaults::factors and of the fields that ReadReductions fills; the index
// links them.
constexpr std::array<std::string_view, 4> kFactorPatterns{"+\tkf", "+\tks", "+\tka", "+\tkj"};

/// The first code that is named holds.
void ReadShearCode(std::string_view line, SectionDataHead& head) {
    // Works only while no code is set, so the order of the calls below decides and not the order
    // in the line: a line with both ACI and AIJ gives Aij. A code from an earlier option line also
    // stays.
    const auto choose = [&](bool named, ShearCode code) {
        if (named && head.codeFlags.None()) head.codeFlags = code;
    };
    const auto coefficient = ReadField(line, "+\tJBDPA");
    choose(FindKeyword(line, "China") || FindKeyword(line, "Chinese"), ShearCode::Chinese);
    choose(FindKeyword(line, "Canada") || FindKeyword(line, "Canadian"), ShearCode::Canadian);
    choose(Contains(line, "AIJ"), ShearCode::Aij);
    choose(coefficient.has_value(), ShearCode::Jbdpa);
    choose(Contains(line, "ACI"), ShearCode::Aci);
    // Also true when an earlier line chose Jbdpa, so a later line can still change the factor. A
    // coefficient of 0 stands for the default.
    if (coefficient && head.codeFlags.Has(ShearCode::Jbdpa)) {
        head.jbdpaFactor = *coefficient != 0 ? *coefficient : kDefaultJbdpaFactor;
    }
}

/// The counts that the text does not begin with stay as they are.
void ReadCounts(std::string_view text, std::array<int, 3>& counts) {
    for (std::size_t i = 0; i < counts.size(); ++i) {
        // Each scan goes on behind the number that the last one took. The first miss empties the
        // text and so ends the reading: "(80 40)" changes two counts and leaves the third.
        text = ScanKeywordValue(text, "+\t", counts[i]).value_or("");
        // Applies to the counts that were not read as well.
        counts[i] = std::min(counts[i], kGreatestSpringCounts[i]);
    }
}

void ReadFactors(std::string_view text, std::array<float, 4>& factors) {
    for (std::size_t i = 0; i < factors.size(); ++i) ReadFieldPattern(text, kFactorPatterns[i], {&factors[i]});
}

void ReadSwitches(std::string_view text, Flags<SectionOption>& options) {
    // An option with neither sign keeps its inherited state. If a line has both signs, the minus
    // wins because it is tested last.
    for (const auto& [option, word, letter] : kSectionOptionKeywords) {
        if (Contains(text, std::string{'+', letter})) options.Set(option);
        if (Contains(text, std::string{'-', letter})) options.Clear(option);
    }
    // Set or cleared by this line alone, so the axes options are never inherited from the
    // defaults.
    for (const auto& [option, word] : kSectionAxesKeywords) options.Set(option, Contains(text, word));
    if (Contains(text, "=yx")) options.Set(SectionOption::SameBothAxes);
}

void ReadSpringCounts(std::string_view text, const SectionDefaults& defaults, SectionRecord& section) {
    // Starts from zeros and not from the defaults, so that SpringCountAsRead sees which counts the
    // line left out and gets the default beside them.
    std::array<int, 3> given{};
    ReadCounts(text, given);
    const auto count = [&](std::size_t i) {
        return static_cast<std::uint16_t>(SpringCountAsRead(i, given[i], defaults.counts[i]));
    };
    section.concreteSpringCount = count(0);
    section.steelSpringCount = count(1);
    section.shearHdPoints = count(2);
}

/// A value that is given takes the place of the one that the areas would give.
void ReadGivenValues(std::string_view text, UnitScale toModel, SectionRecord& section) {
    // The option follows from the value and not from the keyword: "EA=0" does not count as given.
    // This needs a record whose values are 0 at the start.
    const auto read = [&](std::string_view keyword, float factor, float& value, SectionOption given) {
        if (const auto number = ReadField(text, "+\t" + std::string(keyword))) value = factor * *number;
        if (value != 0) section.options.Set(given);
    };
    using enum SectionOption;
    read("EIx", toModel.ForceTimesArea(), section.EIx, EIGiven);
    read("EIy", toModel.ForceTimesArea(), section.EIy, EIGiven);
    // GA serves both axes and must be read before GAx and GAy, which then replace it for their own
    // axis: "GA=100 GAy=80" gives 100 and 80.
    read("GA", toModel.force, section.GAx, GAGiven);
    section.GAy = section.GAx;
    read("GAx", toModel.force, section.GAx, GAGiven);
    read("GAy", toModel.force, section.GAy, GAGiven);
    read("EA", toModel.force, section.EA, EAGiven);
    read("GJ", toModel.ForceTimesArea(), section.GJ, GJGiven);
    read("uw", toModel.ForcePerLength(), section.unitWeight, UnitWeightGiven);
    read("sr", 1, section.sr, SrGiven);

    // A stiffness that is given for one axis only holds for the other too, so "EIx=5" also sets
    // EIy to 5.
    for (auto [x, y] : {std::pair(&section.EIx, &section.EIy), std::pair(&section.GAx, &section.GAy)}) {
        if (*x == 0) *x = *y;
        if (*y == 0) *y = *x;
    }
    // Zero means that no ratio was given and must stay so, not be lifted into the permitted range.
    if (section.sr != 0) section.sr = LimitedYieldingSteelRatio(section.sr);
}

/// A factor that changes nothing is stored as 0.
void ReadReductions(std::string_view text, const SectionDefaults& defaults, SectionRecord& section) {
    // A copy, so that the factors of this line do not reach the sections behind it.
    std::array<float, 4> factors = defaults.factors;
    ReadFactors(text, factors);
    const std::array stored{&section.kf, &section.ks, &section.ka, &section.kj};
    for (std::size_t i = 0; i < factors.size(); ++i) {
        *stored[i] = StoredReductionFactor(factors[i]);
    }
    for (auto [pattern, factor] : {std::pair("+\tra", &section.ra), std::pair("+\trw", &section.rw)}) {
        *factor = ReadField(text, pattern).value_or(0);
        // These two have no defaults: where the line is silent they are 0, the same as for a value
        // of 1 or more.
        if (*factor >= 1) *factor = 0;
    }
}

/// The keyword may also be a part of an earlier HD's name, as in "flexural U1-shear shear U2".
std::int32_t ReadHdBehind(std::string_view keyword, std::string_view text, HdNameList& hdNames) {
    // The blanked copy shows where the keyword stands, and the original still has the name. In
    // "flexural U1 shear U2", 20 characters long, 3 follow "shear", so the original is cut at 20 -
    // 3 - 5 = 12, where "shear" begins. A keyword that is absent gives 0.
    const std::string keywords = WithoutHdNames(text);
    const auto behind = FindKeyword(keywords, keyword);
    return behind ? hdNames.ReadHdReference(text.substr(text.size() - behind->size() - keyword.size()), keyword) : 0;
}

}  // namespace

void ReadOptionLine(std::string_view line, SectionDataHead& head, SectionDefaults& defaults) {
    // Options are only added here, so several option lines add up. A single section can take one
    // back with a minus.
    for (const SectionOptionKeyword& keyword : kSectionOptionKeywords) {
        if (Contains(line, keyword.word)) defaults.options.Set(keyword.option);
    }
    ReadShearCode(line, head);

    auto& [alpha, beta, gamma, maxRatio] = head.confinement;
    ReadFieldPattern(FindText(line, "confine").value_or(""), "+4\a", {&alpha, &beta, &gamma, &maxRatio});

    const std::string_view depths = FindText(line, Contains(line, "MC") ? "MC" : "MS").value_or("");
    ReadFieldPattern(depths, "+2\a", {&head.mcDepthRatioRc, &head.mcDepthRatioSteel});
    // Runs for each option line, also one that names no ratio, so the head's ratios are within
    // their limits after any of them.
    head.mcDepthRatioRc = kRcYieldDepthRatio.Limited(head.mcDepthRatioRc);
    head.mcDepthRatioSteel = kSteelYieldDepthRatio.Limited(head.mcDepthRatioSteel);
}

// Replaces all four references: a component that this line does not name falls back to 0, even if
// an earlier stiffness line had set it.
void ReadStiffnessLine(std::string_view line, HdNameList& hdNames, SectionDefaults& defaults) {
    for (std::size_t i = 0; i < defaults.hds.size(); ++i) {
        defaults.hds[i] = ReadHdBehind(kSectionHdKeywords[i], line, hdNames);
    }
}

// Unlike a stiffness line, this one leaves what it does not name as earlier lines set it.
// "factor(100 50 4, kf=0.8 pz=0.1)" changes the counts, kf and pz, while ks, ka and kj stay.
void ReadFactorLine(std::string_view line, SectionDefaults& defaults) {
    ReadCounts(FindText(line, "factor").value_or(""), defaults.counts);
    ReadFactors(line, defaults.factors);
    if (const auto pz = ReadField(line, "\tpz")) defaults.pz = LimitedHingeZoneRatio(*pz);
}

void ReadSectionLine(std::string_view text, const SectionDefaults& defaults, UnitScale toModel, HdNameList& hdNames,
                     SectionRecord& section) {
    const std::string keywords = WithoutHdNames(text);
    // Must come first, as this assignment would wipe out the options that the steps below set.
    section.options = defaults.options;
    ReadSwitches(keywords, section.options);
    ReadSpringCounts(keywords, defaults, section);
    ReadGivenValues(keywords, toModel, section);
    ReadReductions(keywords, defaults, section);

    // On a section's line pz is a length and is converted; from the defaults it is a ratio and is
    // taken unscaled. PzIsRatio records which of the two is stored.
    const auto pz = ReadField(keywords, "+\tpz");
    section.pz = pz ? *pz * toModel.length : defaults.pz;
    section.options.Set(SectionOption::PzIsRatio, !pz);

    // A keyword without a name makes its component elastic.
    for (std::size_t i = 0; i < defaults.hds.size(); ++i) {
        const std::string_view keyword = kSectionHdKeywords[i];
        *section.MutableHdReferences()[i] =
            FindKeyword(keywords, keyword) ? ReadHdBehind(keyword, text, hdNames) : defaults.hds[i];
    }
}

std::string WithoutHdNames(std::string_view text) {
    std::string blanked(text);
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Only a U at the start of a word can begin a name, so one inside a keyword is left alone.
        // In "shear U1-col" the six characters of the name become six blanks.
        if (text[at] != 'U' || (at > 0 && IsLetterOrDigit(text[at - 1]))) continue;
        const std::size_t length = LeadingHdName(text.substr(at)).size();
        blanked.replace(at, length, length, ' ');
    }
    return blanked;
}

}  // namespace kovra::kv1
