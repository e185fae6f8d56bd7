/*
 * Designs the four members of a generated frame, an inner and an outer beam and column, and stores
 * their sections and hysteresis data in the model. FindFrameMaterials first looks up the needed
 * table entries, and its result goes to DesignFrameMembers. That appends the common flexural
 * pattern, lets AddSections draw, convert and analyse the sections, and then derives one
 * hysteresis record per section. Beams get theirs from the moment-curvature context, columns from
 * a multi-spring model. The sections are addressed by their place in the list, so their order in
 * AddSections is binding.
 */
#include "main/model/frame_sections.h"

#include "formats/hd/turning_point_models.h"
#include "main/model/section_edits.h"
#include "mc/mc.h"
#include "shared/section/confinement.h"
#include "shared/section/material_lookup.h"
#include "shared/section/multi_spring_hd.h"
#include "shared/section/section_analysis.h"
#include "shared/units/exact_scale.h"
#include "shared/units/unit_conversion.h"

namespace kovra::app {
namespace {

/// A frame with more floors gets the larger members.
constexpr std::size_t kMostFloorsOfLowFrame = 10;
// The part of the story height that a column section gets as its `pz`: a story of 3 m gives 0.3 m.
constexpr double kHingeRatio = 0.1;

// The areas are drawn in millimetres.
constexpr float kCover = 60;
constexpr float kSlabWidth = 800;

BasicArea BeamWeb(const FrameMaterials& materials, bool large) {
    // Only the large beam has bars in the second rows; the low one leaves both counts and `dim3`
    // at 0.
    const std::uint16_t secondRow = large ? 5 : 0;
    BasicArea web{.areaFlags = {AreaFlag::Concrete, AreaFlag::Bars, AreaFlag::Hoops},
                  .concreteId = materials.concrete,
                  .steelId = materials.beamSteel,
                  .secondId = materials.beamBar,
                  .barId = materials.beamBar,
                  .barCount1 = 5,
                  .barCount2 = 5,
                  .barCount3 = secondRow,
                  .barCount4 = secondRow,
                  .hoopSteelId = materials.mildSteel,
                  .hoopBarId = materials.thinBar,
                  .hoopSpacing = 200,
                  .dim1 = large ? 500.0F : 400.0F,
                  .dim2 = large ? 800.0F : 600.0F,
                  .dim3 = large ? 60.0F : 0.0F,
                  .dim4 = kCover};
    web.SetShape(AreaShape::Rectangle);
    return web;
}

/// Flush with the top of the web, on its right (`side` 1) or left (-1).
BasicArea SlabBeside(const BasicArea& web, float side, const FrameMaterials& materials, bool large) {
    // The offsets below run from centre to centre. For the low frame x0 is (800 + 400) / 2 = 600
    // to either side, and y0 is (600 - 120) / 2 = 240, which puts the slab's top at 240 + 60 =
    // 300, level with that of the web.
    const float thickness = large ? 150.0F : 120.0F;
    BasicArea slab{.areaFlags = {AreaFlag::Concrete, AreaFlag::Bars, AreaFlag::SlabTopBars},
                   .concreteId = materials.concrete,
                   .steelId = materials.mildSteel,
                   .secondId = materials.thinBar,
                   .barId = materials.thinBar,
                   .barCount1 = 4,
                   .dim1 = kSlabWidth,
                   .dim2 = thickness,
                   .dim3 = 200,
                   .dim4 = 40,
                   .x0 = side * (kSlabWidth + web.dim1) / 2,
                   .y0 = (web.dim2 - thickness) / 2};
    slab.SetShape(AreaShape::Slab);
    return slab;
}

Section ConcreteSection(std::string_view name, Flags<SectionOption> axes, std::vector<BasicArea> areas) {
    using enum SectionOption;
    // Braced initialisers are evaluated from left to right, so the size is read before the vector
    // is moved away. `kFirstHdOffset` points at the pattern that DesignFrameMembers appends first.
    return {{.name = name,
             .areaCount = static_cast<std::uint16_t>(areas.size()),
             .options = axes | Flags{HasConcrete, HasRebar, ReduceConcrete, AboutCentroid},
             .hdFlexural = kFirstHdOffset},
            std::move(areas)};
}

Section BeamSection(std::string_view name, std::initializer_list<float> slabSides, const FrameMaterials& materials,
                    bool large) {
    std::vector<BasicArea> areas{BeamWeb(materials, large)};
    // The web stays in front, because each slab is placed by its dimensions. SlabBeside has
    // returned before the vector grows, so the reference into it is not used after a reallocation.
    for (float side : slabSides) areas.push_back(SlabBeside(areas.front(), side, materials, large));
    return ConcreteSection(name, {SectionOption::SymmetricAboutY, SectionOption::AxesExchanged}, std::move(areas));
}

Section ColumnSection(std::string_view name, std::uint16_t bars, const FrameMaterials& materials, bool large) {
    using enum AreaFlag;
    using enum SectionOption;
    BasicArea square{.areaFlags = {Concrete, Bars, Hoops, Confined, BarsConfine},
                     .concreteId = materials.concrete,
                     .steelId = materials.columnSteel,
                     .barId = materials.columnBar,
                     .barCount1 = bars,
                     .hoopSteelId = materials.mildSteel,
                     .hoopBarId = materials.thinBar,
                     .hoopSpacing = 100,
                     .dim2 = large ? 800.0F : 600.0F,
                     .dim4 = kCover};
    square.SetShape(AreaShape::Square);
    Section section = ConcreteSection(name, {SymmetricAboutX, SymmetricAboutY, SameBothAxes}, {square});
    // A spring count other than 0 is also what AddSections goes by to give a section its `pz`.
    section.concreteSpringCount = 100;
    section.steelSpringCount = 50;
    return section;
}

void AddSections(Model& model, const MT_table& table, const FrameMaterials& materials, float storyHeight) {
    // Read from the floors already in the model, the ground included: 11 floors are the first to
    // get the large members.
    const bool large = model.floors.size() > kMostFloorsOfLowFrame;
    const UnitPair units = model.header.Units();
    SectionDataBlock& block = model.sectionData;
    block.head = DefaultSectionHead(units);
    // DesignFrameMembers picks these by index: 0 and 1 are the inner and outer beam, 2 and 3 the
    // inner and outer column. The outer beam has slab on one side only, and the outer column has
    // four bars more than the inner one.
    block.sections = {BeamSection("SG1", {1, -1}, materials, large), BeamSection("SG2", {1}, materials, large),
                      ColumnSection("SC1", large ? 12 : 8, materials, large),
                      ColumnSection("SC2", large ? 16 : 12, materials, large)};
    block.head.sectionCount = static_cast<std::int32_t>(block.sections.size());
    // Rounded once from the decimal factor: 60 mm is 0.06 m as a person types it, where the float ratio of the unit
    // table gives 0.060000002, which a change of units and back would not keep.
    const double fromMillimetres = ExactLengthRatio(kMillimetre, units.length);
    for (Section& section : block.sections) {
        // Comes first in the loop, because the analysis is told that the section is in the model's
        // units, while the areas were drawn in millimetres.
        ConvertAreaLengths(section, fromMillimetres);
        if (section.concreteSpringCount != 0) section.pz = Scaled(storyHeight, kHingeRatio);
        section.sr = block.head.mcDepthRatioRc;
        AnalyzeSection(section, table, units);
        ComputeConfinement(block.head, table, section);
    }
}

/// The rule of every flexural spring; the sections give it its stiffness and strengths.
UniaxialHdBuffer FlexuralPattern() {
    auto hd = UniaxialHdBuffer::Of(HdModel::CP3);
    hd.name.Assign("U1-Ref");
    hd.hdFlags = {HdRecordFlag::Deficient, HdRecordFlag::RatiosGiven, HdRecordFlag::HasCrackPoint};
    hd.postCrackRatio = Sided::Both(0.2F);
    hd.postYieldRatio = Sided::Both(0.001F);
    // Valid only because the buffer was created for CP3 above; another model would need its own
    // type here.
    HdAs<CpHd>(hd).unloading.innerRatio = 1;
    return hd;
}

std::optional<MemberDesign> DesignBeam(Model& model, std::size_t sectionIndex, mc::McContext& analysis) {
    const std::int32_t section = model.sectionData.OffsetOf(sectionIndex);
    UniaxialHdBuffer hd = FlexuralPattern();
    hd.name.Assign("Ub-" + model.sectionData.At(section).name.Text());
    // The copy starts out marked as lacking its values; the mark is taken off because MC_entry is
    // to supply them.
    hd.hdFlags.Clear(HdRecordFlag::Deficient);
    hd.SetComponents(HdComponent::BendingXz);
    // The record is appended only after success, so a failed beam leaves nothing in the table.
    if (analysis.MC_entry(hd, section, 0, 0) != mc::McResult::Built) return std::nullopt;
    return MemberDesign{section, model.hdTable.Append(hd)};
}

std::optional<MemberDesign> DesignColumn(Model& model, std::size_t sectionIndex, const MT_table& table,
                                         const MessageSink& messages) {
    const std::int32_t offset = model.sectionData.OffsetOf(sectionIndex);
    const Section& section = model.sectionData.At(offset);
    // Columns bypass the moment-curvature context: their record is built from the section's
    // springs and the `pz` set in AddSections, which therefore must have run.
    const MsHd hd = BuildMsHd("Ms-" + section.name.Text(), offset, section.pz, model.sectionData, table, model.header);
    if (hd.result == MsHdResult::Built) return MemberDesign{offset, model.hdTable.Append(hd.Record())};
    messages("\nFailed in discretizing section " + section.name.Text());
    return std::nullopt;
}

/// Some tables spell the diameter with five digits.
std::optional<int> FindBarOfDiameter(const MT_table& table, const std::string& diameter) {
    // For "25" this tries "Cd0025" and then "Cd00025". The test is for presence, so a bar at index
    // 0 counts as found.
    const auto bar = FindRebar(table, "Cd00" + diameter);
    return bar ? bar : FindRebar(table, "Cd000" + diameter);
}

}  // namespace

std::optional<FrameMaterials> FindFrameMaterials(const MT_table& table) {
    bool complete = true;
    // Notes a missing entry and goes on with 0 in its place, so all seven can be looked up in one
    // initialiser. The 0 never gets out, since an incomplete set is dropped at the end.
    const auto id = [&complete](std::optional<int> index) {
        complete = complete && index;
        return static_cast<std::uint16_t>(index.value_or(0));
    };
    const FrameMaterials materials{.concrete = id(FindMaterial(table, "C0-0050", kConcreteLetter)),
                                   .mildSteel = id(FindMaterial(table, "S0-0240", kSteelLetter)),
                                   .beamSteel = id(FindMaterial(table, "S0-0300", kSteelLetter)),
                                   .columnSteel = id(FindMaterial(table, "S1-0300", kSteelLetter)),
                                   .thinBar = id(FindBarOfDiameter(table, "10")),
                                   .beamBar = id(FindBarOfDiameter(table, "25")),
                                   .columnBar = id(FindBarOfDiameter(table, "32"))};
    return complete ? std::optional(materials) : std::nullopt;
}

std::optional<FrameDesigns> DesignFrameMembers(Model& model, const MT_table& table, const FrameMaterials& materials,
                                               float storyHeight, const MessageSink& messages) {
    // Has to be the first record in the table, as the sections made next refer to it by
    // `kFirstHdOffset`; the table must be empty on entry.
    model.hdTable.Append(FlexuralPattern());
    AddSections(model, table, materials, storyHeight);

    const UnitPair units = model.header.Units();
    auto analysis = mc::MC_set_address(messages, table, model.sectionData, units.Metres(), units.Kilonewtons());
    const auto innerBeam = DesignBeam(model, 0, analysis);
    const auto outerBeam = DesignBeam(model, 1, analysis);
    const auto innerColumn = DesignColumn(model, 2, table, messages);
    const auto outerColumn = DesignColumn(model, 3, table, messages);
    // Tested only after all four have been tried, so one run reports every column that failed. The
    // sections and records added so far stay in the model.
    if (!innerBeam || !outerBeam || !innerColumn || !outerColumn) return std::nullopt;
    return FrameDesigns{*innerBeam, *outerBeam, *innerColumn, *outerColumn};
}

}  // namespace kovra::app
