#include <gmock/gmock.h>

#include <fmt/core.h>

#include "formats/material_table.h"
#include "main/source_writer/source_sections.h"

namespace kovra::app {
namespace {

using testing::HasSubstr;
using testing::Not;

/// `count` sections without areas whose flexural springs follow one user's HD.
Model SectionsWithHd(int count) {
    Model model;
    auto hd = UniaxialHdBuffer::Of(HdModel::BL2);
    hd.name.Assign("U7");
    const std::int32_t offset = model.hdTable.Append(hd);
    for (int k = 1; k <= count; ++k) {
        Section& section = model.sectionData.sections.emplace_back();
        section.name.Assign(fmt::format("SA{}", k));
        section.hdFlexural = offset;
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

}  // namespace
}  // namespace kovra::app
