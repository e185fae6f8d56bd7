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

// A renamed bar takes its new name where a bar text names it, also behind a count or a hoop's letters: the ID the
// reader takes as a whole ("JD250" is another bar), and nothing of another kind, section or comment.
TEST(MaterialRenamesTest, ARenamedBarIsRenamedInsideTheBarTextsOfSections) {
    constexpr std::string_view kText =
        "//material property, unit(N mm)\n"
        "JD25 506.7 /* JD25\n"
        "JD250 49087\n"
        "//\n"
        "//member section, unit(N mm)\n"
        "SJD25 +b\n"
        "square(500) SD345(16JD25, 60) SD295(doJD25@100) C-30\n"
        "rectangle(400 700) SD345(4 4 2 2 JD25/JD250 60 60) SD295(x2y2JD25@200) C-30 /* JD25\n"
        "rebar SD345(JD25, 0, 0) X4@100\n"
        "//\n";
    EXPECT_EQ(WithMaterialsRenamed(kText, {}, {{"JD25", "UD25"}}),
              "//material property, unit(N mm)\n"
              "UD25 506.7 /* JD25\n"
              "JD250 49087\n"
              "//\n"
              "//member section, unit(N mm)\n"
              "SJD25 +b\n"
              "square(500) SD345(16UD25, 60) SD295(doUD25@100) C-30\n"
              "rectangle(400 700) SD345(4 4 2 2 UD25/JD250 60 60) SD295(x2y2UD25@200) C-30 /* JD25\n"
              "rebar SD345(UD25, 0, 0) X4@100\n"
              "//\n");

    MT_table renamed = DefaultMaterialTable();
    ASSERT_GE(renamed.head.rebarCount, 1);
    const MT_table read = renamed;
    renamed.rebars[0].name.Assign("WD99", kRebarIdLength);
    const std::vector<NameChange> changes = BarNameChangesOf(read, renamed);
    ASSERT_EQ(changes.size(), 1U);
    EXPECT_EQ(changes[0].from, read.rebars[0].name.View());
    EXPECT_EQ(changes[0].to, "WD99");
    EXPECT_THAT(MaterialNameChangesOf(read, renamed), testing::IsEmpty());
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
