#include <gmock/gmock.h>

#include "formats/material_table_file.h"
#include "main/source_writer/material_renames.h"
#include "shared/names/material_names.h"

namespace kovra::app {
namespace {

// A renamed material takes its new name in its own line, by the line's first word, and in the member sections
// that name it, as a whole name: "S-345M" is another material, a comment and the other sections stay.
TEST(MaterialRenamesTest, TheLinesThatNameTheMaterialTakeTheNewNameAlone) {
    constexpr std::string_view kText =
        "//node, unit(N mm)\n"
        "S-345 X=0\n"
        "//material property, unit(N mm)\n"
        "S-345 SR4 205000 T(345 1.5 30 0.001) /* not S-345M\n"
        "S-345M SS3 205000 T(345 0.5 1.5 0.001) C(S-345)\n"
        "//\n"
        "//member section, unit(N mm)\n"
        "/* S-345 for the beams\n"
        "rectangle(400 700) S-345(4 4 2 2 JD25 60 60) S-345M(JD10@200) C-30\n"
        "box(400 400 20 20) S-345 /* S-345\n"
        "//\n";
    EXPECT_EQ(WithMaterialsRenamed(kText, {{"S-345", "S-490"}}),
              "//node, unit(N mm)\n"
              "S-345 X=0\n"
              "//material property, unit(N mm)\n"
              "S-490 SR4 205000 T(345 1.5 30 0.001) /* not S-345M\n"
              "S-345M SS3 205000 T(345 0.5 1.5 0.001) C(S-345)\n"
              "//\n"
              "//member section, unit(N mm)\n"
              "/* S-345 for the beams\n"
              "rectangle(400 700) S-490(4 4 2 2 JD25 60 60) S-345M(JD10@200) C-30\n"
              "box(400 400 20 20) S-490 /* S-345\n"
              "//\n");
}

// A material is the same by its place: a name that moved to another place, or that another material held before,
// is no rename.
TEST(MaterialRenamesTest, OnlyANameThatNoOtherMaterialHoldsIsARename) {
    const MT_table read = DefaultMaterialTable();
    ASSERT_GE(read.head.materialCount, 3);
    const std::string first(read.materials[0].name.View());
    const std::string second(read.materials[1].name.View());

    MT_table renamed = read;
    renamed.materials[2].name.Assign("S-999", kMaterialIdLength);
    const std::vector<NameChange> changes = MaterialNameChangesOf(read, renamed);
    ASSERT_EQ(changes.size(), 1U);
    EXPECT_EQ(changes[0].from, read.materials[2].name.View());
    EXPECT_EQ(changes[0].to, "S-999");

    MT_table swapped = read;
    swapped.materials[0].name.Assign(second, kMaterialIdLength);
    swapped.materials[1].name.Assign(first, kMaterialIdLength);
    EXPECT_THAT(MaterialNameChangesOf(read, swapped), testing::IsEmpty());
    EXPECT_THAT(MaterialNameChangesOf(read, read), testing::IsEmpty());
}

}  // namespace
}  // namespace kovra::app
