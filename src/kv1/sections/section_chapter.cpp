/*
 * Prints the member sections back in a notation close to that of the source lines, and lists those
 * that are not in use. EchoSectionData first finds the options of the majority and prints them
 * once, so that each section has to show only where it differs. HD references work the same way: a
 * run of sections has its common text at its head, and a section names only the references that
 * deviate from it. ReportUnusedSections stands apart: it goes by the InUse option and writes to
 * the message log instead of the report.
 */
#include "formats/section_keywords.h"
#include "kv1/sections/section_stages.h"
#include "shared/section/area_text.h"
#include "shared/section/section_lookup.h"

namespace kovra::kv1 {
namespace {

using enum SectionOption;

// Jbdpa comes first because its text carries a number, and its entry must be the first in
// kShearCodeKeywords, whose text serves as the pattern. Among the others the first in table order
// holds, and without any code the last entry is used.
std::string ShearCodeText(const SectionDataHead& head) {
    if (head.codeFlags.Has(ShearCode::Jbdpa)) return FormatNumber(kShearCodeKeywords.front().written, head.jbdpaFactor);
    for (const auto& [code, written] : kShearCodeKeywords) {
        if (head.codeFlags.Has(code)) return std::string(written);
    }
    return std::string(kShearCodeKeywords.back().written);
}

// The separator is a part of the pattern, so it vanishes with the value and callers can join the
// pieces without tests.
std::string UnlessZero(std::string_view pattern, float value) {
    return value != 0 ? FormatNumber(pattern, value) : "";
}

void WriteOptions(const SectionDataHead& head, Flags<SectionOption> majority, ReportWriter& report) {
    report.Write("\nOption (" + ShearCodeText(head));
    for (const SectionOptionKeyword& keyword : kSectionOptionKeywords) {
        if (majority.Has(keyword.option)) report.Print(" {}", keyword.word);
    }
    report.Write(")");

    const ConfinementCoefficients& confinement = head.confinement;
    const std::string laws = UnlessZero(", Scc = Sc + \f ps*Swy", confinement.alpha) +
                             UnlessZero(", ecc = ec + \f ps*Swy / Sc", confinement.beta) +
                             UnlessZero(", Edes = - \f Sc*Sc/(ps*Swy)", confinement.gamma);
    // Each law begins with a comma and a blank, and substr(1) takes off the first comma, whichever
    // law comes first. With alpha 0 and beta 0.033 the line goes on from "confinement" with " ecc
    // = ec + ...". With all three at 0 there is no line.
    if (!laws.empty()) {
        report.Write("\nOption(confinement" + laws.substr(1) + FormatNumber(", ps = \f)", confinement.maxRatio));
    }
    report.Write(
        FormatNumbers("\nOption (MC yielding-depth ratio RC:{} S:{})", {head.mcDepthRatioRc, head.mcDepthRatioSteel}));
}

// A section that lacks an option of the majority gets a minus and the option's letter, and one
// that has an option beyond the majority a plus. The axes keywords are not compared with the
// majority: they are printed wherever they are set, as ReadSwitches takes them afresh from each
// section's line.
void WriteSwitches(Flags<SectionOption> options, Flags<SectionOption> majority, ReportWriter& report) {
    for (const auto& [option, word, letter] : kSectionOptionKeywords) {
        if (options.Has(option) != majority.Has(option)) report.Print(" {}{}", options.Has(option) ? '+' : '-', letter);
    }
    for (const auto& [option, word] : kSectionAxesKeywords) {
        if (options.Has(option)) report.Print(" {}", word);
    }
}

/// A stiffness that is given takes the place of its factor.
std::string ValuesText(const Section& s) {
    std::string text = s.options.Has(UnitWeightGiven) ? FormatNumber(" uw=", s.unitWeight) : "";
    text += s.options.Has(EIGiven) ? FormatNumbers(" EIx={} EIy={}", {s.EIx, s.EIy}) : UnlessZero(" kf=", s.kf);
    text += s.options.Has(GAGiven) ? FormatNumbers(" GAx={} GAy={}", {s.GAx, s.GAy}) : UnlessZero(" ks=", s.ks);
    text += s.options.Has(EAGiven) ? FormatNumber(" EA=", s.EA) : UnlessZero(" ka=", s.ka);
    text += s.options.Has(GJGiven) ? FormatNumber(" GJ=", s.GJ) : UnlessZero(" kj=", s.kj);
    // The mark "/R" tells a ratio of the member's length from a pz that is a length.
    return text + UnlessZero(" rw=", s.rw) + UnlessZero(" ra=", s.ra) +
           UnlessZero(s.options.Has(PzIsRatio) ? " pz=\f/R" : " pz=", s.pz) + UnlessZero(" sr=", s.sr);
}

void WriteHds(const Section& section, const std::array<std::int32_t, 4>& defaults, const HdNameList& hdNames,
              ReportWriter& report) {
    const auto references = section.HdReferences();
    // The references, the defaults and kSectionHdKeywords share one order. The blank is left out
    // for kNoHd, as no name follows the keyword then.
    for (std::size_t i = 0; i < references.size(); ++i) {
        if (references[i] == defaults[i]) continue;
        report.Print(" {}{}{}", kSectionHdKeywords[i], references[i] != kNoHd ? " " : "", hdNames.Name(references[i]));
    }
}

}  // namespace

// The majority must be known before the head is written, since both the option line and the
// switches of each section refer to it.
void EchoSectionData(const SectionDataBlock& block, const MT_table& table, const HdNameList& hdNames,
                     ReportWriter& report) {
    if (block.sections.empty()) return;
    report.BeginChapter("MEMBER SECTION");
    report.Print("\n* total number of sections ={}\n* shear strength by {}", block.sections.size(),
                 ShearCodeText(block.head));
    const Flags<SectionOption> majority = MajoritySectionOptions(block);
    WriteOptions(block.head, majority, report);

    std::array<std::int32_t, 4> defaultHds{};
    std::size_t runEnd = 0;
    const auto hdName = [&](std::int32_t reference) { return hdNames.Name(reference); };
    for (std::size_t i = 0; i < block.sections.size(); ++i) {
        const Section& section = block.sections[i];
        // A run is asked for only where the last one has ended: with a run from 3 to 7 the next
        // question is at 7. Without a new run the earlier defaults go on holding. The first
        // section of a run supplies the defaults, so it prints no references of its own.
        if (const auto run = i >= runEnd ? StiffnessHdText(block, i, hdName) : std::nullopt) {
            report.Write(run->text);
            runEnd = run->end;
            defaultHds = section.HdReferences();
        }
        report.Print("\n{}", section.name.View());
        // If one count is set all three are written, because they are told apart by their position
        // alone.
        if (section.concreteSpringCount != 0 || section.steelSpringCount != 0 || section.shearHdPoints != 0) {
            report.Print(" ({} {} {})", section.concreteSpringCount, section.steelSpringCount, section.shearHdPoints);
        }
        WriteSwitches(section.options, majority, report);
        report.Write(ValuesText(section));
        WriteHds(section, defaultHds, hdNames, report);
        for (const BasicArea& area : section.areas) report.Write(AreaText(area, table, AreaTextStyle::Report));
    }
}

void ReportUnusedSections(const SectionDataBlock& block, MessageLog& log) {
    constexpr int kNamesInLine = 5;
    constexpr int kMostWithoutTotal = 10;
    int count = 0;
    for (const Section& section : block.sections) {
        if (section.options.Has(InUse)) continue;
        if (count == 0) log.PrintText("\nList of section not in use:");
        // The count is raised behind the test, so a new line begins before the 1st, 6th and 11th
        // name and a comma stands before the others.
        log.PrintText((count++ % kNamesInLine == 0 ? "\n" : ", ") + section.name.Text());
        log.Tell(MessageText(Kv1Message::SectionNotInUse, section.name.View()));
    }
    // Eleven unused sections get the total, ten do not.
    if (count > kMostWithoutTotal) log.PrintText(fmt::format("\nWarning!! total {} sections not in use", count));
}

}  // namespace kovra::kv1
