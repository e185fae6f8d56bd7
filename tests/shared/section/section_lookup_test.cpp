/*
 * Checks lookups over a block of sections: the offset of a section found by name, the stiffness
 * text shared by a run of sections, and the options that most sections have.
 */
#include "shared/section/section_lookup.h"

#include <gtest/gtest.h>

namespace kovra {
namespace {

SectionDataBlock BlockOf(std::size_t count) {
    return {.sections = std::vector<Section>(count)};
}

TEST(SectionLookup, NamesAreComparedExactly) {
    SectionDataBlock block = BlockOf(2);
    // Areas in the first section push the second one back, so its offset is 60 + 136 + 2·64 = 324.
    // An unknown name gives 0.
    block.sections[0].areas.resize(2);
    block.sections[1].name.Assign("SB1");
    EXPECT_EQ(SectionOffsetByName(block, "SB1"), 60 + 136 + 2 * 64);
    EXPECT_EQ(SectionOffsetByName(block, "Sb1"), 0);
}

TEST(SectionLookup, StiffnessLineServesRunsOfFourOrMore) {
    HdTable table;
    UniaxialHdBuffer record = UniaxialHdBuffer::Of(HdModel::EL1);
    record.name.Assign("U1");
    const std::int32_t hd = table.Append(record);
    SectionDataBlock block = BlockOf(8);
    for (std::size_t index = 0; index < 4; ++index)
        block.sections[index].hdShear = block.sections[index].hdTorsion = hd;

    const StiffnessRun run = StiffnessHdText(block, 0, table).value();
    EXPECT_EQ(run.text, "\nstiffness (shear U1 torsion U1)");
    // The end is exclusive, so the next search can start there. Sections 4 to 7 form a run of
    // four, but from 5 on three are left, too few for a line.
    EXPECT_EQ(run.end, 4U);
    EXPECT_EQ(StiffnessHdText(block, 4, table).value().text, "\nstiffness (elastic)");
    EXPECT_FALSE(StiffnessHdText(block, 5, table));
}

TEST(SectionLookup, HalfOfTheSectionsAreNoMajority) {
    SectionDataBlock block = BlockOf(3);
    block.sections[0].options = {SectionOption::CountRebar, SectionOption::CountSteel, SectionOption::InUse};
    block.sections[1].options = {SectionOption::CountRebar, SectionOption::InUse};
    EXPECT_EQ(MajoritySectionOptions(block), SectionOption::CountRebar);
    // CountRebar drops from two of three to two of four, which is not more than half.
    block.sections.emplace_back();
    EXPECT_TRUE(MajoritySectionOptions(block).None());
}

}  // namespace
}  // namespace kovra
