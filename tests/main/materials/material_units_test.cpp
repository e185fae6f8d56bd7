#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>

#include "formats/material_table_file.h"
#include "main/materials/bar_dialog_drafts.h"
#include "main/materials/material_dialog_drafts.h"
#include "main/materials/material_files.h"
#include "main/materials/material_table_drafts.h"
#include "main_support/test_app.h"
#include "platform/file.h"
#include "shared/section/material_lookup.h"

// The system material table is held in the model's units, and shown and stored in its own.

namespace kovra::app {
namespace {

template <typename Record>
bool SameBytes(const Record& a, const Record& b) {
    return std::memcmp(&a, &b, sizeof(Record)) == 0;
}

std::unique_ptr<MT_table> TableFile(const CKovraApp& app) {
    auto table = std::make_unique<MT_table>();
    const auto bytes = ReadWholeFile(app.workFolder + std::string(kMaterialTableFile));
    EXPECT_TRUE(bytes && DecodeMaterialTable(*bytes, *table));
    return table;
}

constexpr UnitPair kUnitSystems[] = {kKilonewtonMetre, {kKilonewton, kMillimetre}, {6 /* tonf */, kCentimetre}};

// The dialogs show what the file holds, and an edit of one steel changes that record in the file and no other: the
// records that nobody edited keep their bytes, and the typed 300 is 300 there and in the dialog again.
TEST(SystemMaterialTable, KeepsTheBytesOfWhatNobodyEditedAndShowsWhatWasTyped) {
    for (const UnitPair units : kUnitSystems) {
        SCOPED_TRACE(std::string(units.ForceName()) + " " + std::string(units.LengthName()));
        test::TestApp app;
        const auto file = TableFile(*app);
        app->Header().SetUnits(units);
        ASSERT_TRUE(ReadMaterialTable(*app, app->store.Table(), units));
        const MT_table& held = app->store.Table();

        for (int r = 0; r < file->head.materialCount; ++r) {
            const MaterialRecord& stored = file->materials[r];
            if (stored.IsSteel()) {
                const SteelDraft steel(*app, {r, SlotMode::Edit}, held.materials[r]);
                EXPECT_EQ(steel.values.Sy, stored.steel.compression.strength) << r;
                EXPECT_EQ(steel.values.SyT, stored.steel.tension.strength) << r;
                EXPECT_EQ(steel.values.Es, stored.youngModulus) << r;
            } else {
                const ConcreteDraft concrete(*app, {r, SlotMode::Edit}, held.materials[r]);
                EXPECT_EQ(concrete.values.Sc, stored.concrete.strength) << r;
                EXPECT_EQ(concrete.values.St, stored.concrete.tensileStrength) << r;
                EXPECT_EQ(concrete.values.Ec, stored.youngModulus) << r;
            }
        }
        for (int r = 0; r < file->head.rebarCount; ++r) {
            const RebarDraft bar(*app, {r, SlotMode::Edit}, held.rebars[r]);
            EXPECT_EQ(bar.diameter, file->rebars[r].diameter) << r;
            EXPECT_EQ(bar.area, file->rebars[r].area) << r;
            EXPECT_EQ(bar.unitWeight, file->rebars[r].unitWeight) << r;
        }
        for (int r = 0; r < file->head.steelShapeCount; ++r) {
            const SteelShapeRecord& stored = file->steelShapes[r];
            const SteelShapeDraft shape(*app, {r, SlotMode::Edit}, held.steelShapes[r], std::nullopt);
            EXPECT_EQ(shape.B, stored.B) << r;
            EXPECT_EQ(shape.H, stored.H) << r;
            EXPECT_EQ(shape.tf, stored.tf) << r;
            EXPECT_EQ(shape.w, stored.unitWeight) << r;
            EXPECT_EQ(shape.A, stored.area) << r;
            EXPECT_EQ(shape.Ix, stored.Ix) << r;
            EXPECT_EQ(shape.Iy, stored.Iy) << r;
        }

        const int row = held.head.steelCount - 1;  // the reserved ones cannot be edited
        const int edited = MaterialIndex(held, row, kSteelLetter);
        MaterialTableDraft steels(*app, kSteelLetter,
                                  [&](MaterialSlot slot, const MaterialRecord& start) -> std::optional<MaterialRecord> {
                                      SteelDraft draft(*app, slot, start);
                                      draft.values.Sy = 300;
                                      draft.changed = true;
                                      app.user.answers = {ui::Answer::Yes};
                                      if (draft.Commit() != ui::CommitResult::Written) return std::nullopt;
                                      return draft.Result();
                                  });
        steels.Select(row);
        steels.Edit();
        ASSERT_TRUE(steels.Close());

        const auto written = TableFile(*app);
        for (int r = 0; r < file->head.materialCount; ++r) {
            if (r != edited) {
                EXPECT_TRUE(SameBytes(written->materials[r], file->materials[r])) << r;
            }
        }
        for (int r = 0; r < file->head.rebarCount; ++r)
            EXPECT_TRUE(SameBytes(written->rebars[r], file->rebars[r])) << r;
        for (int r = 0; r < file->head.steelShapeCount; ++r)
            EXPECT_TRUE(SameBytes(written->steelShapes[r], file->steelShapes[r])) << r;
        EXPECT_EQ(written->materials[edited].steel.compression.strength, 300);
        EXPECT_EQ(SteelDraft(*app, {edited, SlotMode::Edit}, held.materials[edited]).values.Sy, 300);

        // And once more, as the next start would read it.
        ASSERT_TRUE(ReadMaterialTable(*app, app->store.Table(), units));
        EXPECT_EQ(SteelDraft(*app, {edited, SlotMode::Edit}, held.materials[edited]).values.Sy, 300);
    }
}

// A model's own materials are held in its units and shown in those of its material section, as the file gives them:
// Sample_S12 is in kN and m, its materials in N and mm.
TEST(UserMaterialTable, ShowsTheValuesOfTheMaterialSectionAsTheyStand) {
    test::TestApp app;
    ASSERT_FALSE(app.Open("S12", test::SourceFileText("data/Sample/Sample_S12.DAT")).empty()) << app.Log();
    ASSERT_EQ(app->Header().Units(), kKilonewtonMetre);
    const MT_table& held = app->store.Table();
    ASSERT_EQ(held.head.units, kNewtonMillimetre);
    const auto find = [&](std::string_view name) {
        for (int r = 0; r < held.head.materialCount; ++r) {
            if (held.materials[r].name.View() == name) return r;
        }
        return -1;
    };
    const int steel = find("S-345"), concrete = find("C-30");
    ASSERT_GE(steel, 0);
    ASSERT_GE(concrete, 0);
    const SteelDraft s(*app, {steel, SlotMode::Edit}, held.materials[steel]);
    EXPECT_EQ(s.values.Es, 205000);
    EXPECT_EQ(s.values.SyT, -345);
    const ConcreteDraft c(*app, {concrete, SlotMode::Edit}, held.materials[concrete]);
    EXPECT_EQ(c.values.Ec, 28000);
    EXPECT_EQ(c.values.Sc, 30);
    EXPECT_EQ(c.values.St, -2.4F);
    ASSERT_GT(held.head.rebarCount, 0);
    EXPECT_EQ(RebarDraft(*app, {0, SlotMode::Edit}, held.rebars[0]).area, 71.33F);
}

// A table file with a value that is not a finite number is not taken: the question names the file and the record,
// and Cancel writes the default table in its place.
TEST(SystemMaterialTable, AValueThatIsNotFiniteIsRefusedWithItsRecord) {
    test::TestApp app;
    const std::string path = app->workFolder + std::string(kMaterialTableFile);
    auto bad = std::make_unique<MT_table>(DefaultMaterialTable());
    bad->rebars[2].area = std::numeric_limits<float>::infinity();
    File file(path, File::Mode::Create);
    ASSERT_TRUE(file.WriteText(EncodeMaterialTable(*bad)) && file.Close());

    auto table = std::make_unique<MT_table>();
    ASSERT_TRUE(ReadMaterialTable(*app, *table, std::nullopt));
    EXPECT_EQ(app.LastQuestion(), path +
                                      " file invalid format!\nBar 3 (Cd0032): value not a finite number\nIf you press "
                                      "Cancel-button,\nthe program is going to create a new TBL-file!");
    EXPECT_EQ(table->rebars[2].area, 804.2F);
    EXPECT_EQ(ReadWholeFile(path), EncodeMaterialTable(DefaultMaterialTable()));
}

}  // namespace
}  // namespace kovra::app
