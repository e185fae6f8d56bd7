#include <gmock/gmock.h>

#include "formats/material_table_file.h"
#include "kv1/sections/section_stages.h"
#include "kv1/source_fixture.h"
#include "main/source_writer/source_sections.h"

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

}  // namespace
}  // namespace kovra::app
