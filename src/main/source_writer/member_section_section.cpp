// The cross-sections of the members.

#include <fmt/core.h>

#include "formats/section_keywords.h"
#include "main/source_writer/source_sections.h"
#include "main/source_writer/source_text.h"
#include "shared/section/area_text.h"
#include "shared/section/section_factors.h"
#include "shared/section/section_lookup.h"

namespace kovra::app {
namespace {

using enum SectionOption;
using HdReferences = std::array<std::int32_t, 4>;

std::string OptionLines(const SectionDataHead& head, Flags<SectionOption> majority) {
    // The search stops short of the last row and returns it when no earlier flag is set, so that
    // row is the fallback and the result can be read without a check. Where several flags are set,
    // the earliest row wins.
    const auto* code = std::find_if(kShearCodeKeywords.begin(), kShearCodeKeywords.end() - 1,
                                    [&](const ShearCodeKeyword& row) { return head.codeFlags.Has(row.code); });
    std::string items = std::string(code->written) + If(code->code == ShearCode::Jbdpa, FormatNumber(head.jbdpaFactor));
    // Only the options of the majority go on this line. Switches writes how each section departs
    // from them, so both must be given the same set.
    for (const SectionOptionKeyword& keyword : kSectionOptionKeywords) {
        items += If(majority.Has(keyword.option), Word(keyword.word));
    }
    const auto& [alpha, beta, gamma, maxRatio] = head.confinement;
    return fmt::format("\noption({})", items) +
           FormatNumbers("\noption(confinement {} {} {} {})", {alpha, beta, gamma, maxRatio}) +
           FormatNumbers("\noption(MC {} {})", {head.mcDepthRatioRc, head.mcDepthRatioSteel});
}

std::string SpringCounts(const Section& section) {
    // The stored counts decide whether the group appears, while the accessors supply its first two
    // numbers. The shear count is left out at zero, so 0 points give two numbers in the
    // parentheses and 5 give three.
    if (section.concreteSpringCount == 0 && section.steelSpringCount == 0 && section.shearHdPoints == 0) return "";
    return fmt::format(" ({} {}{})", section.ConcreteSpringCount(), section.SteelSpringCount(),
                       If(section.shearHdPoints != 0, fmt::format(" {}", section.shearHdPoints)));
}

std::string Switches(Flags<SectionOption> options, Flags<SectionOption> majority) {
    std::string text;
    for (const auto& [option, word, letter] : kSectionOptionKeywords) {
        // An option that agrees with the majority leaves no mark. Where the majority has the
        // option of letter a and the section lacks it, the line gets " -a"; in the opposite case
        // it gets " +a".
        if (options.Has(option) != majority.Has(option)) text += {' ', options.Has(option) ? '+' : '-', letter};
    }
    // These are not weighed against the majority: a section that has one names it on its own line.
    for (const auto& [option, word] : kSectionAxesKeywords) text += If(options.Has(option), Word(word));
    return text;
}

/// From the model's units to those of the block, and back as KV1 reads the section.
struct BlockScale {
    UnitScale to;
    UnitScale back;

