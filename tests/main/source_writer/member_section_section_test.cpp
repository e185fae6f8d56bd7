#include <gmock/gmock.h>

#include <fmt/core.h>

#include "formats/material_table.h"
#include "main/source_writer/keeping/keeping.h"
#include "main/source_writer/source_sections.h"
#include "shared/section/section_factors.h"

namespace kovra::app {
namespace {

using testing::HasSubstr;
using testing::Not;

/// `count` sections without areas whose flexural springs follow one user's HD, with the hinge zone of a section
/// whose source gives none.
Model SectionsWithHd(int count) {
    Model model;
    auto hd = UniaxialHdBuffer::Of(HdModel::BL2);
    hd.name.Assign("U7");
    const std::int32_t offset = model.hdTable.Append(hd);
    for (int k = 1; k <= count; ++k) {
        Section& section = model.sectionData.sections.emplace_back();
        section.name.Assign(fmt::format("SA{}", k));
        section.hdFlexural = offset;
        section.options.Set(SectionOption::PzIsRatio);
        section.pz = kDefaultHingeZoneRatio;
    }
    UpdateCounts(model);
    return model;
}

std::string SectionText(const Model& model) {
    const MT_table table{};
    return WriteSectionSection(model, table);
}

// More than three sections in a row with the same HDs share one stiffness line; three name their HDs each.
TEST(MemberSectionSection, ARunOfMoreThanThreeSectionsSharesAStiffnessLine) {
    const std::string three = SectionText(SectionsWithHd(3));
    EXPECT_THAT(three, Not(HasSubstr("stiffness")));
    EXPECT_THAT(three, HasSubstr("\nSA1 flexural U7\nSA2 flexural U7\nSA3 flexural U7\n//"));

    const std::string four = SectionText(SectionsWithHd(4));
    EXPECT_THAT(four, HasSubstr("\nstiffness (flexural U7)\nSA1\nSA2\nSA3\nSA4\n//"));
}

// Counts left at 0 are the usual 50 springs each.
TEST(MemberSectionSection, SpringCountsOfZeroAreTheUsualOnes) {
    Model model = SectionsWithHd(1);
    model.sectionData.sections[0].shearHdPoints = 4;
    EXPECT_THAT(SectionText(model), HasSubstr("\nSA1 (50 50 4) flexural U7\n"));
}

// A hinge zone is written where it differs from what KV1 takes for a section that gives none: a ratio behind a
// factor line, a length on the section's own line, 0 of either kind included.
TEST(MemberSectionSection, AHingeZoneOtherThanTheDefaultIsWritten) {
    struct Case {
        bool ratio;
        float pz;
        const char* text;
    };
    for (const Case c : {Case{true, 0.1f, "\nSA1 flexural U7\n"}, Case{true, 0, "\nFactor(pz=0)\nSA1 flexural U7\n"},
                         Case{false, 0, "\nSA1 pz=0 flexural U7\n"}, Case{false, 2.5f, "\nSA1 pz=2.5 flexural U7\n"}}) {
        Model model = SectionsWithHd(1);
        Section& section = model.sectionData.sections[0];
        section.options.Set(SectionOption::PzIsRatio, c.ratio);
        section.pz = c.pz;
        const std::string text = SectionText(model);
        EXPECT_THAT(text, HasSubstr(c.text)) << c.pz;
        if (c.ratio && c.pz != 0) {
            EXPECT_THAT(text, Not(HasSubstr("Factor"))) << c.pz;
        }
    }
}

// Other units of the sections make every value another number, and so every line that holds one another line; the
// comments stay where they stood, lines without such a value stay as typed, and no option line that nobody typed is
// added.
TEST(MemberSectionKeeping, OtherUnitsRewriteTheValuesAlone) {
    const std::string file =
        "Title=T\n//member section, unit(N mm)\n/* beams\nSB1 +y\nrectangle(400 700) C24\n"
        "/* columns\nSC1 (40 30) pz=350\nsquare(500) C24\n//\n";
    const std::string baseline =
        "Title=T\n//member section, unit(N mm)\noption(Chinese code)\noption(MC 0.5 0.85)\nSB1 (40 30 4) +y\n"
        "rectangle(400.0 700.0) C24\nSC1 (40 30 4) pz=350.0\nsquare(500.0) C24\n//";
    const std::string inMetres =
        "Title=T\n//member section, unit(N m)\noption(Chinese code)\noption(MC 0.5 0.85)\nSB1 (40 30 4) +y\n"
        "rectangle(0.4 0.7) C24\nSC1 (40 30 4) pz=0.35\nsquare(0.5) C24\n//";
    EXPECT_EQ(KeepSourceText({file, baseline, baseline, inMetres}),
              "Title=T\n//member section, unit(N m)\n/* beams\nSB1 +y\nrectangle(0.4 0.7) C24\n"
              "/* columns\nSC1 (40 30) pz=0.35\nsquare(0.5) C24\n//\n");
    // A file that was not written in the units it was read in keeps no word of its own: each could be a number of
    // its units.
    std::string other = file;
    other.replace(other.find("unit(N mm)"), 10, "unit(kN mm)");
    const std::string kept = KeepSourceText({other, baseline, baseline, inMetres});
    EXPECT_THAT(kept, HasSubstr("rectangle(0.4 0.7) C24\nSC1 (40 30 4) pz=0.35\n"));
    EXPECT_THAT(kept, Not(HasSubstr("(40 30) ")));
}

}  // namespace
}  // namespace kovra::app
