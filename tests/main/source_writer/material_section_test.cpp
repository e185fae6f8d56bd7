#include <gmock/gmock.h>

#include "formats/material_table_file.h"
#include "kv1/sections/section_stages.h"
#include "kv1/source_fixture.h"
#include "main/source_writer/source_sections.h"
#include "shared/section/rebar_line.h"
#include "shared/units/unit_conversion.h"

namespace kovra::app {
namespace {

// A model that carries the default table writes it into its source data file; KV1 must take every material as it
// stands, for a value that it changes with a warning is one the user never chose.
TEST(MaterialSectionTest, KeepsEveryMaterialOfTheDefaultTableAsItStands) {
    const MT_table defaults = DefaultMaterialTable();
    Model written;
    written.header.SetUnits(defaults.head.units);
    written.header.statusWord.Set(StatusFlag::MaterialPart);

    kv1::test::SourceFixture run(WriteMaterialSection(written, defaults));
    run.header.SetUnits(defaults.head.units);
    MT_table read;
    kv1::ReadMaterialData(run.context, read);
    EXPECT_THAT(run.Messages(), testing::IsEmpty()) << run.log.Text();

    ASSERT_EQ(read.head.materialCount, defaults.head.materialCount);
    for (int i = 0; i < defaults.head.materialCount; ++i) {
        const MaterialRecord& given = defaults.materials[i];
        const MaterialRecord& taken = read.materials[i];
        SCOPED_TRACE(given.name.View());
        EXPECT_EQ(taken.model, given.model);
        EXPECT_FLOAT_EQ(taken.youngModulus, given.youngModulus);
        if (given.IsSteel()) {
            EXPECT_FLOAT_EQ(taken.steel.phi, given.steel.phi);
            EXPECT_FLOAT_EQ(taken.steel.gamma, given.steel.gamma);
            EXPECT_FLOAT_EQ(taken.steel.theta, given.steel.theta);
        } else {
            EXPECT_FLOAT_EQ(taken.concrete.strength, given.concrete.strength);
            EXPECT_FLOAT_EQ(taken.concrete.gamma, given.concrete.gamma);
        }
    }
}

// A steel whose compression side mirrors its tension side is written with its T group alone; one that does not, with
// its C group too.
TEST(MaterialSectionTest, ASteelWritesItsCompressionSideOnlyWhereItDiffers) {
    MT_table table = DefaultMaterialTable();
    Model model;
    model.header.SetUnits(table.head.units);
    model.header.statusWord.Set(StatusFlag::MaterialPart);
    MaterialRecord* steel = nullptr;
    for (int i = 0; i < table.head.materialCount && !steel; ++i) {
        if (table.materials[i].model == HdModel::SS3) steel = &table.materials[i];
    }
    ASSERT_NE(steel, nullptr);
    const SteelSide tension{-300, 0.5F, 0.5F, 0.3F};
    steel->steel.tension = tension;
    steel->steel.compression = {300, 0.5F, 0.5F, 0.3F};
    const std::string name(steel->name.View());
    const auto lineOf = [&](const std::string& text) {
        const std::size_t start = text.find("\n" + name + " ");
        return text.substr(start, text.find('\n', start + 1) - start);
    };
    const std::string mirrored = lineOf(WriteMaterialSection(model, table));
    EXPECT_THAT(mirrored, testing::HasSubstr(" T(-300.0 0.5 0.5 0.3)"));
    EXPECT_THAT(mirrored, testing::Not(testing::HasSubstr(" C(")));

    steel->steel.compression.strength = 250;
    EXPECT_THAT(lineOf(WriteMaterialSection(model, table)),
                testing::HasSubstr(" T(-300.0 0.5 0.5 0.3) C(250.0 0.5 0.5 0.3)"));
}

// A bar's diameter and weight reach KV1 as they were typed, in the table's units whatever the model's; a round bar
// without a weight of its own is written by its area alone, as its diameter follows from that.
TEST(MaterialSectionTest, BarsKeepTheirTypedDiameterAndWeightThroughKv1) {
    MT_table table = DefaultMaterialTable();
    ASSERT_EQ(table.head.units, kNewtonMillimetre);
    RebarRecord& round = table.rebars[table.head.rebarCount++];
    round = {.name = {"JD13"}, .diameter = RoundBarDiameter(126.7F), .area = 126.7F};
    for (const UnitPair units : {kKilonewtonMetre, UnitPair{kKilonewton, kMillimetre}, UnitPair{6, kCentimetre}}) {
        SCOPED_TRACE(std::string(units.ForceName()) + " " + std::string(units.LengthName()));
        MT_table held = table;
        ConvertMaterialTableExactly(held, table.head.units, units);
        Model model;
        model.header.SetUnits(units);
        model.header.statusWord.Set(StatusFlag::MaterialPart);
        const std::string text = WriteMaterialSection(model, held);
        EXPECT_THAT(text, testing::HasSubstr("\nCd0010 78.5 10.0 0.00617\n"));
        EXPECT_THAT(text, testing::HasSubstr("\nJD13 126.7\n"));

        kv1::test::SourceFixture run(text);
        run.header.SetUnits(units);
        MT_table read;
        kv1::ReadMaterialData(run.context, read);
        EXPECT_THAT(run.Messages(), testing::IsEmpty()) << run.log.Text();
        ASSERT_EQ(read.head.rebarCount, held.head.rebarCount);
        for (int i = 0; i < held.head.rebarCount; ++i) {
            const RebarRecord& given = held.rebars[i];
            SCOPED_TRACE(given.name.View());
            EXPECT_FLOAT_EQ(read.rebars[i].diameter, given.diameter);
            EXPECT_FLOAT_EQ(read.rebars[i].area, given.area);
            EXPECT_FLOAT_EQ(read.rebars[i].unitWeight, given.unitWeight);
        }
    }
}

}  // namespace
}  // namespace kovra::app
