/*
 * Checks encoded section data against fixed offsets, the refusal of cut or inconsistent blocks,
 * and the rule that sections name materials the table has. The tests start from ThreeSections and
 * alter its bytes, a value in it or the table beside it. Offsets count from the start of the
 * block, where a head of 60 bytes precedes the first section.
 */
#include "formats/section_data.h"

#include <gtest/gtest.h>

#include "formats/material_table.h"

namespace kovra {
namespace {

SectionDataBlock ThreeSections() {
    BasicArea pipe{.steelId = 3, .dim2 = 400};
    pipe.SetShape(AreaShape::Pipe);
    SectionDataBlock block;
    // Two, none and one area, so the sections are unevenly spaced: at 60, at 60 + 136 + 2 * 64 =
    // 324 and at 324 + 136 = 460.
    block.sections = {{{.name{"SA"}}, {pipe, pipe}}, {{.name{"SB"}}}, {{.name{"SC"}}, {pipe}}};
    return block;
}

TEST(SectionData, OffsetsAreThoseOfTheStoredBlock) {
    const Bytes bytes = EncodeSectionData(ThreeSections());
    ASSERT_EQ(bytes.size(), 60u + 3 * 136 + 3 * 64);
    EXPECT_EQ(RecordAt<SectionRecord>(bytes, 460).name, "SC");

    const auto block = DecodeSectionData(bytes);
    ASSERT_TRUE(block);
    EXPECT_EQ(block->OffsetOf(2), 460);
    EXPECT_EQ(block->At(460).areas.at(0).dim2, 400);
    // The head, the inside of the first section and the end at 660 are not starts of a section.
    for (int offset : {0, 64, block->Length()}) EXPECT_FALSE(block->IndexAt(offset));
    EXPECT_EQ(EncodeSectionData(*block), bytes);
}

TEST(SectionData, RefusesDamagedBlocks) {
    const Bytes bytes = EncodeSectionData(ThreeSections());
    // Cuts at a section's border, such as 324, must be refused too.
    for (std::size_t size = 1; size < bytes.size(); ++size) {
        EXPECT_FALSE(DecodeSectionData(std::span(bytes).first(size))) << size;
    }
    SectionDataBlock block = ThreeSections();
    block.sections[2].areas[0].steelId = kMaxMaterials;
    EXPECT_FALSE(DecodeSectionData(EncodeSectionData(block)));
    block = ThreeSections();
    block.sections[2].areas[0].SetShape(AreaShape{3});
    EXPECT_FALSE(DecodeSectionData(EncodeSectionData(block)));

    // No bar layout of more bars than an area may hold: 65535 by 65535 would be billions of points.
    BasicArea matrix{.barCount1 = 32, .barCount2 = 32};
    matrix.SetShape(AreaShape::BarMatrix);
    block = ThreeSections();
    block.sections[1].areas = {matrix};
    EXPECT_TRUE(DecodeSectionData(EncodeSectionData(block)));
    // The 32 by 32 bars above, 1024 in all, are still accepted. The product here exceeds a signed
    // 32-bit integer.
    block.sections[1].areas[0].barCount1 = block.sections[1].areas[0].barCount2 = 65535;
    EXPECT_FALSE(DecodeSectionData(EncodeSectionData(block)));
}

TEST(SectionData, NeedsItsMaterialsInTheTable) {
    MT_table table;
    table.head.materialCount = 3;
    EXPECT_FALSE(SectionsFitMaterialTable(ThreeSections(), table));
    // Material ids count from 0, so the pipes' steelId 3 needs four materials.
    table.head.materialCount = 4;
    EXPECT_TRUE(SectionsFitMaterialTable(ThreeSections(), table));
}

}  // namespace
}  // namespace kovra
