/*
 * Builds a new section from a chosen template and the settings of an existing section. The
 * constructor takes over the copied section's options and stiffness HD names, Choose picks the
 * template, and Make checks the input, builds the areas and returns either a section or the text
 * that refuses it. Template sizes are plain numbers in the material table's length unit; Make
 * scales them to the model's unit once all areas exist. Material lookups do not stop at a missing
 * kind: they note it in one TemplateMaterials and go on with index 0, so its note must be read
 * before the areas are used.
 */
#include "main/section/new_section_draft.h"

#include <algorithm>

#include "shared/names/section_names.h"
#include "shared/section/material_lookup.h"
#include "shared/section/section_lookup.h"
#include "shared/text/text_edit.h"
#include "shared/units/exact_scale.h"

namespace kovra::app {
namespace {

/// The materials of a template, as the n-th record of their kind; the last one where the table has fewer.
struct TemplateMaterials {
    const MT_table& table;
    // Stays empty while the lookups succeed. A later miss overwrites an earlier one: with an empty
    // table the square template asks for concrete, steel and then rebar, so the refusal names
    // rebar.
    std::string missing;

    std::uint16_t Concrete() { return Nth(0, 'C', "concrete"); }
    std::uint16_t Steel(int n) { return Nth(n, 'S', "steel"); }
    std::uint16_t Bar(int n) {
        if (table.head.rebarCount == 0) missing = "rebar";
        // With two bars in the table, a request for n = 2 gives index 1. The inner max keeps the
        // upper bound at 0 when there are no bars, since std::clamp needs bounds in order.
        return static_cast<std::uint16_t>(std::clamp(n, 0, std::max(table.head.rebarCount - 1, 0)));
    }

private:
    std::uint16_t Nth(int n, char kind, std::string_view word) {
        const int count = CountMaterials(table, table.head.materialCount, kind);
        if (count == 0) {
            missing = word;
            return 0;
        }
        // Here n counts from 0 within the kind, so Steel(1) asks for the second steel and falls
        // back to the first when there is just one. The return above keeps count - 1 from going
        // negative.
        return static_cast<std::uint16_t>(MaterialIndex(table, std::min(n, count - 1), kind));
    }
};

// Ids, bar counts, origin and angle keep their defaults; the caller fills in those that its
// template needs.
BasicArea Shape(AreaShape shape, Flags<AreaFlag> flags, float B, float D, float tf, float tw) {
    BasicArea area{.areaFlags = flags, .dim1 = B, .dim2 = D, .dim3 = tf, .dim4 = tw};
    area.SetShape(shape);
    return area;
}

/// The hooped RC areas: their steel, main bar and hoops.
BasicArea Reinforced(BasicArea area, TemplateMaterials& m, int bar) {
    area.concreteId = m.Concrete();
    area.steelId = m.Steel(1);
    area.barId = m.Bar(bar);
    // Hoops take the same steel as the main bars, and the table's first bar whatever main bar the
    // caller asked for.
    area.hoopSteelId = m.Steel(1);
    area.hoopBarId = m.Bar(0);
    // In the table's unit like the sizes, because ToModelLengths scales it with them.
    area.hoopSpacing = 150;
    return area;
}

constexpr Flags<AreaFlag> kHoopedConcrete{AreaFlag::Concrete, AreaFlag::Bars, AreaFlag::Hoops};
constexpr Flags<AreaFlag> kSlabTopBars{AreaFlag::Concrete, AreaFlag::Bars, AreaFlag::SlabTopBars};

BasicArea Web(TemplateMaterials& m) {
    BasicArea web = Reinforced(Shape(AreaShape::Rectangle, kHoopedConcrete, 500, 800, 60, 60), m, 2);
    web.secondId = m.Bar(2);
    web.barCount1 = web.barCount2 = 5;
    web.barCount3 = web.barCount4 = 2;
    return web;
}

BasicArea Flange(TemplateMaterials& m, float x0) {
    BasicArea flange = Shape(AreaShape::Slab, kSlabTopBars, 800, 150, 200, 50);
    flange.concreteId = m.Concrete();
    flange.steelId = m.Steel(1);
    flange.secondId = m.Bar(1);
    flange.barId = m.Bar(0);
    flange.barCount1 = 4;
    flange.x0 = x0;
    // Measured between centres, the flange's top is level with the web's: 325 + 150 / 2 = 400 =
    // 800 / 2.
    flange.y0 = 325;
    return flange;
}

/// The areas of a template in the units of the material table.
std::vector<BasicArea> TemplateAreas(SectionTemplate entry, TemplateMaterials& m) {
    switch (entry) {
        case SectionTemplate::RcSquare: {
            BasicArea a = Reinforced(Shape(AreaShape::Square, kHoopedConcrete, 0, 800, 0, 60), m, 2);
            a.barCount1 = 12;
            return {a};
        }
        case SectionTemplate::RcRectangle: {
            BasicArea a = Reinforced(
                Shape(AreaShape::Rectangle, kHoopedConcrete | AreaFlag::FourSideBars, 600, 800, 0, 60), m, 2);
            a.secondId = m.Bar(2);
            a.barCount1 = 4;
            a.barCount2 = 2;
            return {a};
        }
        case SectionTemplate::RcTBeam: return {Web(m), Flange(m, -700), Flange(m, 700)};
        case SectionTemplate::RcInvertedLBeam: return {Web(m), Flange(m, -700)};
        case SectionTemplate::RcCircle: {
            BasicArea a = Reinforced(Shape(AreaShape::Circle, kHoopedConcrete, 0, 800, 0, 60), m, 2);
            a.barCount1 = 16;
            return {a};
        }
        case SectionTemplate::RcWall: {
            BasicArea a = Reinforced(
                Shape(AreaShape::Wall, kHoopedConcrete | AreaFlag::WallOuterLayers, 6000, 250, 200, 50), m, 0);
            a.secondId = m.Bar(1);
            a.barCount1 = 30;
            return {a};
        }
        case SectionTemplate::RcSlab: {
            BasicArea a = Shape(AreaShape::Slab, kSlabTopBars, 6000, 250, 200, 50);
            a.concreteId = m.Concrete();
            a.steelId = m.Steel(1);
            a.secondId = m.Bar(1);
            a.barId = m.Bar(0);
            a.barCount1 = 30;
            return {a};
        }
        case SectionTemplate::HSteel: {
            BasicArea a = Shape(AreaShape::HSteel, {}, 600, 200, 25, 10);
            a.steelId = a.secondId = m.Steel(1);
            // Degrees, so ToModelLengths leaves the angle out.
            a.angle = 90;
            return {a};
        }
        case SectionTemplate::SteelBox: {
            BasicArea a = Shape(AreaShape::Box, {AreaFlag::Concrete, AreaFlag::Confined}, 600, 600, 16, 16);
            a.concreteId = m.Concrete();
            a.steelId = a.secondId = m.Steel(1);
            return {a};
        }
        case SectionTemplate::SteelPipe: {
            BasicArea a = Shape(AreaShape::Pipe, {AreaFlag::Concrete, AreaFlag::Confined}, 0, 800, 16, 0);
            a.concreteId = m.Concrete();
            a.steelId = m.Steel(1);
            return {a};
        }
    }
    // An entry outside the cases yields no areas.
    return {};
}

/// Each length times the ratio in double and rounded once: 60 mm is the float of 0.06 m, as the file reads it back.
void ToModelLengths(BasicArea& area, double a) {
    // A length field that a template starts to use must be added to this list, or it would reach
    // the model still in the table's unit.
    for (float* length : {&area.hoopSpacing, &area.dim1, &area.dim2, &area.dim3, &area.dim4, &area.x0, &area.y0}) {
        *length = Scaled(*length, a);
    }
}

}  // namespace

NewSectionDraft::NewSectionDraft(const Model& model, const MT_table& table, const Section& copied)
    : countRebar(copied.options.Has(SectionOption::CountRebar)),
      countSteel(copied.options.Has(SectionOption::CountSteel)),
      reduceConcrete(copied.options.Has(SectionOption::ReduceConcrete)),
      aboutCentroid(copied.options.Has(SectionOption::AboutCentroid)),
      axesExchanged(copied.options.Has(SectionOption::AxesExchanged)),
      model_(model),
      table_(table),
      copied_{copied, {}} {
    hdNames = StiffnessHdNames(model.hdTable, copied);
}

bool NewSectionDraft::IsBeam(SectionTemplate entry) {
    return entry == SectionTemplate::RcTBeam || entry == SectionTemplate::RcInvertedLBeam;
}

void NewSectionDraft::Choose(SectionTemplate chosen) {
    entry = chosen;
    // Overwrites whatever the copied section or the user had set: choosing a beam switches the
    // exchange on, and going on to another template switches it off.
    axesExchanged = IsBeam(chosen);
}

std::optional<std::string> NewSectionDraft::NameFault() const {
    // Make trims the name in the same way, so the name checked here is the one stored: " C1 " is
    // looked up and saved as "C1".
    const std::string trimmed(Trim(name));
    if (trimmed.empty()) return "A new section name is required!";
    if (!IsValidSectionName(trimmed)) return "Invalid section name!";
    if (FindSection(model_.sectionData, trimmed) != nullptr) return "The section name exists already!";
    return std::nullopt;
}

std::optional<std::string> NewSectionDraft::HdFault(StiffnessComponent component) const {
    // Narrower than the parameters dialog allows: what a new section starts from.
    return StiffnessHdFault(model_.hdTable, hdNames.at(static_cast<std::size_t>(component)), component,
                            [](StiffnessComponent c, int code) {
                                // A code of 45 can thus pass for the axial component but is
                                // refused for the others.
                                return PreparationLinks(c, code) && (c == StiffnessComponent::Axial || code <= 40);
                            });
}

NewSectionDraft::Made NewSectionDraft::Make() const {
    // HD faults are reported before a name fault, and just the first one found is returned. Being
    // const, Make leaves the draft as it was, so it can be called again after a refusal.
    for (const StiffnessComponent component : kStiffnessComponents) {
        if (const auto fault = HdFault(component)) return {std::nullopt, *fault};
    }
    if (const auto fault = NameFault()) return {std::nullopt, *fault};
    TemplateMaterials materials{table_, {}};
    std::vector<BasicArea> areas = TemplateAreas(entry, materials);
    // Tested only after all areas are built, because a failed lookup returns index 0, which looks
    // like a valid material.
    if (!materials.missing.empty()) {
        return {std::nullopt, "The material table holds no " + materials.missing + " for this section!"};
    }
    Section section = copied_;
    section.name.Assign(Trim(name), kSectionNameLength);
    SetStiffnessHds(model_.hdTable, hdNames, section);
    // A hinge length given as a factor of the member's length stays one.
    const bool pzIsRatio = copied_.options.Has(SectionOption::PzIsRatio);
    // Clears the copied word, so options not set again below are dropped. The five fields of the
    // draft replace their copied bits.
    section.options = {};
    section.options.Set(SectionOption::CountRebar, countRebar);
    section.options.Set(SectionOption::CountSteel, countSteel);
    section.options.Set(SectionOption::ReduceConcrete, reduceConcrete);
    section.options.Set(SectionOption::AboutCentroid, aboutCentroid);
    section.options.Set(SectionOption::AxesExchanged, axesExchanged);
    section.options.Set(SectionOption::PzIsRatio, pzIsRatio);
    // With the table in mm and the model in m the ratio is 0.001, and a wall of 6000 becomes 6.
    const double a = ExactUnitScale::Between(table_.head.units, model_.header.Units()).length;
    for (BasicArea& area : areas) ToModelLengths(area, a);
    section.areas = std::move(areas);
    // Counted from the section's own list, since the local one has been moved from.
    section.areaCount = static_cast<std::uint16_t>(section.areas.size());
    return {std::move(section), {}};
}

}  // namespace kovra::app
