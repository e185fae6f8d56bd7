/*
 * Checks lookups in the material table by kind and name, and the edits that keep a section's
 * references right when a table record is inserted or deleted. The edits change the block in place
 * and return whether a reference moved.
 */
#include "sample_sections.h"

namespace kovra::test {
namespace {

TEST(MaterialLookup, FindsRecordsByKindAndName) {
    // The first three materials hold two steels, so the first concrete is at index 2.
    EXPECT_EQ(CountMaterials(Table(), 3, kSteelLetter), 2);
    EXPECT_EQ(MaterialIndex(Table(), 0, kConcreteLetter), 2);
    EXPECT_EQ(MaterialIndex(Table(), 1, kConcreteLetter), 3);
    EXPECT_EQ(FindMaterial(Table(), "C30", kConcreteLetter), kConcrete);
    EXPECT_FALSE(FindMaterial(Table(), "C30", kSteelLetter));
    EXPECT_FALSE(FindRebar(Table(), "CD25"));
    EXPECT_FALSE(FindRebar(Table(), ""));
    EXPECT_EQ(FindSteelShape(Table(), "CL100"), kRolledAngle);
}

TEST(MaterialLookup, AFilletIsWhatThePlatesLeaveOfTheArea) {
    // One root fillet of radius 16 has 16² · (1 - π/4) = 54.9, so 55 is the share of one fillet,
    // not of the four together.
    EXPECT_EQ(Rolled(kRolledH).FilletArea(), 55);
    EXPECT_EQ(Rolled(kRolledAngle).FilletArea(), 0);
}

TEST(MaterialLookup, ReferencesFollowTheirRecords) {
    const BasicArea beam = WithBars(Concrete(AreaShape::Rectangle, 300, 600), {4, 2, 3});
    const BasicArea slab = WithBars(Concrete(AreaShape::Slab, 900, 150, AreaFlag::SlabCentreBars), {4}, 200);
    SectionDataBlock block{.sections = {Analyzed({beam, slab, Rolled(kRolledAngle)})}};
    const std::vector<BasicArea>& areas = block.sections[0].areas;

    EXPECT_FALSE(RebarInUse(block, kBar100));  // the slab's centre layer is no hoop
    EXPECT_FALSE(MaterialInUse(block, kWebSteel));
    EXPECT_TRUE(SteelShapeInUse(block, kRolledAngle));

    EXPECT_TRUE(RenumberRebarRefs(block, kBar200, TableEdit::Inserted));
    EXPECT_EQ(areas[0].barId, kBar500);
    EXPECT_EQ(areas[0].secondId, kBar200 + 1);
    // This 3 is a count, although a wall can hold a bar id in the same place, so it must stay when
    // the ids from 2 up move.
    EXPECT_EQ(areas[0].barCount3, 3);
    EXPECT_EQ(areas[2].secondId, kRolledAngle);

    EXPECT_TRUE(RenumberMaterialRefs(block, kWebSteel, TableEdit::Deleted));
    EXPECT_EQ(areas[1].concreteId, kConcrete - 1);
    EXPECT_EQ(areas[1].steelId, kSteel);
    EXPECT_FALSE(RenumberSteelShapeRefs(block, kRolledAngle + 1, TableEdit::Deleted));
}

}  // namespace
}  // namespace kovra::test
