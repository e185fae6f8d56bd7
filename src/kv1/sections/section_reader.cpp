// The member sections: each is a line with its name, and a line for each of its areas.

#include <algorithm>
#include <cmath>
#include <map>

#include "formats/section_keywords.h"
#include "kv1/sections/area_readers.h"
#include "kv1/sections/material_ids.h"
#include "kv1/sections/section_lines.h"
#include "kv1/sections/section_stages.h"
#include "shared/names/section_names.h"
#include "shared/section/area_geometry.h"
#include "shared/section/confinement.h"
#include "shared/section/material_lookup.h"
#include "shared/section/section_analysis.h"
#include "shared/section/section_summary.h"
#include "shared/text/characters.h"
#include "shared/text/keyword_search.h"
#include "shared/units/material_constants.h"
#include "shared/units/unit_conversion.h"

namespace kovra::kv1 {
namespace {

using enum SectionOption;

constexpr std::size_t kMaxSectionNameLength = kSectionNameLength;

// The words are sought in the blanked text without the leading name, so that a section or HD named
// like a shape is not taken for one. The IDs are tested on the full line, which they begin.
AreaShape FindShape(std::string_view keywords, std::string_view line) {
    for (const auto& [shape, word] : kAreaShapeKeywords) {
        if (FindKeyword(keywords, word)) return shape;
    }
    if (line.starts_with("SM") && IsDigit(CharAt(line, 2))) return AreaShape::SingleBar;
    return StartsWithSteelShapeId(line) ? AreaShape::RolledSteel : AreaShape::None;
}

// Relies on the order of AreaShape: what stands before RolledSteel is concrete, and what is left
// after the two tests above is steel. A new shape must be placed on the right side.
std::optional<BasicArea> ReadArea(AreaLine& line, AreaShape shape) {
    if (shape == AreaShape::SingleBar) return ReadRebarArea(line);
    if (shape == AreaShape::RolledSteel) return ReadSteelTableArea(line);
    return shape < AreaShape::RolledSteel ? ReadConcreteArea(line, shape) : ReadSteelShapeArea(line, shape);
}

// The section's options gather what its areas consist of, and CompleteSection judges the section
// by them.
void AddArea(Section& section, const BasicArea& area) {
    section.areas.push_back(area);
    section.options.Set(SummaryOf(area));
}

/// Gives each hollow the concrete around its position, which is then no longer confined. A hollow in none is removed,
/// and the result is false.
bool CheckHollowAreas(std::vector<BasicArea>& areas) {
    bool allInConcrete = true;
    // The loop steps by itself, since erase already returns the area behind the removed one.
    for (auto hollow = areas.begin(); hollow != areas.end();) {
        if (!hollow->IsHollow()) {
            ++hollow;
            continue;
        }
        // The first concrete area in the order of the lines wins if several contain the point.
        // Only the hollow's position is tested, not its full outline.
        const auto concrete = std::ranges::find_if(areas, [&](const BasicArea& area) {
            return area.Has(AreaFlag::Concrete) && AreaContains(area, {hollow->x0, hollow->y0});
        });
        if (concrete == areas.end()) {
            allInConcrete = false;
            hollow = areas.erase(hollow);
        } else {
            concrete->areaFlags.Clear(AreaFlag::Confined);
            (hollow++)->concreteId = concrete->concreteId;
        }
    }
    return allInConcrete;
}

/// That of a composite section lies between those of reinforced concrete and of steel.
float DefaultYieldingRatio(const Section& section, const SectionDataHead& head) {
    if (!section.options.Has(HasSteel)) return head.mcDepthRatioRc;
    if (!section.options.Has(HasConcrete)) return head.mcDepthRatioSteel;
    // Both areas must be known, so Analyse calls this behind AnalyzeSection. With 100 of steel and
    // 700 of concrete the share is 0.125 and its cube root 0.5, so ratios of 0.5 and 0.85 give
    // 0.675. The root lets a small share of steel count for more.
    const float steelShare = section.steelArea / (section.concreteArea + section.steelArea);
    return std::lerp(head.mcDepthRatioRc, head.mcDepthRatioSteel, std::cbrt(steelShare));
}

// Works line by line with one open section. Default lines change `defaults_`, area lines add to
// `current_`, and a line with a name closes the open section and begins the next. As no line marks
// the end of a section, Finish has to close the last one; it also moves the block out, so it must
// be the last call.
class SectionDataReader {
public:
    SectionDataReader(const MT_table& table, HdNameList& hdNames, MessageLog& log, UnitPair units, UnitPair modelUnits)
        : table_(table),
          hdNames_(hdNames),
          log_(log),
          modelUnits_(modelUnits),
          toModel_(UnitScale::Between(units, modelUnits)),
          block_{{.codeFlags = {}, .units = units, .stressFactor = StressFactor(modelUnits)}} {}

    // The order of the tests matters. The three default keywords go first, and a shape goes before
    // a name, as an area line may begin with an ID that could also pass for a section's name.
    // Keywords are sought behind the leading name, so a section may have one of them as its name.
    void ReadLine(std::string_view line) {
        const std::string_view name = LeadingSectionName(line);
        const std::string keywords = WithoutHdNames(line.substr(name.size()));
        if (FindText(keywords, "option")) {
            ReadOptionLine(line, block_.head, defaults_);
        } else if (FindText(keywords, "stiffness")) {
            ReadStiffnessLine(line, hdNames_, defaults_);
        } else if (FindText(keywords, "factor")) {
            ReadFactorLine(line, defaults_);
        } else if (const AreaShape shape = FindShape(keywords, line); shape != AreaShape::None) {
            ReadAreaLine(line, shape);
        } else if (!name.empty()) {
            BeginSection(name, line.substr(name.size()));
        } else {
            log_.PrintMessageAt(line, Kv1Message::SectionBadLine, current_.name.View());
        }
    }