    std::string Force(std::string_view pattern, float held) const {
        return FormatConvertedNumber(pattern, held, to.force, back.force);
    }
    std::string Length(std::string_view pattern, float held) const {
        return FormatConvertedNumber(pattern, held, to.length, back.length);
    }
    std::string Rigidity(std::string_view pattern, float held) const {
        return FormatConvertedNumber(pattern, held, to.ForceTimesArea(), back.ForceTimesArea());
    }
    std::string ForcePerLength(std::string_view pattern, float held) const {
        return FormatConvertedNumber(pattern, held, to.ForcePerLength(), back.ForcePerLength());
    }
};

/// Each stiffness as it was given, or else the factor on that of the areas.
std::string Stiffnesses(const Section& s, const BlockScale& scale) {
    // The flag picks the form, not the value, and one flag covers both directions of EI and of GA.
    // The factors are written without unit conversion, and a factor of zero is left out.
    return (s.options.Has(EIGiven) ? scale.Rigidity(" EIx=", s.EIx) + scale.Rigidity(" EIy=", s.EIy)
                                   : UnlessZero(" kf=", s.kf)) +
           (s.options.Has(GAGiven) ? scale.Force(" GAx=", s.GAx) + scale.Force(" GAy=", s.GAy)
                                   : UnlessZero(" ks=", s.ks)) +
           (s.options.Has(EAGiven) ? scale.Force(" EA=", s.EA) : UnlessZero(" ka=", s.ka)) +
           (s.options.Has(GJGiven) ? scale.Rigidity(" GJ=", s.GJ) : UnlessZero(" kj=", s.kj)) +
           UnlessZero(" rw=", s.rw) + UnlessZero(" ra=", s.ra);
}

/// `defaultPz` is the factor that a section without "pz=" gets.
std::string GivenValues(const Section& s, const BlockScale& scale, float defaultPz) {
    // A length of zero must still be written while the default is not zero, or the section would
    // get that default. Under a default of 0.5 a zero length is written; under a default of 0 it
    // is left out. A ratio is carried by the Factor line instead.
    return If(!s.options.Has(PzIsRatio) && (s.pz != 0 || defaultPz != 0), scale.Length(" pz=", s.pz)) +
           If(s.options.Has(SrGiven), FormatExactNumber(" sr=", s.sr)) +
           If(s.options.Has(UnitWeightGiven), scale.ForcePerLength(" uw=", s.unitWeight));
}

/// A keyword without a name stands for an elastic component.
std::string OwnHds(const HdReferences& own, const HdReferences& defaults, const HdTable& table) {
    std::string text;
    for (std::size_t i = 0; i < own.size(); ++i) {
        // The slots pair with kSectionHdKeywords by position, so the order of both must agree. A
        // slot that equals the stiffness line in effect is left to that line.
        if (own[i] == defaults[i]) continue;
        text += Word(kSectionHdKeywords[i]);
        if (own[i] != kNoHd) text += Word(table.At(own[i]).name.View());
    }
    return text;
}

}  // namespace

std::string WriteSectionSection(const Model& model, const MT_table& table) {
    const SectionDataBlock& block = model.sectionData;
    if (block.sections.empty()) return "";
    const BlockScale scale{UnitScale::Between(model.header.Units(), block.head.units),
                           UnitScale::Between(block.head.units, model.header.Units())};
    const Flags<SectionOption> majority = MajoritySectionOptions(block);
    std::string text = SectionTitle("member section", block.head.units) + OptionLines(block.head, majority);

    // What the last stiffness line and the last factor line have set.
    HdReferences defaultHds{};
    float defaultPz = kDefaultHingeZoneRatio;
    std::size_t runEnd = 0;
    for (std::size_t index = 0; index < block.sections.size(); ++index) {
        const Section& section = block.sections[index];
        // Within a run the stiffness line already written still holds, so none is asked for until
        // index reaches runEnd: a run from 2 with end 5 covers sections 2, 3 and 4. Where no text
        // comes back, the earlier defaults stay in effect.
        if (const auto run = index < runEnd ? std::nullopt : StiffnessHdText(block, index, model.hdTable)) {
            text += run->text;
            runEnd = run->end;
            // The first section of the run sets the defaults, so its own line names no HD again.
            defaultHds = section.HdReferences();
        }
        // This has to precede the section's line, since GivenValues compares with the updated
        // default. A pz held as a length leaves the default alone. After a default of 1, the
        // ratios 0.8, 0.8 and 1 give two Factor lines, before the first and the third.
        if (section.options.Has(PzIsRatio) && section.pz != defaultPz) {
            defaultPz = section.pz;
            text += FormatExactNumber("\nFactor(pz=\f)", defaultPz);
        }
        text += Line(section.name.View()) + SpringCounts(section) + Switches(section.options, majority) +
                Stiffnesses(section, scale) + GivenValues(section, scale, defaultPz) +
                OwnHds(section.HdReferences(), defaultHds, model.hdTable);
        for (const BasicArea& area : section.areas)
            text += AreaText(area, table, AreaTextStyle::Source, {scale.to.length, scale.back.length});
    }
    return text.append(kSectionEnd);
}

}  // namespace kovra::app
