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
    const auto* code = std::find_if(kShearCodeKeywords.begin(), kShearCodeKeywords.end() - 1,
                                    [&](const ShearCodeKeyword& row) { return head.codeFlags.Has(row.code); });
    std::string items = std::string(code->written) + If(code->code == ShearCode::Jbdpa, FormatNumber(head.jbdpaFactor));
    for (const SectionOptionKeyword& keyword : kSectionOptionKeywords) {
        items += If(majority.Has(keyword.option), Word(keyword.word));
    }
    const auto& [alpha, beta, gamma, maxRatio] = head.confinement;
    return fmt::format("\noption({})", items) +
           FormatNumbers("\noption(confinement {} {} {} {})", {alpha, beta, gamma, maxRatio}) +
           FormatNumbers("\noption(MC {} {})", {head.mcDepthRatioRc, head.mcDepthRatioSteel});
}

std::string SpringCounts(const Section& section) {
    if (section.concreteSpringCount == 0 && section.steelSpringCount == 0 && section.shearHdPoints == 0) return "";
    return fmt::format(" ({} {}{})", section.ConcreteSpringCount(), section.SteelSpringCount(),
                       If(section.shearHdPoints != 0, fmt::format(" {}", section.shearHdPoints)));
}

std::string Switches(Flags<SectionOption> options, Flags<SectionOption> majority) {
    std::string text;
    for (const auto& [option, word, letter] : kSectionOptionKeywords) {
        if (options.Has(option) != majority.Has(option)) text += {' ', options.Has(option) ? '+' : '-', letter};
    }
    for (const auto& [option, word] : kSectionAxesKeywords) text += If(options.Has(option), Word(word));
    return text;
}

/// Each stiffness as it was given, or else the factor on that of the areas.
std::string Stiffnesses(const Section& s, UnitScale scale) {
    const float rigidity = scale.ForceTimesArea();
    return (s.options.Has(EIGiven) ? FormatNumbers(" EIx={} EIy={}", {s.EIx * rigidity, s.EIy * rigidity})
                                   : UnlessZero(" kf=", s.kf)) +
           (s.options.Has(GAGiven) ? FormatNumbers(" GAx={} GAy={}", {s.GAx * scale.force, s.GAy * scale.force})
                                   : UnlessZero(" ks=", s.ks)) +
           (s.options.Has(EAGiven) ? FormatNumber(" EA=", s.EA * scale.force) : UnlessZero(" ka=", s.ka)) +
           (s.options.Has(GJGiven) ? FormatNumber(" GJ=", s.GJ * rigidity) : UnlessZero(" kj=", s.kj)) +
           UnlessZero(" rw=", s.rw) + UnlessZero(" ra=", s.ra);
}

/// `defaultPz` is the factor that a section without "pz=" gets.
std::string GivenValues(const Section& s, UnitScale scale, float defaultPz) {
    return If(!s.options.Has(PzIsRatio) && (s.pz != 0 || defaultPz != 0), FormatNumber(" pz=", s.pz * scale.length)) +
           If(s.options.Has(SrGiven), FormatNumber(" sr=", s.sr)) +
           If(s.options.Has(UnitWeightGiven), FormatNumber(" uw=", s.unitWeight * scale.ForcePerLength()));
}

/// A keyword without a name stands for an elastic component.
std::string OwnHds(const HdReferences& own, const HdReferences& defaults, const HdTable& table) {
    std::string text;
    for (std::size_t i = 0; i < own.size(); ++i) {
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
    const UnitScale scale = UnitScale::Between(model.header.Units(), block.head.units);
    const Flags<SectionOption> majority = MajoritySectionOptions(block);
    std::string text = SectionTitle("member section", block.head.units) + OptionLines(block.head, majority);

    // What the last stiffness line and the last factor line have set.
    HdReferences defaultHds{};
    float defaultPz = kDefaultHingeZoneRatio;
    std::size_t runEnd = 0;
    for (std::size_t index = 0; index < block.sections.size(); ++index) {
        const Section& section = block.sections[index];
        if (const auto run = index < runEnd ? std::nullopt : StiffnessHdText(block, index, model.hdTable)) {
            text += run->text;
            runEnd = run->end;
            defaultHds = section.HdReferences();
        }
        if (section.options.Has(PzIsRatio) && section.pz != defaultPz) {
            defaultPz = section.pz;
            text += FormatNumber("\nFactor(pz=\f)", defaultPz);
        }
        text += Line(section.name.View()) + SpringCounts(section) + Switches(section.options, majority) +
                Stiffnesses(section, scale) + GivenValues(section, scale, defaultPz) +
                OwnHds(section.HdReferences(), defaultHds, model.hdTable);
        for (const BasicArea& area : section.areas) text += AreaText(area, table, AreaTextStyle::Source, scale.length);
    }
    return text.append(kSectionEnd);
}

}  // namespace kovra::app