    SectionDataBlock Finish() {
        CompleteSection();
        // Set only at the end, so that an option line anywhere in the section can still choose the
        // code.
        if (block_.head.codeFlags.None()) block_.head.codeFlags = ShearCode::Chinese;
        block_.head.sectionCount = static_cast<std::int32_t>(block_.sections.size());
        return std::move(block_);
    }

private:
    void Warn(Kv1Message message) { log_.PrintMessage(message, current_.name.View()); }

    // The open section must be completed before it is reset, or its areas would be lost. The reset
    // also gives ReadSectionLine the zeros that it counts on.
    void BeginSection(std::string_view name, std::string_view rest) {
        CompleteSection();
        current_ = {};
        current_.name.Assign(name, kMaxSectionNameLength);
        // Reports the name in full, as the stored one is cut.
        if (name.size() > kMaxSectionNameLength) log_.PrintMessage(Kv1Message::SectionNameTruncated, name);
        ReadSectionLine(rest, defaults_, toModel_, hdNames_, current_);
    }

    void ReadAreaLine(std::string_view text, AreaShape shape) {
        AreaLine line{text, table_};
        // An area may be read and still have findings; it is then added and the line reported as
        // well. Areas ahead of the first section's name also gather in `current_`, and
        // CompleteSection reports them.
        if (const auto area = ReadArea(line, shape)) AddArea(current_, *area);

        using enum Kv1Message;
        line.findings.Finish({SectionBadRebar, SectionBadSteelId, SectionBadRebarId, SectionBadHoop,
                              SectionBadConcreteId, SectionBadArea, SectionBadAdditionalRebar});
        for (Kv1Message message : line.findings.Messages()) Warn(message);
        if (!line.findings.Messages().empty()) log_.PrintLine(text);
    }

    void CompleteSection() {
        // No section is open, as at the first name. Areas without a name are reported and go no
        // further.
        if (current_.name.Empty()) {
            if (!current_.areas.empty()) Warn(Kv1Message::SectionNameMissing);
            return;
        }
        // The section goes on without the hollows that lie in no concrete. This runs before the
        // lengths are converted, while all the areas are still in the units of the source.
        if (!CheckHollowAreas(current_.areas)) Warn(Kv1Message::SectionBadHollowArea);
        const bool hasConcrete = current_.options.Has(HasConcrete);
        // Sections without concrete and steel, or with bars but no concrete, are left out of the
        // block, so the count in the head does not include them.
        if (!hasConcrete && !current_.options.Has(HasSteel)) return Warn(Kv1Message::SectionUnacceptableData);
        if (!hasConcrete && current_.options.Has(HasRebar)) return Warn(Kv1Message::SectionRebarWithoutConcrete);

        Analyse(current_);
        // Only a warning: the section is still added.
        if (SteelFillsConcrete(current_)) Warn(Kv1Message::SectionUnacceptableData);
        block_.sections.push_back(current_);
    }

    // The steps build on each other: lengths are converted first, then the section is analysed in
    // the model's units, then the yielding ratio is derived from its areas, and the confinement
    // comes last. A ratio from the section's own line is kept.
    void Analyse(Section& section) const {
        section.areaCount = static_cast<std::uint16_t>(section.areas.size());
        section.options.Set(DerivedSymmetry(section));
        ConvertAreaLengths(section, toModel_.length);
        // The table's dimensions are in the model's units already.
        for (BasicArea& area : section.areas) {
            if (area.Shape() == AreaShape::RolledSteel) SetSteelShapeArea(table_, area.secondId, area);
        }
        AnalyzeSection(section, table_, modelUnits_);
        if (!section.options.Has(SrGiven)) section.sr = DefaultYieldingRatio(section, block_.head);
        ComputeConfinement(block_.head, table_, section);
    }

    const MT_table& table_;
    HdNameList& hdNames_;
    MessageLog& log_;
    UnitPair modelUnits_;
    UnitScale toModel_;
    SectionDataBlock block_;
    // Lives through the whole section of the file; beginning a member section does not reset it.
    SectionDefaults defaults_;
    // The open section. An empty name means that there is none.
    Section current_;
};

void ReportCoincidentNames(const SectionDataBlock& block, MessageLog& log) {
    std::map<std::string_view, int> toCome;
    // Counts each name beforehand, so that the second pass knows whether the same name is still to
    // come. All but the last of equal names are reported: three sections of one name give two
    // messages. The keys are views into the block's names, so the block must not change meanwhile.
    for (const Section& section : block.sections) ++toCome[section.name.View()];
    for (const Section& section : block.sections) {
        const std::string_view name = section.name.View();
        if (--toCome[name] > 0) log.PrintMessage(Kv1Message::CoincidentSectionName, name);
    }
}

}  // namespace

void ReadSectionData(const StageContext& context, const MT_table& table, HdNameList& hdNames) {
    Model& model = context.model;
    SectionReader section = context.BeginSection(SourceSection::MemberSection);
    SectionDataReader reader(table, hdNames, context.log, section.Units(), model.header.Units());
    while (const auto line = section.ReadDataLine()) reader.ReadLine(*line);
    // The length and the report on names both use the block in its final place in the model, so
    // they come after this.
    model.sectionData = reader.Finish();
    model.header.sectionDataLength = model.sectionData.Length();
    ReportCoincidentNames(model.sectionData, context.log);
}

}  // namespace kovra::kv1
