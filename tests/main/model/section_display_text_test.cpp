/*
 * Checks the texts that describe a section: a list of labelled properties for the whole, and the
 * shape, size, materials, bars and hoops of each area. Stored values pass through a unit scale
 * before they are written, so the same section can be held in metres and shown in millimetres. The
 * first test reads a column from a sample file, and the others build small sections, areas and
 * material tables by hand to reach the single cases.
 */
#include "shared/section/section_display_text.h"

#include <gtest/gtest.h>

#include "main_support/test_app.h"
#include "shared/section/section_lookup.h"

namespace kovra {
namespace {

// Looks a property up by its label, so the tests do not depend on the order of the list. A missing
// label is reported as a failure, because the empty result alone would pass where an empty value
// is expected.
std::string Value(const std::array<SectionProperty, 16>& properties, std::string_view label) {
    for (const SectionProperty& p : properties) {
        if (p.label == label) return p.value;
    }
    ADD_FAILURE() << "no " << label;
    return {};
}

TEST(SectionDisplayText, SampleColumnInItsOwnUnits) {
    test::TestApp app;
    ASSERT_FALSE(app.Open("S12", test::SourceFileText("data/Sample/Sample_S12.DAT")).empty()) << app.Log();
    const Model& model = app->store.model;
    const SectionDataBlock& block = model.sectionData;
    const Section* column = FindSection(block, "SC1");
    ASSERT_NE(column, nullptr);
    // The model holds kN and m while the section block asks for N and mm. The scale must run from
    // the first to the second, or the stored 0.7 would not come out as 700.
    ASSERT_EQ(model.header.Units(), kKilonewtonMetre);
    ASSERT_EQ(block.head.units, kNewtonMillimetre);
    const UnitScale toDisplay = UnitScale::Between(model.header.Units(), block.head.units);

    const AreaDataText text = DescribeArea(column->areas.at(0), app->store.Table(), toDisplay);
    EXPECT_EQ(text.shape, "Square");
    EXPECT_EQ(text.size, "D=700");
    EXPECT_EQ(text.origin, "");
    EXPECT_EQ(text.concrete, "C-30 /c /s");
    EXPECT_EQ(text.rebar, " S-345M(16JD25, 60)");
    EXPECT_EQ(text.hoop, "S-295(JD10@100)");
    EXPECT_FALSE(text.rebarRowIsSize);

    // 700 x 700 mm, not the stored 0.49 m².
    const auto properties = SectionProperties(*column, toDisplay);
    EXPECT_EQ(Value(properties, "A"), "490000");
    EXPECT_EQ(Value(properties, "x0"), "");
    EXPECT_EQ(DisplayUnitsText(block.head.units), "(N,mm)");
}

TEST(SectionDisplayText, BarShareNeedsAnArea) {
    const UnitScale metresToMillimetres = UnitScale::Between(kKilonewtonMetre, kNewtonMillimetre);
    SectionRecord section{.concreteArea = 0.49f, .rebarArea = 0.0049f};
    // The share is 0.0049 / 0.49 = 1%, and the bar area is 0.0049 m² times 1,000,000 = 4900 mm².
    EXPECT_EQ(Value(SectionProperties(section, metresToMillimetres), "b/A"), "1%");
    EXPECT_EQ(Value(SectionProperties(section, metresToMillimetres), "Ab"), "4900");
    // Bars alone, or steel with bars: there is no concrete to share them with.
    section.concreteArea = 0;
    // With no concrete area the share is left blank instead of being divided by zero.
    EXPECT_EQ(Value(SectionProperties(section, metresToMillimetres), "b/A"), "");
    EXPECT_EQ(Value(SectionProperties(section, metresToMillimetres), "A"), "");
    section.rebarArea = 0;
    EXPECT_EQ(Value(SectionProperties(section, {}), "Ab"), "");
    // The centroid is written only with this option set: 0.125 m gives 125.0, with one decimal.
    section.options.Set(SectionOption::AboutCentroid);
    section.centroidX = 0.125f;
    EXPECT_EQ(Value(SectionProperties(section, metresToMillimetres), "x0"), "125.0");
}

TEST(SectionDisplayText, AreaTextsByShape) {
    // Material 0 is the steel and material 1 the concrete, which the indices of the areas below
    // rely on.
    MT_table table{.head{.materialCount = 2, .rebarCount = 2, .steelShapeCount = 1}};
    table.materials[0].name.Assign("S-345");
    table.materials[1].name.Assign("C-30");
    table.rebars[0].name.Assign("D25");
    table.rebars[1].name.Assign("D13");
    table.steelShapes[0].name.Assign("CL100");
    const auto area = [](AreaShape shape, Flags<AreaFlag> flags) {
        BasicArea a{.areaFlags = flags, .concreteId = 1, .steelId = 0};
        a.SetShape(shape);
        return a;
    };
    // A rectangle without the concrete flag is called hollow, and its concrete text stays empty
    // although it has a concrete index.
    BasicArea hollow = area(AreaShape::Rectangle, {});
    hollow.dim1 = 400;
    hollow.dim2 = 200;
    hollow.angle = 30;
    AreaDataText text = DescribeArea(hollow, table, {});
    EXPECT_EQ(text.shape, "Rectangle (hollow)");
    EXPECT_EQ(text.size, "B=400, D=200");
    EXPECT_EQ(text.origin, "x0=0, y0=0, a0=30");
    EXPECT_EQ(text.concrete, "");

    BasicArea beam = area(AreaShape::Rectangle, {AreaFlag::Concrete, AreaFlag::Bars});
    beam.barCount1 = 3;
    beam.barCount2 = 3;
    beam.barId = beam.secondId = 0;
    beam.dim4 = 60;
    // Both bar indices are equal, so the bar is named once, and the two counts left at zero are
    // not written.
    EXPECT_EQ(DescribeArea(beam, table, {}).rebar, "S-345(3, 3 D25 60)");
    beam.secondId = 1;
    beam.barCount3 = beam.barCount4 = 2;
    beam.dim3 = 60;
    EXPECT_EQ(DescribeArea(beam, table, {}).rebar, "S-345(3, 3, 2, 2 D25/D13 60, 60)");

    // Each shape writes only the hoop letters that it knows.
    const std::pair<AreaShape, std::string> hoops[] = {
        {AreaShape::Square, "S-345(dox2y3D13@100)"}, {AreaShape::Rectangle, "S-345(dx2y3D13@100)"},
        {AreaShape::Wall, "S-345(y3D13@100)"},       {AreaShape::Circle, "S-345(dD13@100)"},
        {AreaShape::Oval, "S-345(y3D13@100)"},
    };
    // Every shape gets the same flags and ties, so the texts differ by shape alone: the square
    // writes d, o, x and y, the rectangle drops o, the circle keeps only d, and the wall and the
    // oval only y.
    for (const auto& [shape, expected] : hoops) {
        BasicArea hooped =
            area(shape, {AreaFlag::Concrete, AreaFlag::Hoops, AreaFlag::DiamondHoop, AreaFlag::CircularHoop});
        hooped.hoopBarId = 1;
        hooped.hoopSpacing = 100;
        hooped.tiesX = 2;
        hooped.tiesY = 3;
        EXPECT_EQ(DescribeArea(hooped, table, {}).hoop, expected) << expected;
    }

    BasicArea ring = area(AreaShape::BarCircumference, {AreaFlag::Bars});
    ring.barCount1 = 8;
    ring.dim1 = ring.dim2 = 250;
    // A full turn of 360 is written without a range, whereas 180 adds @0,180.
    ring.dim4 = 360;
    ring.SetReflection(BarReflection::AboutY);
    text = DescribeArea(ring, table, {});
    EXPECT_EQ(text.size, "x1=0, y1=0");
    EXPECT_EQ(text.rebar, "S-345(D25) 8R(250,250) A1");
    ring.dim4 = 180;
    EXPECT_EQ(DescribeArea(ring, table, {}).rebar, "S-345(D25) 8R(250,250)@0,180 A1");

    BasicArea angle = area(AreaShape::RolledSteel, {});
    angle.dim1 = angle.dim2 = 100;
    angle.dim3 = 10;
    text = DescribeArea(angle, table, {});
    // For rolled steel the size is the name of the shape. The dimensions go into the bar text
    // instead, and the flag checked last tells the reader of the text so.
    EXPECT_EQ(text.size, "CL100");
    EXPECT_EQ(text.steel, "S-345");
    EXPECT_EQ(text.rebar, "B=100, H=100, tf=10");
    EXPECT_TRUE(text.rebarRowIsSize);
}

}  // namespace
}  // namespace kovra
