#include "main/materials/material_table_drafts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "formats/material_table_file.h"
#include "main/materials/material_files.h"
#include "main_support/test_app.h"
#include "platform/file.h"
#include "shared/section/material_lookup.h"
#include "shared/text/number_text.h"
#include "support/files.h"
#include "support/recorded.h"

namespace kovra::app {
namespace {

using test::TestApp;

std::string SampleText(std::string_view name) {
    std::ifstream file(test::SourcePath("data/Sample/" + std::string(name)));
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

/// The names that every area of every section refers to, as a check that references still name the same records.
std::vector<std::string> ReferredNames(const CKovraApp& app) {
    const MT_table& table = app.store.Table();
    std::vector<std::string> names;
    for (const Section& section : app.store.model.sectionData.sections) {
        for (const BasicArea& area : section.areas) {
            for (const MaterialList list : {MaterialList::Materials, MaterialList::Rebars, MaterialList::SteelShapes}) {
                for (const auto field : TableReferences(area, list)) {
                    const int index = area.*field;
                    names.push_back(list == MaterialList::Materials ? table.materials[index].name.Text()
                                    : list == MaterialList::Rebars  ? table.rebars[index].name.Text()
                                                                    : table.steelShapes[index].name.Text());
                }
            }
        }
    }
    return names;
}

std::string TableFile(const CKovraApp& app) {
    return app.workFolder + std::string(kMaterialTableFile);
}

/// The table's file as the program reads it, in the model's units.
std::unique_ptr<MT_table> StoredTable(CKovraApp& app) {
    auto table = std::make_unique<MT_table>();
    EXPECT_TRUE(ReadMaterialTable(app, *table, app.Header().Units()));
    return table;
}

/// The first record of a kind that no section uses, from the end of the list.
int UnusedMaterial(const CKovraApp& app, char kind) {
    const MT_table& table = app.store.Table();
    for (int index = table.head.materialCount - 1; index >= 0; --index) {
        if (table.materials[index].KindLetter() == kind && !MaterialInUse(app.store.model.sectionData, index))
            return index;
    }
    return -1;
}

/// An editor that records its calls and answers as told: a copy of the start under a new name, or Cancel.
struct ScriptedEditor {
    test::Recorded<MaterialSlot> calls;
    bool accepts = true;
    std::string name;

    template <typename Record>
    RecordEditor<Record> Editor() {
        return [this](MaterialSlot slot, const Record& start) -> std::optional<Record> {
            calls.push_back(slot);
            if (!accepts) return std::nullopt;
            Record record = start;
            record.name = FixedText<sizeof(record.name)>(name);
            return record;
        };
    }
};

class SystemTable : public testing::Test {
protected:
    SystemTable() {
        app->store.changes = {};
        EXPECT_FALSE(app->Header().Has(StatusFlag::MaterialPart));
        EXPECT_FALSE(app->store.model.sectionData.sections.empty());
    }
    TestApp app;
    ScriptedEditor editor;
};

TEST_F(SystemTable, ReservedSteelsCannotBeEditedOrDeletedAndInsertGoesBehindThem) {
    MaterialTableDraft draft(*app, kSteelLetter, editor.Editor<MaterialRecord>());
    EXPECT_EQ(draft.Title(), "KOVRA - System Material Table: Steel Materials");
    for (int row = 0; row < 3; ++row) {
        EXPECT_TRUE(draft.IsLockedRow(row));
        EXPECT_EQ(draft.Background(row, 0), row == draft.Selected() ? 0x000000U : kReservedRow);
    }
    EXPECT_FALSE(draft.IsLockedRow(3));
    EXPECT_EQ(draft.Background(3, 0), std::nullopt);

    draft.Select(1);
    draft.Activate(1);
    EXPECT_TRUE(editor.calls.empty());
    const auto before = std::make_unique<MT_table>(app->store.Table());
    draft.Delete();
    EXPECT_EQ(app.LastQuestion(), "The first three steel material are reserved\nfor system use and cannot be removed!");
    EXPECT_EQ(app->store.Table().head.materialCount, before->head.materialCount);

    const std::vector<std::string> names = ReferredNames(*app);
    const int fourth = MaterialIndex(*before, 3, kSteelLetter);
    editor.name = "S9-0400";
    draft.Insert();
    ASSERT_EQ(editor.calls.size(), 1U);
    EXPECT_EQ(editor.calls[0].index, fourth);
    EXPECT_EQ(editor.calls[0].mode, SlotMode::Insert);
    const MT_table& table = app->store.Table();
    EXPECT_EQ(table.head.materialCount, before->head.materialCount + 1);
    EXPECT_EQ(table.head.steelCount, before->head.steelCount + 1);
    EXPECT_EQ(table.materials[fourth].name, "S9-0400");
    EXPECT_EQ(ReferredNames(*app), names);
    EXPECT_TRUE(draft.Modified());
    EXPECT_EQ(draft.Cells(3), (std::vector<std::string>{"4", "S9-0400", "SS3"}));  // a copy of the fourth
}

TEST_F(SystemTable, InsertingAndDeletingConcreteKeepsEverySectionOnItsMaterials) {
    MaterialTableDraft draft(*app, kConcreteLetter, editor.Editor<MaterialRecord>());
    const std::vector<std::string> names = ReferredNames(*app);
    const auto before = std::make_unique<MT_table>(app->store.Table());
    // Cancelled: nothing changes.
    editor.accepts = false;
    draft.Select(1);
    draft.Insert();
    EXPECT_EQ(EncodeMaterialTable(app->store.Table()), EncodeMaterialTable(*before));
    EXPECT_FALSE(draft.Modified());

    editor.accepts = true;
    editor.name = "C1-0024";
    draft.Insert();
    EXPECT_EQ(ReferredNames(*app), names);
    EXPECT_EQ(draft.Count(), CountMaterials(*before, before->head.materialCount, 'C') + 1);

    // In use: refused.
    int used = -1;
    for (int index = 0; index < app->store.Table().head.materialCount; ++index) {
        if (app->store.Table().materials[index].IsConcrete() && MaterialInUse(app->store.model.sectionData, index))
            used = index;
    }
    ASSERT_GE(used, 0);
    draft.Select(CountMaterials(app->store.Table(), used, 'C'));
    if (!draft.IsLockedRow(draft.Selected())) {
        draft.Delete();
        EXPECT_EQ(app.LastQuestion(), "The material data is in use, cannot be removed!");
    }
    // The new one goes again, and the sections keep their materials.
    draft.Select(1);
    draft.Delete();
    EXPECT_EQ(ReferredNames(*app), names);
    EXPECT_EQ(app->store.Table().head.materialCount, before->head.materialCount);
    EXPECT_TRUE(draft.Close());
    EXPECT_EQ(StoredTable(*app)->head.materialCount, before->head.materialCount);
}

TEST_F(SystemTable, DeleteOnTheEmptyRowSelectsTheLastAndAFullTableTakesNoMore) {
    MaterialTableDraft draft(*app, kConcreteLetter, editor.Editor<MaterialRecord>());
    draft.Select(draft.Count());
    const int count = draft.Count();
    draft.Delete();
    EXPECT_EQ(draft.Selected(), count - 1);
    EXPECT_EQ(draft.Count(), count);
    EXPECT_TRUE(draft.ShownRecord());
    draft.Select(count);
    EXPECT_EQ(draft.ShownRecord(), nullptr);  // the empty row shows the empty panels

    MT_table& table = app->store.Table();
    while (table.head.materialCount < kMaxMaterials) {
        InsertMaterialRecord(table, table.head.materialCount, table.materials[UnusedMaterial(*app, 'C')]);
    }
    draft.Insert();
    EXPECT_EQ(app.LastQuestion(), "No more material can be added!");
    draft.Append();
    EXPECT_EQ(app.LastQuestion(), "No more material can be added!");
    EXPECT_TRUE(editor.calls.empty());
}

TEST_F(SystemTable, AnEditOfAnUnusedMaterialMarksTheWindowAndIsWrittenOnClose) {
    MaterialTableDraft draft(*app, kSteelLetter, editor.Editor<MaterialRecord>());
    const int unused = UnusedMaterial(*app, kSteelLetter);
    ASSERT_GE(unused, 3);
    draft.Select(CountMaterials(app->store.Table(), unused, kSteelLetter));
    editor.name = "S7-0777";
    draft.Edit();
    EXPECT_TRUE(draft.Modified());
    EXPECT_FALSE(app->store.changes.Has(Change::ModelData));
    EXPECT_TRUE(draft.Close());
    EXPECT_EQ(StoredTable(*app)->materials[unused].name, "S7-0777");
    EXPECT_EQ(app->lastMaterialRecords[kSteelLetter], unused);
    // The next window opens on it.
    MaterialTableDraft again(*app, kSteelLetter, editor.Editor<MaterialRecord>());
    EXPECT_EQ(again.CurrentRecord(), unused);
}

TEST_F(SystemTable, UnitsAndCancelledAdditionsChangeNoValue) {
    MaterialTableDraft draft(*app, kConcreteLetter, editor.Editor<MaterialRecord>());
    const auto before = std::make_unique<MT_table>(app->store.Table());
    editor.accepts = false;
    draft.Append();
    EXPECT_EQ(editor.calls.back().mode, SlotMode::Append);
    EXPECT_EQ(draft.Selected(), draft.Count());  // the empty row
    EXPECT_EQ(EncodeMaterialTable(app->store.Table()), EncodeMaterialTable(*before));
    EXPECT_FALSE(draft.Modified());

    // The table's file and windows take other units; the values in memory stay those of the model.
    draft.ChangeUnits(kKilonewtonMetre);
    EXPECT_TRUE(draft.Modified());
    EXPECT_EQ(draft.UnitText(), "(kN, m)");
    MT_table expected = *before;
    expected.head.units = kKilonewtonMetre;
    EXPECT_EQ(EncodeMaterialTable(app->store.Table()), EncodeMaterialTable(expected));
    EXPECT_TRUE(draft.Close());
    const auto stored = StoredTable(*app);
    EXPECT_EQ(EncodeMaterialTable(*stored), EncodeMaterialTable(expected));
}

class UserTable : public testing::Test {
protected:
    UserTable() {
        EXPECT_FALSE(app.Open("S12", SampleText("Sample_S12.DAT")).empty()) << app.Log();
        app->store.changes = {};
    }
    TestApp app;
    ScriptedEditor editor;
};

TEST_F(UserTable, EditsMarkTheModelAndCloseWritesNoFile) {
    ASSERT_TRUE(app->Header().Has(StatusFlag::MaterialPart));
    const auto file = ReadWholeFile(TableFile(*app));
    MaterialTableDraft draft(*app, kConcreteLetter, editor.Editor<MaterialRecord>());
    EXPECT_EQ(draft.Title(), "KOVRA - User-Material Table: Concrete Materials");
    EXPECT_FALSE(draft.IsLockedRow(0));
    EXPECT_EQ(draft.Background(0, 0), std::nullopt);
    editor.name = "C-31";
    draft.Edit();
    EXPECT_TRUE(app->store.changes.Has(Change::ModelData));
    EXPECT_EQ(app->store.model.materialPart.materials[*draft.CurrentRecord()].name, "C-31");
    EXPECT_FALSE(draft.Modified());
    EXPECT_TRUE(draft.Close());
    EXPECT_EQ(ReadWholeFile(TableFile(*app)), file);
}

// The rolled shapes are never part of a model: their window edits the system table of the file even for a model
// with its own materials and bars, and writes the file when it closes.
TEST_F(UserTable, RolledShapesAreTheSystemTablesAndReachTheFile) {
    BarTableDraft draft(*app, 'X', {.steelShape = editor.Editor<SteelShapeRecord>()});
    EXPECT_EQ(draft.Title(), "KOVRA - System Material Table: Structural Steel");
    const MT_table& table = app->store.Table();
    const auto shape = FindSteelShape(table, "CI120a");
    ASSERT_TRUE(shape);
    const auto fileBefore = StoredTable(*app);
    draft.Select(*shape);
    editor.name = "CI120b";
    draft.Edit();
    EXPECT_TRUE(draft.Modified());
    EXPECT_FALSE(app->store.changes.Has(Change::ModelData));  // no section uses it
    EXPECT_TRUE(draft.Close());
    const auto stored = StoredTable(*app);
    EXPECT_EQ(stored->steelShapes[*shape].name, "CI120b");
    // The file's own materials and bars stay; the model's are not written into it.
    EXPECT_EQ(EncodeMaterialTable(*stored).substr(0, 28 + 76 * stored->head.materialCount),
              EncodeMaterialTable(*fileBefore).substr(0, 28 + 76 * fileBefore->head.materialCount));
}

// The model's own table may be shown in other units than the file's: the shapes go into the file in its own units.
TEST_F(UserTable, RolledShapesReachTheFileInItsUnitsWhateverTheModelsTableShows) {
    BarTableDraft rebars(*app, 'B', {.rebar = editor.Editor<RebarRecord>()});
    ASSERT_EQ(app->store.Table().head.units, kNewtonMillimetre);
    rebars.ChangeUnits(kKilonewtonMetre);
    ASSERT_TRUE(rebars.Close());

    BarTableDraft shapes(*app, 'X', {.steelShape = editor.Editor<SteelShapeRecord>()});
    const int shape = *FindSteelShape(app->store.Table(), "CI120a");
    const SteelShapeRecord before = app->store.Table().steelShapes[shape];
    shapes.Select(shape);
    editor.name = "CI120b";
    shapes.Edit();
    ASSERT_TRUE(shapes.Close());
    const auto stored = StoredTable(*app);
    EXPECT_EQ(stored->head.units, kNewtonMillimetre);
    const SteelShapeRecord& written = stored->steelShapes[shape];
    EXPECT_EQ(written.name, "CI120b");
    EXPECT_FLOAT_EQ(written.area, before.area);
    EXPECT_FLOAT_EQ(written.Ix, before.Ix);
    EXPECT_FLOAT_EQ(written.B, before.B);
}

// The units of the rolled shapes are the file's. Of a model with its own materials, changing them leaves the model's
// table, its units and its source data file as they were, and reaches the file, whose own records keep their values.
TEST_F(UserTable, RolledShapeUnitsAreTheFilesAndLeaveTheModelsTable) {
    const std::string source = test::WrittenSource(*app);
    const std::string tableBefore = EncodeMaterialTable(app->store.Table());
    const auto fileBefore = StoredTable(*app);
    ASSERT_EQ(fileBefore->head.units, kNewtonMillimetre);
    const int shape = *FindSteelShape(app->store.Table(), "CI120a");

    BarTableDraft shapes(*app, 'X', {.steelShape = editor.Editor<SteelShapeRecord>()});
    shapes.ChangeUnits(kKilonewtonMetre);
    EXPECT_TRUE(shapes.Modified());
    EXPECT_EQ(shapes.HeadText().substr(0, 7), "(kN, m)");
    // The area in m² (the model's unit) shown as it is stored.
    EXPECT_EQ(shapes.Cells(shape)[2], FormatNumber(app->store.Table().steelShapes[shape].area));
    EXPECT_FALSE(app->store.changes.Has(Change::ModelData));
    EXPECT_TRUE(EncodeMaterialTable(app->store.Table()) == tableBefore);
    EXPECT_EQ(BarTableDraft(*app, 'B', {}).UnitText(), "(N, mm)");
    EXPECT_TRUE(test::WrittenSource(*app) == source);

    ASSERT_TRUE(shapes.Close());
    const auto stored = StoredTable(*app);
    EXPECT_EQ(stored->head.units, kKilonewtonMetre);
    ASSERT_EQ(stored->head.materialCount, fileBefore->head.materialCount);
    for (int i = 0; i < stored->head.materialCount; ++i) {
        EXPECT_EQ(stored->materials[i].name.Text(), fileBefore->materials[i].name.Text());
        EXPECT_FLOAT_EQ(stored->materials[i].youngModulus, fileBefore->materials[i].youngModulus) << i;
    }
    ASSERT_EQ(stored->head.rebarCount, fileBefore->head.rebarCount);
    for (int i = 0; i < stored->head.rebarCount; ++i)
        EXPECT_FLOAT_EQ(stored->rebars[i].area, fileBefore->rebars[i].area) << i;
    EXPECT_FLOAT_EQ(stored->steelShapes[shape].Ix, app->store.Table().steelShapes[shape].Ix);
    EXPECT_TRUE(EncodeMaterialTable(app->store.Table()) == tableBefore);
    EXPECT_FALSE(app->store.changes.Has(Change::ModelData));
    // The next window shows the shapes in the units of the file.
    EXPECT_EQ(BarTableDraft(*app, 'X', {}).UnitText(), "(kN, m)");
}

// The rebars are the model's own: their units are those of the model's table, and a change of them is the model's.
TEST_F(UserTable, RebarUnitsAreTheModelsTable) {
    const auto file = ReadWholeFile(TableFile(*app));
    BarTableDraft rebars(*app, 'B', {.rebar = editor.Editor<RebarRecord>()});
    rebars.ChangeUnits(kKilonewtonMetre);
    EXPECT_FALSE(rebars.Modified());
    EXPECT_TRUE(app->store.changes.Has(Change::ModelData));
    EXPECT_EQ(app->store.model.materialPart.head.units, kKilonewtonMetre);
    EXPECT_EQ(MaterialTableDraft(*app, kConcreteLetter, {}).UnitText(), "(kN, m)");
    ASSERT_TRUE(rebars.Close());
    EXPECT_TRUE(ReadWholeFile(TableFile(*app)) == file);

    // The source data file states the materials in these units, and reads back to the same values.
    const std::string source = test::WrittenSource(*app);
    EXPECT_NE(source.find("//material property, unit(kN m)"), std::string::npos);
    TestApp again;
    ASSERT_FALSE(again.Open("S12", source).empty()) << again.Log();
    const MaterialPart& read = again->store.model.materialPart;
    const MaterialPart& own = app->store.model.materialPart;
    ASSERT_EQ(read.materials.size(), own.materials.size());
    for (std::size_t i = 0; i < own.materials.size(); ++i)
        EXPECT_NEAR(read.materials[i].youngModulus, own.materials[i].youngModulus,
                    1e-5 * own.materials[i].youngModulus);
    ASSERT_EQ(read.rebars.size(), own.rebars.size());
    for (std::size_t i = 0; i < own.rebars.size(); ++i)
        EXPECT_NEAR(read.rebars[i].area, own.rebars[i].area, 1e-5 * own.rebars[i].area);
}

TEST_F(UserTable, RebarsInUseStayAndShortNamesShowTheirItemOnly) {
    BarTableDraft draft(*app, 'B', {.rebar = editor.Editor<RebarRecord>()});
    EXPECT_EQ(draft.Title(), "KOVRA - User-Material Table: Reinforcing bar");
    EXPECT_EQ(draft.Background(1, 0), kReservedRow);  // coloured in the user table too, but not locked
    EXPECT_FALSE(draft.IsLockedRow(1));
    const int jd25 = *FindRebar(app->store.Table(), "JD25");
    draft.Select(jd25);
    draft.Delete();
    EXPECT_EQ(app.LastQuestion(), "The rebar data is in use, cannot be removed!");
    EXPECT_EQ(app->store.Table().head.rebarCount, 3);

    editor.name = "JD";
    draft.Append();
    ASSERT_EQ(app->store.Table().head.rebarCount, 4);
    EXPECT_EQ(draft.Cells(3), (std::vector<std::string>{"4"}));
    EXPECT_EQ(draft.Selected(), 3);
    draft.Delete();
    EXPECT_EQ(app->store.Table().head.rebarCount, 3);
    EXPECT_EQ(draft.Selected(), 2);  // the new last row
    EXPECT_TRUE(app->store.changes.Has(Change::ModelData));
    EXPECT_EQ(draft.HeadText(), "(N, mm)  3-item");
}

}  // namespace
}  // namespace kovra::app
