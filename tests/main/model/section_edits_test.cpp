#include "main/model/section_edits.h"

#include <gtest/gtest.h>

#include "formats/material_table_file.h"
#include "shared/section/section_summary.h"

namespace kovra::app {
namespace {

TEST(SectionEdits, DefaultAreaTakesMaterialsOfTheRightKind) {
    // In the default table the steels come first: record 0 is the steel S0-0240, not a concrete.
    const MT_table table = DefaultMaterialTable();
    const std::optional<BasicArea> area = DefaultArea(table, kKilonewtonMetre);
    ASSERT_TRUE(area);
    EXPECT_EQ(table.materials[area->concreteId].name.Text(), "C0-0050");
    EXPECT_TRUE(table.materials[area->steelId].IsSteel());
    EXPECT_TRUE(table.materials[area->hoopSteelId].IsSteel());
    EXPECT_LT(area->barId, table.head.rebarCount);
    EXPECT_EQ(area->Shape(), AreaShape::Rectangle);
    EXPECT_TRUE(area->Has(AreaFlag::Concrete) && area->Has(AreaFlag::Bars) && area->HasHoops());
    // Drawn in millimetres, held in metres as typed there: 60 mm is 0.06, not 0.060000002.
    EXPECT_EQ(area->dim1, 0.6f);
    EXPECT_EQ(area->dim2, 0.8f);
    EXPECT_EQ(area->hoopSpacing, 0.2f);
    EXPECT_EQ(area->Cover(), 0.06f);
    EXPECT_EQ(area->barCount1, 5);
    EXPECT_EQ(area->barCount2, 5);

    // A table of one steel, one concrete and one bar: every reference stays within it.
    MT_table small{.head{.materialCount = 2, .steelCount = 1, .rebarCount = 1}};
    small.materials[0].name.Assign("S-1");
    small.materials[1].name.Assign("C-1");
    small.rebars[0].name.Assign("Cd10");
    const std::optional<BasicArea> fitted = DefaultArea(small, kNewtonMillimetre);
    ASSERT_TRUE(fitted);
    EXPECT_EQ(fitted->concreteId, 1);
    EXPECT_EQ(fitted->steelId, 0);
    EXPECT_EQ(fitted->barId, 0);
    EXPECT_EQ(fitted->secondId, 0);
    EXPECT_FLOAT_EQ(fitted->dim2, 800);

    // Without a bar the rectangle is of plain concrete; with steel alone the area is a steel box of its outline, so
    // that a section of such a table can still be given another area.
    small.head.rebarCount = 0;
    const std::optional<BasicArea> plain = DefaultArea(small, kNewtonMillimetre);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->Shape(), AreaShape::Rectangle);
    EXPECT_EQ(plain->concreteId, 1);
    EXPECT_TRUE(plain->Has(AreaFlag::Concrete));
    EXPECT_FALSE(plain->Has(AreaFlag::Bars) || plain->HasHoops());
    small.head.materialCount = 1;
    const std::optional<BasicArea> box = DefaultArea(small, kNewtonMillimetre);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->Shape(), AreaShape::Box);
    EXPECT_FALSE(box->Has(AreaFlag::Concrete) || box->Has(AreaFlag::Bars));
    EXPECT_EQ(box->steelId, 0);
    EXPECT_FLOAT_EQ(box->dim2, 800);
    EXPECT_FLOAT_EQ(box->dim3, 60);
    small.head.materialCount = 0;
    EXPECT_FALSE(DefaultArea(small, kNewtonMillimetre));
}

TEST(SectionEdits, SummaryFollowsTheAreas) {
    Section section{{.options = {SectionOption::AboutCentroid, SectionOption::HasSteel}}, {}};
    BasicArea hollow{};
    hollow.SetShape(AreaShape::Rectangle);
    hollow.areaFlags.Set(AreaFlag::Bars);
    section.areas.push_back(hollow);
    UpdateSummary(section);
    EXPECT_EQ(section.options,
              (Flags<SectionOption>{SectionOption::AboutCentroid, SectionOption::HasHollow, SectionOption::HasRebar}));
    section.areas[0].areaFlags.Set(AreaFlag::Concrete);
    UpdateSummary(section);
    EXPECT_EQ(section.options, (Flags<SectionOption>{SectionOption::AboutCentroid, SectionOption::HasConcrete,
                                                     SectionOption::HasRebar}));
}

}  // namespace
}  // namespace kovra::app
