#include <gmock/gmock.h>

#include "formats/material_table_file.h"
#include "kv1/sections/section_stages.h"
#include "kv1/source_fixture.h"
#include "main/source_writer/keeping/keeping.h"
#include "main/source_writer/source_sections.h"
#include "shared/section/rebar_line.h"
#include "shared/units/unit_conversion.h"

namespace kovra::app {
namespace {

/// The table that KV1 makes of a section in N and mm, on top of the default table, whose bars stand where the
/// section gives none.
MT_table ReadSection(std::string_view text) {
    kv1::test::SourceFixture run{std::string(text)};
    run.header.SetUnits(kNewtonMillimetre);
    MT_table table = DefaultMaterialTable();
    kv1::ReadMaterialData(run.context, table);
    EXPECT_THAT(run.Messages(), testing::IsEmpty()) << run.log.Text();
    return table;
}

Model OwnTableModel(UnitPair units) {
    Model model;
    model.header.SetUnits(units);
    model.header.statusWord.Set(StatusFlag::MaterialPart);
    return model;
}

const RebarRecord& BarNamed(const MT_table& table, std::string_view name) {
    const auto bars = table.Rebars();
    const auto found = std::ranges::find_if(bars, [&](const RebarRecord& bar) { return bar.name.View() == name; });
    EXPECT_NE(found, bars.end()) << name;
    return found != bars.end() ? *found : bars.front();
}

// A tension strength is held negated; it is written as typed, and KV1 holds it again as it was.
TEST(MaterialSectionTest, TensionStrengthsAreWrittenAsTyped) {
    const MT_table read = ReadSection(
        "//material property, unit(N mm)\n"
        "C-30 CS4 28000 C(30 0.002) T(2.4 1.0 0.5 0.5) U(0.5 6.0) cc.U(0.5 6.0) P(0 0) /n\n"
        "S-345 SR4 205000 T(345 1.5 30 0.001) U(10 10) P(0 8 1)\n"
        "S-10 SST 205000 T(300 1.5 30 10)\n"
        "//\n");
    ASSERT_EQ(read.head.materialCount, 3);
    ASSERT_FLOAT_EQ(read.materials[0].concrete.tensileStrength, -2.4F);
    ASSERT_FLOAT_EQ(read.materials[1].steel.tension.strength, -345);
    const std::string text = WriteMaterialSection(OwnTableModel(kNewtonMillimetre), read);
    EXPECT_THAT(text, testing::HasSubstr("\nC-30 CS4 28000.0 C(30.0 0.002) T(2.4 1.0 0.5 0.5) "));
    EXPECT_THAT(text, testing::HasSubstr("\nS-345 SR4 205000.0 T(345.0 1.5 30.0 0.001) U("));
    EXPECT_THAT(text, testing::HasSubstr("\nS-10 SST 205000.0 T(300.0 1.5 30.0 10.0) "));
    const MT_table again = ReadSection(text);
    for (int i = 0; i < read.head.materialCount; ++i) {
        SCOPED_TRACE(read.materials[i].name.View());
        EXPECT_FLOAT_EQ(again.materials[i].concrete.tensileStrength, read.materials[i].concrete.tensileStrength);
        EXPECT_FLOAT_EQ(again.materials[i].steel.tension.strength, read.materials[i].steel.tension.strength);
        EXPECT_FLOAT_EQ(again.materials[i].steel.compression.strength, read.materials[i].steel.compression.strength);
    }
}

// An edit of one record of a model's own section changes that record's line alone, in the words the edit changed.
// Where the file leaves the bars to the table, KV1 takes the table's bars unless the section gives one; so the edit
// of one of them writes them all, and KV1 then reads every bar as it was and the edited one as typed.
TEST(MaterialSectionTest, AnEditOfOneRecordKeepsTheFilesLinesAndTheTablesBars) {
    constexpr std::string_view kTyped =
        "//material property, unit(N mm)\n"
        "/* own concrete and steel\n"
        "C-30 CS4 28000 C(30 0.002) T(2.4 1.0 0.5 0.5) U(0.5 6.0) cc.U(0.5 6.0) /n\n"
        "S-345 SR4 205000 T(345 1.5 30 0.001) U(10 10) P(0 8 1)\n"
        "//\n";
    const Model model = OwnTableModel(kNewtonMillimetre);
    const MT_table read = ReadSection(kTyped);
    ASSERT_GT(read.head.rebarCount, 1);
    const std::string baseline = WriteMaterialSection(model, read);
    const std::string lastBar(read.Rebars().back().name.View());

    MT_table steelEdited = read;
    steelEdited.materials[1].youngModulus = 205001;
    EXPECT_EQ(KeepSourceText({kTyped, baseline, baseline, WriteMaterialSection(model, steelEdited)}),
              "//material property, unit(N mm)\n"
              "/* own concrete and steel\n"
              "C-30 CS4 28000 C(30 0.002) T(2.4 1.0 0.5 0.5) U(0.5 6.0) cc.U(0.5 6.0) /n\n"
              "S-345 SR4 205001.0 T(345 1.5 30 0.001) U(10 10) P(0 8 1)\n"
              "//\n");

    MT_table barEdited = read;
    RebarRecord& edited = barEdited.rebars[barEdited.head.rebarCount - 1];
    edited.area = 158.375F;
    edited.diameter = 11.9125F;
    const std::string saved = KeepSourceText({kTyped, baseline, baseline, WriteMaterialSection(model, barEdited)});
    EXPECT_THAT(saved, testing::StartsWith(std::string(kTyped.substr(0, kTyped.size() - 3))));
    EXPECT_THAT(saved, testing::HasSubstr("\n" + lastBar + " 158.375 11.9125 "));
    const MT_table again = ReadSection(saved);
    ASSERT_EQ(again.head.rebarCount, read.head.rebarCount);
    for (const RebarRecord& bar : barEdited.Rebars()) {
        SCOPED_TRACE(bar.name.View());
        const RebarRecord& taken = BarNamed(again, bar.name.View());
        EXPECT_EQ(taken.area, bar.area);
        EXPECT_EQ(taken.diameter, bar.diameter);
        EXPECT_EQ(taken.unitWeight, bar.unitWeight);
    }
}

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
    EXPECT_THAT(mirrored, testing::HasSubstr(" T(300.0 0.5 0.5 0.3)"));
    EXPECT_THAT(mirrored, testing::Not(testing::HasSubstr(" C(")));

    steel->steel.compression.strength = 250;
    EXPECT_THAT(lineOf(WriteMaterialSection(model, table)),
                testing::HasSubstr(" T(300.0 0.5 0.5 0.3) C(250.0 0.5 0.5 0.3)"));
}

// A bar's diameter and weight reach KV1 as they were typed, in the table's units whatever the model's; a round bar
// without a weight of its own is written by its area alone, as its diameter follows from that.
TEST(MaterialSectionTest, BarsKeepTheirTypedDiameterAndWeightThroughKv1) {
    MT_table table = DefaultMaterialTable();
    ASSERT_EQ(table.head.units, kNewtonMillimetre);
    RebarRecord& round = table.rebars[table.head.rebarCount++];
    round = {.name = {"JD13"}, .diameter = RoundBarDiameter(126.7F), .area = 126.7F};
    // Typed to more digits than the five of the file's numbers.
    table.rebars[table.head.rebarCount++] = {.name = {"JD16"}, .diameter = 15.8764F, .area = 158.375F};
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
        EXPECT_THAT(text, testing::HasSubstr("\nJD16 158.375 15.8764\n"));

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
